#include "pictures/dondur.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace lokumix;

namespace {
// A 3 x 2 picture whose every pixel is different.
Bitmap ornek() {
    QImage img(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            img.setPixel(x, y, qRgb(10 * x, 100 + y, 7));
    return Bitmap(img);
}
} // namespace

TEST(Dondur, CeyrekVeYarimTurlarPikselPiksel) {
    const Bitmap src = ornek();
    struct Durum {
        int aci, w, h;
        // where source pixel (x, y) lands
        QPoint (*hedef)(int x, int y);
    };
    const Durum durumlar[] = {
        {90, 2, 3, [](int x, int y) { return QPoint(1 - y, x); }},
        {-270, 2, 3, [](int x, int y) { return QPoint(1 - y, x); }},
        {270, 2, 3, [](int x, int y) { return QPoint(y, 2 - x); }},
        {-90, 2, 3, [](int x, int y) { return QPoint(y, 2 - x); }},
        {180, 3, 2, [](int x, int y) { return QPoint(2 - x, 1 - y); }},
        {-180, 3, 2, [](int x, int y) { return QPoint(2 - x, 1 - y); }},
        {45, 3, 2, [](int x, int y) { return QPoint(x, y); }},
        {0, 3, 2, [](int x, int y) { return QPoint(x, y); }},
    };
    for (const auto& d : durumlar) {
        const Bitmap r = resimdondur(src, d.aci);
        ASSERT_EQ(r.genislik(), d.w) << d.aci;
        ASSERT_EQ(r.yukseklik(), d.h) << d.aci;
        EXPECT_EQ(r.kip(), SeffafKip::Sabit);
        EXPECT_EQ(r.seffafRenk(), SEFFAFRENK);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QPoint q = d.hedef(x, y);
                EXPECT_EQ(r.goruntu().pixel(q), src.goruntu().pixel(x, y)) << d.aci << " " << x << "," << y;
            }
    }
}

TEST(Bitmap, AnahtarRengiSaydamOlur) {
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    img.setPixel(0, 1, qRgb(254, 254, 254)); // bottom-left
    Bitmap b(img);
    // Automatic: the bottom-left pixel is the key.
    EXPECT_EQ(b.seffafRenk(), 0xFEFEFEu);
    EXPECT_EQ(qAlpha(b.anahtarli().pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(b.anahtarli().pixel(1, 1)), 255);
    // Fixed: another colour, and the cached copy follows.
    b.setSeffafRenk(rgbTcolor(qRgb(1, 2, 3)));
    EXPECT_EQ(qAlpha(b.anahtarli().pixel(0, 1)), 255);
    EXPECT_EQ(qAlpha(b.anahtarli().pixel(1, 1)), 0);
    // Editing the pixels drops the cache.
    b.duzenle().setPixel(1, 1, qRgb(9, 9, 9));
    EXPECT_EQ(qAlpha(b.anahtarli().pixel(1, 1)), 255);
}

namespace {
// Every way the processor offers: plain C++, SSE2 and, where the processor has it, AVX2, and the
// one resimdondur takes; and each in parts on threads of their own, two, three and more parts than
// the picture has groups of columns.
std::vector<std::pair<const char*, std::function<Bitmap(const Bitmap&, int)>>> yollar() {
    using ic::DonusYolu;
    const auto yol = [](DonusYolu y, int parcalar = 1) {
        return [y, parcalar](const Bitmap& b, int aci) { return ic::resimdondur(b, aci, y, parcalar); };
    };
    std::vector<std::pair<const char*, std::function<Bitmap(const Bitmap&, int)>>> v = {
        {"resimdondur", [](const Bitmap& b, int aci) { return resimdondur(b, aci); }},
        {"duz", yol(DonusYolu::Duz)},
#ifdef __SSE2__
        {"sse2", yol(DonusYolu::Sse2)},
#endif
    };
    if (ic::enIyiDonusYolu() == DonusYolu::Avx2) v.emplace_back("avx2", yol(DonusYolu::Avx2));
    v.emplace_back("duz, 2 parts", yol(DonusYolu::Duz, 2));
    v.emplace_back("best, 3 parts", yol(ic::enIyiDonusYolu(), 3));
    v.emplace_back("best, 64 parts", yol(ic::enIyiDonusYolu(), 64));
    return v;
}

// Every pixel different: the column in the low 12 bits, the row above it.
QRgb desen(int x, int y) {
    return 0xFF000000u | (quint32(y) << 12) | quint32(x);
}

// Counts the pixels of the source that are not where a clockwise (saga) or counter-clockwise turn
// puts them.
int yanlisYerde(const QImage& kaynak, const QImage& donmus, bool saga) {
    const int w = kaynak.width(), h = kaynak.height();
    int yanlis = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            yanlis += (saga ? donmus.pixel(h - 1 - y, x) : donmus.pixel(y, w - 1 - x)) != kaynak.pixel(x, y);
    return yanlis;
}
} // namespace

TEST(Dondur, BloklarVeKenarlarPikselPiksel) {
    // Sizes with and without whole blocks of 4 and 8, one strip of columns and several, every pixel
    // different.
    for (QSize boyut :
         {QSize(37, 23), QSize(64, 64), QSize(65, 130), QSize(4, 1), QSize(1, 9), QSize(16, 3), QSize(33, 7),
          QSize(8, 8), QSize(256, 9), QSize(263, 17), QSize(517, 12), QSize(9, 300), QSize(1500, 13)}) {
        QImage img(boyut, QImage::Format_RGB32);
        for (int y = 0; y < boyut.height(); ++y)
            for (int x = 0; x < boyut.width(); ++x)
                img.setPixel(x, y, desen(x, y));
        const Bitmap src(img);
        const int w = boyut.width(), h = boyut.height();
        for (const auto& [ad, dondur] : yollar()) {
            const Bitmap sag = dondur(src, 90), sol = dondur(src, -90);
            ASSERT_EQ(sag.boyut(), QSize(h, w)) << ad;
            ASSERT_EQ(sol.boyut(), QSize(h, w)) << ad;
            EXPECT_EQ(yanlisYerde(img, sag.goruntu(), true), 0) << ad << " " << w << " x " << h;
            EXPECT_EQ(yanlisYerde(img, sol.goruntu(), false), 0) << ad << " " << w << " x " << h;
            EXPECT_EQ(dondur(sag, -90).goruntu(), img) << ad << " " << w << " x " << h;
            EXPECT_EQ(dondur(sol, -270).goruntu(), img) << ad << " " << w << " x " << h;
            EXPECT_EQ(sag.kip(), SeffafKip::Sabit) << ad;
            EXPECT_EQ(sag.seffafRenk(), SEFFAFRENK) << ad;
            const QImage yarim = dondur(src, 180).goruntu();
            ASSERT_EQ(yarim.size(), boyut) << ad;
            int yanlis = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    yanlis += yarim.pixel(w - 1 - x, h - 1 - y) != img.pixel(x, y);
            EXPECT_EQ(yanlis, 0) << ad << " half turn " << w << " x " << h;
        }
    }
}

TEST(Dondur, SatirlariAralikliKaynak) {
    // A picture whose rows lie further apart than its width (a window on a larger buffer): the
    // padding between them, never a pixel of the picture, must not show up in the result.
    constexpr int W = 300, H = 21, ADIM = W + 13;
    constexpr QRgb DOLGU = 0xFFDEAD01u;
    std::vector<QRgb> tampon(std::size_t(ADIM) * H, DOLGU);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            tampon[std::size_t(y) * ADIM + x] = desen(x, y);
    const QImage img(reinterpret_cast<const uchar*>(tampon.data()), W, H, ADIM * int(sizeof(QRgb)),
                     QImage::Format_RGB32);
    const Bitmap src(img);
    ASSERT_EQ(src.goruntu().bytesPerLine(), ADIM * int(sizeof(QRgb)));
    for (const auto& [ad, dondur] : yollar())
        for (bool saga : {true, false}) {
            const Bitmap r = dondur(src, saga ? 90 : -90);
            ASSERT_EQ(r.boyut(), QSize(H, W)) << ad;
            EXPECT_EQ(yanlisYerde(img, r.goruntu(), saga), 0) << ad << " " << saga;
        }
}
