/*
 * Checks how the paper is fitted into the work area, with its inner rectangle and
 * pixels-per-millimetre scale, and how a child is centred in a parent.
 */
#include "sheet/sayfa.h"

#include <gtest/gtest.h>

using namespace lokumix;

TEST(KagitYerlesimi, IsletilmisDegerler) {
    struct Durum {
        const char* ad;
        int masaEn, masaBoy;
        bool yatay;
        QRect kagit, hamur;
        double olcek;
    };
    // The scale is the short side in pixels over 210: the landscape paper's height 691 and the
    // portrait paper's width 478.
    const Durum durumlar[] = {
        {"1000x800 yatay", 1000, 800, true, QRect(12, 55, 976, 691), QRect(27, 23, 922, 645), 691.0 / 210},
        {"1000x700 dikey", 1000, 700, false, QRect(261, 12, 478, 676), QRect(16, 19, 447, 638), 478.0 / 210},
        // The work area's ratio equals the paper's exactly: fitted by height (the second branch).
        {"esit oran", 420, 594, false, QRect(8, 12, 404, 570), QRect(13, 16, 378, 539), 404.0 / 210},
    };
    for (const auto& d : durumlar) {
        SayfaModeli s;
        d.yatay ? s.yatay() : s.dikey();
        const auto y = kagitYerlesimi(d.masaEn, d.masaBoy, s);
        ASSERT_TRUE(y.has_value()) << d.ad;
        EXPECT_EQ(y->kagit, d.kagit) << d.ad;
        EXPECT_EQ(y->hamur, d.hamur) << d.ad;
        EXPECT_NEAR(double(y->olcek), d.olcek, 1e-9) << d.ad;
    }
}

TEST(KagitYerlesimi, OlcekYuvarlananKenardanAlinir) {
    // Portrait in a very wide area: the height is fitted, the width rounded up, the scale from the width.
    SayfaModeli s;
    s.dikey();
    // 676 * 210 / 297 is about 477.98, so the width is 478 and the scale must equal 478/210
    // exactly, not 676/297.
    const auto y = kagitYerlesimi(3000, 700, s);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->kagit.height(), 676);
    EXPECT_EQ(y->kagit.width(), 478);
    EXPECT_EQ(y->olcek, 478.0L / 210.0L);
}

TEST(KagitYerlesimi, YuksekligiOlmayanMasaBolmeYapmaz) {
    SayfaModeli s;
    s.dikey();
    EXPECT_FALSE(kagitYerlesimi(1000, 0, s));
    EXPECT_FALSE(kagitYerlesimi(0, 800, s));
    // A positive but 10-pixel height also gives no layout.
    EXPECT_FALSE(kagitYerlesimi(1000, 10, s));
    EXPECT_FALSE(kagitYerlesimi(-5, -5, s));
}

TEST(OrtaKonum, TekFarkVeBuyukCocuk) {
    // Half pixels round upward: (201 - 100) / 2 = 50.5 gives 51, while (200 - 301) / 2 = -50.5
    // gives -50.
    EXPECT_EQ(ortaKonum(QSize(201, 10), QSize(100, 10)).x(), 51);
    EXPECT_EQ(ortaKonum(QSize(200, 10), QSize(300, 10)).x(), -50);
    EXPECT_EQ(ortaKonum(QSize(10, 201), QSize(10, 100)).y(), 51);
    EXPECT_EQ(ortaKonum(QSize(200, 200), QSize(301, 301)), QPoint(-50, -50));
}
