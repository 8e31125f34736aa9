#include "pictures/gorunum.h"

#include "core/sayisal.h"

#include <QPainter>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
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
// The same grays eight pixels at a time. Each pixel's bytes B, G, R, A widen to 16-bit lanes; one
// multiply-add by (11, 59, 30, 0) and one by (1, 1) give n. Then (n + 50) div 100 is
// (n + 50) x 5243 >> 19, exact for every n up to 25500; a tie is a quotient x 100 equal to n + 50.
// A tie is rare (about one pixel in a hundred) and scattered, so a branch on it would be mispredicted
// often: the blocks that hold one are listed without branching (position and lane mask in esitler)
// and put right after the row. Returns how many pixels of the row it did.
int griSatir8(const QRgb* s, QRgb* d, int w, const EsitlikTablosu& t, std::uint64_t* esitler) {
    const __m128i agirlik = _mm_setr_epi16(11, 59, 30, 0, 11, 59, 30, 0);
    const __m128i bir = _mm_set1_epi16(1), elli = _mm_set1_epi16(50), yuz = _mm_set1_epi16(100);
    const __m128i bolen = _mm_set1_epi16(5243), opak = _mm_set1_epi16(short(0xFF00));
    const __m128i sifir = _mm_setzero_si128();
    int x = 0, k = 0;
    for (; x + 8 <= w; x += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x + 4));
        // Per pixel: 11B + 59G and 30R, side by side in 32-bit lanes, then packed to 16 bits.
        const __m128i ab = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(a, sifir), agirlik),
                                           _mm_madd_epi16(_mm_unpackhi_epi8(a, sifir), agirlik));
        const __m128i cd = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(b, sifir), agirlik),
                                           _mm_madd_epi16(_mm_unpackhi_epi8(b, sifir), agirlik));
        const __m128i n =
            _mm_add_epi16(_mm_packs_epi32(_mm_madd_epi16(ab, bir), _mm_madd_epi16(cd, bir)), elli);
        const __m128i v = _mm_srli_epi16(_mm_mulhi_epu16(n, bolen), 3);
        // (v, v) in the low half of each pixel, (v, 255) in the high half.
        const __m128i vv = _mm_or_si128(v, _mm_slli_epi16(v, 8));
        const __m128i va = _mm_or_si128(v, opak);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_unpacklo_epi16(vv, va));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 4), _mm_unpackhi_epi16(vv, va));
        const unsigned esit = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_mullo_epi16(v, yuz), n)));
        esitler[k] = std::uint64_t(x) << 16 | esit;
        k += esit != 0;
    }
    // A tie was written rounded up; the ones the formula rounds down get one less.
    for (int j = 0; j < k; ++j) {
        const int bx = int(esitler[j] >> 16);
        for (unsigned m = esitler[j] & 0xFFFFu; m != 0; m &= m - 1) {
            const int i = bx + __builtin_ctz(m) / 2;
            m &= m - 1; // each lane is two bits of the mask
            const QRgb c = s[i];
            d[i] -= 0x010101u * (1 - t.yukari(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return x;
}
#endif

} // namespace

Bitmap gritonla(const Bitmap& kaynak) {
    Bitmap sonuc;
    sonuc.setSeffafRenk(clWhite);
    if (kaynak.bos()) return sonuc;
    const QImage& src = kaynak.goruntu();
    QImage dst(src.size(), QImage::Format_RGB32);
    if (dst.isNull()) throw std::bad_alloc();
    const EsitlikTablosu& t = esitlikTablosu();
    const int w = src.width();
    std::vector<std::uint64_t> esitler(std::size_t(w) / 8 + 1);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        int x = 0;
#ifdef __SSE2__
        x = griSatir8(s, d, w, t, esitler.data());
#endif
        for (; x < w; ++x)
            d[x] = griTek(s[x], t);
    }
    sonuc.ata(dst);
    return sonuc;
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
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(kaynak.goruntu()));
        p.drawEllipse(QRectF(0, 0, dst.width(), dst.height()));
    }
    sonuc.ata(dst);
    return sonuc;
}

} // namespace lokumix
