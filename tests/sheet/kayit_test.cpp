/*
 * Checks the sheet's pure helpers: centimetre read-outs, layer preview sizes and positions, layer
 * and file names, the growth and release of picture slots, and the fixed limit messages.
 */
#include "sheet/kayit.h"

#include <gtest/gtest.h>

using namespace lokumix;

// Pixels over the scale give millimetres: 245 / 2 = 122.5 mm, or 12.25 cm, shown as "12,2" in
// Turkish and "12.2" in US English; 691 px at 691/210 px per mm is exactly 21 cm.
TEST(Kayit, CmGosterimiTurkceVeCiftSayiya) {
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    struct Durum {
        int piksel;
        Genis olcek;
        const QLocale* yerel;
        const char* beklenen;
    };
    const Durum durumlar[] = {
        {245, 2.0L, &tr, "12,2 cm"}, // 12.25 goes to the even digit
        {300, 2.0L, &tr, "15 cm"},   // no trailing zero
        {255, 2.0L, &tr, "12,8 cm"}, // 12.75 -> 12.8
        {245, 2.0L, &en, "12.2 cm"}, {691, 691.0L / 210, &tr, "21 cm"}, {1, 3.0L, &tr, "0 cm"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(cmMetni(d.piksel, d.olcek, *d.yerel).toStdString(), d.beklenen) << d.piksel;
}

TEST(Kayit, OnizlemeBoyutlari) {
    struct Durum {
        QSize oge, onizleme;
    };
    // The longer side becomes 90 and the other keeps the ratio: 480x200 gives 90x37.5, expected as
    // 38; a 77 px square is enlarged to 90.
    const Durum durumlar[] = {
        {{360, 144}, {90, 36}},
        {{144, 360}, {36, 90}},
        {{480, 200}, {90, 38}},
        {{77, 77}, {90, 90}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(onizlemeBoyutu(d.oge), d.onizleme) << d.oge.width();
    // The expected points lie two pixels up and left of the centred ones: (100 - 36) / 2 = 32
    // gives 30.
    EXPECT_EQ(onizlemeKonumu(QSize(100, 100), QSize(90, 36)), QPoint(3, 30));
    EXPECT_EQ(onizlemeKonumu(QSize(100, 100), QSize(90, 38)), QPoint(3, 29));
}

TEST(Kayit, TabakaAdiVeDosyaAdi) {
    // The expected layer name is the first 15 characters, extension included; a seven-character
    // name stays whole.
    EXPECT_EQ(tabakaAdi("dogumgunu_pastasi.jpg"), "dogumgunu_pasta");
    EXPECT_EQ(tabakaAdi("kek.png"), "kek.png");
    EXPECT_EQ(dosyaAdiKismi("/home/ayse/Resimler/kek.png"), "kek.png");
    EXPECT_EQ(dosyaAdiKismi("C:\\Resimler\\kek.png"), "kek.png");
    EXPECT_EQ(dosyaAdiKismi(TARAYICI), TARAYICI);
    EXPECT_EQ(dosyaAdiKismi("Kopya 3"), "Kopya 3");
}

TEST(Kayit, SlotlarBuyurVeSerbestBirakilir) {
    Kayit k;
    for (int i = 0; i < 130; ++i) {
        const int slot = k.yeniResimSlotu();
        k.resim(slot).resimkaynak = QString::number(slot);
        k.resim(slot).resimrenkli = Bitmap(4, 4);
    }
    EXPECT_EQ(k.sonresim, 130);
    EXPECT_GE(k.resimKapasitesi(), 130);
    EXPECT_EQ(k.resim(101).resimkaynak, "101");
    // Releasing slot 101 empties its bitmap and source, while slot 130 keeps its own.
    k.resimBirak(101);
    EXPECT_TRUE(k.resim(101).resimrenkli.bos());
    EXPECT_TRUE(k.resim(101).resimkaynak.isEmpty());
    EXPECT_EQ(k.resim(130).resimkaynak, "130");
}

TEST(Kayit, SinirMesajlari) {
    EXPECT_EQ(resimSiniriMesaji(), "En Fazla 20 Resim Ekleyebilirsiniz...");
    EXPECT_EQ(yaziSiniriMesaji(), "Sadece 20 adet yazı ekleyebilirsiniz...");
}
