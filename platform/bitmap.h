#pragma once
// A picture with a transparent (key) colour, the unit every part of the program passes around.
//
// Pixels are kept opaque, 24-bit colour in a QImage of Format_RGB32. Transparency is a colour key:
// either a fixed colour, or automatic, where the key is the colour of the bottom-left pixel at the
// time of drawing. Whether the key is honoured is the drawing item's choice (an opaque item shows
// every pixel), so the key travels with the bitmap and drawing takes a flag.
#include "core/renk.h"

#include <QImage>
#include <QPainter>
#include <QRect>

namespace lokumix {

enum class SeffafKip { Otomatik, Sabit };

class Bitmap {
  public:
    Bitmap() = default;
    // Any QImage; it is converted to opaque RGB32 (alpha, if any, is dropped as it is).
    explicit Bitmap(const QImage& goruntu);
    Bitmap(int genislik, int yukseklik, TColor dolgu = clWhite);

    bool bos() const { return img_.isNull(); }
    int genislik() const { return img_.width(); }
    int yukseklik() const { return img_.height(); }
    QSize boyut() const { return img_.size(); }

    const QImage& goruntu() const { return img_; }
    // Writable access to the pixels; drops the cached keyed copy.
    QImage& duzenle();
    void ata(const QImage& goruntu);

    // Fixed key colour (mode Sabit).
    void setSeffafRenk(TColor renk);
    // Automatic key: the bottom-left pixel's colour.
    void setOtomatik();
    SeffafKip kip() const { return kip_; }
    // The key colour in effect: the fixed one, or the bottom-left pixel (white for an empty bitmap).
    TColor seffafRenk() const;

    // The picture with every key-coloured pixel fully transparent (premultiplied ARGB), cached.
    const QImage& anahtarli() const;
    // Whether the keyed copy is made (and held beside the pixels).
    bool onbellekli() const { return !anahtarli_.isNull(); }

  private:
    QImage img_;
    SeffafKip kip_ = SeffafKip::Otomatik;
    TColor sabitRenk_ = clWhite;
    mutable QImage anahtarli_;
    mutable TColor anahtarliRenk_ = 0;
};

// Stretches the bitmap over the target rectangle, honouring its key colour when seffaf is set.
// The picture is resampled smoothly; large reductions are area-averaged rather than sampled.
void gerdir(QPainter& p, const QRect& hedef, const Bitmap& bmp, bool seffaf);

// What gerdir hands the painter for a target of this size: the picture itself (keyed when seffaf),
// or, for a strong reduction, its 2 x 2 averaged halvings down to less than twice the target.
// Null when memory ran out.
QImage cizimIcin(const Bitmap& bmp, QSize hedef, bool seffaf);

// The same pixels, scaled to exactly the given size with a proper filter (area averaging when
// reducing). Pixels the key marks transparent stay transparent and never bleed into their
// neighbours when seffaf is set.
QImage olceklenmis(const Bitmap& bmp, QSize boyut, bool seffaf);

} // namespace lokumix
