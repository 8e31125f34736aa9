#include "platform/bitmap.h"

namespace lokumix {

Bitmap::Bitmap(const QImage& goruntu) { ata(goruntu); }

Bitmap::Bitmap(int genislik, int yukseklik, TColor dolgu) : img_(genislik, yukseklik, QImage::Format_RGB32) {
    img_.fill(tcolorRgb(dolgu));
}

void Bitmap::ata(const QImage& goruntu) {
    img_ = goruntu.format() == QImage::Format_RGB32 ? goruntu : goruntu.convertToFormat(QImage::Format_RGB32);
    anahtarli_ = QImage();
}

QImage& Bitmap::duzenle() {
    anahtarli_ = QImage();
    return img_;
}

void Bitmap::setSeffafRenk(TColor renk) {
    kip_ = SeffafKip::Sabit;
    sabitRenk_ = renk & 0xFFFFFF;
}

void Bitmap::setOtomatik() { kip_ = SeffafKip::Otomatik; }

TColor Bitmap::seffafRenk() const {
    if (kip_ == SeffafKip::Sabit) return sabitRenk_;
    if (img_.isNull()) return clWhite;
    return rgbTcolor(img_.pixel(0, img_.height() - 1));
}

const QImage& Bitmap::anahtarli() const {
    const TColor anahtar = seffafRenk();
    if (!anahtarli_.isNull() && anahtarliRenk_ == anahtar) return anahtarli_;
    anahtarli_ = QImage(img_.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb key = tcolorRgb(anahtar) & 0xFFFFFF;
    for (int y = 0; y < img_.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(img_.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(anahtarli_.scanLine(y));
        for (int x = 0; x < img_.width(); ++x) {
            const QRgb c = src[x] & 0xFFFFFF;
            dst[x] = (c == key) ? 0u : (0xFF000000u | c);
        }
    }
    anahtarliRenk_ = anahtar;
    return anahtarli_;
}

QImage olceklenmis(const Bitmap& bmp, QSize boyut, bool seffaf) {
    const QImage& kaynak = seffaf ? bmp.anahtarli() : bmp.goruntu();
    if (kaynak.size() == boyut) return kaynak;
    return kaynak.scaled(boyut, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void gerdir(QPainter& p, const QRect& hedef, const Bitmap& bmp, bool seffaf) {
    if (bmp.bos() || hedef.width() <= 0 || hedef.height() <= 0) return;
    const QImage& kaynak = seffaf ? bmp.anahtarli() : bmp.goruntu();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const bool kucultme = hedef.width() * 2 < kaynak.width() || hedef.height() * 2 < kaynak.height();
    if (kucultme) {
        // Bilinear sampling aliases on strong reductions: average areas first, at the target size.
        p.drawImage(hedef, olceklenmis(bmp, hedef.size(), seffaf));
    } else {
        p.drawImage(hedef, kaynak);
    }
    p.restore();
}

} // namespace lokumix
