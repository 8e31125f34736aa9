#include "pictures/gorunum.h"

#include "core/sayisal.h"

#include <QPainter>
#include <array>
#include <new>

namespace lokumix {

int griDegeri(int r, int g, int b) {
    const Genis v =
        static_cast<Genis>(r) * 0.3L + static_cast<Genis>(g) * 0.59L + static_cast<Genis>(b) * 0.11L;
    return static_cast<int>(yuvarla(v));
}

namespace {

// The weighted sum is n / 100 with n = 30R + 59G + 11B. Unless n ends in 50, the exact value is at
// least 0.01 away from a half, far more than the extended-precision error, so rounding n / 100 to
// the nearest integer gives the same gray. Only the exact ties need the real-number formula, whose
// rounding errors decide them.
struct GriTablosu {
    std::array<unsigned char, 25501> deger{};
    std::array<bool, 25501> esit{};
    GriTablosu() {
        for (int n = 0; n <= 25500; ++n) {
            deger[n] = static_cast<unsigned char>((n + 50) / 100);
            esit[n] = n % 100 == 50;
        }
    }
};

const GriTablosu& griTablosu() {
    static const GriTablosu t;
    return t;
}

} // namespace

Bitmap gritonla(const Bitmap& kaynak) {
    Bitmap sonuc;
    sonuc.setSeffafRenk(clWhite);
    if (kaynak.bos()) return sonuc;
    const QImage& src = kaynak.goruntu();
    QImage dst(src.size(), QImage::Format_RGB32);
    if (dst.isNull()) throw std::bad_alloc();
    const GriTablosu& t = griTablosu();
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = s[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            const int n = 30 * r + 59 * g + 11 * b;
            const unsigned v = t.esit[n] ? unsigned(griDegeri(r, g, b)) : t.deger[n];
            d[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
    }
    sonuc.ata(dst);
    return sonuc;
}

Bitmap yuvarlakkes(const Bitmap& kaynak) {
    Bitmap sonuc;
    sonuc.setOtomatik();
    if (kaynak.bos()) return sonuc;
    QImage dst(kaynak.boyut(), QImage::Format_RGB32);
    if (dst.isNull()) throw std::bad_alloc();
    dst.fill(Qt::white);
    {
        QPainter p(&dst);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(kaynak.goruntu()));
        p.drawEllipse(QRectF(0, 0, dst.width(), dst.height()));
    }
    sonuc.ata(dst);
    return sonuc;
}

} // namespace lokumix
