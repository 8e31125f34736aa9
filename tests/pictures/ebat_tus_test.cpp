// The size panel's number boxes and the keypad: its decimal key writes the locale's decimal
// separator, whichever mark the keyboard gives it; a point from the main keyboard keeps its meaning.
#include "support/pencere.h"

#include <QTest>

using namespace lokumix;
using namespace lokumix::test;

namespace {

struct EbatTuslari : ::testing::Test {
    Pencere p;
    QLocale onceki;
    void SetUp() override {
        p->dikeysayfaClick();
        p->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
        p.resimKoy(QSize(120, 80));
    }
    void TearDown() override { QLocale::setDefault(onceki); }
    // Types into a box: digits and separators, ':' for the keypad's point and ';' for its comma.
    static void yaz(QLineEdit* k, const char* metin) {
        k->setFocus();
        k->selectAll();
        for (const char* c = metin; *c; ++c) {
            if (*c == ':')
                QTest::keyClick(k, Qt::Key_Period, Qt::KeypadModifier);
            else if (*c == ';')
                QTest::keyClick(k, Qt::Key_Comma, Qt::KeypadModifier);
            else if (*c >= '0' && *c <= '9')
                QTest::keyClick(k, Qt::Key(Qt::Key_0 + (*c - '0')), Qt::KeypadModifier);
            else
                QTest::keyClick(k, *c);
        }
    }
    // The picture's box after an entry of en x boy, and the messages it brought.
    std::pair<QSize, QStringList> gir(const char* en, const char* boy) {
        p.diyaloglar.mesajlar.clear();
        p->ebatgirClick();
        yaz(p->ebatw, en);
        yaz(p->ebath, boy);
        QTest::keyClick(p->ebath, Qt::Key_Return);
        const QStringList m = p.diyaloglar.mesajMetinleri();
        if (p->ebatgirpanel->acik()) p->ebatgirkapat();
        return {seciliResimOgesi(*p)->size(), m};
    }
};

} // namespace

TEST_F(EbatTuslari, TusTakimininOndalikTusuYerelAyiriciyiYazar) {
    struct Durum {
        const char* yerel;
        QLocale dil;
        const char *en, *boy;       // with the keypad's decimal key
        const char *duzEn, *duzBoy; // the same size typed with the locale's own separator
    };
    const Durum durumlar[] = {
        {"tr", QLocale(QLocale::Turkish, QLocale::Turkey), "5:5", "4;25", "5,5", "4,25"},
        {"en", QLocale(QLocale::English, QLocale::UnitedStates), "5;5", "4:25", "5.5", "4.25"},
        {"de", QLocale(QLocale::German, QLocale::Germany), "7:2", "3;5", "7,2", "3,5"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yerel);
        QLocale::setDefault(d.dil);
        // What the box shows while it is typed.
        p->ebatgirClick();
        yaz(p->ebatw, d.en);
        EXPECT_EQ(p->ebatw->text(), QString::fromLatin1(d.duzEn));
        p->ebatgirkapat();
        const auto tusTakimi = gir(d.en, d.boy);
        const auto duz = gir(d.duzEn, d.duzBoy);
        EXPECT_EQ(tusTakimi.second, QStringList());
        EXPECT_EQ(duz.second, QStringList());
        EXPECT_EQ(tusTakimi.first, duz.first);
        // Not the size the picture had before: the entry was taken.
        const auto baska = gir("3", "3");
        EXPECT_NE(baska.first, duz.first);
    }
}

// A point from the main keyboard is refused under a Turkish locale (there it groups thousands), as
// before; the keypad's point is the comma there.
TEST_F(EbatTuslari, AnaKlavyeninNoktasiTurkcedeReddedilir) {
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const auto nokta = gir("1.5", "2");
    EXPECT_EQ(nokta.second, QStringList{QStringLiteral("'1.5' geçerli bir sayı değil.")});
    const auto tusTakimi = gir("1:5", "2");
    EXPECT_EQ(tusTakimi.second, QStringList());
}
