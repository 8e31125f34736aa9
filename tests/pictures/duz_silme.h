#pragma once
// The erase worked out the plain way, for comparing the crop tool's erase with, and a comparison of
// pictures bit for bit.
#include "core/renk.h"

#include <QImage>
#include <QPainter>
#include <cstring>

namespace lokumix {

// The whole picture copied, the region (or its ellipse) painted over with k.
inline QImage duzSilme(const QImage& kaynak, QRect bolge, bool yuvarlak, TColor k) {
    QImage img = kaynak.copy();
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(tcolorRenk(k));
    if (yuvarlak)
        p.drawEllipse(QRectF(bolge));
    else
        p.drawRect(bolge);
    return img;
}

// Every bit of every pixel, alpha included.
inline bool ayniPikseller(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

} // namespace lokumix
