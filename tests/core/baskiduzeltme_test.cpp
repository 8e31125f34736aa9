#include "core/baskiduzeltme.h"

#include <gtest/gtest.h>
#include <limits>

using namespace lokumix;

// Values the dialog cannot hold come back onto its ranges and steps; what it can hold stays.
TEST(BaskiDuzeltmesi, AraligaVeAdimaGetirilir) {
    const Genis nan = std::numeric_limits<Genis>::quiet_NaN();
    struct Durum {
        Genis girdi, kayma, olcek; // one input, as an offset and as a scale
    };
    const Durum durumlar[] = {
        {2, 2, 95},             // an offset in range; a scale below it
        {-1.5L, -1.5L, 95},     //
        {100, 10, 100},         // the scale's own neutral value
        {101.03L, 10, 101.05L}, // 0.05 % steps: 2020.6 steps to 2021
        {99.96L, 10, 99.95L},
        {2.04L, 2, 95}, // 0.1 mm steps
        {2.06L, 2.1L, 95},
        {-12, -10, 95},
        {1000, 10, 105},
        {nan, 0, 100}, // no number: no correction
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(double(d.girdi));
        const BaskiDuzeltmesi s = duzeltmeSinirla({d.girdi, d.girdi, d.girdi, d.girdi});
        EXPECT_NEAR(double(s.yatayKayma), double(d.kayma), 1e-12);
        EXPECT_NEAR(double(s.dikeyKayma), double(d.kayma), 1e-12);
        EXPECT_NEAR(double(s.yatayOlcek), double(d.olcek), 1e-12);
        EXPECT_NEAR(double(s.dikeyOlcek), double(d.olcek), 1e-12);
    }
    // Whole values stay exact, so that "no correction" is recognised after a round trip.
    EXPECT_TRUE(duzeltmeSinirla({}).bos());
    EXPECT_TRUE(duzeltmeSinirla({0.01L, -0.04L, 100.01L, 99.99L}).bos());
    EXPECT_FALSE(duzeltmeSinirla({0.06L, 0, 100, 100}).bos());
}

// About the paper's centre: the centre moves by the offsets alone, a length grows by the scale
// alone. A4 portrait, offsets (2, -1.5) mm, scales 101 % and 99 %.
TEST(BaskiDuzeltmesi, KagidinOrtasinaGoreOlcekVeKayma) {
    const EksenDonusumu bos = duzeltmeDonusumu({}, 210, 297);
    EXPECT_EQ(bos.x(7), 7);
    EXPECT_EQ(bos.y(8.5L), 8.5L);

    const EksenDonusumu t = duzeltmeDonusumu({2, -1.5L, 101, 99}, 210, 297);
    EXPECT_NEAR(double(t.x(105)), 107, 1e-12);
    EXPECT_NEAR(double(t.y(148.5L)), 147, 1e-12);
    // The sheet's corners (7, 8.5) and (203, 288.5).
    EXPECT_NEAR(double(t.x(7)), 105 - 98 * 1.01 + 2, 1e-12);
    EXPECT_NEAR(double(t.y(8.5L)), 148.5 - 140 * 0.99 - 1.5, 1e-12);
    EXPECT_NEAR(double(t.x(203) - t.x(7)), 196 * 1.01, 1e-12);
    EXPECT_NEAR(double(t.y(288.5L) - t.y(8.5L)), 280 * 0.99, 1e-12);
    // A 100 mm ruler anywhere on the page.
    EXPECT_NEAR(double(t.x(155) - t.x(55)), 101, 1e-12);
    EXPECT_NEAR(double(t.y(260) - t.y(160)), 99, 1e-12);
}

// A landscape page turned a quarter counter-clockwise onto portrait paper: correcting the page in
// its own frame with the turned correction puts every point where correcting the portrait paper
// would.
TEST(BaskiDuzeltmesi, YatayIsKagidaCeyrekDonerekGider) {
    // Landscape (X, Y) on 297 x 210 lies at (Y, 297 - X) on the portrait paper.
    auto cevir = [](Genis X, Genis Y) { return std::pair<Genis, Genis>(Y, 297 - X); };
    const BaskiDuzeltmesi durumlar[] = {{2, -1.5L, 101, 99}, {-3.2L, 0.7L, 98.5L, 104}, {0, 0, 100, 100}};
    for (const BaskiDuzeltmesi& d : durumlar) {
        const EksenDonusumu kagitta = duzeltmeDonusumu(d, 210, 297);
        const EksenDonusumu sayfada = duzeltmeDonusumu(yatayaCevir(d), 297, 210);
        for (const auto& [X, Y] :
             {std::pair<Genis, Genis>{0, 0}, {297, 210}, {8.5L, 7}, {150, 20}, {148.5L, 105}}) {
            const auto [x1, y1] = cevir(sayfada.x(X), sayfada.y(Y));
            const auto [x0, y0] = cevir(X, Y);
            EXPECT_NEAR(double(x1), double(kagitta.x(x0)), 1e-12) << double(X) << ", " << double(Y);
            EXPECT_NEAR(double(y1), double(kagitta.y(y0)), 1e-12) << double(X) << ", " << double(Y);
        }
    }
    EXPECT_TRUE(yatayaCevir({}).bos());
}
