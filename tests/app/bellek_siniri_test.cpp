// The largest pictures the program accepts, under an address-space limit of 1 GB: opening one,
// then saving and printing the page with it, either works or says in Turkish that memory ran out.
// The program never stops, and what was on the sheet before is still there, unchanged.
//
// scripts/bellek_siniri.sh runs this in a Release build under `prlimit --as=1073741824`; without
// such a limit the suite is skipped (it says so), since every step would simply work.
#include "items/oge.h"
#include "platform/okuyucu.h"
#include "support/bellek_siniri.h"
#include "support/pencere.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <cstdio>
#include <jpeglib.h>
#include <optional>
#include <png.h>
#include <sys/resource.h>
#include <vector>

using namespace lokumix;
using namespace lokumix::test;

namespace {

constexpr rlim_t SINIR = rlim_t(1) << 30;

bool sinirAltinda() {
    rlimit r{};
    return getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY && r.rlim_cur <= SINIR + SINIR / 2;
}

// The colour of pixel (x, y) of the large test pictures: four coloured bands with a gradient, so
// that a picture decoded in the wrong place or not at all shows.
inline void piksel(int x, int y, int w, int h, unsigned char* rgb) {
    const int bant = (2 * x / w) + 2 * (2 * y / h);
    static const unsigned char renk[4][3] = {{200, 30, 30}, {30, 160, 60}, {40, 60, 200}, {230, 190, 20}};
    for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<unsigned char>(renk[bant][i] * 3 / 4 + (x + y) % 64);
}

// The large pictures are written a row at a time: the test itself stays far below the limit.
void jpegYaz(const QString& yol, int w, int h) {
    FILE* f = std::fopen(QFile::encodeName(yol).constData(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_compress_struct c{};
    jpeg_error_mgr hata{};
    c.err = jpeg_std_error(&hata);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 80, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> satir(std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            piksel(x, y, w, h, &satir[std::size_t(x) * 3]);
        JSAMPROW r = satir.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

void pngYaz(const QString& yol, int w, int h) {
    FILE* f = std::fopen(QFile::encodeName(yol).constData(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop bilgi = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, bilgi, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, bilgi);
    std::vector<unsigned char> satir(std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            piksel(x, y, w, h, &satir[std::size_t(x) * 3]);
        png_write_row(png, satir.data());
    }
    png_write_end(png, bilgi);
    png_destroy_write_struct(&png, &bilgi);
    std::fclose(f);
}

// A 24-bit BMP: the 14-byte file header, the 40-byte information header, rows bottom-up padded to
// four bytes, blue-green-red.
void bmpYaz(const QString& yol, int w, int h) {
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const quint32 satirBoyu = (quint32(w) * 3 + 3) & ~3u;
    const quint32 veri = satirBoyu * quint32(h);
    QByteArray b;
    auto le = [&b](quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    b.append("BM");
    le(54 + veri, 4);
    le(0, 4);
    le(54, 4);
    le(40, 4);
    le(quint32(w), 4);
    le(quint32(h), 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(veri, 4);
    le(11811, 4);
    le(11811, 4);
    le(0, 4);
    le(0, 4);
    f.write(b);
    std::vector<unsigned char> satir(satirBoyu, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            unsigned char rgb[3];
            piksel(x, y, w, h, rgb);
            satir[std::size_t(x) * 3] = rgb[2];
            satir[std::size_t(x) * 3 + 1] = rgb[1];
            satir[std::size_t(x) * 3 + 2] = rgb[0];
        }
        f.write(reinterpret_cast<const char*>(satir.data()), satirBoyu);
    }
}

// A GIF of four colours in bands on a logical screen of w x h, in one frame of kw x kh at the top
// left; its LZW data is kept from growing by a clear code before every two pixels (as the picture
// tests' GIF writer does), written a row at a time.
void gifKareYaz(const QString& yol, int w, int h, int kw, int kh) {
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray b("GIF89a");
    auto le16 = [&b](int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    le16(w);
    le16(h);
    b.append(char(0x81)); // global colour table of 4 entries
    b.append(char(0));
    b.append(char(0));
    b.append("\xC8\x1E\x1E\x1E\xA0\x3C\x28\x3C\xC8\xE6\xBE\x14", 12);
    b.append(char(0x2C));
    le16(0);
    le16(0);
    le16(kw);
    le16(kh);
    b.append(char(0));
    b.append(char(2)); // LZW minimum code size
    f.write(b);
    // Codes of 3 bits: clear (4), then at most two pixels before the next clear.
    QByteArray veri, blok;
    quint32 bitler = 0;
    int bitSayisi = 0;
    auto kod = [&](int k) {
        bitler |= quint32(k) << bitSayisi;
        bitSayisi += 3;
        while (bitSayisi >= 8) {
            veri.append(char(bitler & 0xFF));
            bitler >>= 8;
            bitSayisi -= 8;
        }
    };
    auto bosalt = [&](bool son) {
        while (veri.size() >= 255 || (son && !veri.isEmpty())) {
            const int n = int(std::min<qsizetype>(255, veri.size()));
            blok.append(char(n));
            blok.append(veri.constData(), n);
            veri.remove(0, n);
        }
        f.write(blok);
        blok.clear();
    };
    int sayac = 0;
    for (int y = 0; y < kh; ++y) {
        for (int x = 0; x < kw; ++x) {
            if (sayac++ % 2 == 0) kod(4);
            kod((2 * x / kw) + 2 * (2 * y / kh));
        }
        bosalt(false);
    }
    kod(5); // end of information
    if (bitSayisi > 0) veri.append(char(bitler & 0xFF));
    bosalt(true);
    f.write(QByteArray("\x00\x3B", 2));
}

void gifYaz(const QString& yol, int w, int h) {
    gifKareYaz(yol, w, h, w, h);
}

// A tiny frame on the largest logical screen: the picture is the whole screen, so it takes as much
// memory as the largest frame would.
void gifKucukKareYaz(const QString& yol, int w, int h) {
    gifKareYaz(yol, w, h, 4, 4);
}

struct BuyukResim {
    const char* ad;
    int w, h;
    void (*yaz)(const QString&, int, int);
};

// The largest the program takes: 100 megapixels, and a side of 30 000 pixels.
const BuyukResim BUYUKLER[] = {
    {"kare.jpg", 10000, 10000, jpegYaz}, {"serit.jpg", 30000, 3333, jpegYaz},
    {"kare.png", 10000, 10000, pngYaz},  {"kare.bmp", 10000, 10000, bmpYaz},
    {"kare.gif", 10000, 10000, gifYaz},  {"ekran.gif", 10000, 10000, gifKucukKareYaz},
};

// What an item looks like now: its box, and a digest of its picture's pixels.
struct OgeDurumu {
    QPointer<Oge> oge;
    QString ad;
    QRect kutu;
    QByteArray ozet;
};
QByteArray ozet(const Bitmap& b) {
    const QImage& g = b.goruntu();
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int y = 0; y < g.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(g.constScanLine(y)), g.width() * 4));
    return h.result();
}
std::vector<OgeDurumu> durum(Pencere& p) {
    std::vector<OgeDurumu> d;
    for (Oge* o : p->ogeler())
        d.push_back({o, o->objectName(), o->geometry(), ozet(o->resim())});
    return d;
}

// Every item of `once` still on the sheet with the same box and pixels.
void yerindeMi(const std::vector<OgeDurumu>& once, const char* adim) {
    for (const OgeDurumu& d : once) {
        ASSERT_TRUE(d.oge) << adim << ": " << d.ad.toStdString() << " is gone";
        EXPECT_EQ(d.oge->geometry(), d.kutu) << adim << ": " << d.ad.toStdString();
        EXPECT_EQ(ozet(d.oge->resim()), d.ozet) << adim << ": " << d.ad.toStdString() << " changed";
    }
}

// The messages shown since `ilk`: none when the command worked, else one saying memory ran out.
bool bellekMesaji(const QString& m) {
    return m.contains(QStringLiteral("bellek"), Qt::CaseInsensitive);
}

class BellekSiniri1GB : public ::testing::TestWithParam<BuyukResim> {
  protected:
    static QTemporaryDir* klasor;
    static void SetUpTestSuite() {
        if (!sinirAltinda()) return;
        klasor = new QTemporaryDir;
        for (const BuyukResim& r : BUYUKLER)
            r.yaz(klasor->filePath(QString::fromLatin1(r.ad)), r.w, r.h);
        QImage kucuk(300, 200, QImage::Format_RGB32);
        kucuk.fill(qRgb(120, 40, 160));
        kucuk.save(klasor->filePath(QStringLiteral("kucuk.jpg")), "JPEG");
        QImage seffaf(160, 160, QImage::Format_ARGB32);
        seffaf.fill(Qt::transparent);
        for (int y = 30; y < 130; ++y)
            for (int x = 30; x < 130; ++x)
                seffaf.setPixel(x, y, qRgba(20, 140, 60, 255));
        seffaf.save(klasor->filePath(QStringLiteral("seffaf.png")), "PNG");
    }
    static void TearDownTestSuite() {
        delete klasor;
        klasor = nullptr;
    }
    void SetUp() override {
        if (!sinirAltinda())
            GTEST_SKIP() << "needs an address-space limit of 1 GB: scripts/bellek_siniri.sh runs it";
    }
};
QTemporaryDir* BellekSiniri1GB::klasor = nullptr;

// Opens the picture r on a sheet that holds two pictures and a text, saves the page and prints it.
// With `dar`, only `dar` MB of address space is left beyond what the process maps once the sheet
// is laid out, so that the commands have to fail, or make do.
void dene(const BuyukResim& r, QTemporaryDir* klasor, long dar) {
    Pencere p;
    p->dikeysayfaClick();
    SahteDiyaloglar& d = p.diyaloglar;
    // What is on the sheet before: two pictures and a text.
    for (const char* ad : {"kucuk.jpg", "seffaf.png"}) {
        d.acilacaklar.push_back(klasor->filePath(QString::fromLatin1(ad)));
        QTest::mouseClick(p->dosyaac, Qt::LeftButton);
    }
    p->yazi->setFocus();
    QTest::keyClicks(p->yazi, "Pasta");
    ASSERT_EQ(p->belge().kayit().resimsayisi, 2);
    ASSERT_EQ(p->belge().kayit().yazisayisi, 1);
    ASSERT_TRUE(d.mesajlar.isEmpty()) << d.mesajlar.first().metin.toStdString();
    const std::vector<OgeDurumu> once = durum(p);
    std::optional<BellekSiniri> sinir;
    if (dar > 0) sinir.emplace(dar);
    const char* kip = dar > 0 ? " (little memory left)" : "";

    // Open.
    d.acilacaklar.push_back(klasor->filePath(QString::fromLatin1(r.ad)));
    QTest::mouseClick(p->dosyaac, Qt::LeftButton);
    const bool acildi = p->belge().kayit().resimsayisi == 3;
    if (acildi) {
        EXPECT_TRUE(d.mesajlar.isEmpty()) << d.mesajlar.first().metin.toStdString();
        EXPECT_FALSE(seciliResimOgesi(*p)->resim().bos());
    } else {
        ASSERT_EQ(d.mesajlar.size(), 1);
        EXPECT_TRUE(bellekMesaji(d.mesajlar.first().metin)) << d.mesajlar.first().metin.toStdString();
        EXPECT_EQ(p->ogeler().size(), 3);
    }
    yerindeMi(once, "open");
    std::printf("%s%s: open %s\n", r.ad, kip, acildi ? "worked" : "said memory ran out");

    // Save the page.
    d.mesajlar.clear();
    const QString sayfa = klasor->filePath(QStringLiteral("sayfa"));
    d.kayitCevaplari.push_back(Diyaloglar::Kayit{sayfa, 1});
    QTest::mouseClick(p->kaydet, Qt::LeftButton);
    if (d.mesajlar.isEmpty()) {
        QImage kayitli;
        EXPECT_NO_THROW(kayitli = jpegOku(
                            sayfa + ".jpg", [](int a, int b) { return QSize(a / 8, b / 8); }, 0));
        EXPECT_FALSE(kayitli.isNull());
    } else {
        ASSERT_EQ(d.mesajlar.size(), 1);
        EXPECT_TRUE(bellekMesaji(d.mesajlar.first().metin)) << d.mesajlar.first().metin.toStdString();
        EXPECT_FALSE(QFile::exists(sayfa + ".jpg")); // no half-written page
    }
    yerindeMi(once, "save");
    std::printf("%s%s: page save %s\n", r.ad, kip, d.mesajlar.isEmpty() ? "worked" : "said memory ran out");
    QFile::remove(sayfa + ".jpg");

    // Print to a PDF file.
    d.mesajlar.clear();
    const QString pdf = klasor->filePath(QStringLiteral("baski.pdf"));
    d.yaziciCevabi = true;
    d.yaziciHazirla = [&](QPrinter& y) {
        y.setOutputFormat(QPrinter::PdfFormat);
        y.setOutputFileName(pdf);
    };
    QTest::mouseClick(p->yazdir, Qt::LeftButton);
    if (d.mesajlar.isEmpty()) {
        EXPECT_GT(QFileInfo(pdf).size(), 0);
    } else {
        ASSERT_EQ(d.mesajlar.size(), 1);
        EXPECT_TRUE(bellekMesaji(d.mesajlar.first().metin)) << d.mesajlar.first().metin.toStdString();
    }
    yerindeMi(once, "print");
    std::printf("%s%s: print %s\n", r.ad, kip, d.mesajlar.isEmpty() ? "worked" : "said memory ran out");
    QFile::remove(pdf);
    EXPECT_EQ(p->belge().kayit().yazisayisi, 1);
    EXPECT_EQ(p->belge().kayit().resimsayisi, acildi ? 3 : 2);
}

} // namespace

TEST_P(BellekSiniri1GB, AcKaydetYazdirCalisirYaDaBellekYokDer) {
    dene(GetParam(), klasor, 0);
}

TEST_P(BellekSiniri1GB, DarBellekteDeCalisirYaDaBellekYokDer) {
    dene(GetParam(), klasor, 80);
}

INSTANTIATE_TEST_SUITE_P(EnBuyukler, BellekSiniri1GB, ::testing::ValuesIn(BUYUKLER),
                         [](const ::testing::TestParamInfo<BuyukResim>& i) {
                             std::string ad = i.param.ad;
                             for (char& c : ad)
                                 if (c == '.') c = '_';
                             return ad;
                         });
