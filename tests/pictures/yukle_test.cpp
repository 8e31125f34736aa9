/*
 * Tests the picture loader (resimyukle and the codec readers beneath it) against files made by
 * ornekler. The tests cover the size rule, format sniffing from content, transparency keyed to a
 * colour, area reduction, codec variants, broken and oversized files, and stopping reads where the
 * picture data ends. Each fixture test writes its inputs into a fresh temporary directory and
 * compares pixels of the returned Bitmap, using fark with a tolerance for lossy codecs and rgb for
 * exact values. Expected sizes follow boyutKurali: the short side is capped at 1000 and the long
 * side is rounded up to keep the proportion. Every rejected input must surface as YuklemeHatasi.
 */
#include "ornekler.h"
#include "pictures/yukle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

using namespace lokumix;

// The option structs are filled with designated initializers; the fields left out keep their
// defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Each test using this fixture gets its own temporary directory, which is removed when the test
// ends; yol gives a path inside it.
struct Gecici : ::testing::Test {
    QTemporaryDir dizin;
    QString yol(const QString& ad) const { return dizin.filePath(ad); }
};

// The largest difference over the three channels, ignoring alpha, so a single tolerance covers
// red, green and blue.
int fark(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The RGB of a result pixel, for comparing against 0xRRGGBB literals.
QRgb rgb(const Bitmap& b, int x, int y) {
    return b.goruntu().pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb KIRMIZI = 0xFFD02010, YESIL = 0xFF20B040, MAVI = 0xFF3050E0, SARI = 0xFFF0E060;

} // namespace

TEST(BoyutKurali, OrneklerVeTamsayiKesinligi) {
    // For 4000x3000, the short side 3000 becomes 1000 and the long one ceil(4000*1000/3000) =
    // ceil(1333.3) = 1334. 30000x1001 gives ceil(29970.03) = 29971. Pictures whose short side is
    // already at most 1000, such as 640x480 or 1000x30000, keep their size.
    struct {
        int w, h, W, H;
    } const durumlar[] = {
        {4000, 3000, 1334, 1000},   {3000, 4000, 1000, 1334},
        {1920, 1080, 1778, 1000},   {1200, 1200, 1000, 1000},
        {1023, 1024, 1000, 1001},   {640, 480, 640, 480},
        {854, 480, 854, 480},       {1830, 1200, 1525, 1000},
        {1001, 1001, 1000, 1000},   {1, 5000, 1, 5000},
        {30000, 1001, 29971, 1000}, {6000, 4000, 1500, 1000},
        {1000, 30000, 1000, 30000}, {1, 1, 1, 1},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(boyutKurali(d.w, d.h), QSize(d.W, d.H)) << d.w << "x" << d.h;
    // A zero or negative side gives an empty size.
    EXPECT_TRUE(boyutKurali(0, 10).isEmpty());
    EXPECT_TRUE(boyutKurali(10, -1).isEmpty());
}

// Against the definition: the capped side is min(side, 1000) and the other is the smallest integer
// not below the exact proportional value. Floating point misses a few percent of these.
TEST(BoyutKurali, TanimaUyarTumAralik) {
    int hatali = 0;
    // Steps of 7 and 11 sample sides below, at and above 1000 without trying every pair.
    for (int w = 900; w <= 2100; w += 7)
        for (int h = 900; h <= 2100; h += 11) {
            const QSize s = boyutKurali(w, h);
            long long kisa, uzun, kisaK, uzunK; // source and result, short and long sides
            if (w < h)
                kisa = w, uzun = h, kisaK = s.width(), uzunK = s.height();
            else
                kisa = h, uzun = w, kisaK = s.height(), uzunK = s.width();
            // The last two terms say uzunK is the ceiling of uzun*kisaK/kisa, checked in exact
            // integers: uzunK is not below the exact value, and uzunK - 1 is below it.
            const bool dogru = kisaK == std::min<long long>(kisa, 1000) && uzunK * kisa >= kisaK * uzun &&
                               (uzunK - 1) * kisa < kisaK * uzun;
            // Only the first four failures are reported, but hatali still counts all of them.
            if (!dogru && ++hatali < 5)
                ADD_FAILURE() << w << "x" << h << " -> " << s.width() << "x" << s.height();
        }
    EXPECT_EQ(hatali, 0);
}

TEST(BicimTani, IlkBaytlarSirayla) {
    // The BMP entry is built from a C string, which QByteArray cuts at its first zero byte, so
    // that input is just the two letters; the PNG entries pass explicit lengths. Three bytes of
    // GIF are enough for a match, while seven of the eight PNG signature bytes are not.
    struct {
        QByteArray bas;
        ResimBicimi bicim;
    } const durumlar[] = {
        {"BM\x00\x00", ResimBicimi::Bmp},
        {QByteArray("\x89PNG\r\n\x1A\n", 8), ResimBicimi::Png},
        {QByteArray("\x89PNG\r\n\x1A", 7), ResimBicimi::Yok}, // a cut signature is no PNG
        {"GIF89a", ResimBicimi::Gif},
        {"GIF", ResimBicimi::Gif},
        {"\xFF\xD8\xFF\xE0", ResimBicimi::Jpeg},
        {"\xFF\xD9", ResimBicimi::Yok},
        {"B", ResimBicimi::Yok},
        {"", ResimBicimi::Yok},
        {"Merhaba", ResimBicimi::Yok},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(bicimTani(d.bas), d.bicim) << d.bas.toHex().constData();
}

// Each file name carries another format's extension, so the loader must go by content, and text
// under a .jpg name is refused.
TEST_F(Gecici, AdDegilIcerikSayilir) {
    const QImage resim = ornek::dortlu(40, 30, KIRMIZI, YESIL, MAVI, SARI);
    ornek::pngYaz(yol("png.jpg"), resim);
    ornek::jpegYaz(yol("jpeg.png"), resim);
    ASSERT_TRUE(resim.save(yol("bmp.gif"), "BMP"));
    for (const char* ad : {"png.jpg", "jpeg.png", "bmp.gif"}) {
        const Bitmap b = resimyukle(yol(ad));
        EXPECT_EQ(b.boyut(), QSize(40, 30)) << ad;
        EXPECT_LE(fark(b.goruntu().pixel(5, 5), KIRMIZI), 4) << ad;
        EXPECT_LE(fark(b.goruntu().pixel(35, 25), SARI), 4) << ad;
    }
    ornek::dosyaYaz(yol("yazi.jpg"), "Bu bir resim degil, sadece yazi.\n");
    EXPECT_THROW(resimyukle(yol("yazi.jpg")), YuklemeHatasi);
}

// Transparent pixels land exactly on the key colour, partly transparent ones are blended with it.
TEST_F(Gecici, SaydamlikAnahtarRengine) {
    // RGBA: alpha 0, 255, 128 and 64.
    QImage rgba(4, 1, QImage::Format_ARGB32);
    rgba.setPixel(0, 0, qRgba(10, 20, 30, 0));
    rgba.setPixel(1, 0, qRgba(10, 20, 30, 255));
    rgba.setPixel(2, 0, qRgba(0, 100, 200, 128));
    rgba.setPixel(3, 0, qRgba(0, 0, 0, 64));
    ornek::pngYaz(yol("rgba.png"), rgba);
    // karisim rounds (c*a + k*(255 - a)) / 255 to the nearest integer. For the green of pixel 2
    // against key channel 254: (100*128 + 254*127 + 127) / 255 = 45185 / 255, which gives 177.
    auto karisim = [](int c, int a, int k) { return (c * a + k * (255 - a) + 127) / 255; };
    const Bitmap b = resimyukle(yol("rgba.png"));
    // Alpha 0 gives exactly the key colour, and alpha 255 keeps the pixel's own colour unchanged.
    EXPECT_EQ(rgb(b, 0, 0), 0xFEFEFEu);
    EXPECT_EQ(rgb(b, 1, 0), 0x0A141Eu);
    EXPECT_EQ(b.goruntu().pixel(2, 0),
              qRgb(karisim(0, 128, 254), karisim(100, 128, 254), karisim(200, 128, 254)));
    EXPECT_EQ(b.goruntu().pixel(3, 0), qRgb(karisim(0, 64, 254), karisim(0, 64, 254), karisim(0, 64, 254)));
    EXPECT_EQ(b.kip(), SeffafKip::Sabit);
    EXPECT_EQ(b.seffafRenk(), SEFFAFRENK);

    // Another key colour is honoured too.
    const Bitmap y = resimyukle(yol("rgba.png"), 0x00FF00); // TColor green
    EXPECT_EQ(rgb(y, 0, 0), 0x00FF00u);
    EXPECT_EQ(y.seffafRenk(), 0x00FF00u);

    // RGB with a tRNS colour key.
    ornek::PngSecenek anahtar;
    anahtar.renkTuru = 2;
    // The key (7, 8, 9) is stored as big-endian 16-bit samples. Pixel 0 matches it and becomes the
    // key; pixel 1 differs only in blue and stays.
    anahtar.trns = {0, 7, 0, 8, 0, 9};
    ornek::pngYaz(yol("trns.png"), 2, 1, {7, 8, 9, 7, 8, 10}, anahtar);
    const Bitmap t = resimyukle(yol("trns.png"));
    EXPECT_EQ(rgb(t, 0, 0), 0xFEFEFEu);
    EXPECT_EQ(rgb(t, 1, 0), 0x07080Au);

    // Palette with tRNS: entry 0 clear, entry 1 half, entry 2 opaque (no tRNS entry).
    ornek::PngSecenek palet;
    palet.renkTuru = 3;
    // The entries are 0 red, 1 blue and 2 green; tRNS covers only entries 0 and 1.
    palet.palet = {255, 0, 0, 0, 0, 255, 0, 255, 0};
    palet.trns = {0, 128};
    ornek::pngYaz(yol("palet.png"), 3, 1, {0, 1, 2}, palet);
    const Bitmap p = resimyukle(yol("palet.png"));
    EXPECT_EQ(rgb(p, 0, 0), 0xFEFEFEu);
    EXPECT_EQ(p.goruntu().pixel(1, 0),
              qRgb(karisim(0, 128, 254), karisim(0, 128, 254), karisim(255, 128, 254)));
    EXPECT_EQ(rgb(p, 2, 0), 0x00FF00u);

    // GIF transparent index.
    ornek::gifYaz(yol("seffaf.gif"), 2, 2, {qRgb(200, 0, 0), qRgb(0, 0, 200)}, {{0, 1, 1, 0}}, 1);
    const Bitmap g = resimyukle(yol("seffaf.gif"));
    ASSERT_EQ(g.boyut(), QSize(2, 2));
    // In frame {0, 1, 1, 0} index 1 is transparent, so the two index-0 pixels stay red (200 is
    // 0xC8) and the other two take the key.
    EXPECT_EQ(rgb(g, 0, 0), 0xC80000u);
    EXPECT_EQ(rgb(g, 1, 0), 0xFEFEFEu);
    EXPECT_EQ(rgb(g, 0, 1), 0xFEFEFEu);
}

// A transparent area stays exactly the key colour through the reduction, with no rounding drift.
TEST_F(Gecici, KucultmedeSaydamAlanTamAnahtar) {
    QImage resim(2500, 1500, QImage::Format_ARGB32);
    resim.fill(qRgba(0, 0, 0, 0));
    for (int y = 500; y < 1000; ++y)
        for (int x = 1000; x < 1500; ++x)
            resim.setPixel(x, y, qRgb(30, 60, 90));
    ornek::pngYaz(yol("buyuk.png"), resim);
    const Bitmap b = resimyukle(yol("buyuk.png"));
    // ceil(2500*1000/1500) = ceil(1666.7) = 1667. The opaque block at x 1000-1499 and y 500-999
    // maps to about x 667-1000 and y 333-667.
    ASSERT_EQ(b.boyut(), QSize(1667, 1000));
    int yanlis = 0;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1667; ++x) {
            // A margin of three or four pixels around the mapped block may hold blended values;
            // everything outside it must be exactly the key.
            const bool disarida = y < 330 || y > 670 || x < 663 || x > 1003;
            if (disarida && rgb(b, x, y) != 0xFEFEFEu) ++yanlis;
        }
    EXPECT_EQ(yanlis, 0);
    // The centre maps deep inside the block, so it keeps (30, 60, 90) exactly.
    EXPECT_EQ(rgb(b, 833, 500), 0x1E3C5Au);
}

// Reduction averages areas: a one-pixel checkerboard turns grey instead of aliasing into black or
// white, and a ramp keeps its values where they were (no shift, no lost column).
TEST_F(Gecici, AlanOrtalamasiKatlanmaYok) {
    const int n = 2000;
    std::vector<unsigned char> gri(std::size_t(n) * n);
    // The top half is a one-pixel checkerboard of 0 and 255. The bottom half is a ramp of
    // round(x*255/1999), from 0 at x = 0 to 255 at x = 1999.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            gri[std::size_t(y) * n + x] =
                y < n / 2 ? (((x + y) & 1) ? 255 : 0) : uchar((x * 255 + n / 2) / (n - 1));
    ornek::PngSecenek s;
    s.renkTuru = 0;
    s.sikistirma = 1;
    ornek::pngYaz(yol("dama.png"), n, n, gri, s);
    const Bitmap b = resimyukle(yol("dama.png"));
    // 2000 halves exactly to 1000, so each result pixel averages one 2x2 source block.
    ASSERT_EQ(b.boyut(), QSize(1000, 1000));
    int damaHata = 0, rampaHata = 0;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) {
            const int v = qRed(b.goruntu().pixel(x, y));
            if (y < 500) {
                // Every 2x2 checkerboard block holds two 0s and two 255s, with mean 127.5, so 128
                // is expected within 1.
                damaHata += std::abs(v - 128) > 1;
            } else {
                // Result column x averages source columns 2x and 2x + 1, whose mean position is 2x
                // + 0.5 on the ramp.
                const double beklenen = (2 * x + 0.5) * 255.0 / (n - 1);
                rampaHata += std::abs(v - beklenen) > 1.0;
            }
        }
    EXPECT_EQ(damaHata, 0);
    EXPECT_EQ(rampaHata, 0);
}

TEST_F(Gecici, JpegCesitleri) {
    const QImage resim = ornek::dortlu(64, 48, KIRMIZI, YESIL, MAVI, SARI);
    struct {
        const char* ad;
        ornek::JpegSecenek s;
        bool gri;
    } const durumlar[] = {
        {"taban", {}, false},
        {"ilerlemeli", {.ilerlemeli = true}, false},
        {"aritmetik", {.aritmetik = true}, false},
        {"ilerlemeli_aritmetik", {.ilerlemeli = true, .aritmetik = true}, false},
        {"gri", {.renk = ornek::JpegRenk::Gri}, true},
        {"cmyk", {.renk = ornek::JpegRenk::CmykAdobe}, false},
        {"ycck", {.renk = ornek::JpegRenk::YcckAdobe}, false},
    };
    // The sample points are 8 pixels in from the corners, away from the quadrant borders at x = 32
    // and y = 24.
    const QPoint noktalar[] = {{8, 8}, {56, 8}, {8, 40}, {56, 40}};
    const QRgb renkler[] = {KIRMIZI, YESIL, MAVI, SARI};
    for (const auto& d : durumlar) {
        const QString y = yol(QString(d.ad) + ".jpg");
        ornek::jpegYaz(y, resim, d.s);
        const Bitmap b = resimyukle(y);
        ASSERT_EQ(b.boyut(), QSize(64, 48)) << d.ad;
        for (int i = 0; i < 4; ++i) {
            // The grey file was written with qGray of each pixel, so that value is expected on all
            // three channels.
            const QRgb beklenen =
                d.gri ? qRgb(qGray(renkler[i]), qGray(renkler[i]), qGray(renkler[i])) : renkler[i];
            EXPECT_LE(fark(b.goruntu().pixel(noktalar[i]), beklenen), 6)
                << d.ad << " " << i << " " << std::hex << b.goruntu().pixel(noktalar[i]);
        }
    }
}

// A large JPEG goes through DCT scaling and then the area filter: the size is exact, the colours
// stay, and an edge stays where it was.
TEST_F(Gecici, BuyukJpegOlcekli) {
    const QImage resim = ornek::dortlu(2400, 1800, KIRMIZI, YESIL, MAVI, SARI);
    ornek::jpegYaz(yol("buyuk.jpg"), resim, {.kalite = 90});
    const Bitmap b = resimyukle(yol("buyuk.jpg"));
    // ceil(2400*1000/1800) = ceil(1333.3) = 1334.
    ASSERT_EQ(b.boyut(), QSize(1334, 1000));
    EXPECT_LE(fark(b.goruntu().pixel(300, 200), KIRMIZI), 5);
    EXPECT_LE(fark(b.goruntu().pixel(1000, 200), YESIL), 5);
    EXPECT_LE(fark(b.goruntu().pixel(300, 800), MAVI), 5);
    EXPECT_LE(fark(b.goruntu().pixel(1000, 800), SARI), 5);
    // The vertical edge at 1200 of 2400 falls at 667 of 1334, the horizontal one at 500 of 1000.
    EXPECT_LE(fark(b.goruntu().pixel(663, 200), KIRMIZI), 8);
    // Four result pixels either side of each edge must already hold the neighbouring quadrant's
    // colour, within a wider tolerance of 8.
    EXPECT_LE(fark(b.goruntu().pixel(671, 200), YESIL), 8);
    EXPECT_LE(fark(b.goruntu().pixel(300, 496), KIRMIZI), 8);
    EXPECT_LE(fark(b.goruntu().pixel(300, 504), MAVI), 8);
}

TEST_F(Gecici, PngCesitleri) {
    const int w = 16, h = 8;
    struct Durum {
        const char* ad;
        ornek::PngSecenek s;
        std::vector<unsigned char> veri;
        QRgb sol, sag; // expected colours of the left and right halves
    };
    std::vector<Durum> durumlar;
    // doldur repeats sol's bytes for the left half of every row and sag's for the right. The size
    // check catches a pattern whose length is not bayt.
    auto doldur = [&](int bayt, const std::vector<unsigned char>& sol,
                      const std::vector<unsigned char>& sag) {
        std::vector<unsigned char> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v.insert(v.end(), (x < w / 2 ? sol : sag).begin(), (x < w / 2 ? sol : sag).end());
        EXPECT_EQ(v.size(), std::size_t(w * h * bayt));
        return v;
    };
    // 16-bit RGB: 0x8080 rounds to 0x80, 0xFF7F to 0xFF; 0x1234 to 0x12.
    durumlar.push_back({"rgb16",
                        {.renkTuru = 2, .derinlik = 16},
                        doldur(6, {0x12, 0x34, 0x80, 0x80, 0xFF, 0x7F}, {0, 0, 0xFF, 0xFF, 0, 0}),
                        qRgb(0x12, 0x80, 0xFF),
                        qRgb(0, 0xFF, 0)});
    durumlar.push_back(
        {"gri8", {.renkTuru = 0}, doldur(1, {0x40}, {0xC0}), qRgb(0x40, 0x40, 0x40), qRgb(0xC0, 0xC0, 0xC0)});
    // The left half is grey 0x4000 at alpha 0xFFFF and comes back as 0x40. The right half has
    // alpha 0 and must come back as the key.
    durumlar.push_back({"gri16_alfa",
                        {.renkTuru = 4, .derinlik = 16},
                        doldur(4, {0x40, 0, 0xFF, 0xFF}, {0, 0, 0, 0}),
                        qRgb(0x40, 0x40, 0x40),
                        qRgb(0xFE, 0xFE, 0xFE)});
    durumlar.push_back({"palet",
                        {.renkTuru = 3, .palet = {1, 2, 3, 200, 100, 50}},
                        doldur(1, {0}, {1}),
                        qRgb(1, 2, 3),
                        qRgb(200, 100, 50)});
    durumlar.push_back({"aralikli",
                        {.renkTuru = 2, .aralikli = true},
                        doldur(3, {9, 8, 7}, {70, 80, 90}),
                        qRgb(9, 8, 7),
                        qRgb(70, 80, 90)});
    // 1-bit grey, packed: the left half bytes 0x00, the right half 0xFF.
    std::vector<unsigned char> bit;
    for (int y = 0; y < h; ++y)
        bit.insert(bit.end(), {0x00, 0xFF});
    // At one bit per pixel, the two bytes of a row cover x 0-7 and x 8-15, so the sampled columns
    // 2 and 13 fall in different bytes.
    durumlar.push_back({"gri1", {.renkTuru = 0, .derinlik = 1}, bit, qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (const auto& d : durumlar) {
        const QString y = yol(QString(d.ad) + ".png");
        ornek::pngYaz(y, w, h, d.veri, d.s);
        const Bitmap b = resimyukle(y);
        ASSERT_EQ(b.boyut(), QSize(w, h)) << d.ad;
        for (int yy = 0; yy < h; ++yy) {
            // The expectations are qRgb values with alpha 255, so the returned pixels must be
            // fully opaque as well.
            EXPECT_EQ(b.goruntu().pixel(2, yy), d.sol) << d.ad << " " << std::hex << b.goruntu().pixel(2, yy);
            EXPECT_EQ(b.goruntu().pixel(13, yy), d.sag)
                << d.ad << " " << std::hex << b.goruntu().pixel(13, yy);
        }
    }
}

// An interlaced picture larger than the cap: its passes are put together before the reduction.
TEST_F(Gecici, AralikliPngKucultulur) {
    const QImage resim =
        ornek::dortlu(1200, 1100, KIRMIZI, YESIL, MAVI, SARI).convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> v;
    // Only 3*1200 bytes of each scanline are copied, which leaves out any padding QImage keeps at
    // the end of a line.
    for (int y = 0; y < resim.height(); ++y)
        v.insert(v.end(), resim.constScanLine(y), resim.constScanLine(y) + 3 * 1200);
    ornek::pngYaz(yol("aralikli.png"), 1200, 1100, v, {.renkTuru = 2, .aralikli = true, .sikistirma = 1});
    const Bitmap b = resimyukle(yol("aralikli.png"));
    // The short side 1100 becomes 1000, and the long side is ceil(1200*1000/1100) = ceil(1090.9) =
    // 1091.
    ASSERT_EQ(b.boyut(), QSize(1091, 1000));
    // The samples lie far from the quadrant borders, so exact colours are expected after the
    // passes are merged and reduced.
    EXPECT_EQ(b.goruntu().pixel(100, 100), KIRMIZI);
    EXPECT_EQ(b.goruntu().pixel(1000, 100), YESIL);
    EXPECT_EQ(b.goruntu().pixel(100, 900), MAVI);
    EXPECT_EQ(b.goruntu().pixel(1000, 900), SARI);
}

TEST_F(Gecici, GifIlkKareVeBmp) {
    // Of the three frames, only the first, {0, 1, 2}, must come back.
    ornek::gifYaz(yol("hareketli.gif"), 3, 1, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                  {{0, 1, 2}, {2, 2, 2}, {1, 1, 1}});
    const Bitmap g = resimyukle(yol("hareketli.gif"));
    ASSERT_EQ(g.boyut(), QSize(3, 1));
    EXPECT_EQ(rgb(g, 0, 0), 0xFF0000u);
    EXPECT_EQ(rgb(g, 1, 0), 0x00FF00u);
    EXPECT_EQ(rgb(g, 2, 0), 0x0000FFu);

    const QImage resim = ornek::dortlu(30, 20, KIRMIZI, YESIL, MAVI, SARI);
    const QList<QRgb> palet{KIRMIZI, YESIL, MAVI, SARI};
    // The same picture is saved as 24-bit, 8-bit indexed with the four colours as its palette, and
    // 32-bit BMP.
    for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_Indexed8, QImage::Format_RGB32}) {
        const QImage bicimli =
            f == QImage::Format_Indexed8 ? resim.convertToFormat(f, palet) : resim.convertToFormat(f);
        ASSERT_TRUE(bicimli.save(yol("r.bmp"), "BMP"));
        const Bitmap b = resimyukle(yol("r.bmp"));
        ASSERT_EQ(b.boyut(), QSize(30, 20)) << f;
        EXPECT_EQ(b.goruntu().pixel(3, 3), KIRMIZI) << f;
        EXPECT_EQ(b.goruntu().pixel(27, 17), SARI) << f;
    }
}

// Broken files fail with YuklemeHatasi, never with a crash, a partial picture or another error.
TEST_F(Gecici, BozukDosyalar) {
    const QImage resim = ornek::dortlu(64, 48, KIRMIZI, YESIL, MAVI, SARI);
    ornek::jpegYaz(yol("j.jpg"), resim);
    ornek::jpegYaz(yol("p.jpg"), resim, {.ilerlemeli = true});
    ornek::pngYaz(yol("p.png"), resim);
    ornek::gifYaz(yol("g.gif"), 8, 8, {qRgb(1, 2, 3), qRgb(4, 5, 6)}, {std::vector<unsigned char>(64, 1)});
    ASSERT_TRUE(resim.save(yol("b.bmp"), "BMP"));
    const QByteArray jpeg = ornek::dosyaOku(yol("j.jpg")), ilerlemeli = ornek::dosyaOku(yol("p.jpg"));
    const QByteArray png = ornek::dosyaOku(yol("p.png")), gif = ornek::dosyaOku(yol("g.gif"));
    const QByteArray bmp = ornek::dosyaOku(yol("b.bmp"));

    // After the 8 signature bytes, IHDR has its length at 8-11, its type at 12-15 and 13 data
    // bytes at 16-28, so byte 29 is the first CRC byte.
    QByteArray pngCrc = png;
    pngCrc[29] = char(pngCrc[29] ^ 0x55); // the IHDR's CRC
    QByteArray pngIdat = png;
    const qsizetype idat = pngIdat.indexOf("IDAT");
    // The four type bytes end at idat + 4 and the next two are the zlib header. From idat + 6 the
    // deflate data is overwritten while the header still looks valid.
    for (qsizetype i = idat + 6; i < idat + 30; ++i)
        pngIdat[i] = char(0xA5);

    struct {
        const char* ad;
        QByteArray veri;
    } const durumlar[] = {
        {"bos", ""},
        {"tek_bayt", "B"},
        {"jpeg_yarim", jpeg.left(jpeg.size() / 2)},
        {"jpeg_sonu_eksik", jpeg.left(jpeg.size() - 10)},
        {"jpeg_baslik", jpeg.left(120)},
        {"jpeg_imza", jpeg.left(2)},
        {"ilerlemeli_yarim", ilerlemeli.left(ilerlemeli.size() / 2)},
        {"png_yarim", png.left(png.size() / 2)},
        {"png_imza", png.left(8)},
        {"png_crc", pngCrc},
        {"png_idat", pngIdat},
        {"gif_baslik", gif.left(10)},
        {"gif_yarim", gif.left(gif.size() - 12)},
        {"gif_cop", QByteArray("GIF89a") + QByteArray(40, '\x7F')},
        {"bmp_yarim", bmp.left(bmp.size() / 2)},
        {"bmp_cop", QByteArray("BM") + QByteArray(40, '\x7F')},
    };
    // Every case is saved under a .jpg name, so it is accepted or refused by its bytes alone.
    for (const auto& d : durumlar) {
        const QString y = yol(QString(d.ad) + ".jpg");
        ornek::dosyaYaz(y, d.veri);
        EXPECT_THROW(resimyukle(y), YuklemeHatasi) << d.ad;
    }
    // A missing path and a directory must fail in the same way.
    EXPECT_THROW(resimyukle(yol("olmayan.jpg")), YuklemeHatasi);
    EXPECT_THROW(resimyukle(dizin.path()), YuklemeHatasi);
}

TEST(BoyutSiniri, Tablo) {
    struct {
        long long w, h;
        bool makul;
    } const durumlar[] = {
        {1, 1, true},      {30000, 3333, true},     {10000, 10000, true},  {30000, 3334, false},
        {30001, 1, false}, {1, 30001, false},       {20000, 20000, false}, {0, 10, false},
        {10, -1, false},   {100000, 100000, false},
    };
    // The rows fix both limits. A side of 30001 fails even when the other side is 1. 30000x3333
    // passes while 30000x3334 (100020000 pixels) fails, and 10000x10000 (exactly 10^8) passes.
    for (const auto& d : durumlar)
        EXPECT_EQ(boyutMakul(d.w, d.h), d.makul) << d.w << "x" << d.h;
}

// Headers that claim huge pictures are refused on sight, before anything of that size exists.
TEST_F(Gecici, BombaBasliklari) {
    // True only for a YuklemeHatasi whose message contains the word checked for. A successful load
    // gives false, and any other exception escapes and fails the test.
    auto buyukMu = [&](const QString& ad) {
        try {
            resimyukle(yol(ad));
        } catch (const YuklemeHatasi& e) {
            return QString::fromUtf8(e.what()).contains(QStringLiteral("büyük"));
        }
        return false;
    };
    // PNG: rewrite the IHDR's size and its CRC.
    ornek::pngYaz(yol("k.png"), ornek::dortlu(8, 8, KIRMIZI, YESIL, MAVI, SARI));
    QByteArray png = ornek::dosyaOku(yol("k.png"));
    // The IHDR width sits at bytes 16-19 and the height at 20-23, big-endian, and both are set to
    // 100000.
    for (int i = 0; i < 2; ++i) {
        const quint32 v = 100000;
        for (int b = 0; b < 4; ++b)
            png[16 + 4 * i + b] = char((v >> (24 - 8 * b)) & 0xFF);
    }
    // The CRC covers the chunk type and data, 17 bytes from offset 12, and is stored big-endian at
    // 29-32. The file therefore passes its CRC check, and only the size is wrong.
    const quint32 crc = ::crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17);
    for (int b = 0; b < 4; ++b)
        png[29 + b] = char((crc >> (24 - 8 * b)) & 0xFF);
    ornek::dosyaYaz(yol("bomba.png"), png);
    EXPECT_TRUE(buyukMu("bomba.png"));

    // JPEG: the frame header's height and width, baseline and progressive.
    for (bool ilerlemeli : {false, true}) {
        ornek::jpegYaz(yol("k.jpg"), ornek::dortlu(8, 8, KIRMIZI, YESIL, MAVI, SARI),
                       {.ilerlemeli = ilerlemeli});
        QByteArray jpeg = ornek::dosyaOku(yol("k.jpg"));
        // SOF0 marks a baseline frame and SOF2 a progressive one.
        const qsizetype sof = jpeg.indexOf(ilerlemeli ? "\xFF\xC2" : "\xFF\xC0");
        ASSERT_GT(sof, 0);
        // After the marker come the length, the precision at 4, the height at 5-6 and the width at
        // 7-8, all big-endian; 60000 is 0xEA60.
        for (int i : {5, 7}) {
            jpeg[sof + i] = char(60000 >> 8);
            jpeg[sof + i + 1] = char(60000 & 0xFF);
        }
        ornek::dosyaYaz(yol("bomba.jpg"), jpeg);
        EXPECT_TRUE(buyukMu("bomba.jpg")) << ilerlemeli;
    }

    // GIF and BMP: the sizes in their headers.
    ornek::gifYaz(yol("k.gif"), 2, 2, {qRgb(1, 2, 3)}, {std::vector<unsigned char>(4, 0)});
    QByteArray gif = ornek::dosyaOku(yol("k.gif"));
    // The GIF logical screen width sits at bytes 6-7 and the height at 8-9, low byte first.
    gif[6] = gif[8] = char(0x60);
    gif[7] = gif[9] = char(0xEA); // 60000
    ornek::dosyaYaz(yol("bomba.gif"), gif);
    EXPECT_TRUE(buyukMu("bomba.gif"));

    ASSERT_TRUE(ornek::dortlu(8, 8, KIRMIZI, YESIL, MAVI, SARI).save(yol("k.bmp"), "BMP"));
    QByteArray bmp = ornek::dosyaOku(yol("k.bmp"));
    // The BMP width sits at offset 18 and the height at 22, as 32-bit little-endian values.
    for (int i : {18, 22}) {
        const quint32 v = 100000;
        for (int b = 0; b < 4; ++b)
            bmp[i + b] = char((v >> (8 * b)) & 0xFF);
    }
    ornek::dosyaYaz(yol("bomba.bmp"), bmp);
    // Here any YuklemeHatasi is accepted, not only one carrying the size message.
    EXPECT_THROW(resimyukle(yol("bomba.bmp")), YuklemeHatasi);
}

// Damaged bytes anywhere in a file: either a picture of the normalised size or YuklemeHatasi,
// never a crash, another exception or an out-of-bounds access (the sanitizer build checks that).
TEST_F(Gecici, RastgeleBozulma) {
    const QImage resim = ornek::dortlu(48, 40, KIRMIZI, YESIL, MAVI, SARI);
    ornek::jpegYaz(yol("j.jpg"), resim);
    ornek::jpegYaz(yol("p.jpg"), resim, {.ilerlemeli = true});
    ornek::pngYaz(yol("p.png"), resim);
    ornek::gifYaz(yol("g.gif"), 8, 8, {qRgb(1, 2, 3), qRgb(4, 5, 6)}, {std::vector<unsigned char>(64, 1)});
    ASSERT_TRUE(resim.save(yol("b.bmp"), "BMP"));
    // A fixed seed damages the same bytes on every run, so a failure repeats.
    std::mt19937 rng(7);
    for (const char* ad : {"j.jpg", "p.jpg", "p.png", "g.gif", "b.bmp"}) {
        const QByteArray saglam = ornek::dosyaOku(yol(ad));
        for (int deneme = 0; deneme < 60; ++deneme) {
            QByteArray v = saglam;
            // Each trial overwrites one to four bytes at random positions with random values.
            const int kac = 1 + int(rng() % 4);
            for (int k = 0; k < kac; ++k)
                v[qsizetype(rng() % quint32(v.size()))] = char(rng() & 0xFF);
            ornek::dosyaYaz(yol("bozuk"), v);
            try {
                const Bitmap b = resimyukle(yol("bozuk"));
                // A load that succeeds must give a non-empty RGB32 picture whose short side is
                // within NORMAL_KENAR.
                EXPECT_FALSE(b.bos()) << ad << " " << deneme;
                EXPECT_EQ(b.goruntu().format(), QImage::Format_RGB32) << ad << " " << deneme;
                EXPECT_LE(std::min(b.genislik(), b.yukseklik()), NORMAL_KENAR) << ad << " " << deneme;
            } catch (const YuklemeHatasi&) {
            } catch (...) {
                ADD_FAILURE() << ad << " " << deneme << ": başka bir hata";
            }
        }
    }
}

// Reading stops where the picture's data ends: whatever follows (here bytes of no meaning, with no
// end marker, in a pipe whose writer stays open for ten seconds) is never waited for. A decoder
// that read on would block until the writer gives up.
TEST_F(Gecici, ResimBitinceOkumaDurur) {
    ornek::jpegYaz(yol("a.jpg"), ornek::dortlu(48, 32, KIRMIZI, YESIL, MAVI, SARI));
    QImage argb(48, 32, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 255));
    ornek::pngYaz(yol("a.png"), argb);
    ornek::gifYaz(yol("a.gif"), 4, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)}, {{0, 1, 0, 1, 1, 0, 1, 0}});
    struct Durum {
        const char* ad;
        QByteArray veri;
        std::function<QImage(const QString&)> oku;
    };
    // sonuKes drops the last n bytes: the JPEG EOI marker is 2 bytes, PNG's empty IEND chunk is 12
    // (length, type, CRC), and GIF's trailer is 1.
    const auto sonuKes = [&](const QString& ad, int n) {
        const QByteArray b = ornek::dosyaOku(yol(ad));
        return b.left(b.size() - n);
    };
    // The codec readers are called directly, with boyutKurali and the key colour, so each case
    // tests one reader.
    const Durum durumlar[] = {
        {"jpeg, EOI yok", sonuKes("a.jpg", 2),
         [](const QString& y) { return jpegOku(y, boyutKurali, 0xFEFEFE); }},
        {"png, IEND yok", sonuKes("a.png", 12),
         [](const QString& y) { return pngOku(y, boyutKurali, 0xFEFEFE); }},
        {"gif, sonlandirici yok", sonuKes("a.gif", 1),
         [](const QString& y) { return qtOku(y, "gif", boyutKurali, 0xFEFEFE); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // &d - durumlar is the case's index, which gives each case its own FIFO name.
        const QString boru = yol(QStringLiteral("boru%1").arg(&d - durumlar));
        ASSERT_EQ(::mkfifo(QFile::encodeName(boru).constData(), 0600), 0);
        // Within a pipe's buffer, so that writing never waits for the reader.
        const QByteArray icerik = d.veri + QByteArray(32 * 1024, '\0');
        std::mutex m;
        std::condition_variable cv;
        bool bitti = false;
        std::thread yazar([&] {
            // Opening a FIFO for writing blocks until the reader opens it, so the data is in the
            // pipe from the reader's first read.
            const int fd = ::open(QFile::encodeName(boru).constData(), O_WRONLY);
            if (fd < 0) return;
            if (::write(fd, icerik.constData(), size_t(icerik.size())) != icerik.size()) {
                ::close(fd);
                return;
            }
            std::unique_lock kilit(m);
            // After writing, the pipe stays open without end of file until the main thread sets
            // bitti or ten seconds pass.
            cv.wait_for(kilit, std::chrono::seconds(10), [&] { return bitti; });
            ::close(fd);
        });
        QElapsedTimer saat;
        saat.start();
        QImage resim;
        try {
            // The read must end from the data alone. A reader that waited for end of file would
            // take up to ten seconds and fail the 5000 ms check below.
            resim = d.oku(boru);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        const qint64 ms = saat.elapsed();
        {
            // Setting bitti under the mutex and then notifying lets the writer close at once, so
            // join does not wait out the ten seconds.
            const std::lock_guard kilit(m);
            bitti = true;
        }
        cv.notify_all();
        yazar.join();
        EXPECT_FALSE(resim.isNull());
        EXPECT_LT(ms, 5000);
    }
}
