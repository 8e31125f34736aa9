#include "ornekler.h"
#include "pictures/dondur.h"
#include "pictures/yukle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lokumix;

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {
struct Exif : ::testing::Test {
    QTemporaryDir dizin;
    QString yol(const QString& ad) const { return dizin.filePath(ad); }
    QImage kucuk = ornek::dortlu(16, 8, 0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0);
};
} // namespace

// Every orientation value, in both byte orders, in a JPEG's APP1 block and in a PNG's eXIf chunk.
TEST_F(Exif, YonTablosu) {
    struct {
        unsigned deger;
        int aci;
    } const durumlar[] = {
        {0, 0},   {1, 0}, {2, 0},   {3, 180},     {4, 180},      {5, 90},       {6, 90},     {7, 270},
        {8, 270}, {9, 0}, {255, 0}, {0x0106, 90}, {0x0203, 180}, {0x0108, 270}, {0x0300, 0},
    };
    for (bool motorola : {false, true})
        for (const auto& d : durumlar) {
            const QByteArray blok = ornek::exifBlogu(d.deger, motorola);
            ornek::jpegYaz(yol("e.jpg"), kucuk, {.app1 = blok});
            EXPECT_EQ(exifaci(yol("e.jpg")), d.aci) << "jpeg " << d.deger << " mm=" << motorola;
            ornek::PngSecenek s;
            s.exif = blok.mid(6); // the chunk holds the bare TIFF structure
            std::vector<unsigned char> v(16 * 8 * 4, 200);
            ornek::pngYaz(yol("e.png"), 16, 8, v, s);
            EXPECT_EQ(exifaci(yol("e.png")), d.aci) << "png " << d.deger << " mm=" << motorola;
        }
}

TEST_F(Exif, EtiketYokVeyaOkunamaz) {
    ornek::jpegYaz(yol("yok.jpg"), kucuk);
    ornek::pngYaz(yol("yok.png"), kucuk);
    ornek::dosyaYaz(yol("yazi.jpg"), "merhaba");
    ornek::dosyaYaz(yol("bos.jpg"), "");
    ornek::dosyaYaz(yol("yarim.jpg"), ornek::dosyaOku(yol("yok.jpg")).left(3));
    // A JPEG whose APP1 claims more bytes than the file has.
    ornek::jpegYaz(yol("e.jpg"), kucuk, {.app1 = ornek::exifBlogu(6)});
    QByteArray kesik = ornek::dosyaOku(yol("e.jpg"));
    kesik = kesik.left(kesik.indexOf("Exif") + 12);
    ornek::dosyaYaz(yol("kesik.jpg"), kesik);
    for (const char* ad :
         {"yok.jpg", "yok.png", "yazi.jpg", "bos.jpg", "yarim.jpg", "kesik.jpg", "olmayan.jpg"})
        EXPECT_EQ(exifaci(yol(ad)), 0) << ad;
    EXPECT_EQ(exifaci(dizin.path()), 0);
}

// A 4000 x 3000 JPEG with orientation 6 is normalised to 1334 x 1000, then turned upright.
TEST_F(Exif, DikCevrilmisFotograf) {
    const QImage resim = ornek::dortlu(4000, 3000, 0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C000);
    ornek::jpegYaz(yol("foto.jpg"), resim, {.kalite = 75, .app1 = ornek::exifBlogu(6)});
    const int aci = exifaci(yol("foto.jpg"));
    ASSERT_EQ(aci, 90);
    Bitmap b = resimyukle(yol("foto.jpg"));
    ASSERT_EQ(b.boyut(), QSize(1334, 1000));
    b = resimdondur(b, aci);
    ASSERT_EQ(b.boyut(), QSize(1000, 1334));
    // A quarter turn clockwise: the top-left (red) quadrant is now top-right.
    EXPECT_LT(std::abs(qRed(b.goruntu().pixel(900, 100)) - 0xC0), 6);
    EXPECT_LT(qGreen(b.goruntu().pixel(900, 100)), 6);
}
