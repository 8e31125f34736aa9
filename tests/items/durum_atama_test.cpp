// The tests' own way of setting the sheet: every write shows in the state the window reads back,
// which is what the history, the page and the commands see.
#include "sheet/sayfadurumu.h"
#include "support/pencere.h"

#include <gtest/gtest-spi.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// The item's entry in a state: its place in the stack and what it holds.
struct Yeri {
    int sira = -1;
    OgeDurumu durum;
};

Yeri yeri(const SayfaDurumu& d, const Oge* o) {
    for (std::size_t i = 0; i < d.ogeler.size(); ++i)
        if (d.ogeler[i].hint == o->hint() && d.ogeler[i].tag == o->tag()) return {int(i), d.ogeler[i]};
    ADD_FAILURE() << "no entry for " << o->hint().toStdString() << " " << o->tag();
    return {};
}

} // namespace

TEST(DurumAtama, OgeYazilanlariDurumdaGorunur) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* a = p.resimKoy(QSize(40, 30));
    Oge* b = p.resimKoy(QSize(50, 20));
    Oge* t = p.yaziKoy("kek");
    ASSERT_EQ(p->ogeler(), QList<Oge*>({a, b, t}));

    kutuAta(*p, a, {7, 9, 31, 17});
    EXPECT_EQ(yeri(p->durum(), a).durum.kutu, QRect(7, 9, 31, 17));
    konumAta(*p, a, {-20, 25}); // off the sheet's left edge, as a drag may leave it
    EXPECT_EQ(yeri(p->durum(), a).durum.kutu, QRect(-20, 25, 31, 17));
    boyutAta(*p, a, {11, 12});
    EXPECT_EQ(yeri(p->durum(), a).durum.kutu, QRect(-20, 25, 11, 12));
    EXPECT_EQ(yeri(p->durum(), b).durum.kutu, b->geometry()); // the others stay where they were

    const Bitmap desen = duzResim(QSize(3, 5), qRgb(9, 8, 7));
    resimAta(*p, a, desen);
    EXPECT_TRUE(ayniResim(yeri(p->durum(), a).durum.resim, desen));
    EXPECT_FALSE(ayniResim(p->durum().kayit.resim(a->tag()).resimrenkli, desen)); // the slot keeps its own

    for (bool seffaf : {true, false}) {
        seffafAta(*p, b, seffaf);
        EXPECT_EQ(yeri(p->durum(), b).durum.seffaf, seffaf);
    }
    for (bool gorunur : {false, true}) {
        gorunurAta(*p, a, gorunur);
        EXPECT_EQ(yeri(p->durum(), a).durum.gorunur, gorunur);
    }

    oneAl(*p, a);
    EXPECT_EQ(yeri(p->durum(), a).sira, 2);
    EXPECT_EQ(yeri(p->durum(), t).sira, 1);
    arkayaAl(*p, t);
    EXPECT_EQ(yeri(p->durum(), t).sira, 0);
    EXPECT_EQ(yeri(p->durum(), b).sira, 1);
}

TEST(DurumAtama, SecimYazilanlariDurumdaGorunur) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* a = p.resimKoy(QSize(40, 30));
    Oge* b = p.resimKoy(QSize(50, 20));
    Oge* t = p.yaziKoy("kek");

    hedefAta(*p, {123, 45});
    SayfaDurumu d = p->durum();
    EXPECT_EQ(QSize(d.secim.hedefen, d.secim.hedefboy), QSize(123, 45));

    // The selected item alone moves; the current picture stays b.
    seciliAta(*p, a);
    d = p->durum();
    EXPECT_EQ(d.secim.secili.tur, "resim");
    EXPECT_EQ(d.secim.secili.slot, a->tag());
    EXPECT_EQ(d.secim.seciliResim, b->tag());
    EXPECT_EQ(d.secim.aktifresim, b->tag());
    seciliAta(*p, t);
    EXPECT_EQ(p->durum().secim.secili.tur, "yazi");
    seciliAta(*p, nullptr);
    EXPECT_EQ(p->durum().secim.secili.slot, 0);

    // The current picture alone moves; nothing becomes selected.
    aktifResimAta(*p, a);
    d = p->durum();
    EXPECT_EQ(d.secim.seciliResim, a->tag());
    EXPECT_EQ(d.secim.aktifresim, a->tag());
    EXPECT_EQ(d.secim.secili.slot, 0);
    aktifResimAta(*p, nullptr);
    d = p->durum();
    EXPECT_EQ(d.secim.seciliResim, 0);
    EXPECT_EQ(d.secim.aktifresim, 0);

    seciliAta(*p, t);
    aktifResimAta(*p, a);
    secimiBosalt(*p);
    d = p->durum();
    EXPECT_EQ(d.secim.secili.slot, 0);
    EXPECT_EQ(d.secim.seciliResim, 0);
    EXPECT_EQ(d.secim.seciliYazi, 0);
    EXPECT_EQ(d.secim.aktifresim, 0);
    EXPECT_EQ(d.secim.aktifyazi, 0);
    EXPECT_EQ(QSize(d.secim.hedefen, d.secim.hedefboy), QSize(0, 0));
}

TEST(DurumAtama, BaskaSayfaninOgesiHatadir) {
    // A test that hands one window's item to another has lost track of its sheet.
    Pencere p, baska;
    p->dikeysayfaClick();
    baska->dikeysayfaClick();
    Oge* o = baska.resimKoy();
    EXPECT_NONFATAL_FAILURE(konumAta(*p, o, {1, 1}), "not an item on this sheet");
    EXPECT_NONFATAL_FAILURE(seciliAta(*p, o), "not an item on this sheet");
}
