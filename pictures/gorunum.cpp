#include "pictures/gorunum.h"

#include "core/sayisal.h"

#include <QPainter>
#include <QPainterPath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif
#include <bit>
#include <cstdint>
#include <new>
#include <vector>

namespace lokumix {

int griDegeri(int r, int g, int b) {
    const Genis v =
        static_cast<Genis>(r) * 0.3L + static_cast<Genis>(g) * 0.59L + static_cast<Genis>(b) * 0.11L;
    return static_cast<int>(yuvarla(v));
}

namespace {

// The weighted sum is n / 100 with n = 30R + 59G + 11B. Unless n ends in 50, the exact value is at
// least 0.01 away from a half, far more than the extended-precision error, so rounding n / 100 to
// the nearest integer gives the same gray: (n + 50) div 100. Only the exact ties need the
// real-number formula, whose rounding errors decide them; the ones it rounds down get one less.
//
// For a given red and green, 11B must be 50 - 30R - 59G modulo 100, and as 11 x 91 = 1001 that
// fixes B modulo 100: the ties are B = b0, b0 + 100 and b0 + 200 (those up to 255), so B div 100
// tells them apart. One byte per red and green holds a bit for each, set when that tie rounds up;
// 64 KB, worked out once for the 1 in 100 colours that are ties.
class EsitlikTablosu {
  public:
    EsitlikTablosu() : bitler_(std::size_t(1) << 16, 0) {
        for (int r = 0; r < 256; ++r)
            for (int g = 0; g < 256; ++g) {
                const int b0 = ((91 * (50 - 30 * r - 59 * g)) % 100 + 100) % 100;
                unsigned char bit = 0;
                for (int b = b0; b < 256; b += 100)
                    if (griDegeri(r, g, b) > (30 * r + 59 * g + 11 * b) / 100) bit |= 1u << (b / 100);
                bitler_[std::size_t(r) << 8 | std::size_t(g)] = bit;
            }
    }
    // 1 when the tie r, g, b rounds up, 0 when it rounds down.
    unsigned yukari(unsigned r, unsigned g, unsigned b) const {
        return (bitler_[r << 8 | g] >> (b / 100)) & 1u;
    }

  private:
    std::vector<unsigned char> bitler_;
};

const EsitlikTablosu& esitlikTablosu() {
    static const EsitlikTablosu t;
    return t;
}

inline QRgb griPiksel(unsigned v) {
    return 0xFF000000u | v * 0x010101u;
}

// One pixel, without vector instructions.
inline QRgb griTek(QRgb c, const EsitlikTablosu& t) {
    const unsigned r = qRed(c), g = qGreen(c), b = qBlue(c);
    const unsigned n = 30 * r + 59 * g + 11 * b + 50;
    unsigned v = n / 100;
    if (n % 100 == 0) v -= 1 - t.yukari(r, g, b);
    return griPiksel(v);
}

#ifdef __SSE2__
// The same grays eight pixels at a time. A pixel's 16-bit halves hold (G, B) and (A, R): masked they
// give B and R, shifted G and A, and two multiply-adds by (11, 30) and (59, 0) give n in 32 bits.
// Then (n + 50) div 100 is (n + 50) x 5243 >> 19, exact for every n up to 25500; a tie is a
// quotient x 100 equal to n + 50. Writes the eight grays rounded up and returns the ties, all ones
// in their 16-bit lanes.
inline __m128i griSekiz(const QRgb* s, QRgb* d) {
    const __m128i br = _mm_set1_epi32(11 | 30 << 16), ga = _mm_set1_epi32(59);
    const __m128i bayt = _mm_set1_epi32(0x00FF00FF), elli = _mm_set1_epi16(50);
    const __m128i bolen = _mm_set1_epi16(5243), yuz = _mm_set1_epi16(100),
                  opak = _mm_set1_epi16(short(0xFF00));
    const auto toplam = [&](const QRgb* dort) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dort));
        return _mm_add_epi32(_mm_madd_epi16(_mm_and_si128(p, bayt), br),
                             _mm_madd_epi16(_mm_srli_epi16(p, 8), ga));
    };
    const __m128i n = _mm_add_epi16(_mm_packs_epi32(toplam(s), toplam(s + 4)), elli);
    const __m128i v = _mm_srli_epi16(_mm_mulhi_epu16(n, bolen), 3);
    // (v, v) in the low half of each pixel, (v, 255) in the high half.
    const __m128i vv = _mm_or_si128(v, _mm_slli_epi16(v, 8));
    const __m128i va = _mm_or_si128(v, opak);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi16(vv, va));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), _mm_unpackhi_epi16(vv, va));
    return _mm_cmpeq_epi16(_mm_mullo_epi16(v, yuz), n);
}

// A row sixteen pixels at a time. A tie is rare (about one pixel in a hundred) and scattered, so a
// branch on it would be mispredicted often: the blocks that hold one are listed without branching
// (position and one bit per pixel in esitler) and put right after the row. Returns how many pixels
// of the row it did.
int griSatir(const QRgb* s, QRgb* d, int w, const EsitlikTablosu& t, std::uint64_t* esitler) {
    int x = 0, k = 0;
    for (; x + 16 <= w; x += 16) {
        const __m128i e0 = griSekiz(s + x, d + x);
        const __m128i e1 = griSekiz(s + x + 8, d + x + 8);
        const unsigned esit = unsigned(_mm_movemask_epi8(_mm_packs_epi16(e0, e1)));
        esitler[k] = std::uint64_t(x) << 16 | esit;
        k += esit != 0;
    }
    if (x + 8 <= w) {
        const unsigned esit =
            unsigned(_mm_movemask_epi8(_mm_packs_epi16(griSekiz(s + x, d + x), _mm_setzero_si128())));
        esitler[k] = std::uint64_t(x) << 16 | esit;
        k += esit != 0;
        x += 8;
    }
    // A tie was written rounded up; the ones the formula rounds down get one less.
    for (int j = 0; j < k; ++j) {
        const int bx = int(esitler[j] >> 16);
        for (unsigned m = esitler[j] & 0xFFFFu; m != 0; m &= m - 1) {
            const QRgb c = s[bx + std::countr_zero(m)];
            d[bx + std::countr_zero(m)] -= 0x010101u * (1 - t.yukari(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return x;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LOKUMIX_GRI_AVX2 1
// The same row sixteen pixels at a time in 256-bit registers, on processors that have AVX2 (chosen
// at run time). Packing works within 128-bit halves, so the 16-bit lanes hold pixels 0-3, 8-11 and
// 4-7, 12-15; unpacking puts them back in order for the stores, and the tie masks are read through
// the same order.
__attribute__((target("avx2"))) int griSatirAvx2(const QRgb* s, QRgb* d, int w, const EsitlikTablosu& t,
                                                 std::uint64_t* esitler) {
    const __m256i br = _mm256_set1_epi32(11 | 30 << 16), ga = _mm256_set1_epi32(59);
    const __m256i bayt = _mm256_set1_epi32(0x00FF00FF), elli = _mm256_set1_epi16(50);
    const __m256i bolen = _mm256_set1_epi16(5243), yuz = _mm256_set1_epi16(100);
    const __m256i opak = _mm256_set1_epi16(short(0xFF00));
    int x = 0, k = 0;
    for (; x + 16 <= w; x += 16) {
        const __m256i p0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x + 8));
        const __m256i n0 = _mm256_add_epi32(_mm256_madd_epi16(_mm256_and_si256(p0, bayt), br),
                                            _mm256_madd_epi16(_mm256_srli_epi16(p0, 8), ga));
        const __m256i n1 = _mm256_add_epi32(_mm256_madd_epi16(_mm256_and_si256(p1, bayt), br),
                                            _mm256_madd_epi16(_mm256_srli_epi16(p1, 8), ga));
        const __m256i n = _mm256_add_epi16(_mm256_packs_epi32(n0, n1), elli);
        const __m256i v = _mm256_srli_epi16(_mm256_mulhi_epu16(n, bolen), 3);
        const __m256i vv = _mm256_or_si256(v, _mm256_slli_epi16(v, 8));
        const __m256i va = _mm256_or_si256(v, opak);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_unpacklo_epi16(vv, va));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x + 8), _mm256_unpackhi_epi16(vv, va));
        const unsigned esit =
            unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_mullo_epi16(v, yuz), n)));
        esitler[k] = std::uint64_t(x) << 32 | esit;
        k += esit != 0;
    }
    for (int j = 0; j < k; ++j) {
        const int bx = int(esitler[j] >> 32);
        for (unsigned m = unsigned(esitler[j]); m != 0;) {
            const int serit = std::countr_zero(m) / 2; // two mask bits per lane
            m &= ~(3u << (2 * serit));
            const int i = bx + ((serit & 3) | (serit & 4) << 1 | (serit & 8) >> 1);
            const QRgb c = s[i];
            d[i] -= 0x010101u * (1 - t.yukari(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return x;
}
#endif

} // namespace

namespace ic {

Bitmap gritonla(const Bitmap& kaynak, GriYolu yol) {
    Bitmap sonuc;
    sonuc.setSeffafRenk(clWhite);
    if (kaynak.bos()) return sonuc;
    const QImage& src = kaynak.goruntu();
    QImage dst(src.size(), QImage::Format_RGB32);
    if (dst.isNull()) throw std::bad_alloc();
    const EsitlikTablosu& t = esitlikTablosu();
    const int w = src.width();
    std::vector<std::uint64_t> esitler(std::size_t(w) / 16 + 2);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        int x = 0;
#ifdef LOKUMIX_GRI_AVX2
        if (yol == GriYolu::Avx2) x = griSatirAvx2(s, d, w, t, esitler.data());
#endif
#ifdef __SSE2__
        if (yol == GriYolu::Sse2) x = griSatir(s, d, w, t, esitler.data());
#endif
        for (; x < w; ++x)
            d[x] = griTek(s[x], t);
    }
    sonuc.ata(dst);
    return sonuc;
}

GriYolu enIyiGriYolu() {
#ifdef LOKUMIX_GRI_AVX2
    if (__builtin_cpu_supports("avx2")) return GriYolu::Avx2;
#endif
#ifdef __SSE2__
    return GriYolu::Sse2;
#else
    return GriYolu::Duz;
#endif
}

} // namespace ic

Bitmap gritonla(const Bitmap& kaynak) {
    static const ic::GriYolu yol = ic::enIyiGriYolu();
    return ic::gritonla(kaynak, yol);
}

void elipsDoldur(QPainter& p, const QRect& r, const QBrush& firca) {
    QPainterPath elips;
    elips.addEllipse(QRectF(r));
    p.fillPath(elips, firca);
}

Bitmap yuvarlakkes(const Bitmap& kaynak) {
    Bitmap sonuc;
    sonuc.setOtomatik();
    if (kaynak.bos()) return sonuc;
    QImage dst(kaynak.boyut(), QImage::Format_RGB32);
    if (dst.isNull()) throw std::bad_alloc();
    dst.fill(Qt::white);
    {
        QPainter p(&dst);
        elipsDoldur(p, dst.rect(), QBrush(kaynak.goruntu()));
    }
    sonuc.ata(dst);
    return sonuc;
}

} // namespace lokumix
