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
    Bitmap sonuc = resimdondur(kaynak, aci);
    if (sonuc.bos()) return sonuc;
    if (kaynak.kip() == SeffafKip::Sabit)
        sonuc.setSeffafRenk(kaynak.seffafRenk());
    else
        sonuc.setOtomatik();
    return sonuc;
}

} // namespace

void Tanasayfa::buyultt(int yon) {
    const GecmisAdimi adim(*gecmis_, yon > 0 ? QStringLiteral("Büyült") : QStringLiteral("Küçült"));
    if (secim().aktifresim <= 0 && secim().aktifyazi <= 0) return;
    yaziAraclari.buyutyon = yon;
    const bool yaziSecili = secili() && secili()->hint == YAZI;
    if (yaziSecili) yazibuyult();
    resimtemizle();
    const OgeDurumu* resim = seciliResim();
    if (yaziSecili || secim().aktifresim == 0 || !resim) return;
    // Under 10 pixels a side, or past the largest side: nothing happens.
    const auto yeni = buyutulmus(QRect(resim->kutu.topLeft(), QSize(secim().hedefen, secim().hedefboy)), yon);
    if (!yeni) return;
    kutuyaGetir(*yeni);
}

void Tanasayfa::sinirlaa() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Sığdır"));
    resimtemizle();
    if (secim().aktifresim == 0 || !seciliResim() || (secili() && secili()->hint == YAZI)) return;
    resimsinirla(true);
    resimyenile();
    ogeyiOrtala({RESIM, secim().seciliResim});
}

void Tanasayfa::resimebat(Genis w, Genis h) {
    const OgeDurumu* o = secili();
    if (!o || o->hint != RESIM || o->tag != secim().seciliResim) return;
    secimDegistir([&](BelgeSecimi& s) {
        s.hedefen = cmPiksel(w, sayfa().olcek);
        s.hedefboy = cmPiksel(h, sayfa().olcek);
    });
    resimyenile();
    ortalaa();
}

void Tanasayfa::hazirEbatUygula(int hangi) {
    const GecmisAdimi adim(*gecmis_, presetler[hangi]->text().trimmed());
    const auto h = HazirEbat(hangi);
    const EbatCm e = hazirEbat(h, sayfa().hamuren, sayfa().hamurboy);
    resimebat(e.en, e.boy);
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
    const OgeDurumu* o = secili();
    if (!o || o->hint == YAZI) return;
    resimpanel->setEnabled(false);
    yazipanel->setEnabled(false);
    sagpanel->setEnabled(false);
    const QLocale yerel;
    ebatgirpanel->ac(sayiMetni(pikselCm(secim().hedefen, sayfa().olcek), yerel),
                     sayiMetni(pikselCm(secim().hedefboy, sayfa().olcek), yerel));
}

void Tanasayfa::ebatgirkapat() {
    ebatgirpanel->kapat();
    // The tools come back only for a chosen page: before it they stay off, as the layout leaves them.
    const bool etkin = sayfa().sayfasecildi;
    resimpanel->setEnabled(etkin);
    yazipanel->setEnabled(etkin);
    sagpanel->setEnabled(etkin);
}

void Tanasayfa::ebatgirtamamClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Ebat Gir"));
    const QLocale yerel;
    EbatCm ebat;
    for (auto [kutu, deger] : {std::pair{ebatw, &ebat.en}, std::pair{ebath, &ebat.boy}}) {
        const std::optional<Genis> sayi = sayiOku(kutu->text(), yerel);
        if (!sayi) {
            mesajGoster(sayiDegil(kutu->text()));
            kutu->setFocus();
            return;
        }
        *deger = *sayi;
    }
    const bool yatay = sayfa().yon == SayfaYonu::Yatay;
    if (!ebatKabul(ebat, yatay)) {
        mesajGoster(ebatSiniriMesaji(yatay, yerel));
        return;
    }
    resimtemizle();
    resimebat(ebat.en, ebat.boy);
    ebatgirkapat();
}

void Tanasayfa::resimcevir(int tag) {
    const GecmisAdimi adim(*gecmis_, tag == 1 ? QStringLiteral("Sağa Çevir") : QStringLiteral("Sola Çevir"));
    resimtemizle();
    const OgeDurumu* resim = seciliResim();
    if (secim().aktifresim == 0 || !resim) return;
    const int aci = tag == 1 ? 90 : -90;
    const int slot = secim().aktifresim;
    const ResimSlotu& s = kayit().resim(slot);
    // Both turns are made before either is kept: when memory runs out nothing has changed.
    Bitmap renkli;
    if (s.resimgriton) renkli = anahtariylaDondur(s.resimrenkli, aci);
    const Bitmap yeni = anahtariylaDondur(resim->resim, aci);
    if (yeni.bos() || (s.resimgriton && renkli.bos())) {
        mesajGoster(bellekYetmedi());
        return;
    }
    if (s.resimgriton) {
        ResimSlotu d = s;
        d.resimrenkli = renkli;
        belge_->resimSlotuAyarla(slot, d);
    }
    const OgeKimligi k = kimlik(*resim);
    belge_->resimAyarla(k, yeni);
    const QRect kutu = ceyrekDonmus(resim->kutu);
    belge_->kutuAyarla(k, kutu);
    kutuyaGetir(kutu);
}

void Tanasayfa::KareYap1Click() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Kare Yap"));
    resimtemizle();
    const OgeDurumu* resim = seciliResim();
    if (secim().aktifresim == 0 || !resim) return;
    kutuyaGetir(kareKutu(resim->kutu));
}

void Tanasayfa::YuvarlakYap1Click() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yuvarlak Yap"));
    KareYap1Click();
    resimyuvarla();
}

} // namespace lokumix
