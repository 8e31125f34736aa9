#include "support/pencere.h"

namespace lokumix::test {

Bitmap duzResim(QSize boyut, QRgb renk) {
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(renk);
    return Bitmap(img);
}

Oge* Pencere::resimKoy(QSize boyut, QRgb renk, const QString& kaynak) {
    Oge* oge = w->resimekle();
    ResimSlotu& s = w->kayit.resim(oge->tag());
    s.resimkaynak = kaynak.isEmpty() ? QStringLiteral("/tmp/resim%1.jpg").arg(oge->tag()) : kaynak;
    Bitmap b = duzResim(boyut, renk);
    b.setSeffafRenk(SEFFAFRENK);
    resimAta(*w, oge, b);
    s.resimrenkli = b;
    hedefAta(*w, boyut);
    w->resimyenile();
    return oge;
}

Oge* Pencere::yaziKoy(const QString& metin, QSize kutu) {
    Oge* oge = w->yaziekle();
    YaziSlotu& s = w->kayit.yazi(oge->tag());
    s.yazimetni = metin;
    s.yazifontboyu = 30; // the size a typed text starts with: selecting it loads a drawable size
    Bitmap b = duzResim(kutu * 3, qRgb(0, 0, 200));
    b.setSeffafRenk(clWhite);
    resimAta(*w, oge, b);
    boyutAta(*w, oge, kutu);
    seciliAta(*w, oge);
    return oge;
}

namespace {

// The item, which must lie on w's sheet: a test that mixes up its windows or keeps an item that
// has gone fails here rather than writing somewhere nothing reads.
Oge* sayfadaki(Tanasayfa& w, Oge* oge) {
    EXPECT_TRUE(oge && w.ogeler().contains(oge)) << "not an item on this sheet";
    return oge;
}

} // namespace

void kutuAta(Tanasayfa& w, Oge* oge, QRect kutu) {
    sayfadaki(w, oge)->setGeometry(kutu);
}

void konumAta(Tanasayfa& w, Oge* oge, QPoint konum) {
    sayfadaki(w, oge)->move(konum);
}

void boyutAta(Tanasayfa& w, Oge* oge, QSize boyut) {
    sayfadaki(w, oge)->resize(boyut);
}

void resimAta(Tanasayfa& w, Oge* oge, const Bitmap& resim) {
    sayfadaki(w, oge)->setResim(resim);
}

void seffafAta(Tanasayfa& w, Oge* oge, bool seffaf) {
    sayfadaki(w, oge)->setSeffaf(seffaf);
}

void gorunurAta(Tanasayfa& w, Oge* oge, bool gorunur) {
    sayfadaki(w, oge)->setVisible(gorunur);
}

void oneAl(Tanasayfa& w, Oge* oge) {
    sayfadaki(w, oge)->raise();
}

void arkayaAl(Tanasayfa& w, Oge* oge) {
    sayfadaki(w, oge)->lower();
}

void hedefAta(Tanasayfa& w, QSize hedef) {
    w.secim.hedefen = hedef.width();
    w.secim.hedefboy = hedef.height();
}

void seciliAta(Tanasayfa& w, Oge* oge) {
    w.secim.secili = oge ? sayfadaki(w, oge) : nullptr;
}

void aktifResimAta(Tanasayfa& w, Oge* oge) {
    w.secim.seciliresim = oge ? sayfadaki(w, oge) : nullptr;
    w.secim.aktifresim = oge ? oge->tag() : 0;
}

void secimiBosalt(Tanasayfa& w) {
    w.secim = Secim{};
}

} // namespace lokumix::test
