/*
 * Test helpers that build items on a main window's sheet and set its document state directly.
 * Every write to an item first passes through sayfadaki, which checks that the item lies on this
 * window's sheet and yields its id, or an empty id when it does not. Selection writes copy the
 * document's current selection, change one part, and hand the whole back with sec. resimKoy and
 * yaziKoy set the slot data first, then the picture, the size and the selection.
 */
#include "support/pencere.h"

namespace lokumix::test {

Bitmap duzResim(QSize boyut, QRgb renk) {
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(renk);
    return Bitmap(img);
}

// The slot's source defaults to a /tmp path numbered by the item's tag, so each picture item gets
// a distinct one. The same bitmap goes to both the slot and the item. The size target is set to
// the picture's size before resimyenile runs.
Oge* Pencere::resimKoy(QSize boyut, QRgb renk, const QString& kaynak) {
    Oge* oge = w->resimekle();
    Bitmap b = duzResim(boyut, renk);
    b.setSeffafRenk(SEFFAFRENK);
    resimSlotuAta(*w, oge->tag(), [&](ResimSlotu& s) {
        s.resimkaynak = kaynak.isEmpty() ? QStringLiteral("/tmp/resim%1.jpg").arg(oge->tag()) : kaynak;
        s.resimrenkli = b;
    });
    resimAta(*w, oge, b);
    hedefAta(*w, boyut);
    w->resimyenile();
    return oge;
}

Oge* Pencere::yaziKoy(const QString& metin, QSize kutu) {
    Oge* oge = w->yaziekle();
    yaziSlotuAta(*w, oge->tag(), [&](YaziSlotu& s) {
        s.yazimetni = metin;
        s.yazifontboyu = 30; // the size a typed text starts with: selecting it loads a drawable size
    });
    // The picture is three times the box, blue with white as its transparent colour. boyutAta then
    // brings the item's box back to kutu, and the item becomes the selected one.
    Bitmap b = duzResim(kutu * 3, qRgb(0, 0, 200));
    b.setSeffafRenk(clWhite);
    resimAta(*w, oge, b);
    boyutAta(*w, oge, kutu);
    seciliAta(*w, oge);
    return oge;
}

namespace {

// A null item maps to an empty id.
OgeKimligi kimlikOf(const Oge* oge) {
    return oge ? OgeKimligi{oge->hint(), oge->tag()} : OgeKimligi{};
}

// The item's id, which must lie on w's sheet: a test that mixes up its windows or keeps an item
// that has gone fails here rather than writing somewhere nothing reads.
OgeKimligi sayfadaki(Tanasayfa& w, Oge* oge) {
    // All three must hold: the item is non-null, the window lists it, and the document knows its
    // id.
    const bool sayfada = oge && w.ogeler().contains(oge) && w.belge().oge(kimlikOf(oge));
    EXPECT_TRUE(sayfada) << "not an item on this sheet";
    return sayfada ? kimlikOf(oge) : OgeKimligi{};
}

// The read-modify-write keeps every selection field the change leaves alone.
void secimDegistir(Tanasayfa& w, const std::function<void(BelgeSecimi&)>& degisiklik) {
    BelgeSecimi s = w.belge().secim();
    degisiklik(s);
    w.belge().sec(s);
}

} // namespace

Oge* seciliOge(const Tanasayfa& w) {
    return w.ogeWidget(w.belge().secim().secili);
}

Oge* seciliResimOgesi(const Tanasayfa& w) {
    const int slot = w.belge().secim().seciliResim;
    // Only a slot above zero names a current picture; zero or less gives null without a widget
    // lookup.
    return slot > 0 ? w.ogeWidget({RESIM, slot}) : nullptr;
}

Oge* seciliYaziOgesi(const Tanasayfa& w) {
    const int slot = w.belge().secim().seciliYazi;
    return slot > 0 ? w.ogeWidget({YAZI, slot}) : nullptr;
}

void kutuAta(Tanasayfa& w, Oge* oge, QRect kutu) {
    w.belge().kutuAyarla(sayfadaki(w, oge), kutu);
}

void konumAta(Tanasayfa& w, Oge* oge, QPoint konum) {
    const OgeKimligi k = sayfadaki(w, oge);
    // When the document has no item for the id (the check failed), nothing is changed.
    if (const OgeDurumu* o = w.belge().oge(k)) w.belge().kutuAyarla(k, QRect(konum, o->kutu.size()));
}

void boyutAta(Tanasayfa& w, Oge* oge, QSize boyut) {
    const OgeKimligi k = sayfadaki(w, oge);
    if (const OgeDurumu* o = w.belge().oge(k)) w.belge().kutuAyarla(k, QRect(o->kutu.topLeft(), boyut));
}

void resimAta(Tanasayfa& w, Oge* oge, const Bitmap& resim) {
    w.belge().resimAyarla(sayfadaki(w, oge), resim);
}

void seffafAta(Tanasayfa& w, Oge* oge, bool seffaf) {
    w.belge().seffafAyarla(sayfadaki(w, oge), seffaf);
}

void gorunurAta(Tanasayfa& w, Oge* oge, bool gorunur) {
    w.belge().gorunurAyarla(sayfadaki(w, oge), gorunur);
}

void oneAl(Tanasayfa& w, Oge* oge) {
    w.belge().ustteGetir(sayfadaki(w, oge));
}

void arkayaAl(Tanasayfa& w, Oge* oge) {
    w.belge().altaGonder(sayfadaki(w, oge));
}

void hedefAta(Tanasayfa& w, QSize hedef) {
    secimDegistir(w, [&](BelgeSecimi& s) {
        s.hedefen = hedef.width();
        s.hedefboy = hedef.height();
    });
}

void seciliAta(Tanasayfa& w, Oge* oge) {
    // A null item skips the sheet check, so clearing the selection never fails the test.
    const OgeKimligi k = oge ? sayfadaki(w, oge) : OgeKimligi{};
    secimDegistir(w, [&](BelgeSecimi& s) { s.secili = k; });
}

void aktifResimAta(Tanasayfa& w, Oge* oge) {
    // The same slot goes to both seciliResim and aktifresim; a null item gives 0.
    const int slot = oge ? sayfadaki(w, oge).slot : 0;
    secimDegistir(w, [&](BelgeSecimi& s) {
        s.seciliResim = slot;
        s.aktifresim = slot;
    });
}

void secimiBosalt(Tanasayfa& w) {
    w.belge().sec(BelgeSecimi{});
}

void kirpmaKipineAl(Tanasayfa& w) {
    const int slot = w.belge().secim().seciliResim;
    // With no current picture (slot 0), the crop picture becomes slot 1.
    w.belge().kirpilanAyarla(slot > 0 ? slot : 1);
    w.kespanel->show();
    w.kespanel->raise();
}

void olcekAta(Tanasayfa& w, Genis olcek) {
    SayfaModeli s = w.belge().sayfa();
    s.olcek = olcek;
    w.belge().sayfaAyarla(s);
}

void resimSlotuAta(Tanasayfa& w, int slot, const std::function<void(ResimSlotu&)>& degisiklik) {
    // The record edit is tagged with the slot's id {RESIM, slot}, and the change runs on that slot
    // alone.
    w.belge().kayitDuzenle([&](Kayit& k) { degisiklik(k.resim(slot)); }, {RESIM, slot});
}

void yaziSlotuAta(Tanasayfa& w, int slot, const std::function<void(YaziSlotu&)>& degisiklik) {
    w.belge().kayitDuzenle([&](Kayit& k) { degisiklik(k.yazi(slot)); }, {YAZI, slot});
}

} // namespace lokumix::test
