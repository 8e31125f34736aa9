#include "pictures/dondur.h"

#include <algorithm>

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
            for (int y = ky; y < ysonu; ++y) {
                const QRgb* satir = reinterpret_cast<const QRgb*>(src.constScanLine(y));
                switch (tur) {
                case 0:
                    std::copy(satir + kx, satir + xsonu, hedef + y * adim + kx);
                    break;
                case 1:
                    for (int x = kx; x < xsonu; ++x)
                        hedef[x * adim + (h - 1 - y)] = satir[x];
                    break;
                case 2:
                    for (int x = kx; x < xsonu; ++x)
                        hedef[(h - 1 - y) * adim + (w - 1 - x)] = satir[x];
                    break;
                default:
                    for (int x = kx; x < xsonu; ++x)
                        hedef[(w - 1 - x) * adim + y] = satir[x];
                    break;
                }
            }
        }
    }
    Bitmap sonuc(dst);
    sonuc.setSeffafRenk(SEFFAFRENK);
    return sonuc;
}

} // namespace lokumix
