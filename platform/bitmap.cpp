#include "platform/bitmap.h"

#include <algorithm>

namespace lokumix {

Bitmap::Bitmap(const QImage& goruntu) {
    ata(goruntu);
}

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

void Bitmap::setOtomatik() {
    kip_ = SeffafKip::Otomatik;
}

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

namespace {

// Halves a 32-bit picture across, down or both by averaging neighbouring pixels (an odd last column
// or row is averaged with itself). Opaque and premultiplied pixels alike: every byte is averaged,
// two channels at a time in the halves of a 32-bit word.
QImage yariya(const QImage& src, bool yatay, bool dikey) {
    const int W = src.width(), H = src.height();
    const int w = yatay ? (W + 1) / 2 : W, h = dikey ? (H + 1) / 2 : H;
    QImage dst(w, h, src.format());
    if (dst.isNull()) return dst;
    const auto ort = [](quint32 a, quint32 b, quint32 c, quint32 d) {
        const quint32 rb =
            ((a & 0x00FF00FFu) + (b & 0x00FF00FFu) + (c & 0x00FF00FFu) + (d & 0x00FF00FFu) + 0x00020002u) >>
            2;
        const quint32 ag = (((a >> 8) & 0x00FF00FFu) + ((b >> 8) & 0x00FF00FFu) + ((c >> 8) & 0x00FF00FFu) +
                            ((d >> 8) & 0x00FF00FFu) + 0x00020002u) >>
                           2;
        return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
    };
    for (int y = 0; y < h; ++y) {
        const int y0 = dikey ? 2 * y : y, y1 = dikey ? std::min(2 * y + 1, H - 1) : y;
        const quint32* r0 = reinterpret_cast<const quint32*>(src.constScanLine(y0));
        const quint32* r1 = reinterpret_cast<const quint32*>(src.constScanLine(y1));
        quint32* d = reinterpret_cast<quint32*>(dst.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = yatay ? 2 * x : x, x1 = yatay ? std::min(2 * x + 1, W - 1) : x;
            d[x] = ort(r0[x0], r0[x1], r1[x0], r1[x1]);
        }
    }
    return dst;
}

} // namespace

QImage cizimIcin(const Bitmap& bmp, QSize hedef, bool seffaf) {
    const QImage& kaynak = seffaf ? bmp.anahtarli() : bmp.goruntu();
    const auto yatayda = [&](const QImage& i) { return hedef.width() * 2 < i.width(); };
    const auto dikeyde = [&](const QImage& i) { return hedef.height() * 2 < i.height(); };
    if (!yatayda(kaynak) && !dikeyde(kaynak)) return kaynak;
    // Bilinear sampling aliases on strong reductions: average areas first, halving in each
    // direction until what is left is less than twice the target, which bilinear handles. Much
    // cheaper than area-averaging straight to the target size, with the same look.
    QImage ara = yariya(kaynak, yatayda(kaynak), dikeyde(kaynak));
    while (!ara.isNull() && (yatayda(ara) || dikeyde(ara)))
        ara = yariya(ara, yatayda(ara), dikeyde(ara));
    return ara;
}

void gerdir(QPainter& p, const QRect& hedef, const Bitmap& bmp, bool seffaf) {
    if (bmp.bos() || hedef.width() <= 0 || hedef.height() <= 0) return;
    const QImage cizilecek = cizimIcin(bmp, hedef.size(), seffaf);
    if (cizilecek.isNull()) return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(hedef, cizilecek);
    p.restore();
}

} // namespace lokumix
