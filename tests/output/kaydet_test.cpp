#include "output/kaydet.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

using namespace lokumix;

namespace {

QByteArray oku(const QString& ad) {
    QFile f(ad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool yazDosya(const QString& ad, const QByteArray& icerik) {
    QFile f(ad);
    return f.open(QIODevice::WriteOnly) && f.write(icerik) == icerik.size();
}

// What a PNG file holds, read back with libpng.
struct PngBilgisi {
    bool okundu = false;
    int renkTuru = -1, bitDerinligi = -1;
    bool trnsVar = false;
    QRgb trns = 0;
    QImage resim; // the pixels, RGB32
};

PngBilgisi pngOku(const QString& ad) {
    PngBilgisi b;
    FILE* f = std::fopen(QFile::encodeName(ad).constData(), "rb");
    if (!f) return b;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    b.renkTuru = png_get_color_type(png, info);
    b.bitDerinligi = png_get_bit_depth(png, info);
    png_color_16p t = nullptr;
    int adet = 0;
    if (png_get_tRNS(png, info, nullptr, &adet, &t) & PNG_INFO_tRNS) {
        b.trnsVar = true;
        b.trns = qRgb(t->red, t->green, t->blue);
    }
    const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
    png_bytepp satirlar = png_get_rows(png, info);
    if (b.renkTuru == PNG_COLOR_TYPE_RGB && b.bitDerinligi == 8) {
        b.resim = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b.resim.setPixel(x, y,
                                 qRgb(satirlar[y][3 * x], satirlar[y][3 * x + 1], satirlar[y][3 * x + 2]));
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    b.okundu = true;
    return b;
}

// The JPEG's markers as the file holds them.
struct JpegBilgisi {
    bool sof0 = false, ilerlemeli = false;
    int bilesen = 0;
    std::vector<int> ornekleme; // h << 4 | v per component
    int yogunlukBirimi = -1, xYogunluk = -1, yYogunluk = -1;
    int ilkNicemleme = -1; // first value of the first quantisation table
};

JpegBilgisi jpegCozumle(const QByteArray& v) {
    JpegBilgisi b;
    const auto u8 = [&](qsizetype i) { return i < v.size() ? int(static_cast<unsigned char>(v[i])) : 0; };
    const auto u16 = [&](qsizetype i) { return (u8(i) << 8) | u8(i + 1); };
    qsizetype i = 2; // after SOI
    while (i + 4 <= v.size() && u8(i) == 0xFF) {
        const int m = u8(i + 1);
        const int boy = u16(i + 2);
        const qsizetype d = i + 4;
        if (m == 0xE0 && v.mid(d, 5) == QByteArray("JFIF\0", 5)) {
            b.yogunlukBirimi = u8(d + 7);
            b.xYogunluk = u16(d + 8);
            b.yYogunluk = u16(d + 10);
        } else if (m == 0xDB && b.ilkNicemleme < 0) {
            b.ilkNicemleme = (u8(d) >> 4) ? u16(d + 1) : u8(d + 1);
        } else if (m == 0xC0 || m == 0xC2) {
            (m == 0xC0 ? b.sof0 : b.ilerlemeli) = true;
            b.bilesen = u8(d + 5);
            for (int c = 0; c < b.bilesen; ++c)
                b.ornekleme.push_back(u8(d + 6 + 3 * c + 1));
        } else if (m == 0xDA) {
            break;
        }
        i += 2 + boy;
    }
    return b;
}

// A picture whose every pixel differs, with a chosen bottom-left pixel.
Bitmap desenli(int w, int h, QRgb solAlt) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(20 + 40 * x, 30 + 50 * y, 200 - 10 * x - 20 * y));
    img.setPixel(0, h - 1, solAlt);
    return Bitmap(img);
}

} // namespace

TEST(DosyaAdi, UzantiKurali) {
    struct Durum {
        const char *secilen, *uzanti, *yazilan;
    };
    const Durum durumlar[] = {
        {"pasta", ".jpg", "pasta.jpg"},
        {"pasta.png", ".jpg", "pasta.jpg"},
        {"Pasta.JPG", ".jpg", "Pasta.jpg"},
        {"/home/u/my.photos/pasta", ".jpg", "/home/u/my.photos/pasta.jpg"},
        {"/home/u/my.photos/pasta.jpeg", ".jpg", "/home/u/my.photos/pasta.jpg"},
        {"kek.tar.gz", ".jpg", "kek.tar.jpg"},
        {"yazı", ".png", "yazı.png"},
        {"/tmp/a.b/yazı.jpg", ".png", "/tmp/a.b/yazı.png"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(dosyaAdiKurali(QString::fromUtf8(d.secilen), QString::fromUtf8(d.uzanti)),
                  QString::fromUtf8(d.yazilan))
            << d.secilen;
}

// The overwrite question is asked about the file that will really be written.
TEST(DosyaAdi, UzerineYazmaSorusuYazilacakAdaBakar) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(yazDosya(dir.filePath("pasta.jpg"), "x"));
    ASSERT_TRUE(yazDosya(dir.filePath("kek"), "x"));
    struct Durum {
        const char *secilen, *uzanti;
        bool beklenen;
    };
    const Durum durumlar[] = {
        {"pasta", ".jpg", true},
        {"pasta.png", ".jpg", true},
        {"pasta", ".png", false},
        {"kek", ".jpg", false},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(uzerineYazilacakMi(dir.filePath(d.secilen), d.uzanti), d.beklenen) << d.secilen << d.uzanti;
}

TEST(OgeKaydet, BicimFiltreyeVeTureGore) {
    EXPECT_EQ(ogeBicimi(false, 1), OgeBicimi::Jpeg);
    EXPECT_EQ(ogeBicimi(false, 2), OgeBicimi::Png);
    EXPECT_EQ(ogeBicimi(false, 0), OgeBicimi::Jpeg);
    EXPECT_EQ(ogeBicimi(true, 1), OgeBicimi::Png);
    EXPECT_EQ(ogeBicimi(true, 2), OgeBicimi::Png);
}

TEST(OgeKaydet, ResimBoyutuKutununOraninda) {
    struct Durum {
        QSize resim, kutu, beklenen;
    };
    const Durum durumlar[] = {
        {{1000, 1500}, {300, 400}, {1000, 1334}}, // 400 * 1000 / 300 = 1333.3, up
        {{1000, 1500}, {300, 300}, {1000, 1000}}, // box squeezed away from the picture's aspect
        {{1000, 700}, {200, 100}, {1000, 500}},   // exact: no extra row
        {{999, 10}, {7, 3}, {999, 429}},          // 3 * 999 / 7 = 428.14, up
    };
    for (const Durum& d : durumlar) {
        const Bitmap r(d.resim.width(), d.resim.height(), clRed);
        EXPECT_EQ(ogeResmi(r, d.kutu, false).boyut(), d.beklenen) << d.kutu.width() << "x" << d.kutu.height();
    }
    EXPECT_TRUE(ogeResmi(Bitmap(10, 10), QSize(0, 10), false).bos());
    EXPECT_TRUE(ogeResmi(Bitmap(), QSize(10, 10), false).bos());
}

// The saved files at their sizes, read back: the item sizes, JPEG quality 90 without density,
// PNG colour type 2, 8 bits, and a tRNS key equal to the drawn bitmap's bottom-left pixel.
TEST(OgeKaydet, DosyalarOkunduguGibi) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Bitmap resim(1000, 1500, clGreen);
    for (QSize kutu : {QSize(300, 400), QSize(300, 300)}) {
        const Sonuc s = ogeKaydet(resim, kutu, false, OgeBicimi::Jpeg, dir.filePath("kek.png"));
        ASSERT_TRUE(s.tamam()) << s.hata.toStdString();
        EXPECT_EQ(s.dosya, dir.filePath("kek.jpg"));
        EXPECT_EQ(QImageReader(s.dosya).size(), ogeResmi(resim, kutu, false).boyut());
        const JpegBilgisi j = jpegCozumle(oku(s.dosya));
        EXPECT_TRUE(j.sof0);
        EXPECT_EQ(j.ilkNicemleme, 3); // quality 90: 16 * 20 / 100 rounded
        EXPECT_EQ(j.ornekleme, (std::vector<int>{0x11, 0x11, 0x11}));
        EXPECT_EQ(j.yogunlukBirimi, 0);
    }

    struct Durum {
        const char* ad;
        bool seffaf;
        QRgb anahtar; // expected tRNS
    };
    // The picture's own bottom-left pixel is its automatic key: drawn transparently it leaves the
    // white of the bitmap there, drawn opaquely it stays.
    const Durum durumlar[] = {{"opak", false, qRgb(12, 34, 56)}, {"seffaf", true, qRgb(255, 255, 255)}};
    for (const Durum& d : durumlar) {
        const Bitmap r = desenli(4, 3, qRgb(12, 34, 56));
        const Sonuc s = ogeKaydet(r, QSize(40, 30), d.seffaf, OgeBicimi::Png, dir.filePath("yazi"));
        ASSERT_TRUE(s.tamam()) << s.hata.toStdString();
        EXPECT_EQ(s.dosya, dir.filePath("yazi.png"));
        const PngBilgisi p = pngOku(s.dosya);
        ASSERT_TRUE(p.okundu) << d.ad;
        EXPECT_EQ(p.renkTuru, PNG_COLOR_TYPE_RGB) << d.ad;
        EXPECT_EQ(p.bitDerinligi, 8) << d.ad;
        ASSERT_TRUE(p.trnsVar) << d.ad;
        EXPECT_EQ(p.trns, d.anahtar) << d.ad;
        // Same aspect as the picture: drawn 1:1, so every pixel comes back exactly.
        const Bitmap beklenen = ogeResmi(r, QSize(40, 30), d.seffaf);
        ASSERT_EQ(p.resim.size(), QSize(4, 3)) << d.ad;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(p.resim.pixel(x, y), beklenen.goruntu().pixel(x, y))
                    << d.ad << " " << x << "," << y;
        EXPECT_EQ(p.resim.pixel(1, 1), qRgb(60, 80, 170)) << d.ad;
    }
}

// The saved page: baseline JPEG, 4:4:4, quality 100, JFIF density 300 dpi, the page's size, and
// the colours where they belong (red stays red: the channel order is right).
TEST(SayfaKaydet, JpegBicimi) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Bitmap kirmizi(8, 8, clRed);
    SayfaGirdisi g;
    g.hamurPanelYuksekligi = 3307;
    g.ogeler = {{QRect(0, 0, 500, 500), &kirmizi, false}};
    const Sonuc s = sayfaKaydet(g, dir.filePath("pasta.png"));
    ASSERT_TRUE(s.tamam()) << s.hata.toStdString();
    EXPECT_EQ(s.dosya, dir.filePath("pasta.jpg"));
    EXPECT_FALSE(QFile::exists(dir.filePath("pasta.png")));

    const JpegBilgisi j = jpegCozumle(oku(s.dosya));
    EXPECT_TRUE(j.sof0);
    EXPECT_FALSE(j.ilerlemeli);
    EXPECT_EQ(j.bilesen, 3);
    EXPECT_EQ(j.ornekleme, (std::vector<int>{0x11, 0x11, 0x11}));
    EXPECT_EQ(j.yogunlukBirimi, 1);
    EXPECT_EQ(j.xYogunluk, 300);
    EXPECT_EQ(j.yYogunluk, 300);
    EXPECT_EQ(j.ilkNicemleme, 1);

    const QImage geri = QImage(s.dosya);
    ASSERT_EQ(geri.size(), QSize(2480, 3508));
    const QRgb ic = geri.pixel(82 + 250, 100 + 250);
    EXPECT_GE(qRed(ic), 250);
    EXPECT_LE(qGreen(ic), 5);
    EXPECT_LE(qBlue(ic), 5);
    EXPECT_EQ(geri.pixel(40, 40) | 0xFF000000u, 0xFFFFFFFFu);
}

// A writer that fails half way: the old file is untouched and no temporary file is left behind.
TEST(GuvenliYaz, YarimKalanYazmaEskiDosyayiKorur) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ad = dir.filePath("pasta.jpg");
    ASSERT_TRUE(yazDosya(ad, "eski icerik"));
    const Sonuc s = guvenliYaz(ad, [](QIODevice& d, QString* hata) {
        d.write(QByteArray(100000, 'y'));
        *hata = QStringLiteral("kodlayıcı durdu");
        return false;
    });
    EXPECT_FALSE(s.tamam());
    EXPECT_TRUE(s.hata.contains(QStringLiteral("kodlayıcı durdu"))) << s.hata.toStdString();
    EXPECT_EQ(oku(ad), QByteArray("eski icerik"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pasta.jpg"});
}

TEST(GuvenliYaz, YazilamayanYerlerAnlasilirHataVerir) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("kek.jpg")); // a folder where the file should go
    const Bitmap kirmizi(8, 8, clRed);
    SayfaGirdisi g;
    g.hamurPanelYuksekligi = 560;
    g.ogeler = {{QRect(0, 0, 50, 50), &kirmizi, false}};
    struct Durum {
        QString secilen;
        const char* parca;
    };
    const Durum durumlar[] = {
        {dir.filePath("yok/pasta"), "Klasör bulunamadı"},
        {dir.filePath("kek"), "klasör var"},
        {dir.filePath("a/"), "Klasör bulunamadı"},
    };
    for (const Durum& d : durumlar) {
        const Sonuc s = sayfaKaydet(g, d.secilen);
        EXPECT_FALSE(s.tamam()) << d.secilen.toStdString();
        EXPECT_TRUE(s.hata.contains(QString::fromUtf8(d.parca))) << s.hata.toStdString();
    }
    EXPECT_FALSE(ogeKaydet(Bitmap(), QSize(10, 10), false, OgeBicimi::Png, dir.filePath("bos")).tamam());
}

TEST(GuvenliYaz, SaltOkunurKlasordekiEskiDosyaKalir) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ad = dir.filePath("pasta.jpg");
    ASSERT_TRUE(yazDosya(ad, "eski"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Bitmap kirmizi(8, 8, clRed);
    const Sonuc s = ogeKaydet(kirmizi, QSize(8, 8), false, OgeBicimi::Jpeg, ad);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(s.hata.contains(QStringLiteral("yazma izniniz yok"))) << s.hata.toStdString();
    EXPECT_EQ(oku(ad), QByteArray("eski"));
}

// The message names what really went wrong. A name longer than the file system takes (255 bytes;
// a Turkish letter takes two) is said before anything is written; a folder that goes away while
// the file is written is said as such, never as a new file that could not replace an old one that
// never was. When there was an old file, it is still there and the message says so.
TEST(GuvenliYaz, HataGercekNedeniSoyler) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto yazar = [](QIODevice& d, QString*) { return d.write("veri") == 4; };
    const QString eskiDosyaKaldi = QStringLiteral("eski dosya olduğu gibi duruyor");

    // 127 letters ş and ".jpg": 258 bytes. 125 letters and ".jpg" (254 bytes) are taken.
    const QString uzun = dir.filePath(QString(127, QChar(0x015F)) + ".jpg");
    Sonuc s = guvenliYaz(uzun, yazar);
    EXPECT_FALSE(s.tamam());
    EXPECT_TRUE(s.hata.contains(QStringLiteral("çok uzun"))) << s.hata.toStdString();
    EXPECT_FALSE(s.hata.contains(eskiDosyaKaldi));
    EXPECT_EQ(kayitEngeli(uzun), s.hata);
    const QString sinirda = dir.filePath(QString(125, QChar(0x015F)) + ".jpg");
    EXPECT_TRUE(kayitEngeli(sinirda).isEmpty());
    EXPECT_TRUE(guvenliYaz(sinirda, yazar).tamam());

    // The folder removed while the file is written.
    const QString alt = dir.filePath("alt");
    for (bool eskisiVar : {false, true}) {
        SCOPED_TRACE(eskisiVar ? "eski dosya vardi" : "eski dosya yoktu");
        ASSERT_TRUE(QDir().mkpath(alt));
        const QString ad = alt + "/pasta.jpg";
        if (eskisiVar) {
            ASSERT_TRUE(yazDosya(ad, "eski"));
        }
        s = guvenliYaz(ad, [&](QIODevice& d, QString*) {
            const bool yazildi = d.write("veri") == 4;
            QDir(alt).removeRecursively();
            return yazildi;
        });
        EXPECT_FALSE(s.tamam());
        EXPECT_TRUE(s.hata.contains(QStringLiteral("Klasör kaydetme sırasında kayboldu")))
            << s.hata.toStdString();
        EXPECT_FALSE(s.hata.contains(eskiDosyaKaldi)) << s.hata.toStdString();
    }
    EXPECT_TRUE(kayitEngeli(dir.filePath("bir/iki.jpg")).contains(QStringLiteral("Klasör bulunamadı")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("klasor.jpg"));
    EXPECT_TRUE(kayitEngeli(dir.filePath("klasor.jpg")).contains(QStringLiteral("klasör var")));
}
