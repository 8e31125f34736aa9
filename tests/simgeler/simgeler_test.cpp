/*
 * Checks the drawn icons, the logo and the window icon by their pixels: enough transparent and
 * opaque coverage, sharp drawing at twice the density, a grey disabled look, no two icons alike,
 * and installed PNGs that match the window icon at each size.
 */
#include "app/simgeler.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace lokumix {
namespace {

// Counts of fully transparent and fully opaque pixels; partly covered edge pixels fall into
// neither.
struct Saydamlik {
    int saydam = 0, opak = 0;
};

Saydamlik say(const QImage& resim) {
    Saydamlik s;
    const QImage r = resim.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const int a = qAlpha(r.pixel(x, y));
            if (a == 0) ++s.saydam;
            if (a == 255) ++s.opak;
        }
    return s;
}

// Highest saturation among the clearly visible pixels.
int enCanliRenk(const QImage& resim) {
    const QImage r = resim.convertToFormat(QImage::Format_ARGB32);
    int enCok = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (qAlpha(r.pixel(x, y)) > 128)
                enCok = std::max(enCok, QColor::fromRgba(r.pixel(x, y)).hsvSaturation());
    return enCok;
}

TEST(Simgeler, HerSimgeGorunurAyirtEdilirVeSolukHaliGri) {
    std::vector<QImage> resimler;
    for (const Simge s : tumSimgeler) {
        SCOPED_TRACE(int(s));
        const QIcon ikon = simge(s);
        ASSERT_FALSE(ikon.isNull());
        const QImage resim = ikon.pixmap(QSize(24, 24), 1.0).toImage();
        ASSERT_EQ(resim.size(), QSize(24, 24));
        const Saydamlik sy = say(resim);
        // 24 * 24 / 5 is 115, so more than a fifth of the icon must stay clear.
        EXPECT_GT(sy.saydam, 24 * 24 / 5) << "too little transparent background";
        EXPECT_GT(sy.opak, 12) << "almost nothing drawn";

        // Sharp on high density screens: painted at the device resolution, not blown up.
        const QPixmap cift = ikon.pixmap(QSize(24, 24), 2.0);
        // Twice 24 px must give a 48 px pixmap identical to the icon painted straight into a 48 px
        // image, which a scaled-up 24 px drawing would not be.
        EXPECT_EQ(cift.size(), QSize(48, 48));
        EXPECT_DOUBLE_EQ(cift.devicePixelRatio(), 2.0);
        QImage vektor(48, 48, QImage::Format_ARGB32_Premultiplied);
        vektor.fill(Qt::transparent);
        {
            QPainter p(&vektor);
            ikon.paint(&p, QRect(0, 0, 48, 48));
        }
        QImage ciftResim = cift.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The 2x pixmap's image carries a device pixel ratio of 2; setting it to 1 gives both
        // images the same ratio before they are compared.
        ciftResim.setDevicePixelRatio(1.0);
        EXPECT_TRUE(ciftResim == vektor) << "2x pixmap is not a 48 px drawing";

        const QImage soluk = ikon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
        EXPECT_TRUE(soluk != resim) << "disabled icon looks the same as the normal one";
        EXPECT_GT(say(soluk).opak, 0);
        // hsvSaturation runs from 0 to 255; below 40 among the pixels more than half opaque reads
        // as grey.
        EXPECT_LT(enCanliRenk(soluk), 40) << "disabled icon is not grey";
        resimler.push_back(resim.convertToFormat(QImage::Format_ARGB32));
    }
    // Every pair is compared, so two identical icons anywhere in tumSimgeler fail with both
    // indices.
    for (size_t i = 0; i < resimler.size(); ++i)
        for (size_t j = i + 1; j < resimler.size(); ++j)
            EXPECT_TRUE(resimler[i] != resimler[j]) << "icons " << i << " and " << j << " look the same";
}

TEST(Simgeler, LogoVePencereSimgesi) {
    const QImage logo = logoResmi();
    ASSERT_FALSE(logo.isNull());
    // 8/3 is about 2.67, so the ratio may lie between about 2.52 and 2.82.
    EXPECT_NEAR(double(logo.width()) / logo.height(), 8.0 / 3.0, 0.15);
    EXPECT_GE(logo.width(), 200);
    const Saydamlik sy = say(logo);
    // More than a tenth of the logo must be opaque and more than a quarter transparent.
    EXPECT_GT(sy.opak, logo.width() * logo.height() / 10);
    EXPECT_GT(sy.saydam, logo.width() * logo.height() / 4);

    const QIcon pencere = pencereSimgesi();
    ASSERT_FALSE(pencere.isNull());
    for (const int boy : {16, 32, 64}) {
        const QImage i = pencere.pixmap(QSize(boy, boy), 1.0).toImage();
        EXPECT_EQ(i.width(), i.height());
        EXPECT_EQ(i.width(), boy);
        EXPECT_GT(say(i).opak, 0);
    }
}

// The installed icon (resources/masaustu: the SVG rendered into the hicolor PNGs) is the window's
// own icon: at every size it covers the same pixels with nearly the same colours.
TEST(Simgeler, KurulanSimgePencereSimgesiyleAyni) {
    // The PNGs are looked up two directories above the test data directory, under
    // resources/masaustu/png, named by their size.
    const QString klasor =
        QDir::cleanPath(QStringLiteral(LOKUMIX_TEST_DATA "/../../resources/masaustu/png")) + "/";
    const QIcon pencere = pencereSimgesi();
    for (const int boy : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage kurulan = QImage(klasor + QString::number(boy) + QStringLiteral(".png"))
                                   .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(kurulan.size(), QSize(boy, boy)) << boy;
        const QImage kendi =
            pencere.pixmap(QSize(boy, boy), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(kendi.size(), QSize(boy, boy)) << boy;
        // Both drawn smooth: compare colours premultiplied by their cover, channel by channel.
        double toplam = 0;
        int ayri = 0;
        for (int y = 0; y < boy; ++y)
            for (int x = 0; x < boy; ++x) {
                // Premultiplying makes pixels with no cover equal whatever their colour channels,
                // so only visible differences count.
                const QRgb a = qPremultiply(kurulan.pixel(x, y)), b = qPremultiply(kendi.pixel(x, y));
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                toplam += d;
                ayri += d > 96;
            }
        // The mean difference must stay under 10 and the pixels differing by over 96 fewer than
        // boy * boy / 50 + 2: at 16 px that is 256 / 50 + 2 = 7, at 256 px 1312.
        EXPECT_LT(toplam / (boy * boy), 10.0) << boy << " px";
        EXPECT_LT(ayri, boy * boy / 50 + 2) << boy << " px";
    }
}

} // namespace
} // namespace lokumix
