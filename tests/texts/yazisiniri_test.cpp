#include "texts/yazisiniri.h"

#include <gtest/gtest.h>

using namespace lokumix;

// The bounds of a text's size: the line's height against the page's longer side, and the picture's
// memory (3W x 3H pixels of 4 bytes, twice that when turned) against 256 MB, each at its edge.
TEST(YaziSiniri, SayfaVeBellekSinirlari) {
    const QSize sayfa(500, 700);
    struct Durum {
        QSize kutu;
        QSize sayfa;
        bool donuk, kabul;
    };
    const Durum durumlar[] = {
        {QSize(100, 700), sayfa, false, true},      {QSize(100, 701), sayfa, false, false},
        {QSize(7456, 500), QSize(), false, true},   {QSize(7456, 1000), QSize(), false, true},
        {QSize(7457, 1000), QSize(), false, false}, {QSize(3728, 1000), QSize(), true, true},
        {QSize(3729, 1000), QSize(), true, false},  {QSize(0, 10), sayfa, false, false},
        {QSize(10, -1), sayfa, false, false},       {QSize(3000, 600), sayfa, false, true},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(yaziKutusuOlabilir(d.kutu, d.sayfa, d.donuk), d.kabul)
            << d.kutu.width() << "x" << d.kutu.height() << (d.donuk ? " donuk" : "");
    EXPECT_FALSE(yaziBoyuOlabilir(0, 0, sayfa));
    EXPECT_FALSE(yaziBoyuOlabilir(-5, -13.3, sayfa));
    EXPECT_TRUE(yaziBoyuOlabilir(1, 2.7, sayfa));
    EXPECT_TRUE(yaziBoyuOlabilir(1000, 2800, sayfa));
    EXPECT_FALSE(yaziBoyuOlabilir(1100, 2801, sayfa));
}
