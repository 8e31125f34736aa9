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
    // Row by row through the source, each pixel straight to its place in the target.
    QRgb* const hedef = reinterpret_cast<QRgb*>(dst.bits());
    const qsizetype adim = dst.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int y = 0; y < h; ++y) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        switch (tur) {
        case 0:
            std::copy(satir, satir + w, hedef + y * adim);
            break;
        case 1:
            for (int x = 0; x < w; ++x)
                hedef[x * adim + (h - 1 - y)] = satir[x];
            break;
        case 2: {
            QRgb* t = hedef + (h - 1 - y) * adim;
            for (int x = 0; x < w; ++x)
                t[w - 1 - x] = satir[x];
            break;
        }
        default:
            for (int x = 0; x < w; ++x)
                hedef[(w - 1 - x) * adim + y] = satir[x];
            break;
        }
    }
    Bitmap sonuc(dst);
    sonuc.setSeffafRenk(SEFFAFRENK);
    return sonuc;
}

} // namespace lokumix
