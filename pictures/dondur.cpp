#include "pictures/dondur.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lokumix {

namespace {

int ceyrekTur(int aci) {
    switch (aci) {
    case 90:
    case -270:
        return 1;
    case 180:
    case -180:
        return 2;
    case 270:
    case -90:
        return 3;
    default:
        return 0;
    }
}

#ifdef __SSE2__
// A 4 x 4 block of pixels turned a quarter: the four source rows a, b, c, d (top to bottom) come out
// as the four rows of their transpose, row i holding column i of the block.
inline void dortluCevir(__m128i a, __m128i b, __m128i c, __m128i d, __m128i& s0, __m128i& s1, __m128i& s2,
                        __m128i& s3) {
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
    const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
    s0 = _mm_unpacklo_epi64(ab0, cd0);
    s1 = _mm_unpackhi_epi64(ab0, cd0);
    s2 = _mm_unpacklo_epi64(ab1, cd1);
    s3 = _mm_unpackhi_epi64(ab1, cd1);
}
#endif

// One quarter turn (clockwise when saga) of the whole picture into dst (h rows of w pixels become
// w rows of h). Sixteen source columns at a time, one cache line of every source row, become sixteen
// destination rows, each written front to back in 4 x 4 blocks: every line read is used whole at
// once and every line written is filled by consecutive stores, so the turn streams through memory
// like a copy instead of striding across it.
void ceyrekTurla(const QImage& src, QImage& dst, bool saga) {
    const int w = src.width(), h = src.height();
    const uchar* const kaynak = src.constBits();
    const qsizetype kadim = src.bytesPerLine();
    QRgb* const hedef = reinterpret_cast<QRgb*>(dst.bits());
    const qsizetype adim = dst.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto satir = [&](int y) { return reinterpret_cast<const QRgb*>(kaynak + y * kadim); };
    // Where source pixel (x, y) goes.
    const auto yer = [&](int x, int y) {
        return saga ? hedef + x * adim + (h - 1 - y) : hedef + (w - 1 - x) * adim + y;
    };
    int x0 = 0;
#ifdef __SSE2__
    // Rows in blocks of four, taken in the order their pixels land in the destination rows.
    const int kalanSatir = h % 4;
    constexpr int ONDEN = 16;
    const int ilk = saga ? h - 4 : 0, son = saga ? kalanSatir - 4 : h - kalanSatir, yon = saga ? -4 : 4;
    for (; x0 + 16 <= w; x0 += 16) {
        for (int y = ilk; y != son; y += yon) {
            const QRgb* r[4] = {satir(y), satir(y + 1), satir(y + 2), satir(y + 3)};
            // Rows a whole page apart defeat the hardware prefetcher: ask for the lines a few blocks
            // ahead.
            const int ileri = y + ONDEN * yon;
            if (ileri >= 0 && ileri + 4 <= h)
                for (int i = 0; i < 4; ++i)
                    _mm_prefetch(reinterpret_cast<const char*>(satir(ileri + i) + x0), _MM_HINT_T0);
            for (int c = x0; c < x0 + 16; c += 4) {
                const auto yukle = [&](int i) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(r[i] + c));
                };
                __m128i d[4];
                if (saga) {
                    // Column c of the block, bottom row first, becomes row c of the result.
                    dortluCevir(yukle(3), yukle(2), yukle(1), yukle(0), d[0], d[1], d[2], d[3]);
                    for (int i = 0; i < 4; ++i)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(hedef + (c + i) * adim + (h - 4 - y)),
                                         d[i]);
                } else {
                    // Column c of the block, top row first, becomes row w - 1 - c of the result.
                    dortluCevir(yukle(0), yukle(1), yukle(2), yukle(3), d[0], d[1], d[2], d[3]);
                    for (int i = 0; i < 4; ++i)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(hedef + (w - 1 - c - i) * adim + y),
                                         d[i]);
                }
            }
        }
        // The rows left over from the blocks of four.
        const int ka = saga ? 0 : h - kalanSatir;
        for (int y = ka; y < ka + kalanSatir; ++y)
            for (int x = x0; x < x0 + 16; ++x)
                *yer(x, y) = satir(y)[x];
    }
#endif
    // The columns left over from the groups of sixteen (all of them without vector instructions).
    for (int y = 0; y < h; ++y) {
        const QRgb* s = satir(y);
        for (int x = x0; x < w; ++x)
            *yer(x, y) = s[x];
    }
}

} // namespace

Bitmap resimdondur(const Bitmap& kaynak, int aci) {
    const QImage& src = kaynak.goruntu();
    const int tur = ceyrekTur(aci);
    const int w = src.width(), h = src.height();
    QImage dst = (tur % 2 == 1) ? QImage(h, w, QImage::Format_RGB32) : QImage(w, h, QImage::Format_RGB32);
    if (dst.isNull() || src.isNull()) return Bitmap();
    if (tur % 2 == 1) {
        ceyrekTurla(src, dst, tur == 1);
    } else {
        QRgb* const hedef = reinterpret_cast<QRgb*>(dst.bits());
        const qsizetype adim = dst.bytesPerLine() / qsizetype(sizeof(QRgb));
        for (int y = 0; y < h; ++y) {
            const QRgb* satir = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            if (tur == 0)
                std::copy(satir, satir + w, hedef + y * adim);
            else
                std::reverse_copy(satir, satir + w, hedef + (h - 1 - y) * adim);
        }
    }
    Bitmap sonuc(dst);
    sonuc.setSeffafRenk(SEFFAFRENK);
    return sonuc;
}

} // namespace lokumix
