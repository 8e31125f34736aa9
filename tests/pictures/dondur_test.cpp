#include "pictures/dondur.h"

#include <gtest/gtest.h>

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

TEST(Dondur, BloklarVeKenarlarPikselPiksel) {
    // Sizes with and without whole blocks and tiles, every pixel different.
    for (QSize boyut : {QSize(37, 23), QSize(64, 64), QSize(65, 130), QSize(4, 1), QSize(1, 9), QSize(16, 3),
                        QSize(33, 7)}) {
        QImage img(boyut, QImage::Format_RGB32);
        for (int y = 0; y < boyut.height(); ++y)
            for (int x = 0; x < boyut.width(); ++x)
                img.setPixel(x, y, qRgb(x, y, (x * 7 + y) % 256));
        const Bitmap src(img);
        const int w = boyut.width(), h = boyut.height();
        const Bitmap sag = resimdondur(src, 90), sol = resimdondur(src, -90);
        ASSERT_EQ(sag.boyut(), QSize(h, w));
        ASSERT_EQ(sol.boyut(), QSize(h, w));
        int yanlis = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                yanlis += sag.goruntu().pixel(h - 1 - y, x) != img.pixel(x, y);
                yanlis += sol.goruntu().pixel(y, w - 1 - x) != img.pixel(x, y);
            }
        EXPECT_EQ(yanlis, 0) << w << " x " << h;
        EXPECT_EQ(resimdondur(sag, -90).goruntu(), img) << w << " x " << h;
    }
}
