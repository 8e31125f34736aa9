// Creating, selecting and deleting items; the size read-out and the layer preview.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"

namespace lokumix {

void Tanasayfa::ogeBagla(Oge* oge) {
    connect(oge, &Oge::basildi, this, &Tanasayfa::mousedown);
    connect(oge, &Oge::suruklendi, this, &Tanasayfa::mousemove);
    connect(oge, &Oge::birakildi, this, &Tanasayfa::MouseUp);
    connect(oge, &Oge::menuIstendi, this,
            [this](Oge* o, QPoint konum) { (o->resimMi() ? resimmenu : yazimenu)->exec(konum); });
    if (oge->resimMi()) connect(oge, &Oge::tiklandi, this, [this] { yeniyaziekle(); });
}

// `hazir`, when given, is an item made beforehand for the next slot; the window takes it over.
Oge* Tanasayfa::resimekle(Oge* hazir) {
    // The count goes up before a slot is taken; resimsilClick undoes both, with resimBirak and the
    // decrement.
    ++kayit.resimsayisi;
    const int slot = kayit.yeniResimSlotu();
    secim.aktifresim = slot;
    Oge* oge = hazir;
    // Either way the item ends up a child of panelhamur, which then owns it as a Qt parent.
    if (oge)
        oge->setParent(panelhamur);
    else
        oge = new Oge(RESIM, slot, panelhamur);
    secim.seciliresim = oge;
    // Each new picture starts as an opaque 105 x 105 box in the panel's top-left corner.
    oge->setGeometry(0, 0, 105, 105);
    oge->setSeffaf(false);
    ogeBagla(oge);
    oge->show();
    // resimsecici below reads this flag into the white-background button.
    kayit.resim(slot).resimbeyazfon = true;
    // Texts stay above the pictures: visited from the top down, each is brought to the very top.
    const QObjectList cocuklar = panelhamur->children();
    // A newly shown child is stacked above its siblings, so without this pass the new picture
    // would cover every text.
    for (auto it = cocuklar.crbegin(); it != cocuklar.crend(); ++it)
        if (auto* o = qobject_cast<Oge*>(*it); o && o->yaziMi()) o->raise();
    resimsecici(oge);
    return oge;
}

Oge* Tanasayfa::yaziekle() {
    yaziAraclari.yeniyazi = false;
    yaziSilEtkin(false);
    yaziAraclari.yaziguncelle = true;
    ++kayit.yazisayisi;
    const int slot = kayit.yeniYaziSlotu();
    secim.aktifyazi = slot;
    auto* oge = new Oge(YAZI, slot, panelhamur);
    // Only seciliyazi is set: secim.secili is left as it was, and the new text becomes the
    // selection through yazisecici.
    secim.seciliyazi = oge;
    oge->setSeffaf(true);
    // The box stays empty until a picture is set; Oge::paintEvent draws nothing while width or
    // height is zero.
    oge->resize(0, 0);
    ogeBagla(oge);
    oge->show();
    kayit.yazi(slot).yaziaci = 0;
    kayit.yazi(slot).yaziyerlesti = false;
    return oge;
}

void Tanasayfa::resimsilClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Sil"));
    // With nothing active, this returns before resimtemizle, so a crop in progress is left alone.
    if (secim.aktifresim <= 0 && secim.aktifyazi <= 0) return;
    resimtemizle();
    Oge* secili = secim.secili;
    if (secili && secili->resimMi()) {
        // Its working copy stays while a step of the history may bring the picture back.
        const int slot = secim.aktifresim;
        delete secili;
        kayit.resimBirak(slot);
        --kayit.resimsayisi;
        resimKutulariEtkin(false);
        secim.aktifresim = 0;
        secim.secili = nullptr;
        secim.seciliresim = nullptr;
    } else if (secili && secili->yaziMi()) {
        // Texts go through yazisilClick, which opens its own history step while this one is still
        // open.
        yazisilClick();
    }
}

void Tanasayfa::yazisilClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yazıyı Sil"));
    Oge* secili = secim.secili;
    if (!secili || !secili->yaziMi()) return;
    delete secili;
    --kayit.yazisayisi;
    secim.aktifyazi = 0;
    secim.secili = nullptr;
    secim.seciliyazi = nullptr;
    // Emptying the text box and setting yeniyazi leaves the text tools as resimsecici leaves them.
    yazi->clear();
    yaziAraclari.yeniyazi = true;
}

// The target size comes from the item's current box, so resimyenile puts the same geometry back
// and shows it in centimetres; a picture and a text are never both active, as aktifyazi is cleared
// here.
void Tanasayfa::resimsecici(Oge* sender) {
    secim.aktifresim = sender->tag();
    secim.aktifyazi = 0;
    yaziAraclari.yeniyazi = true;
    secim.secili = sender;
    secim.seciliresim = sender;
    secim.hedefen = sender->width();
    secim.hedefboy = sender->height();
    resimKutulariEtkin(true);
    resimyenile();
    const ResimSlotu& s = kayit.resim(secim.aktifresim);
    gritonbuton->setChecked(s.resimgriton);
    beyazfonbuton->setChecked(s.resimbeyazfon);
    gizlitext->setFocus();
}

void Tanasayfa::yazisecici(Oge* sender) {
    secim.aktifresim = 0;
    secim.aktifyazi = sender->tag();
    secim.seciliyazi = sender;
    secim.secili = sender;
    yaziSilEtkin(true);
    yaziAraclari.yeniyazi = false;
    yaziPaneliniDoldur();
    TabakaGoster();
    gizlitext->setFocus();
}

void Tanasayfa::yaziPaneliniDoldur() {
    // yaziguncelle stays false until every box is filled, and is set back to true at the end.
    yaziAraclari.yaziguncelle = false;
    const YaziSlotu& s = kayit.yazi(secim.aktifyazi);
    // Loading the panel is no edit of the user's: the boxes' change handlers stay quiet.
    const QSignalBlocker b1(konturboyuu), b2(golgeboyuu), b3(fontboyuu), b4(yazi), b5(fontliste);
    konturboyuu->setCurrentText(QString::number(s.yazikonturboyu));
    konturrengi->setSymbolColor(s.yazikonturrenk);
    golgeboyuu->setCurrentText(QString::number(s.yazigolgeboyu));
    golgerengi->setSymbolColor(s.yazigolgerenk);
    fontboyuu->setCurrentText(QString::number(s.yazifontboyu));
    yazirengi->setSymbolColor(s.yazirenk);
    yazi->setText(s.yazimetni);
    yaziAraclari.kutu = s.yazimetni;
    fontliste->setCurrentText(s.yazifontadi);
    yaziAraclari.italik = s.yaziitalik == 1;
    yaziAraclari.kalin = s.yazikalin == 1;
    stilRenkleri();
    yaziAraclari.yaziguncelle = true;
}

void Tanasayfa::resimyenile() {
    Oge* resim = secim.seciliresim;
    if (!resim) return;
    // A new box no longer matches the crop overlay over it.
    if (kirpma_ && kirpma_->aktif()) resimtemizle();
    // The box keeps its position and takes the target size; the read-out uses the sheet's scale
    // and the user's locale.
    resim->setGeometry(resim->x(), resim->y(), secim.hedefen, secim.hedefboy);
    const QLocale yerel;
    olcuGoster(cmMetni(secim.hedefen, sayfa.olcek, yerel), cmMetni(secim.hedefboy, sayfa.olcek, yerel));
    TabakaGoster();
    kirpma_->sifirlaBasligiYaz(QStringLiteral("Sıfırla"));
}

void Tanasayfa::TabakaGoster() {
    Oge* secili = secim.secili;
    if (!secili) return;
    // A picture is named by the file part of its source, a text by its own words.
    const QString ad = secili->resimMi() ? dosyaAdiKismi(kayit.resim(secili->tag()).resimkaynak)
                                         : kayit.yazi(secili->tag()).yazimetni;
    // onizleme_ keeps what was shown, and onizlemeGoster draws from it alone.
    onizleme_ = {secili->resim(), secili->seffaf(), onizlemeBoyutu(secili->size()), tabakaAdi(ad)};
    onizlemeGoster();
}

void Tanasayfa::olcuGoster(const QString& en, const QString& boy) {
    enMetni_ = en;
    boyMetni_ = boy;
    altcubukPanel[5]->setText(en);
    altcubukPanel[7]->setText(boy);
}

void Tanasayfa::resimKutulariEtkin(bool etkin) {
    etkin_.gri = etkin_.beyaz = etkin;
    gritonbuton->setEnabled(etkin);
    beyazfonbuton->setEnabled(etkin);
}

void Tanasayfa::yaziSilEtkin(bool etkin) {
    etkin_.yaziSil = etkin;
    yazisil->setEnabled(etkin);
}

void Tanasayfa::onizlemeGoster() {
    tabaka->setResim(onizleme_.resim, onizleme_.seffaf);
    tabaka->resize(onizleme_.boyut);
    tabaka->move(onizlemeKonumu(tabakapanel->size(), tabaka->size()));
    tabakaadi->setText(onizleme_.ad);
}

void Tanasayfa::resimtemizle() {
    // Called before a picture is added, deleted or duplicated: it releases any crop and turns the
    // crop buttons off.
    if (kirpma_) kirpma_->birak();
    QPalette p = gerial->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    gerial->setPalette(p);
    kesilenikirp->setEnabled(false);
    kesilenisil->setEnabled(false);
}

} // namespace lokumix
