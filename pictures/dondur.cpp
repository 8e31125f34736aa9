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

// One quarter turn (clockwise when saga) of the tile [kx, xsonu) x [ky, ysonu) of src into dst.
void ceyrekKaro(const QImage& src, QRgb* hedef, qsizetype adim, int kx, int xsonu, int ky, int ysonu,
                bool saga) {
    const int w = src.width(), h = src.height();
    int y = ky;
#ifdef __SSE2__
    // Whole 4 x 4 blocks: four rows read, four rows written, sixteen bytes at a time.
    for (; y + 4 <= ysonu; y += 4) {
        const QRgb* r[4];
        for (int i = 0; i < 4; ++i)
            r[i] = reinterpret_cast<const QRgb*>(src.constScanLine(y + i));
        int x = kx;
        for (; x + 4 <= xsonu; x += 4) {
            __m128i s[4];
            const auto yukle = [&](int i) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(r[i] + x));
            };
            if (saga) {
                // Column x of the block, bottom row first, becomes row x of the result.
                dortluCevir(yukle(3), yukle(2), yukle(1), yukle(0), s[0], s[1], s[2], s[3]);
                for (int i = 0; i < 4; ++i)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(hedef + (x + i) * adim + (h - 4 - y)), s[i]);
            } else {
                // Column x of the block, top row first, becomes row w - 1 - x of the result.
                dortluCevir(yukle(0), yukle(1), yukle(2), yukle(3), s[0], s[1], s[2], s[3]);
                for (int i = 0; i < 4; ++i)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(hedef + (w - 1 - x - i) * adim + y), s[i]);
            }
        }
        for (int i = 0; i < 4; ++i)
            for (int xx = x; xx < xsonu; ++xx) {
                if (saga)
                    hedef[xx * adim + (h - 1 - (y + i))] = r[i][xx];
                else
                    hedef[(w - 1 - xx) * adim + (y + i)] = r[i][xx];
            }
    }
#endif
    for (; y < ysonu; ++y) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = kx; x < xsonu; ++x) {
            if (saga)
                hedef[x * adim + (h - 1 - y)] = satir[x];
            else
                hedef[(w - 1 - x) * adim + y] = satir[x];
        }
    }
}

} // namespace

Bitmap resimdondur(const Bitmap& kaynak, int aci) {
    const QImage& src = kaynak.goruntu();
    const int tur = ceyrekTur(aci);
    const int w = src.width(), h = src.height();
    QImage dst = (tur % 2 == 1) ? QImage(h, w, QImage::Format_RGB32) : QImage(w, h, QImage::Format_RGB32);
    if (dst.isNull() || src.isNull()) return Bitmap();
    // Tile by tile, so that both the rows read and the columns written stay in the cache.
    QRgb* const hedef = reinterpret_cast<QRgb*>(dst.bits());
    const qsizetype adim = dst.bytesPerLine() / qsizetype(sizeof(QRgb));
    constexpr int KARO = 32;
    for (int ky = 0; ky < h; ky += KARO) {
        const int ysonu = std::min(h, ky + KARO);
        for (int kx = 0; kx < w; kx += KARO) {
            const int xsonu = std::min(w, kx + KARO);
            if (tur % 2 == 1) {
                ceyrekKaro(src, hedef, adim, kx, xsonu, ky, ysonu, tur == 1);
                continue;
            }
            for (int y = ky; y < ysonu; ++y) {
                const QRgb* satir = reinterpret_cast<const QRgb*>(src.constScanLine(y));
                if (tur == 0) {
                    std::copy(satir + kx, satir + xsonu, hedef + y * adim + kx);
                } else {
                    for (int x = kx; x < xsonu; ++x)
                        hedef[(h - 1 - y) * adim + (w - 1 - x)] = satir[x];
                }
            }
        }
    }
    Bitmap sonuc(dst);
    sonuc.setSeffafRenk(SEFFAFRENK);
    return sonuc;
}

} // namespace lokumix
