/*
 * Checks the numeric helpers and colour conversions against hand-worked tables: ceiling, nearest
 * whole with halves to the even value, integer division, rounding to tenths, exact integer ceiling
 * division, and TColor to RGB and back.
 */
#include "core/renk.h"
#include "core/sayisal.h"

#include <gtest/gtest.h>

using namespace lokumix;

TEST(Sayisal, TavanYuvarlaVeBolme) {
    struct Durum {
        Genis x;
        int tavan;
        long long yuvarla;
    };
    // Each row gives the ceiling and the nearest whole, a half going to the even one: 2.5 gives 3
    // and 2, -1.5 gives -1 and -2.
    const Durum durumlar[] = {
        {2.5L, 3, 2},
        {-2.5L, -2, -2},
        {3.5L, 4, 4},
        {82.5L, 83, 82},
        {100.5L, 101, 100},
        {39.6L, 40, 40},
        {0.0L, 0, 0},
        {-0.4L, 0, 0},
        {-1.5L, -1, -2},
        {650.0L, 650, 650},
        {1525.0L, 1525, 1525},
        {6.5060240963L, 7, 7},
        {-6.5060240963L, -6, -7},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(tavan(d.x), d.tavan) << double(d.x);
        EXPECT_EQ(yuvarla(d.x), d.yuvarla) << double(d.x);
    }
    // Division cuts toward zero: -3 / 2 is -1, not -2.
    EXPECT_EQ(bol(101 - 104, 2), -1);
    EXPECT_EQ(bol(104 - 101, 2), 1);
    EXPECT_EQ(bol(-7, 2), -3);
}

TEST(Sayisal, OndalikCiftSayiyaYuvarlanir) {
    // 245 px at 2 px/mm is 12.25 cm: the tie goes to the even tenth.
    EXPECT_EQ(yuvarlaOnda(245.0L / 2.0L / 10.0L), 12.2L);
    EXPECT_EQ(yuvarlaOnda(12.35L), yuvarlaOnda(12.4L));
    EXPECT_EQ(yuvarlaOnda(15.0L), 15.0L);
}

TEST(Sayisal, TamsayiTavanBolmeKesin) {
    // 1830 x 1200 at 1000 high: 1000*1830/1200 = 1525 exactly, never 1526.
    EXPECT_EQ(tavanBol(1000LL * 1830, 1200), 1525);
    // 4000000 / 3000 is 1333.3, raised to 1334.
    EXPECT_EQ(tavanBol(1000LL * 4000, 3000), 1334);
    EXPECT_EQ(tavanBol(7, 7), 1);
    EXPECT_EQ(tavanBol(8, 7), 2);
    EXPECT_EQ(tavanBol(-7, 2), -3);
}

TEST(Renk, TColorDonusumleri) {
    EXPECT_EQ(tcolorRgb(clRed), qRgb(255, 0, 0));
    // A TColor keeps red in its lowest byte: 0x00F5F5F8 is red 248, green and blue 245.
    EXPECT_EQ(tcolorRgb(0x00F5F5F8), qRgb(248, 245, 245));
    EXPECT_EQ(rgbTcolor(qRgb(248, 245, 245)), 0x00F5F5F8u);
    // The highest byte of a TColor is dropped.
    EXPECT_EQ(argbrenk(0x12345678u, 255), 0xFF785634u);
    EXPECT_EQ(argbrenk(clWhite, 255), 0xFFFFFFFFu);
}
