#include "pictures/dondur.h"

namespace lokumix {

namespace {

int ceyrekTur(int aci) {
    switch (aci) {
    case 90:
    case -270: return 1;
    case 180:
    case -180: return 2;
    case 270:
    case -90: return 3;
    default: return 0;
    }
}

} // namespace

Bitmap resimdondur(const Bitmap& kaynak, int aci) {
    const QImage& src = kaynak.goruntu();
    const int tur = ceyrekTur(aci);
    const int w = src.width(), h = src.height();
    QImage dst = (tur % 2 == 1) ? QImage(h, w, QImage::Format_RGB32) : QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h && !dst.isNull(); ++y) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            switch (tur) {
            case 0: reinterpret_cast<QRgb*>(dst.scanLine(y))[x] = satir[x]; break;
            case 1: reinterpret_cast<QRgb*>(dst.scanLine(x))[h - 1 - y] = satir[x]; break;
            case 2: reinterpret_cast<QRgb*>(dst.scanLine(h - 1 - y))[w - 1 - x] = satir[x]; break;
            default: reinterpret_cast<QRgb*>(dst.scanLine(w - 1 - x))[y] = satir[x]; break;
            }
        }
    }
    Bitmap sonuc(dst);
    sonuc.setSeffafRenk(SEFFAFRENK);
    return sonuc;
}

} // namespace lokumix
