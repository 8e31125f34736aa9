#include "core/adim.h"

#include <gtest/gtest.h>

using namespace lokumix;

namespace {

const AdimIzgarasi KAYMA{10, -100, 100};  // -10 to 10 mm by 0.1
const AdimIzgarasi OLCEK{20, 1900, 2100}; // 95 to 105 % by 0.05

} // namespace

// A typed text onto the grid and back into words, worked by hand: the steps are value x steps to the
// unit, rounded to the nearest whole step, a half to the even one, then held to the range.
TEST(Adim, YazilanDegerAdimaVeAraligaGetirilir) {
    struct Durum {
        const char* metin;
        AdimIzgarasi izgara;
        long long adim;
        const char* gosterilen;
        bool ayni; // kept as typed
    };
    const Durum durumlar[] = {
        // 0.1 mm: tenths.
        {"2,3", KAYMA, 23, "2,3", true},
        {"2.3", KAYMA, 23, "2,3", true},
        {"-3,27", KAYMA, -33, "-3,3", false}, // -32.7: rounded, not cut to -3,2
        {"-3,21", KAYMA, -32, "-3,2", false},
        {"-3,25", KAYMA, -32, "-3,2", false}, // -32.5: the even -32
        {"-3,35", KAYMA, -34, "-3,4", false}, // -33.5: the even -34
        {"0,05", KAYMA, 0, "0,0", false},     // 0.5: 0
        {"0,15", KAYMA, 2, "0,2", false},     // 1.5: 2
        {"0,25", KAYMA, 2, "0,2", false},     // 2.5: 2
        {"-0,04", KAYMA, 0, "0,0", false},    // no "-0,0"
        {"-0,05", KAYMA, 0, "0,0", false},
        {"-0,06", KAYMA, -1, "-0,1", false},
        {",5", KAYMA, 5, "0,5", true},
        {"7,", KAYMA, 70, "7,0", true},
        {" +1,45 ", KAYMA, 14, "1,4", false}, // 14.5: 14
        {"12", KAYMA, 100, "10,0", false},    // held to the range
        {"-10,04", KAYMA, -100, "-10,0", false},
        {"-10,06", KAYMA, -100, "-10,0", false},
        {"999999999999", KAYMA, 100, "10,0", false},
        // 0.05 %: twentieths.
        {"99,97", OLCEK, 1999, "99,95", false},    // 1999.4
        {"99,975", OLCEK, 2000, "100,00", false},  // 1999.5: the even 2000
        {"99,925", OLCEK, 1998, "99,90", false},   // 1998.5: the even 1998
        {"101,025", OLCEK, 2020, "101,00", false}, // 2020.5
        {"101,075", OLCEK, 2022, "101,10", false}, // 2021.5
        {"101,05", OLCEK, 2021, "101,05", true},
        {"101,0249999", OLCEK, 2020, "101,00", false}, // just under the half
        {"101,0250001", OLCEK, 2021, "101,05", false}, // just over it
        {"100", OLCEK, 2000, "100,00", true},
        {"200", OLCEK, 2100, "105,00", false},
        {"94,99", OLCEK, 1900, "95,00", false},
        {"0", OLCEK, 1900, "95,00", false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const auto o = ondalikOku(QString::fromUtf8(d.metin));
        ASSERT_TRUE(o);
        const long long n = adimaGetir(*o, d.izgara);
        EXPECT_EQ(n, d.adim);
        EXPECT_EQ(adimMetni(n, d.izgara.adimda), QString::fromUtf8(d.gosterilen));
        EXPECT_TRUE(ondalikBasi(QString::fromUtf8(d.metin)));
        // Kept as typed only when the text already named that step.
        const auto gosterilen = ondalikOku(QString::fromUtf8(d.gosterilen));
        ASSERT_TRUE(gosterilen);
        EXPECT_TRUE(adimaEsit(*gosterilen, n, d.izgara.adimda));
        EXPECT_EQ(adimaEsit(*o, n, d.izgara.adimda), d.ayni);
    }
}

// What is no number is none; what may still become one while it is being typed is told apart.
TEST(Adim, SayiOlmayanMetin) {
    for (const char* m : {"", " ", "-", "+", ",", "-,", "1,2,3", "1.2,3", "abc", "1e3", "--1", "1-", "0x10",
                          "1 2", "1234567890123"}) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(ondalikOku(QString::fromUtf8(m)));
    }
    for (const char* m : {"", "-", "+", ",", "-,", "12,"})
        EXPECT_TRUE(ondalikBasi(QString::fromUtf8(m))) << m;
    for (const char* m : {"1,2,3", "abc", "1e3", "--1", "1-", "1234567890123"})
        EXPECT_FALSE(ondalikBasi(QString::fromUtf8(m))) << m;
    const auto o = ondalikOku(QStringLiteral("-3,27"));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sayi, -327);
    EXPECT_EQ(o->basamak, 2);
}

// As many decimals as write every step exactly.
TEST(Adim, Basamaklar) {
    EXPECT_EQ(adimBasamagi(1), 0);
    EXPECT_EQ(adimBasamagi(10), 1);
    EXPECT_EQ(adimBasamagi(20), 2);
    EXPECT_EQ(adimBasamagi(4), 2);
    EXPECT_EQ(adimBasamagi(8), 3);
    EXPECT_EQ(adimMetni(-5, 1), QStringLiteral("-5"));
    EXPECT_EQ(adimMetni(3, 8), QStringLiteral("0,375"));
    EXPECT_EQ(adimMetni(-3, 8, QLatin1Char('.')), QStringLiteral("-0.375"));
}
