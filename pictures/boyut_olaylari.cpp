// Sizing and turning the selected picture: zoom, fit, presets, the size entry, quarter turns,
// square and round boxes. The arithmetic is in core/boyutlama.h; these read the controls, call it
// and write the result back through resimyenile.
#include "app/tanasayfa.h"
#include "core/boyutlama.h"
#include "items/oge.h"
#include "pictures/dondur.h"
#include "pictures/resim_mesajlari.h"
#include "sheet/gecmis.h"

namespace lokumix {

namespace {

// A quarter turn that keeps the picture's transparent colour: a fixed one stays fixed with the
// same colour, an automatic one stays automatic. Empty when memory ran out.
Bitmap anahtariylaDondur(const Bitmap& kaynak, int aci) {
    // An empty result is passed up unchanged, so that resimcevir can report the lack of memory.
    Bitmap sonuc = resimdondur(kaynak, aci);
    if (sonuc.bos()) return sonuc;
    // resimdondur hands back the fixed seffafrenk key; a fixed source key is copied over it, and
    // any other mode becomes automatic.
    if (kaynak.kip() == SeffafKip::Sabit)
        sonuc.setSeffafRenk(kaynak.seffafRenk());
    else
        sonuc.setOtomatik();
    return sonuc;
}

} // namespace

void Tanasayfa::buyultt(int yon) {
    // The step object lives until the method returns, so it spans every change made below,
    // whichever return is taken.
    const GecmisAdimi adim(*gecmis_, yon > 0 ? QStringLiteral("Büyült") : QStringLiteral("Küçült"));
    if (secim.aktifresim <= 0 && secim.aktifyazi <= 0) return;
    // The direction is stored in the text tools whether a text or a picture is selected.
    yaziAraclari.buyutyon = yon;
    const bool yaziSecili = secim.secili && secim.secili->yaziMi();
    // A selected text is resized by yazibuyult; the picture is then left untouched and the method
    // returns after resimtemizle.
    if (yaziSecili) yazibuyult();
    resimtemizle();
    Oge* resim = secim.seciliresim;
    if (yaziSecili || secim.aktifresim == 0 || !resim) return;
    // Under 10 pixels a side, or past the largest side: nothing happens.
    const auto yeni = buyutulmus(QRect(resim->pos(), QSize(secim.hedefen, secim.hedefboy)), yon);
    if (!yeni) return;
    // Only the top-left corner is set on the item; the new size goes into hedefen and hedefboy
    // before resimyenile is called.
    resim->move(yeni->topLeft());
    secim.hedefen = yeni->width();
    secim.hedefboy = yeni->height();
    resimyenile();
}

void Tanasayfa::sinirlaa() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Sığdır"));
    resimtemizle();
    // Fitting needs an active picture and is refused while a text is selected.
    if (secim.aktifresim == 0 || !secim.seciliresim || (secim.secili && secim.secili->yaziMi())) return;
    resimsinirla(true);
    resimyenile();
    resimortala(panelhamur, secim.seciliresim);
}

void Tanasayfa::resimebat(Genis w, Genis h) {
    Oge* secili = secim.secili;
    // Acts only when the selection is the selected picture itself; w and h are centimetres, turned
    // into pixels at the page scale.
    if (!secili || !secili->resimMi() || secili != secim.seciliresim) return;
    secim.hedefen = cmPiksel(w, sayfa.olcek);
    secim.hedefboy = cmPiksel(h, sayfa.olcek);
    resimyenile();
    ortalaa();
}

void Tanasayfa::hazirEbatUygula(int hangi) {
    // hangi indexes presetler and is also cast to HazirEbat, so the button order must follow the
    // enum's values.
    const GecmisAdimi adim(*gecmis_, presetler[hangi]->text().trimmed());
    const auto h = HazirEbat(hangi);
    // Preset sizes are worked out from the sheet's own width and height.
    const EbatCm e = hazirEbat(h, sayfa.hamuren, sayfa.hamurboy);
    resimebat(e.en, e.boy);
    // Round presets first set the square box and only then round the picture.
    if (yuvarlakMi(h)) resimyuvarla();
}

void Tanasayfa::baton3() {
    hazirEbatUygula(int(HazirEbat::TamSayfa));
}
void Tanasayfa::baton2() {
    hazirEbatUygula(int(HazirEbat::Baton2));
}
void Tanasayfa::Yuvarlak0no() {
    hazirEbatUygula(int(HazirEbat::Yuvarlak0));
}
void Tanasayfa::Yuvarlak1no() {
    hazirEbatUygula(int(HazirEbat::Yuvarlak1));
}
void Tanasayfa::Yuvarlak2no() {
    hazirEbatUygula(int(HazirEbat::Yuvarlak2));
}
void Tanasayfa::Kare0no() {
    hazirEbatUygula(int(HazirEbat::Kare0));
}
void Tanasayfa::Kare1no() {
    hazirEbatUygula(int(HazirEbat::Kare1));
}
void Tanasayfa::Kare2no() {
    hazirEbatUygula(int(HazirEbat::Kare2));
}

void Tanasayfa::ebatgirClick() {
    Oge* secili = secim.secili;
    if (!secili || secili->yaziMi()) return;
    // The three panels stay disabled until ebatgirkapat enables them again.
    resimpanel->setEnabled(false);
    yazipanel->setEnabled(false);
    sagpanel->setEnabled(false);
    const QLocale yerel;
    // The current target size is written in centimetres in the locale's format, the same one
    // sayiOku reads back.
    ebatgirpanel->ac(sayiMetni(pikselCm(secim.hedefen, sayfa.olcek), yerel),
                     sayiMetni(pikselCm(secim.hedefboy, sayfa.olcek), yerel));
}

void Tanasayfa::ebatgirkapat() {
    ebatgirpanel->kapat();
    resimpanel->setEnabled(true);
    yazipanel->setEnabled(true);
    sagpanel->setEnabled(true);
}

void Tanasayfa::ebatgirtamamClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Ebat Gir"));
    const QLocale yerel;
    EbatCm ebat;
    // Both boxes are parsed; the first one that is not a number shows a message, takes the focus,
    // and nothing is changed.
    for (auto [kutu, deger] : {std::pair{ebatw, &ebat.en}, std::pair{ebath, &ebat.boy}}) {
        const std::optional<Genis> sayi = sayiOku(kutu->text(), yerel);
        if (!sayi) {
            mesajGoster(sayiDegil(kutu->text()));
            kutu->setFocus();
            return;
        }
        *deger = *sayi;
    }
    const bool yatay = sayfa.yon == SayfaYonu::Yatay;
    // The accepted limits depend on whether the page is landscape.
    if (!ebatKabul(ebat, yatay)) {
        mesajGoster(ebatSiniriMesaji(yatay, yerel));
        return;
    }
    resimtemizle();
    resimebat(ebat.en, ebat.boy);
    // The panel closes only after a successful entry, so the user can correct a rejected value.
    ebatgirkapat();
}

void Tanasayfa::resimcevir(int tag) {
    const GecmisAdimi adim(*gecmis_, tag == 1 ? QStringLiteral("Sağa Çevir") : QStringLiteral("Sola Çevir"));
    resimtemizle();
    Oge* resim = secim.seciliresim;
    if (secim.aktifresim == 0 || !resim) return;
    // A tag of 1 turns right by 90; any other tag turns left by -90.
    const int aci = tag == 1 ? 90 : -90;
    ResimSlotu& s = kayit.resim(secim.aktifresim);
    // Both turns are made before either is kept: when memory runs out nothing has changed.
    Bitmap renkli;
    // When resimgriton is set, the slot's resimrenkli is turned as well, so that both keep the
    // same orientation.
    if (s.resimgriton) renkli = anahtariylaDondur(s.resimrenkli, aci);
    const Bitmap yeni = anahtariylaDondur(resim->resim(), aci);
    if (yeni.bos() || (s.resimgriton && renkli.bos())) {
        mesajGoster(bellekYetmedi());
        return;
    }
    if (s.resimgriton) s.resimrenkli = renkli;
    resim->setResim(yeni);
    // ceyrekDonmus gives the box after the quarter turn, and its width and height become the new
    // target.
    const QRect kutu = ceyrekDonmus(QRect(resim->pos(), resim->size()));
    resim->setGeometry(kutu);
    secim.hedefen = kutu.width();
    secim.hedefboy = kutu.height();
    resimyenile();
}

void Tanasayfa::KareYap1Click() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Kare Yap"));
    resimtemizle();
    Oge* resim = secim.seciliresim;
    if (secim.aktifresim == 0 || !resim) return;
    // The box is made square at its current position; as in buyultt, the size is stored as the
    // target.
    const QRect kutu = kareKutu(QRect(resim->pos(), resim->size()));
    resim->move(kutu.topLeft());
    secim.hedefen = kutu.width();
    secim.hedefboy = kutu.height();
    resimyenile();
}

void Tanasayfa::YuvarlakYap1Click() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yuvarlak Yap"));
    // The nested call opens its own history step inside this one before the picture is rounded.
    KareYap1Click();
    resimyuvarla();
}

} // namespace lokumix
