// The sheet's document: its commands, what each says it changed, the stacking order, what a
// deletion takes with it, snapshots and the millimetres of a box.
#include "sheet/belge.h"
#include "support/duz_resim.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace lokumix;
using lokumix::test::duzResim;

namespace {

// A picture item for the slot, opaque and visible; its pixels are as large as its box and coloured
// by the slot, so each slot's item has different pixels.
OgeDurumu resim(int slot, QRect kutu = QRect(0, 0, 40, 30)) {
    return {RESIM, slot, kutu, duzResim(kutu.size(), qRgb(10 * slot, 20, 30)), false, true};
}

// A text item in text slot 1 or another, already transparent and visible; its 180 x 60 pixels are
// larger than its 60 x 20 box.
OgeDurumu yazi(int slot) {
    return {YAZI, slot, QRect(5, 5, 60, 20), duzResim(QSize(180, 60), qRgb(255, 255, 255)), true, true};
}

// The ids from the bottom up.
std::vector<int> sira(const Belge& b) {
    // Pictures go in as their slot and texts as minus their slot, so picture 1 and text 1 stay
    // apart in one list: {1, -1} means picture 1 below text 1.
    std::vector<int> s;
    for (const OgeDurumu& o : b.ogeler())
        s.push_back(o.hint == RESIM ? o.tag : -o.tag);
    return s;
}

using Haber = std::pair<Belge::Degisiklik, OgeKimligi>;

// Each signal the spy caught becomes a pair of the kind of change and the item it names, in the
// order they came.
std::vector<Haber> haberler(const QSignalSpy& spy) {
    std::vector<Haber> h;
    for (const QList<QVariant>& a : spy)
        h.emplace_back(a[0].value<Belge::Degisiklik>(), a[1].value<OgeKimligi>());
    return h;
}

} // namespace

// Each row runs one command on the same document, in order, and its result and the signal count
// must both say whether something changed. A command that changes nothing must return false and
// stay silent.
TEST(Belge, KomutlarDegisenleriSoylerDegismeyeniSoylemez) {
    Belge b;
    QSignalSpy spy(&b, &Belge::degisti);
    const OgeKimligi r1{RESIM, 1}, t1{YAZI, 1}, yok{RESIM, 9};
    ASSERT_TRUE(b.ekle(resim(1)));
    ASSERT_TRUE(b.ekle(yazi(1)));
    const Bitmap yeni = duzResim(QSize(40, 30), qRgb(1, 2, 3));
    struct Durum {
        const char* ad;
        std::function<bool()> komut;
        bool degisir;
    };
    // The rows depend on those above them: "same box" only finds nothing to change because "box"
    // set that box first.
    const Durum durumlar[] = {
        {"same id again", [&] { return b.ekle(resim(1)); }, false},
        {"no slot", [&] { return b.ekle(resim(0)); }, false},
        {"box", [&] { return b.kutuAyarla(r1, QRect(3, 4, 50, 60)); }, true},
        {"same box", [&] { return b.kutuAyarla(r1, QRect(3, 4, 50, 60)); }, false},
        {"box of an unknown item", [&] { return b.kutuAyarla(yok, QRect(1, 1, 1, 1)); }, false},
        {"picture", [&] { return b.resimAyarla(r1, yeni); }, true},
        {"same pixels", [&] { return b.resimAyarla(r1, Bitmap(QImage(yeni.goruntu()))); }, false},
        {"transparency", [&] { return b.seffafAyarla(r1, true); }, true},
        {"same transparency", [&] { return b.seffafAyarla(r1, true); }, false},
        {"hidden", [&] { return b.gorunurAyarla(t1, false); }, true},
        {"hidden again", [&] { return b.gorunurAyarla(t1, false); }, false},
        {"text slot 0", [&] { return b.yaziAyarla(0, YaziSlotu{}); }, false},
        {"text slot past the limit", [&] { return b.yaziAyarla(MAKSYAZI + 1, YaziSlotu{}); }, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Cleared for each row, so the count covers only this row's command.
        spy.clear();
        EXPECT_EQ(d.komut(), d.degisir);
        EXPECT_EQ(spy.count(), d.degisir ? 1 : 0);
    }
    // Only the rows that reported a change show here: box, pixels, transparency and visibility.
    const OgeDurumu* o = b.oge(r1);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kutu, QRect(3, 4, 50, 60));
    EXPECT_EQ(o->resim.goruntu(), yeni.goruntu());
    EXPECT_TRUE(o->seffaf);
    EXPECT_FALSE(b.oge(t1)->gorunur);

    // A text's style is kept in its slot and says which text changed.
    YaziSlotu s;
    s.yazimetni = "Lokum";
    s.yazikalin = 1;
    spy.clear();
    // Text slot 1 belongs to the text item t1, so the signal names that item as the one whose
    // record changed.
    ASSERT_TRUE(b.yaziAyarla(1, s));
    EXPECT_EQ(b.kayit().yaziTablosu()[1].yazimetni, "Lokum");
    EXPECT_EQ(b.kayit().yaziTablosu()[1].yazikalin, 1);
    ASSERT_EQ(haberler(spy), (std::vector<Haber>{{Belge::Degisiklik::Kayit, t1}}));
}

TEST(Belge, SiralamaAlttanUste) {
    Belge b;
    for (int slot : {1, 2, 3})
        ASSERT_TRUE(b.ekle(resim(slot)));
    // Index 1 puts the text above the first picture: {1, -1, 2, 3}.
    ASSERT_TRUE(b.ekle(yazi(1), 1)); // second from the bottom
    EXPECT_EQ(sira(b), (std::vector<int>{1, -1, 2, 3}));
    // The position counts from the bottom, and an id that is not on the sheet gives -1.
    EXPECT_EQ(b.sira({YAZI, 1}), 1);
    EXPECT_EQ(b.sira({YAZI, 2}), -1);

    QSignalSpy spy(&b, &Belge::degisti);
    // Top is the list's end and bottom its start; each move sends one signal, hence two in all.
    EXPECT_TRUE(b.ustteGetir({RESIM, 1}));
    EXPECT_EQ(sira(b), (std::vector<int>{-1, 2, 3, 1}));
    EXPECT_TRUE(b.altaGonder({RESIM, 3}));
    EXPECT_EQ(sira(b), (std::vector<int>{3, -1, 2, 1}));
    EXPECT_EQ(spy.count(), 2);
    // Already there, or not on the sheet: nothing moves.
    EXPECT_FALSE(b.ustteGetir({RESIM, 1}));
    EXPECT_FALSE(b.altaGonder({RESIM, 3}));
    EXPECT_FALSE(b.ustteGetir({RESIM, 7}));
    EXPECT_EQ(spy.count(), 2);
    // Past the top, a new item goes on top.
    EXPECT_TRUE(b.ekle(resim(4), 99));
    EXPECT_EQ(sira(b), (std::vector<int>{3, -1, 2, 1, 4}));
}

TEST(Belge, SilinenSecimdenVeKirpmadanCikar) {
    Belge b;
    ASSERT_TRUE(b.ekle(resim(1)));
    ASSERT_TRUE(b.ekle(resim(2)));
    ASSERT_TRUE(b.ekle(yazi(1)));
    const OgeKimligi r1{RESIM, 1};
    // The fields run: selected item, selected picture, selected text, active picture, active text,
    // target width and target height.
    b.sec({r1, 1, 1, 1, 1, 40, 30});
    b.kirpilanAyarla(1);

    QSignalSpy spy(&b, &Belge::degisti);
    // One deletion sends three signals, in this order: the item, the selection cleared of it, and
    // the crop mark dropped.
    ASSERT_TRUE(b.sil(r1));
    EXPECT_EQ(b.oge(r1), nullptr);
    EXPECT_EQ(sira(b), (std::vector<int>{2, -1}));
    // The picture's selection goes; the current text and the size worked out stay.
    EXPECT_EQ(b.secim(), (BelgeSecimi{{}, 0, 1, 0, 1, 40, 30}));
    EXPECT_EQ(b.kirpilan(), 0);
    EXPECT_EQ(haberler(spy), (std::vector<Haber>{{Belge::Degisiklik::Oge, r1},
                                                 {Belge::Degisiklik::Secim, {}},
                                                 {Belge::Degisiklik::Kirpma, {}}}));
    // Another item's deletion leaves the selection alone.
    b.sec({{YAZI, 1}, 2, 1, 2, 1, 0, 0});
    spy.clear();
    ASSERT_TRUE(b.sil({RESIM, 2}));
    EXPECT_EQ(b.secim().secili, (OgeKimligi{YAZI, 1}));
    EXPECT_EQ(b.secim().seciliResim, 0);
    // A second deletion of the same item finds nothing and returns false.
    EXPECT_FALSE(b.sil({RESIM, 2}));
}

TEST(Belge, AnlikGeriYuklenirPikselleriPaylasir) {
    Belge b;
    SayfaModeli sayfa;
    // Landscape at scale 2, so the snapshot can be told from the portrait page at scale 3 set
    // later.
    sayfa.yatay();
    sayfa.olcek = 2;
    b.sayfaAyarla(sayfa);
    Kayit k;
    k.yeniResimSlotu();
    k.resim(1).resimrenkli = duzResim(QSize(80, 60), qRgb(9, 9, 9));
    k.resimsayisi = 1;
    b.kayitAyarla(k);
    ASSERT_TRUE(b.ekle(resim(1, QRect(10, 20, 40, 30))));
    ASSERT_TRUE(b.ekle(yazi(1)));
    b.sec({{RESIM, 1}, 1, 1, 1, 1, 40, 30});
    // The snapshot holds the items, the selection and the page.
    const SayfaDurumu once = b.anlik();
    EXPECT_EQ(once.ogeler.size(), 2u);
    EXPECT_EQ(once.secim.secili.slot, 1);
    EXPECT_EQ(once.sayfa.yon, SayfaYonu::Yatay);
    // The value shares the document's pixels.
    EXPECT_EQ(once.ogeler[0].resim.goruntu().cacheKey(), b.ogeler()[0].resim.goruntu().cacheKey());

    // Everything changed, then the value restored.
    ASSERT_TRUE(b.kutuAyarla({RESIM, 1}, QRect(0, 0, 5, 5)));
    ASSERT_TRUE(b.sil({YAZI, 1}));
    ASSERT_TRUE(b.ekle(resim(2)));
    SayfaModeli dikey;
    dikey.dikey();
    dikey.olcek = 3;
    b.sayfaAyarla(dikey);
    b.kirpilanAyarla(2);
    b.sec({});
    // Box, items, page, crop mark and selection all differ now, so the restore below has something
    // to undo.
    ASSERT_FALSE(b.anlik() == once);

    QSignalSpy spy(&b, &Belge::degisti);
    // The restore sends a single signal, of the kind that covers everything, with no item named.
    b.geriYukle(once);
    EXPECT_TRUE(b.anlik() == once);
    EXPECT_EQ(b.kirpilan(), 0);
    EXPECT_EQ(b.sayfa().olcek, 3); // the screen's scale is the window's, not the value's
    EXPECT_EQ(b.secim(), (BelgeSecimi{{RESIM, 1}, 1, 1, 1, 1, 40, 30}));
    EXPECT_EQ(b.ogeler()[0].resim.goruntu().cacheKey(), once.ogeler[0].resim.goruntu().cacheKey());
    EXPECT_EQ(haberler(spy), (std::vector<Haber>{{Belge::Degisiklik::Hepsi, {}}}));
}

// The millimetres scale with the panel. A 392 x 560 panel on a 196 x 280 mm sheet gives 2 px per
// mm, so (20, 40, 100, 50) becomes (10, 20, 50, 25). At 490 x 700 the scale is 2.5, so 5 px is 2
// mm and 1 px is 0.4 mm.
TEST(Belge, KutununMilimetresi) {
    struct Durum {
        bool yatay;
        QSize panel;
        QRect kutu;
        QRectF mm;
    };
    // The portrait sheet is 196 x 280 mm, the landscape one 280 x 196 mm.
    const Durum durumlar[] = {
        {false, QSize(392, 560), QRect(20, 40, 100, 50), QRectF(10, 20, 50, 25)},
        {true, QSize(560, 392), QRect(20, 40, 100, 50), QRectF(10, 20, 50, 25)},
        {false, QSize(196, 280), QRect(-3, 0, 196, 280), QRectF(-3, 0, 196, 280)},
        {false, QSize(490, 700), QRect(5, 5, 1, 1), QRectF(2, 2, 0.4, 0.4)},
        {false, QSize(), QRect(5, 5, 1, 1), QRectF()},
    };
    for (const Durum& d : durumlar) {
        Belge b;
        SayfaModeli s;
        // The conditional is used only for its side effect of setting the orientation.
        d.yatay ? s.yatay() : s.dikey();
        b.sayfaAyarla(s);
        b.panelAyarla(d.panel);
        // A negative x keeps its sign, and an empty panel gives an empty rectangle.
        const QRectF mm = b.mmKutu(d.kutu);
        // The panel width tells which row failed.
        EXPECT_NEAR(mm.x(), d.mm.x(), 1e-9) << d.panel.width();
        EXPECT_NEAR(mm.y(), d.mm.y(), 1e-9) << d.panel.width();
        EXPECT_NEAR(mm.width(), d.mm.width(), 1e-9) << d.panel.width();
        EXPECT_NEAR(mm.height(), d.mm.height(), 1e-9) << d.panel.width();
    }
}
