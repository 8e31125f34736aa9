#pragma once
// The erase worked out the plain way, for comparing the crop tool's erase with, the round erase
// checked against the ellipse itself, and a comparison of pictures bit for bit.
#include "core/renk.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstring>

namespace lokumix {

// The whole picture copied, the region (or its ellipse) painted over with k.
inline QImage duzSilme(const QImage& kaynak, QRect bolge, bool yuvarlak, TColor k) {
    QImage img = kaynak.copy();
    QPainter p(&img);
    if (yuvarlak) {
        // Filled as a path: drawEllipse's shortcut for whole-pixel rectangles strays past the ends
        // of a flat ellipse of odd height.
        QPainterPath elips;
        elips.addEllipse(QRectF(bolge));
        p.fillPath(elips, tcolorRenk(k));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(tcolorRenk(k));
        p.drawRect(bolge);
    }
    return img;
}

// How many pixels of a round erase disagree with the ellipse inscribed in bolge, decided from each
// pixel's centre without drawing: a pixel whose centre lies inside the ellipse with both radii one
// pixel shorter must be k, one whose centre lies outside the ellipse with both radii one pixel longer
// must keep the source's colour, and within that band, a pixel either side of the boundary, either is
// right (an aliased ellipse filled as a path strays from the exact one by up to about 0.95 pixel
// where the boundary runs nearly along a row or a column).
inline int elipsDisiPikseller(const QImage& kaynak, const QImage& silinmis, QRect bolge, TColor k) {
    if (kaynak.size() != silinmis.size()) return -1;
    const QRgb renk = tcolorRenk(k).rgb();
    const double cx = bolge.x() + bolge.width() / 2.0, cy = bolge.y() + bolge.height() / 2.0;
    const double a = bolge.width() / 2.0, b = bolge.height() / 2.0;
    // Where (px, py) lies against the ellipse about the centre with radii a + d and b + d.
    const auto icinde = [&](double px, double py, double d) {
        if (a + d <= 0 || b + d <= 0) return false;
        const double u = (px - cx) / (a + d), v = (py - cy) / (b + d);
        return u * u + v * v <= 1.0;
    };
    int yanlis = 0;
    for (int y = 0; y < kaynak.height(); ++y)
        for (int x = 0; x < kaynak.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const QRgb c = silinmis.pixel(x, y);
            if (icinde(px, py, -1.0))
                yanlis += c != renk;
            else if (!icinde(px, py, 1.0))
                yanlis += c != kaynak.pixel(x, y);
            else
                yanlis += c != renk && c != kaynak.pixel(x, y);
        }
    return yanlis;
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
