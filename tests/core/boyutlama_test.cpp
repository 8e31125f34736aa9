#include "core/boyutlama.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace lokumix;

namespace {
const QLocale TURKCE(QLocale::Turkish, QLocale::Turkey);
const QLocale INGILIZCE(QLocale::English, QLocale::UnitedStates);
} // namespace

TEST(Boyutlama, BuyutmeAdimiCiftDuyarlikliSifirVirgulSifirIki) {
    // The step is the double nearest to 0.02, a little above it.
    std::uint64_t bitler;
    std::memcpy(&bitler, &BUYUTME_ADIMI, sizeof bitler);
    EXPECT_EQ(bitler, 0x3F947AE147AE147BULL);
    EXPECT_GT(Genis(BUYUTME_ADIMI), 0.02L);
    // Growing adds v div 50 + 1, shrinking takes away v div 50, for every side the sheet can hold.
    for (int v = 1; v <= 5000; ++v) {
        ASSERT_EQ(buyutmeFarki(v, 1), v / 50 + 1) << v;
        ASSERT_EQ(buyutmeFarki(v, -1), -(v / 50)) << v;
    }
}

TEST(Boyutlama, BuyutmeTablosu) {
    struct Durum {
        int kenar, buyuk, buyukSol, kucuk, kucukSol;
    };
    const Durum durumlar[] = {
        {10, 11, -1, 10, 0},    {49, 50, -1, 49, 0},    {50, 52, -1, 49, 0},       {100, 103, -2, 98, 0},
        {150, 154, -2, 147, 1}, {300, 307, -4, 294, 2}, {1000, 1021, -11, 980, 9},
    };
    for (const auto& d : durumlar) {
        const QRect kutu(0, 0, d.kenar, d.kenar);
        const auto b = buyutulmus(kutu, 1);
        const auto k = buyutulmus(kutu, -1);
        ASSERT_TRUE(b && k) << d.kenar;
        EXPECT_EQ(*b, QRect(d.buyukSol, d.buyukSol, d.buyuk, d.buyuk)) << d.kenar;
        EXPECT_EQ(*k, QRect(d.kucukSol, d.kucukSol, d.kucuk, d.kucuk)) << d.kenar;
    }
    // 100 x 100 at (20, 20): in to 103 x 103 at (18, 18), out to 98 x 98 at (20, 20).
    EXPECT_EQ(*buyutulmus(QRect(20, 20, 100, 100), 1), QRect(18, 18, 103, 103));
    EXPECT_EQ(*buyutulmus(QRect(20, 20, 100, 100), -1), QRect(20, 20, 98, 98));
    // A side under 50 does not shrink: 100 x 40 shrinks in width only.
    EXPECT_EQ(*buyutulmus(QRect(0, 0, 100, 40), -1), QRect(0, 0, 98, 40));
}

TEST(Boyutlama, BuyutmeSinirlari) {
    // A side of 9 pixels or less blocks both directions.
    EXPECT_FALSE(buyutulmus(QRect(0, 0, 9, 500), 1));
    EXPECT_FALSE(buyutulmus(QRect(0, 0, 500, 9), -1));
    EXPECT_TRUE(buyutulmus(QRect(0, 0, 10, 10), 1));
    // Growing stops before a side passes 32767 pixels; shrinking from there still works.
    const int sinir = EN_BUYUK_KENAR;
    EXPECT_EQ(buyutulmus(QRect(0, 0, 32000, 100), 1)->width(), 32000 + 641);
    EXPECT_FALSE(buyutulmus(QRect(0, 0, 32200, 100), 1));
    EXPECT_FALSE(buyutulmus(QRect(0, 0, 100, 32200), 1));
    EXPECT_TRUE(buyutulmus(QRect(0, 0, 32767, 32767), -1));
    // A long run of steps from an imported size ends at the ceiling and never goes beyond it.
    QRect kutu(0, 0, 588, 441);
    int adim = 0;
    while (auto b = buyutulmus(kutu, 1)) {
        kutu = *b;
        ++adim;
        ASSERT_LT(adim, 1000);
    }
    EXPECT_LE(kutu.width(), sinir);
    EXPECT_GT(kutu.width() + buyutmeFarki(kutu.width(), 1), sinir);
}

TEST(Boyutlama, CeyrekTurVeKare) {
    // 101 x 50 at (0, 0) turns to 50 x 101 at (26, -25); turned back it lands one pixel off.
    const QRect donmus = ceyrekDonmus(QRect(0, 0, 101, 50));
    EXPECT_EQ(donmus, QRect(26, -25, 50, 101));
    EXPECT_EQ(ceyrekDonmus(donmus), QRect(1, 1, 101, 50));
    // An even difference comes back exactly.
    EXPECT_EQ(ceyrekDonmus(ceyrekDonmus(QRect(7, 9, 120, 80))), QRect(7, 9, 120, 80));
    EXPECT_EQ(kareKutu(QRect(0, 0, 120, 80)), QRect(20, 0, 80, 80));
    EXPECT_EQ(kareKutu(QRect(0, 0, 80, 120)), QRect(0, 20, 80, 80));
    EXPECT_EQ(kareKutu(QRect(5, 5, 81, 80)), QRect(6, 5, 80, 80));
    EXPECT_EQ(kareKutu(QRect(5, 5, 60, 60)), QRect(5, 5, 60, 60));
}

TEST(Boyutlama, HazirEbatlar) {
    struct Durum {
        HazirEbat hangi;
        int hamuren, hamurboy;
        int en, boy; // pixels with olcek 3
    };
    const Durum durumlar[] = {
        {HazirEbat::TamSayfa, 196, 280, 588, 840},  {HazirEbat::TamSayfa, 280, 196, 840, 588},
        {HazirEbat::Baton2, 196, 280, 480, 840},    {HazirEbat::Baton2, 280, 196, 840, 480},
        {HazirEbat::Yuvarlak0, 196, 280, 420, 420}, {HazirEbat::Yuvarlak1, 280, 196, 495, 495},
        {HazirEbat::Yuvarlak2, 196, 280, 588, 588}, {HazirEbat::Yuvarlak2, 280, 196, 588, 588},
        {HazirEbat::Kare0, 196, 280, 420, 420},     {HazirEbat::Kare1, 196, 280, 495, 495},
        {HazirEbat::Kare2, 280, 196, 588, 588},
    };
    for (const auto& d : durumlar) {
        const EbatCm e = hazirEbat(d.hangi, d.hamuren, d.hamurboy);
        EXPECT_EQ(cmPiksel(e.en, 3), d.en) << int(d.hangi);
        EXPECT_EQ(cmPiksel(e.boy, 3), d.boy) << int(d.hangi);
    }
    EXPECT_EQ(hazirEbat(HazirEbat::TamSayfa, 196, 280).en, 19.6L);
    EXPECT_TRUE(yuvarlakMi(HazirEbat::Yuvarlak1));
    EXPECT_FALSE(yuvarlakMi(HazirEbat::Kare1));
    // Ceil of an extended product: 14 cm at a scale whose product lands just above a whole number.
    EXPECT_EQ(cmPiksel(14, 2.2762L), tavan(14 * 2.2762L * 10));
}

TEST(Boyutlama, SantimetreGosterimi) {
    // 588 x 840 at olcek 3 reads 19,6 and 28; 123 px at olcek 2 is 61.5 tenths, rounded to 62.
    EXPECT_EQ(sayiMetni(pikselCm(588, 3), TURKCE), "19,6");
    EXPECT_EQ(sayiMetni(pikselCm(840, 3), TURKCE), "28");
    EXPECT_EQ(sayiMetni(pikselCm(123, 2), TURKCE), "6,2");
    EXPECT_EQ(sayiMetni(pikselCm(245, 2), TURKCE), "12,2");
    EXPECT_EQ(sayiMetni(pikselCm(5000, 2), TURKCE), "250");
    EXPECT_EQ(sayiMetni(pikselCm(588, 3), INGILIZCE), "19.6");
}

TEST(Boyutlama, SayiOkuma) {
    struct Durum {
        const char* metin;
        const QLocale* yerel;
        std::optional<Genis> deger;
    };
    const Durum durumlar[] = {
        {"19,6", &TURKCE, 19.6L},
        {" 28 ", &TURKCE, 28.0L},
        {"16,5", &TURKCE, 16.5L},
        {",5", &TURKCE, 0.5L},
        {"7,", &TURKCE, 7.0L},
        {"-1", &TURKCE, -1.0L},
        {"+2,5", &TURKCE, 2.5L},
        {"0", &TURKCE, 0.0L},
        {"19.6", &INGILIZCE, 19.6L},
        {"", &TURKCE, std::nullopt},
        {"   ", &TURKCE, std::nullopt},
        {"abc", &TURKCE, std::nullopt},
        {"1,2,3", &TURKCE, std::nullopt},
        {"1.000", &TURKCE, std::nullopt}, // no group separators
        {"19.6", &TURKCE, std::nullopt},  // a point is no decimal separator in Turkish
        {"12cm", &TURKCE, std::nullopt},
        {",", &TURKCE, std::nullopt},
        {"-", &TURKCE, std::nullopt},
        {"1e3", &TURKCE, std::nullopt},
        {"nan", &INGILIZCE, std::nullopt},
        {"inf", &INGILIZCE, std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto s = sayiOku(QString::fromUtf8(d.metin), *d.yerel);
        ASSERT_EQ(s.has_value(), d.deger.has_value()) << d.metin;
        if (s) {
            EXPECT_EQ(*s, *d.deger) << d.metin;
        }
    }
    // Read straight into extended precision: the sheet's width typed is exactly the limit, where
    // going through a double would land above it.
    EXPECT_EQ(*sayiOku(QStringLiteral("19,6"), TURKCE), ebatSiniri(false).en);
    EXPECT_GT(Genis(19.6), 19.6L);
}

TEST(Boyutlama, EbatSinirlari) {
    struct Durum {
        Genis en, boy;
        bool yatay, kabul;
    };
    const Durum durumlar[] = {
        {19.6L, 28, false, true},     {28, 19.6L, true, true},  {19.7L, 28, false, false},
        {19.6L, 28.1L, false, false}, {0, 5, false, false},     {5, 0, false, false},
        {-1, 5, false, false},        {5, -1, true, false},     {28, 19.6L, false, false},
        {19.6L, 28, true, false},     {28.1L, 10, true, false}, {10, 19.7L, true, false},
        {0.1L, 0.1L, false, true},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(ebatKabul({d.en, d.boy}, d.yatay), d.kabul)
            << double(d.en) << " x " << double(d.boy) << (d.yatay ? " yatay" : " dikey");
    }
    EXPECT_EQ(ebatSiniriMesaji(false, TURKCE),
              QStringLiteral("19,6 x 28 Altında 0 dan büyük bir değer girin"));
    EXPECT_EQ(ebatSiniriMesaji(true, TURKCE),
              QStringLiteral("28 x 19,6 Altında 0 dan büyük bir değer girin"));
}
