// The crop tool's arithmetic and pixels: the frame on entry, the press zones, one drag step, the
// crop's source rectangle, the erase's region, the cut-out, the erase and the frame's picture.
#include "duz_silme.h"
#include "pictures/gorunum.h"
#include "pictures/kirpma.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace lokumix;

namespace {

// A picture whose every pixel tells where it came from.
Bitmap desenli(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return Bitmap(img);
}

int kirmiziSayisi(const QImage& img, QRect alan) {
    int n = 0;
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    return n;
}

} // namespace

TEST(KirpmaGeometri, IlkCerceveKisaKenarinYarisiOrtada) {
    struct Durum {
        QSize kutu;
        QRect cerceve;
    };
    const Durum durumlar[] = {
        {{300, 200}, {100, 50, 100, 100}},
        {{301, 201}, {100, 50, 101, 101}},
        {{200, 300}, {50, 100, 100, 100}},
        {{100, 100}, {25, 25, 50, 50}},
        {{7, 3}, {3, 1, 2, 2}},
        {{1, 1}, {0, 0, 1, 1}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(ilkCerceve(d.kutu), d.cerceve) << d.kutu.width() << "x" << d.kutu.height();
}

TEST(KirpmaGeometri, BasmaBolgeleri) {
    // The frame from (100, 50) to (200, 150) on the screen.
    const QRect c(100, 50, 100, 100);
    struct Durum {
        QPoint imlec;
        KesImlec imlecTuru;
        bool solust, sagust, solalt, sagalt;
    };
    const auto N = KesImlec::Normal, T = KesImlec::Tasi, NWSE = KesImlec::SolUstSagAlt,
               NESW = KesImlec::SagUstSolAlt;
    const Durum durumlar[] = {
        {{150, 100}, T, false, false, false, false},   // inside: move
        {{100, 100}, N, false, false, false, false},   // on the left edge: nothing
        {{150, 50}, N, false, false, false, false},    // on the top edge: nothing
        {{100, 50}, NWSE, true, false, false, false},  // top-left corner, outer edge included
        {{109, 59}, NWSE, true, false, false, false},  // its inner edge excluded ...
        {{110, 59}, T, false, false, false, false},    // ... so one further in moves
        {{199, 149}, NWSE, false, false, false, true}, // bottom-right
        {{191, 141}, NWSE, false, false, false, true}, //
        {{190, 141}, T, false, false, false, false},   //
        {{199, 50}, NESW, false, true, false, false},  // top-right
        {{100, 149}, NESW, false, false, true, false}, // bottom-left
    };
    for (const Durum& d : durumlar) {
        const KoseTutma t = tutmaBolgesi(c, d.imlec);
        SCOPED_TRACE(testing::Message() << d.imlec.x() << "," << d.imlec.y());
        EXPECT_EQ(t.imlec, d.imlecTuru);
        EXPECT_EQ(t.kosesolust, d.solust);
        EXPECT_EQ(t.kosesagust, d.sagust);
        EXPECT_EQ(t.kosesolalt, d.solalt);
        EXPECT_EQ(t.kosesagalt, d.sagalt);
    }
    // On a frame under 20 px the zones overlap: every matching flag is set (bottom-right only when
    // top-left is not), and the cursor is the last one chosen.
    const KoseTutma kucuk = tutmaBolgesi(QRect(0, 0, 15, 15), QPoint(7, 7));
    EXPECT_TRUE(kucuk.kosesolust && kucuk.kosesagust && kucuk.kosesolalt);
    EXPECT_FALSE(kucuk.kosesagalt);
    EXPECT_EQ(kucuk.imlec, NESW);
}

TEST(KirpmaGeometri, SurukleAdimi) {
    KoseTutma solust, sagust, solalt, sagalt, tasi, hic;
    solust.kosesolust = sagust.kosesagust = solalt.kosesolalt = sagalt.kosesagalt = true;
    solust.imlec = sagalt.imlec = KesImlec::SolUstSagAlt;
    sagust.imlec = solalt.imlec = KesImlec::SagUstSolAlt;
    tasi.imlec = KesImlec::Tasi;
    const QSize genis(300, 200), uzun(200, 300), kare(300, 300);
    struct Durum {
        const char* ad;
        QRect cerceve;
        KoseTutma tutma;
        QPoint fark;
        QSize kaplama;
        bool birebir;
        QRect sonuc;
    };
    const Durum durumlar[] = {
        // "Eşit" with (+30, +10) on the bottom-right: follows the overlay's shorter direction.
        {"esit genis", {100, 50, 100, 100}, sagalt, {30, 10}, genis, true, {100, 50, 110, 110}},
        {"esit uzun", {50, 100, 100, 100}, sagalt, {30, 10}, uzun, true, {50, 100, 130, 130}},
        {"esit kare", {100, 100, 100, 100}, sagalt, {30, 10}, kare, true, {100, 100, 130, 130}},
        {"serbest", {100, 50, 100, 100}, sagalt, {30, 10}, genis, false, {100, 50, 130, 110}},
        // The opposite corner stays where it was.
        {"solust", {100, 50, 100, 100}, solust, {-10, -20}, genis, false, {90, 30, 110, 120}},
        {"solust esit", {100, 50, 100, 100}, solust, {-10, -20}, genis, true, {80, 30, 120, 120}},
        {"sagust", {100, 50, 100, 100}, sagust, {10, -20}, genis, false, {100, 30, 110, 120}},
        {"sagust esit", {100, 50, 100, 100}, sagust, {10, -20}, genis, true, {100, 30, 120, 120}},
        {"solalt", {100, 50, 100, 100}, solalt, {-10, 20}, genis, false, {90, 50, 110, 120}},
        {"solalt esit", {100, 50, 100, 100}, solalt, {-10, 20}, genis, true, {80, 50, 120, 120}},
        // Out of the overlay, or 50 px and less: dropped.
        {"disari", {100, 50, 100, 100}, sagalt, {150, 0}, genis, false, {100, 50, 100, 100}},
        {"sola tasar", {10, 50, 100, 100}, solust, {-20, 0}, genis, false, {10, 50, 100, 100}},
        {"50 px", {100, 50, 100, 100}, sagalt, {-50, 0}, genis, false, {100, 50, 100, 100}},
        {"51 px", {100, 50, 100, 100}, sagalt, {-49, -49}, genis, false, {100, 50, 51, 51}},
        // A frame under 51 px grows only in one big step.
        {"kucuk yavas", {10, 10, 40, 40}, sagalt, {5, 5}, kare, false, {10, 10, 40, 40}},
        {"kucuk tek yon", {10, 10, 40, 40}, sagalt, {11, 5}, kare, false, {10, 10, 40, 40}},
        {"kucuk esit", {10, 10, 40, 40}, sagalt, {11, 5}, kare, true, {10, 10, 51, 51}},
        {"kucuk buyuk", {10, 10, 40, 40}, sagalt, {11, 11}, kare, false, {10, 10, 51, 51}},
        // Moving: clamped inside the overlay, each axis on its own.
        {"tasi", {100, 50, 100, 100}, tasi, {30, -20}, genis, false, {130, 30, 100, 100}},
        {"tasi ust", {100, 50, 100, 100}, tasi, {30, -70}, genis, false, {130, 0, 100, 100}},
        {"tasi sag alt", {100, 50, 100, 100}, tasi, {500, 500}, genis, false, {200, 100, 100, 100}},
        {"tasi sol", {100, 50, 100, 100}, tasi, {-500, 0}, genis, false, {0, 50, 100, 100}},
        {"hicbiri", {100, 50, 100, 100}, hic, {30, 30}, genis, true, {100, 50, 100, 100}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(cerceveAdimi(d.cerceve, d.tutma, d.fark, d.kaplama, d.birebir), d.sonuc) << d.ad;
    // The arrow keys use the same clamp.
    EXPECT_EQ(kaydirilmis(QRect(100, 50, 100, 100), {3, 0}, genis), QRect(103, 50, 100, 100));
    EXPECT_EQ(kaydirilmis(QRect(199, 99, 100, 100), {3, 3}, genis), QRect(200, 100, 100, 100));
}

TEST(KirpmaGeometri, KirpmaKaynagiVeKutusu) {
    // 1500 x 1000 shown at 300 x 200, the entry frame: x 515, y 265, 465 x 465.
    const QRect c(100, 50, 100, 100);
    EXPECT_EQ(kirpmaKaynagi({1500, 1000}, {300, 200}, c), QRect(515, 265, 465, 465));
    EXPECT_EQ(kirpilmisKutu(QRect(40, 60, 300, 200), c), QRect(143, 113, 93, 93));
    // A picture shown at a tenth of its size: rounding up both the corner and the size reaches past
    // the bitmap, which is clipped.
    EXPECT_EQ(kirpmaKaynagi({100, 100}, {1000, 1000}, QRect(800, 800, 200, 200)), QRect(81, 81, 19, 19));
    // What the clip leaves is under 10 px: nothing.
    EXPECT_EQ(kirpmaKaynagi({100, 100}, {1000, 1000}, QRect(900, 900, 100, 100)), std::nullopt);
    EXPECT_EQ(kirpmaKaynagi({300, 200}, {300, 200}, QRect(10, 10, 16, 16)), std::nullopt); // 9 px
    EXPECT_EQ(kirpmaKaynagi({300, 200}, {300, 200}, QRect(10, 10, 17, 17)), QRect(13, 13, 10, 10));
    // Frames smaller than their lines, empty boxes and bitmaps: nothing, no division by zero.
    EXPECT_EQ(kirpmaKaynagi({300, 200}, {300, 200}, QRect(0, 0, 5, 5)), std::nullopt);
    EXPECT_EQ(kirpmaKaynagi({300, 200}, {0, 200}, c), std::nullopt);
    EXPECT_EQ(kirpmaKaynagi({0, 0}, {300, 200}, c), std::nullopt);
}

TEST(KirpmaGeometri, SilmeBolgesi) {
    EXPECT_EQ(silmeBolgesi({1500, 1000}, {300, 200}, QRect(100, 50, 100, 100)), QRect(500, 250, 500, 500));
    // Reaching past the bitmap is kept as it is: its part inside is what changes.
    EXPECT_EQ(silmeBolgesi({100, 100}, {30, 30}, QRect(13, 13, 17, 17)), QRect(44, 44, 57, 57));
    EXPECT_EQ(silmeBolgesi({300, 200}, {300, 200}, QRect(0, 0, 9, 20)), std::nullopt);
    EXPECT_EQ(silmeBolgesi({300, 200}, {300, 200}, QRect(295, 0, 10, 20)), std::nullopt); // 5 px inside
    EXPECT_EQ(silmeBolgesi({300, 200}, {0, 0}, QRect(0, 0, 50, 50)), std::nullopt);
}

TEST(KirpmaPikselleri, ParcaTamCozunurlukte) {
    const Bitmap kaynak = desenli(1500, 1000);
    const Bitmap parca = parcaal(kaynak, QRect(515, 265, 465, 465));
    ASSERT_EQ(parca.boyut(), QSize(465, 465));
    EXPECT_EQ(parca.kip(), SeffafKip::Otomatik);
    for (QPoint p : {QPoint(0, 0), QPoint(464, 0), QPoint(0, 464), QPoint(464, 464), QPoint(200, 300)})
        EXPECT_EQ(parca.goruntu().pixel(p), kaynak.goruntu().pixel(p + QPoint(515, 265)));
    // Outside the source the cut-out is white.
    const Bitmap kenar = parcaal(desenli(20, 20), QRect(15, 15, 10, 10));
    EXPECT_EQ(kenar.goruntu().pixel(0, 0), desenli(20, 20).goruntu().pixel(15, 15));
    EXPECT_EQ(kenar.goruntu().pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(parcaal(kaynak, QRect(0, 0, 0, 5)).bos());
}

TEST(KirpmaPikselleri, KareSilmeYalnizBolgeyi) {
    const Bitmap kaynak = desenli(60, 40);
    const Bitmap s = bolgeSil(kaynak, QRect(10, 5, 20, 10), false, SEFFAFRENK);
    EXPECT_EQ(s.kip(), SeffafKip::Sabit);
    EXPECT_EQ(s.seffafRenk(), SEFFAFRENK);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool icinde = x >= 10 && x < 30 && y >= 5 && y < 15;
            ASSERT_EQ(s.goruntu().pixel(x, y), icinde ? tcolorRgb(SEFFAFRENK) : kaynak.goruntu().pixel(x, y))
                << x << "," << y;
        }
    // The source is not touched; a region reaching past the bitmap fills up to its edge.
    EXPECT_EQ(kaynak.goruntu().pixel(10, 5), desenli(60, 40).goruntu().pixel(10, 5));
    const Bitmap kenar = bolgeSil(kaynak, QRect(50, 30, 57, 57), false, clBlack);
    EXPECT_EQ(kenar.goruntu().pixel(59, 39) & 0xFFFFFF, 0u);
    EXPECT_EQ(kenar.goruntu().pixel(49, 39), kaynak.goruntu().pixel(49, 39));
}

TEST(KirpmaPikselleri, YuvarlakSilmeYuvarlakKirpmaninTersi) {
    // A round erase clears exactly the pixels that a round crop of the same rectangle keeps.
    const QSize boyut(37, 23);
    QImage siyah(boyut, QImage::Format_RGB32);
    siyah.fill(Qt::black);
    const Bitmap kirpilan = yuvarlakkes(Bitmap(siyah));
    const Bitmap silinen = bolgeSil(Bitmap(siyah), QRect(QPoint(0, 0), boyut), true, clWhite);
    int silinenSayisi = 0;
    for (int y = 0; y < boyut.height(); ++y)
        for (int x = 0; x < boyut.width(); ++x) {
            const bool beyazKaldi = (kirpilan.goruntu().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            const bool silindi = (silinen.goruntu().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            ASSERT_NE(beyazKaldi, silindi) << x << "," << y;
            silinenSayisi += silindi;
        }
    EXPECT_GT(silinenSayisi, 37 * 23 * 7 / 10); // about pi / 4 of the rectangle
    EXPECT_LT(silinenSayisi, 37 * 23 * 9 / 10);
}

TEST(KirpmaPikselleri, SilmeDuzYoldakiyleAyni) {
    // The erase of a colour picture and of its gray view, against the plain erase and the gray of
    // the whole erased picture worked out again: regions inside, across each edge and corner, past
    // the bitmap, tiny pictures, and a key colour that is not itself a gray.
    struct Durum {
        QSize bitmap;
        QRect bolge;
        TColor k;
    };
    const Durum durumlar[] = {
        {{1500, 1000}, {500, 250, 500, 500}, SEFFAFRENK},
        {{1500, 1000}, {0, 0, 500, 500}, SEFFAFRENK},
        {{1500, 1000}, {1000, 500, 502, 502}, clWhite}, // two pixels past the bottom-right
        {{1500, 1000}, {-7, 990, 40, 40}, 0x3366CC},    // past the left and the bottom
        {{300, 200}, {0, 0, 300, 200}, 0x12345},        // the whole picture
        {{37, 23}, {3, 4, 31, 17}, clBlack},
        {{10, 10}, {0, 0, 10, 10}, 0xABCDEF}, // the smallest region there is
        {{12, 11}, {2, 1, 12, 12}, SEFFAFRENK},
        {{1, 40}, {-5, 0, 12, 40}, 0x808080},
        {{517, 13}, {100, -3, 401, 19}, 0x0000FF},
    };
    for (const Durum& d : durumlar)
        for (bool yuvarlak : {false, true}) {
            SCOPED_TRACE(testing::Message() << d.bitmap.width() << "x" << d.bitmap.height() << " "
                                            << d.bolge.x() << "," << d.bolge.y() << " " << d.bolge.width()
                                            << "x" << d.bolge.height() << (yuvarlak ? " round" : " square"));
            const Bitmap renkli = desenli(d.bitmap.width(), d.bitmap.height());
            const QImage beklenen = duzSilme(renkli.goruntu(), d.bolge, yuvarlak, d.k);
            const Bitmap silinmis = bolgeSil(renkli, d.bolge, yuvarlak, d.k);
            EXPECT_TRUE(ayniPikseller(silinmis.goruntu(), beklenen));
            // The plain erase fills the ellipse the same way; the ellipse's own equation is the
            // independent check.
            if (yuvarlak) {
                EXPECT_EQ(elipsDisiPikseller(renkli.goruntu(), silinmis.goruntu(), d.bolge, d.k), 0);
            }
            EXPECT_EQ(silinmis.kip(), SeffafKip::Sabit);
            EXPECT_EQ(silinmis.seffafRenk(), d.k);

            const Bitmap griBeklenen = gritonla(Bitmap(beklenen));
            const Bitmap gri = griBolgeSil(gritonla(renkli), d.bolge, yuvarlak, d.k);
            EXPECT_TRUE(ayniPikseller(gri.goruntu(), griBeklenen.goruntu()));
            EXPECT_EQ(gri.kip(), SeffafKip::Sabit);
            EXPECT_EQ(gri.seffafRenk(), clWhite);
            // The gray view of a picture whose key is automatic comes out with gritonla's key too.
            Bitmap griOtomatik = gritonla(renkli);
            griOtomatik.setOtomatik();
            EXPECT_EQ(griBolgeSil(griOtomatik, d.bolge, yuvarlak, d.k).seffafRenk(), clWhite);
        }
    // A gray that lies on a tie of the rounding (30R + 59G + 11B ending in 50) is the formula's.
    for (QRgb c : {qRgb(5, 0, 0), qRgb(15, 0, 0), qRgb(0, 50, 0), qRgb(0, 0, 50), qRgb(255, 255, 255)}) {
        const TColor k = rgbTcolor(c);
        const Bitmap renkli = desenli(40, 30);
        const Bitmap gri = griBolgeSil(gritonla(renkli), QRect(5, 5, 20, 20), false, k);
        EXPECT_TRUE(ayniPikseller(
            gri.goruntu(),
            gritonla(Bitmap(duzSilme(renkli.goruntu(), QRect(5, 5, 20, 20), false, k))).goruntu()))
            << std::hex << k;
    }
}

// For a flat region of odd height the painter's drawEllipse (its shortcut for whole-pixel
// rectangles) reaches up to seven pixels past the region's left and right ends (columns 593 to 906
// for the 300 x 17 region at x 600); the erase must keep within a pixel of the exact ellipse, flat
// or tall.
TEST(KirpmaPikselleri, YuvarlakSilmeDuzElipsteTasmaz) {
    for (const QRect bolge : {QRect(100, -3, 401, 19), QRect(600, 100, 300, 17), QRect(10, 10, 301, 41),
                              QRect(40, 5, 17, 190), QRect(700, 60, 299, 1), QRect(0, 0, 1000, 200)}) {
        const Bitmap renkli = desenli(1000, 200);
        const Bitmap silinmis = bolgeSil(renkli, bolge, true, clBlack);
        EXPECT_EQ(elipsDisiPikseller(renkli.goruntu(), silinmis.goruntu(), bolge, clBlack), 0)
            << bolge.width() << "x" << bolge.height();
    }
}

TEST(KirpmaPikselleri, CerceveResmi) {
    const Bitmap kare = kesimCizgisi({100, 80}, false);
    ASSERT_EQ(kare.boyut(), QSize(100, 80));
    EXPECT_EQ(kare.kip(), SeffafKip::Sabit);
    EXPECT_EQ(kare.seffafRenk(), clWhite);
    const QImage& k = kare.goruntu();
    const auto kirmizi = [&](int x, int y) { return (k.pixel(x, y) & 0xFFFFFF) == 0xFF0000; };
    // Lines 3 px inside: top at y 3, bottom at y 76 (ch - 4), left at x 3, right at x 96 (cw - 4).
    EXPECT_TRUE(kirmizi(50, 3) && kirmizi(50, 76) && kirmizi(3, 40) && kirmizi(96, 40));
    EXPECT_FALSE(kirmizi(50, 2) || kirmizi(50, 4) || kirmizi(50, 75) || kirmizi(50, 77));
    EXPECT_FALSE(kirmizi(2, 40) || kirmizi(4, 40) || kirmizi(95, 40) || kirmizi(97, 40));
    // Each line stops before its end point: the bottom one ends at x 92, just before the handle.
    EXPECT_TRUE(kirmizi(92, 76) && kirmizi(7, 76));
    // The 7 x 7 handles: red outline, white inside.
    for (QPoint o : {QPoint(0, 0), QPoint(93, 0), QPoint(93, 73), QPoint(0, 73)}) {
        EXPECT_TRUE(kirmizi(o.x(), o.y()) && kirmizi(o.x() + 6, o.y() + 6) && kirmizi(o.x() + 6, o.y()));
        EXPECT_FALSE(kirmizi(o.x() + 3, o.y() + 3));
        EXPECT_EQ(kirmiziSayisi(k, QRect(o, QSize(7, 7))), 24);
    }
    // Nothing red between the lines; the round shape adds a dotted ellipse there.
    const QRect ic(8, 8, 84, 64);
    EXPECT_EQ(kirmiziSayisi(k, ic), 0);
    const Bitmap yuvarlak = kesimCizgisi({100, 80}, true);
    const int noktalar =
        kirmiziSayisi(yuvarlak.goruntu(), QRect(0, 0, 100, 80)) - kirmiziSayisi(k, QRect(0, 0, 100, 80));
    EXPECT_GT(noktalar, 90);
    EXPECT_LT(noktalar, 170); // dotted: about half of a solid outline of some 260 px
    // The ellipse runs along the inside of the lines, from x 4 to x 95 (cw - 5).
    EXPECT_GT(kirmiziSayisi(yuvarlak.goruntu(), QRect(4, 30, 1, 20)), 0);
    EXPECT_GT(kirmiziSayisi(yuvarlak.goruntu(), QRect(95, 30, 1, 20)), 0);
    EXPECT_EQ(kirmiziSayisi(yuvarlak.goruntu(), QRect(0, 30, 3, 20)), 0); // nothing outside the lines
    EXPECT_EQ(kirmiziSayisi(yuvarlak.goruntu(), QRect(97, 30, 3, 20)), 0);
    EXPECT_GT(kirmiziSayisi(yuvarlak.goruntu(), ic), 0);
    EXPECT_TRUE((yuvarlak.goruntu().pixel(50, 40) & 0xFFFFFF) == 0xFFFFFF);
    // Tiny frames: a 20 px picture, no crash.
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(kesimCizgisi({s, s}, true).boyut(), QSize(20, 20));
        EXPECT_EQ(kesimCizgisi({s, 30}, false).boyut(), QSize(20, 30));
    }
}

// A part of the stretched picture is the same part of the whole box drawn at once, as the item
// draws it, for boxes larger, as large as and smaller than the picture (the last from its
// halvings), and for parts at the edges, one pixel wide and the whole box. The painter samples a
// part a little differently from the whole at its edges and where one side is not scaled: at most
// a few levels, exact for the whole box.
TEST(KirpmaPikselleri, KutuParcasiButunKutununParcasi) {
    QImage kaynak(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < kaynak.height(); ++y)
        for (int x = 0; x < kaynak.width(); ++x)
            kaynak.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * y) % 256));
    Bitmap bmp(kaynak);
    const QSize kutular[] = {{200, 150}, {37, 23}, {111, 23}, {9, 5}};
    for (const QSize kutu : kutular) {
        const QImage cizilecek = cizimIcin(bmp, kutu, false);
        QImage butun(kutu, QImage::Format_RGB32);
        {
            QPainter p(&butun);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(kutu)), cizilecek, QRectF(cizilecek.rect()));
        }
        const QRect parcalar[] = {QRect(QPoint(0, 0), kutu), QRect(0, 0, 3, 2),
                                  QRect(kutu.width() - 4, kutu.height() - 3, 4, 3),
                                  QRect(kutu.width() / 2, 1, 1, 1),
                                  QRect(1, kutu.height() / 3, kutu.width() - 2, kutu.height() / 2)};
        for (const QRect& parca : parcalar) {
            SCOPED_TRACE(testing::Message()
                         << kutu.width() << " x " << kutu.height() << " at " << parca.x() << ", " << parca.y()
                         << " " << parca.width() << " x " << parca.height());
            const QImage sonuc = kutuParcasi(cizilecek, kutu, parca);
            ASSERT_EQ(sonuc.size(), parca.size());
            int enBuyuk = 0;
            for (int y = 0; y < parca.height(); ++y)
                for (int x = 0; x < parca.width(); ++x) {
                    const QRgb a = sonuc.pixel(x, y), b = butun.pixel(parca.x() + x, parca.y() + y);
                    enBuyuk = std::max({enBuyuk, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(enBuyuk, parca.size() == kutu ? 0 : 4);
        }
    }
    EXPECT_TRUE(kutuParcasi(QImage(), QSize(10, 10), QRect(0, 0, 2, 2)).isNull());
    EXPECT_TRUE(kutuParcasi(kaynak, QSize(10, 10), QRect()).isNull());
}
