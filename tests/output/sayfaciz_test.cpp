#include "output/sayfaciz.h"
#include "support/ornek_sayfa.h"

#include <gtest/gtest.h>

using namespace lokumix;

namespace {

constexpr QRgb BEYAZ = 0xFFFFFFFF;

SayfaGirdisi dikey(int panel) {
    return test::bosSayfa(QPageLayout::Portrait, panel);
}
SayfaGirdisi yatay(int panel) {
    return test::bosSayfa(QPageLayout::Landscape, panel);
}

QRgb px(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

} // namespace

// At 300 dpi, the sizes and the sheet's place on the page, and the composed page itself: an item
// reaching past the sheet on every side (negative Left and Top included) fills the sheet exactly,
// and the paper margin stays pure white.
TEST(Sayfaciz, Geometri300DpiVeKenardaKirpma) {
    struct Durum {
        const char* ad;
        SayfaGirdisi girdi;
        QSize sayfa, hamur;
        QRect alan; // (ox, oy) to (PW - ox, PH - oy), right and bottom exclusive
    };
    const Durum durumlar[] = {
        {"dikey", dikey(560), {2480, 3508}, {2315, 3307}, QRect(QPoint(82, 100), QSize(2316, 3308))},
        {"yatay", yatay(400), {3508, 2480}, {3307, 2315}, QRect(QPoint(100, 82), QSize(3308, 2316))},
    };
    const Bitmap kirmizi(10, 10, clRed);
    for (Durum d : durumlar) {
        const SayfaGeometrisi g = sayfaGeometrisi(d.girdi, 300);
        EXPECT_EQ(g.sayfa, d.sayfa) << d.ad;
        EXPECT_EQ(g.hamur, d.hamur) << d.ad;
        EXPECT_EQ(g.hamurAlani, d.alan) << d.ad;

        // Far past every edge of the sheet panel.
        d.girdi.ogeler = {{QRect(-40, -30, 2000, 2000), &kirmizi, false}};
        const QImage sayfa = sayfaciz(d.girdi, 300);
        ASSERT_EQ(sayfa.size(), d.sayfa) << d.ad;
        long long disaritasan = 0, eksik = 0;
        for (int y = 0; y < sayfa.height(); ++y) {
            const QRgb* satir = reinterpret_cast<const QRgb*>(sayfa.constScanLine(y));
            for (int x = 0; x < sayfa.width(); ++x) {
                const QRgb c = satir[x] | 0xFF000000u;
                if (d.alan.contains(x, y))
                    eksik += c != qRgb(255, 0, 0);
                else
                    disaritasan += c != BEYAZ;
            }
        }
        EXPECT_EQ(disaritasan, 0) << d.ad << ": pixels in the paper margin";
        EXPECT_EQ(eksik, 0) << d.ad << ": sheet pixels not covered";
    }
}

TEST(Sayfaciz, RecctHerKenariAyriYuvarlar) {
    struct Durum {
        QRect kutu;
        Genis o;
        int sol, ust, sag, alt;
    };
    const Durum durumlar[] = {
        {QRect(10, 20, 100, 50), 3307.0L / 560, 59, 118, 650, 413},
        // Ties go to the even neighbour: 2.5 -> 2, 7.5 -> 8, 12.5 -> 12.
        {QRect(1, 3, 2, 2), 2.5L, 2, 8, 8, 12},
        // Negative positions (dragged partly off the sheet): -7.5 -> -8, -2.5 -> -2.
        {QRect(-3, -1, 4, 2), 2.5L, -8, -2, 2, 2},
        // Neighbours touching on screen touch on the page.
        {QRect(0, 0, 7, 5), 3307.0L / 560, 0, 0, 41, 30},
        {QRect(7, 0, 5, 5), 3307.0L / 560, 41, 0, 71, 30},
    };
    for (const Durum& d : durumlar) {
        const QRect r = recct(d.kutu, d.o);
        EXPECT_EQ(r.left(), d.sol) << d.kutu.x() << "," << d.kutu.y();
        EXPECT_EQ(r.top(), d.ust) << d.kutu.x() << "," << d.kutu.y();
        EXPECT_EQ(r.left() + r.width(), d.sag) << d.kutu.x() << "," << d.kutu.y();
        EXPECT_EQ(r.top() + r.height(), d.alt) << d.kutu.x() << "," << d.kutu.y();
    }
}

// Where an item lands on the page, edge pixel by edge pixel: through recct into the sheet, then
// through the sheet's stretch (2315 -> 2316, 3307 -> 3308) onto the page.
TEST(Sayfaciz, OgeSayfadaDogruYerde) {
    struct Durum {
        int panel;
        QRect kutu;
        int sol, ust, sag, alt; // on the page, right and bottom exclusive
    };
    const Durum durumlar[] = {
        // The example item: sheet (59, 118)-(650, 413), moved by (82, 100).
        {560, QRect(10, 20, 100, 50), 141, 218, 732, 513},
        // o = 1; past the middle of the sheet the stretch's extra pixel shows:
        // 1200 * 2316 / 2315 = 1200.52 -> 1201, 2000 * 3308 / 3307 = 2000.60 -> 2001.
        {3307, QRect(1200, 2000, 100, 100), 1283, 2101, 1383, 2201},
        // Partly off the sheet to the left: cut at the sheet's edge, 82.
        {3307, QRect(-50, 10, 100, 20), 82, 110, 132, 130},
    };
    const Bitmap mavi(7, 5, clBlue);
    for (const Durum& d : durumlar) {
        SayfaGirdisi g = dikey(d.panel);
        g.ogeler = {{d.kutu, &mavi, false}};
        const QImage s = sayfaciz(g, 300);
        const QRgb M = qRgb(0, 0, 255);
        const int orta = (d.ust + d.alt) / 2, ortaX = (d.sol + d.sag) / 2;
        EXPECT_EQ(px(s, d.sol, orta), M) << d.kutu.x();
        EXPECT_EQ(px(s, d.sol - 1, orta), BEYAZ) << d.kutu.x();
        EXPECT_EQ(px(s, d.sag - 1, orta), M) << d.kutu.x();
        EXPECT_EQ(px(s, d.sag, orta), BEYAZ) << d.kutu.x();
        EXPECT_EQ(px(s, ortaX, d.ust), M) << d.kutu.x();
        EXPECT_EQ(px(s, ortaX, d.ust - 1), BEYAZ) << d.kutu.x();
        EXPECT_EQ(px(s, ortaX, d.alt - 1), M) << d.kutu.x();
        EXPECT_EQ(px(s, ortaX, d.alt), BEYAZ) << d.kutu.x();
    }
}

TEST(Sayfaciz, SonrakiOgeOncekiniOrter) {
    const Bitmap kirmizi(4, 4, clRed), yesil(4, 4, clGreen);
    struct Durum {
        const Bitmap *alttaki, *ustteki;
        QRgb beklenen;
    };
    const Durum durumlar[] = {{&kirmizi, &yesil, qRgb(0, 128, 0)}, {&yesil, &kirmizi, qRgb(255, 0, 0)}};
    for (const Durum& d : durumlar) {
        SayfaGirdisi g = dikey(3307); // o = 1
        g.ogeler = {{QRect(0, 0, 100, 100), d.alttaki, false}, {QRect(50, 50, 100, 100), d.ustteki, false}};
        const QImage s = sayfaciz(g, 300);
        EXPECT_EQ(px(s, 82 + 75, 100 + 75), d.beklenen);                                   // overlap
        EXPECT_EQ(px(s, 82 + 25, 100 + 25), px(d.alttaki->goruntu(), 0, 0) | 0xFF000000u); // lower only
    }
}

// A key-coloured pixel of a transparent item shows what lies below it; an opaque item shows the
// key colour itself.
TEST(Sayfaciz, AnahtarRengiAltindakiniGosterir) {
    // Left half key colour, right half red; the bottom-left pixel (the automatic key) is white
    // for the automatic case.
    const auto yarimYarim = [](TColor anahtar) {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(qRgb(255, 0, 0));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x)
                img.setPixel(x, y, tcolorRgb(anahtar));
        return Bitmap(img);
    };
    Bitmap sabit = yarimYarim(SEFFAFRENK);
    sabit.setSeffafRenk(SEFFAFRENK);
    const Bitmap otomatik = yarimYarim(clWhite); // key: the bottom-left pixel, white
    const Bitmap yesil(4, 4, clGreen);
    struct Durum {
        const char* ad;
        const Bitmap* ust;
        bool seffaf;
        QRgb solda;
    };
    const Durum durumlar[] = {
        {"sabit, seffaf", &sabit, true, qRgb(0, 128, 0)},
        {"sabit, opak", &sabit, false, qRgb(254, 254, 254)},
        {"otomatik, seffaf", &otomatik, true, qRgb(0, 128, 0)},
        {"otomatik, opak", &otomatik, false, qRgb(255, 255, 255)},
    };
    for (const Durum& d : durumlar) {
        SayfaGirdisi g = dikey(3307);
        g.ogeler = {{QRect(0, 0, 400, 400), &yesil, false}, {QRect(100, 100, 200, 200), d.ust, d.seffaf}};
        const QImage s = sayfaciz(g, 300);
        EXPECT_EQ(px(s, 82 + 140, 100 + 200), d.solda) << d.ad;
        EXPECT_EQ(px(s, 82 + 260, 100 + 200), qRgb(255, 0, 0)) << d.ad;
        EXPECT_EQ(px(s, 82 + 50, 100 + 50), qRgb(0, 128, 0)) << d.ad;
    }
}

TEST(Sayfaciz, ResimsizOgeVeSifirPanelBeyazSayfaVerir) {
    const Bitmap kirmizi(4, 4, clRed);
    SayfaGirdisi bos = dikey(0);
    bos.ogeler = {{QRect(0, 0, 100, 100), &kirmizi, false}};
    SayfaGirdisi resimsiz = dikey(560);
    resimsiz.ogeler = {{QRect(0, 0, 100, 100), nullptr, false}};
    for (const SayfaGirdisi& g : {bos, resimsiz}) {
        const QImage s = sayfaciz(g, 300);
        ASSERT_EQ(s.size(), QSize(2480, 3508));
        EXPECT_EQ(px(s, 200, 200), BEYAZ);
    }
}

// A picture drawn at a third of its size is averaged, not sampled: a one-pixel checkerboard comes
// out an even grey (sampling every third pixel would give a coarser checkerboard of black and
// white). Both as an opaque and as a transparent item.
TEST(Sayfaciz, KucultmeOrtalamaAlir) {
    QImage dama(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            dama.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    Bitmap b(dama);
    b.setSeffafRenk(SEFFAFRENK); // not present: nothing transparent
    for (bool seffaf : {false, true}) {
        SayfaGirdisi g = dikey(3307);
        g.ogeler = {{QRect(200, 200, 100, 100), &b, seffaf}};
        const QImage s = sayfaciz(g, 300);
        int enAz = 255, enCok = 0;
        for (int y = 100 + 205; y < 100 + 295; ++y)
            for (int x = 82 + 205; x < 82 + 295; ++x) {
                enAz = std::min(enAz, qGreen(s.pixel(x, y)));
                enCok = std::max(enCok, qGreen(s.pixel(x, y)));
            }
        EXPECT_GE(enAz, 110) << seffaf;
        EXPECT_LE(enCok, 145) << seffaf;
    }
}
