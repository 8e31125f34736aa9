#include "pictures/gorunum.h"

#include "core/sayisal.h"

#include <QPainter>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <array>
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
// the nearest integer gives the same gray. Only the exact ties need the real-number formula, whose
// rounding errors decide them.
struct GriTablosu {
    std::array<unsigned char, 25501> deger{};
    std::array<bool, 25501> esit{};
    GriTablosu() {
        for (int n = 0; n <= 25500; ++n) {
            deger[n] = static_cast<unsigned char>((n + 50) / 100);
            esit[n] = n % 100 == 50;
        }
    }
};

const GriTablosu& griTablosu() {
    static const GriTablosu t;
    return t;
}

// Which exact ties the real-number formula rounds up: one bit per colour (R << 16 | G << 8 | B),
// set for a tie whose gray is (n + 50) / 100 rather than n / 100. Worked out once, on first use, for
// the 1 in 100 colours that are ties.
class EsitlikTablosu {
  public:
    EsitlikTablosu() : bitler_(std::size_t(1) << 18, 0) {
        for (int r = 0; r < 256; ++r)
            for (int g = 0; g < 256; ++g)
                for (int b = 0; b < 256; ++b) {
                    const int n = 30 * r + 59 * g + 11 * b;
                    if (n % 100 == 50 && griDegeri(r, g, b) > n / 100) {
                        const unsigned renk = unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b);
                        bitler_[renk >> 6] |= std::uint64_t(1) << (renk & 63);
                    }
                }
    }
    unsigned yukari(QRgb c) const {
        const unsigned renk = c & 0xFFFFFFu;
        return unsigned(bitler_[renk >> 6] >> (renk & 63)) & 1u;
    }

  private:
    std::vector<std::uint64_t> bitler_;
};

const EsitlikTablosu& esitlikTablosu() {
    static const EsitlikTablosu t;
    return t;
}

#ifdef __SSE2__
// The same grays eight pixels at a time, in 16-bit lanes: n = 30R + 59G + 11B, q = n div 100 (as
// n * 41944 >> 22, exact for every n up to 25500), and q + 1 when the remainder is above 50. Exact
// ties (remainder 50) go the way the real-number formula takes them (EsitlikTablosu). Returns how many pixels
// of the row it did.
int griSatir8(const QRgb* s, QRgb* d, int w) {
    const __m128i bayt = _mm_set1_epi32(0xFF);
    const __m128i k30 = _mm_set1_epi16(30), k59 = _mm_set1_epi16(59), k11 = _mm_set1_epi16(11);
    const __m128i bolen = _mm_set1_epi16(short(41944)), yuz = _mm_set1_epi16(100), elli = _mm_set1_epi16(50);
    const __m128i opak = _mm_set1_epi32(int(0xFF000000u));
    const __m128i sifir = _mm_setzero_si128();
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x + 4));
        const auto kanal = [&](int kayma) {
            return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, kayma), bayt),
                                   _mm_and_si128(_mm_srli_epi32(b, kayma), bayt));
        };
        const __m128i n =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(kanal(16), k30), _mm_mullo_epi16(kanal(8), k59)),
                          _mm_mullo_epi16(kanal(0), k11));
        const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(n, bolen), 6);
        const __m128i kalan = _mm_sub_epi16(n, _mm_mullo_epi16(q, yuz));
        const __m128i v = _mm_sub_epi16(q, _mm_cmpgt_epi16(kalan, elli));
        const auto gri = [&](__m128i v32) {
            return _mm_or_si128(_mm_or_si128(v32, opak),
                                _mm_or_si128(_mm_slli_epi32(v32, 8), _mm_slli_epi32(v32, 16)));
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), gri(_mm_unpacklo_epi16(v, sifir)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 4), gri(_mm_unpackhi_epi16(v, sifir)));
        if (const int esit = _mm_movemask_epi8(_mm_cmpeq_epi16(kalan, elli))) {
            const EsitlikTablosu& t = esitlikTablosu();
            // A tie was written as n div 100; the ones the formula rounds up get one more.
            for (int i = 0; i < 8; ++i)
                if (esit & (1 << (2 * i))) d[x + i] += 0x010101u * t.yukari(s[x + i]);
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
    const GriTablosu& t = griTablosu();
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        int x = 0;
#ifdef __SSE2__
        x = griSatir8(s, d, w);
#endif
        for (; x < w; ++x) {
            const QRgb c = s[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            const int n = 30 * r + 59 * g + 11 * b;
            const unsigned v = t.esit[n] ? unsigned(griDegeri(r, g, b)) : t.deger[n];
            d[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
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
