#include "platform/kodlayici.h"
#include "support/dolan_cihaz.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace lokumix;
using lokumix::test::DolanCihaz;

namespace {

QImage gurultulu(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    quint32 s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1103515245u + 12345u;
            img.setPixel(x, y, 0xFF000000u | (s >> 8));
        }
    return img;
}

} // namespace

// A device that stops taking bytes (at once, or after some output) ends the encoding as an
// ordinary failure with a message: no crash, no leak, the encoder's error jump handled.
TEST(Kodlayici, YazmaHatasiSiradanBasarisizlik) {
    const QImage img = gurultulu(400, 300);
    struct Durum {
        const char* ad;
        bool jpeg;
        qint64 sinir;
    };
    const Durum durumlar[] = {
        {"jpeg, hemen", true, 0},
        {"jpeg, ortada", true, 70000},
        {"png, hemen", false, 0},
        {"png, ortada", false, 100000},
    };
    for (const Durum& d : durumlar) {
        DolanCihaz c(d.sinir);
        QString hata;
        const bool ok = d.jpeg ? jpegYaz(c, img, JpegAyari{90, 0}, &hata) : pngYaz(c, img, clWhite, &hata);
        EXPECT_FALSE(ok) << d.ad;
        EXPECT_TRUE(hata.contains(QStringLiteral("disk dolu"))) << d.ad << ": " << hata.toStdString();
        EXPECT_LE(c.yazilan(), d.sinir) << d.ad;
    }
    // The same picture goes through with room enough; the limits above are really mid-file.
    QBuffer tam;
    tam.open(QIODevice::WriteOnly);
    ASSERT_TRUE(jpegYaz(tam, img, JpegAyari{90, 0}));
    EXPECT_GT(tam.size(), 70000);
    QBuffer tamPng;
    tamPng.open(QIODevice::WriteOnly);
    ASSERT_TRUE(pngYaz(tamPng, img, clWhite));
    EXPECT_GT(tamPng.size(), 100000);
}

// Errors raised inside the codecs themselves come back the same way.
TEST(Kodlayici, KodlayiciHatasiSiradanBasarisizlik) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QString hata;
    // Wider than JPEG can say (65500).
    EXPECT_FALSE(jpegYaz(b, QImage(70000, 1, QImage::Format_RGB32), JpegAyari{100, 300}, &hata));
    EXPECT_FALSE(hata.isEmpty());
    hata.clear();
    EXPECT_FALSE(jpegYaz(b, QImage(), JpegAyari{}, &hata));
    EXPECT_FALSE(hata.isEmpty());
    hata.clear();
    EXPECT_FALSE(pngYaz(b, QImage(), clWhite, &hata));
    EXPECT_FALSE(hata.isEmpty());
}

// Images in other formats are converted; the colours survive (both encoders, read back by Qt).
TEST(Kodlayici, BaskaBicimlerDonusturulur) {
    QImage img(16, 8, QImage::Format_RGB888);
    img.fill(QColor(10, 200, 30));
    QBuffer jpg, png;
    jpg.open(QIODevice::WriteOnly);
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(jpegYaz(jpg, img, JpegAyari{100, 0}));
    ASSERT_TRUE(pngYaz(png, img, SEFFAFRENK));
    const QImage j = QImage::fromData(jpg.data(), "JPEG");
    const QImage p = QImage::fromData(png.data(), "PNG");
    ASSERT_EQ(j.size(), QSize(16, 8));
    ASSERT_EQ(p.size(), QSize(16, 8));
    EXPECT_NEAR(qRed(j.pixel(5, 5)), 10, 3);
    EXPECT_NEAR(qGreen(j.pixel(5, 5)), 200, 3);
    EXPECT_NEAR(qBlue(j.pixel(5, 5)), 30, 3);
    EXPECT_EQ(p.pixel(5, 5), qRgb(10, 200, 30));
}
