// Creating, selecting and deleting items; the size read-out and the layer preview.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "items/sayfagorunumu.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"

namespace lokumix {

// Item events go to the window's mouse handlers; the context menu follows the item's kind, and
// only a picture's click starts a new text.
void Tanasayfa::ogeBagla(Oge* oge) {
    connect(oge, &Oge::basildi, this, &Tanasayfa::mousedown);
    connect(oge, &Oge::suruklendi, this, &Tanasayfa::mousemove);
    connect(oge, &Oge::birakildi, this, &Tanasayfa::MouseUp);
    connect(oge, &Oge::menuIstendi, this,
            [this](Oge* o, QPoint konum) { (o->resimMi() ? resimmenu : yazimenu)->exec(konum); });
    if (oge->resimMi()) connect(oge, &Oge::tiklandi, this, [this] { yeniyaziekle(); });
}

// A new picture gets the next slot, the white background on, and a 105 by 105 box at the sheet's
// origin, then becomes the active and selected picture.
Oge* Tanasayfa::resimekle() {
    int slot = 0;
    belge_->kayitDuzenle([&](Kayit& k) {
        ++k.resimsayisi;
        slot = k.yeniResimSlotu();
        k.resim(slot).resimbeyazfon = true;
    });
    belge_->ekle({RESIM, slot, QRect(0, 0, 105, 105), {}, false, true});
    // Texts stay above the pictures: visited from the top down, each is brought to the very top.
    std::vector<OgeKimligi> yazilar;
    for (const OgeDurumu& o : belge_->ogeler())
        if (o.hint == YAZI) yazilar.push_back(kimlik(o));
    for (auto it = yazilar.crbegin(); it != yazilar.crend(); ++it)
        belge_->ustteGetir(*it);
    secimDegistir([&](BelgeSecimi& s) {
        s.aktifresim = slot;
        s.seciliResim = slot;
    });
    Oge* oge = gorunum_->oge({RESIM, slot});
    resimsecici(oge);
    return oge;
}

// A new text starts with an empty box, angle 0 and not yet placed; it becomes the active text, and
// `yeniyazi` false marks that one is being edited.
Oge* Tanasayfa::yaziekle() {
    yaziAraclari.yeniyazi = false;
    yaziSilEtkin(false);
    yaziAraclari.yaziguncelle = true;
    int slot = 0;
    belge_->kayitDuzenle([&](Kayit& k) {
        ++k.yazisayisi;
        slot = k.yeniYaziSlotu();
        k.yazi(slot).yaziaci = 0;
        k.yazi(slot).yaziyerlesti = false;
    });
    belge_->ekle({YAZI, slot, QRect(0, 0, 0, 0), {}, true, true});
    secimDegistir([&](BelgeSecimi& s) {
        s.aktifyazi = slot;
        s.seciliYazi = slot;
    });
    return gorunum_->oge({YAZI, slot});
}

void Tanasayfa::resimsilClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Sil"));
    // Nothing active means nothing to delete; the crop overlay is dropped only when there is.
    if (secim().aktifresim <= 0 && secim().aktifyazi <= 0) return;
    resimtemizle();
    const OgeKimligi secili = secim().secili;
    if (secili.tur == RESIM && belge_->oge(secili)) {
        // Its working copy stays while a step of the history may bring the picture back.
        const int slot = secim().aktifresim;
        belge_->sil(secili);
        belge_->kayitDuzenle([&](Kayit& k) {
            k.resimBirak(slot);
            --k.resimsayisi;
        });
        resimKutulariEtkin(false);
        secimDegistir([](BelgeSecimi& s) {
            s.aktifresim = 0;
            s.secili = {};
            s.seciliResim = 0;
        });
    } else if (secili.tur == YAZI && belge_->oge(secili)) {
        yazisilClick();
    }
}

void Tanasayfa::yazisilClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yazıyı Sil"));
    const OgeKimligi secili = secim().secili;
    if (secili.tur != YAZI || !belge_->oge(secili)) return;
    belge_->sil(secili);
    belge_->kayitDuzenle([](Kayit& k) { --k.yazisayisi; });
    secimDegistir([](BelgeSecimi& s) {
        s.aktifyazi = 0;
        s.secili = {};
        s.seciliYazi = 0;
    });
    yazi->clear();
    yaziAraclari.yeniyazi = true;
}

void Tanasayfa::resimsecici(Oge* sender) {
    // The item is looked up by its kind and tag; a sender no longer in the document is ignored.
    const OgeDurumu* od = sender ? belge_->oge({sender->hint(), sender->tag()}) : nullptr;
    if (!od) return;
    secimDegistir([&](BelgeSecimi& s) {
        s.aktifresim = od->tag;
        s.aktifyazi = 0;
        s.secili = kimlik(*od);
        s.seciliResim = od->tag;
        // The target size starts as the current box, so `resimyenile` leaves the box unchanged
        // until the size is edited.
        s.hedefen = od->kutu.width();
        s.hedefboy = od->kutu.height();
    });
    yaziAraclari.yeniyazi = true;
    resimKutulariEtkin(true);
    resimyenile();
    const ResimSlotu& s = kayit().resim(secim().aktifresim);
    // The grey and white-background buttons show the flags of the slot just selected.
    griGoster(s.resimgriton);
    beyazFonGoster(s.resimbeyazfon);
    gizlitext->setFocus();
}

void Tanasayfa::yazisecici(Oge* sender) {
    const OgeDurumu* od = sender ? belge_->oge({sender->hint(), sender->tag()}) : nullptr;
    if (!od) return;
    secimDegistir([&](BelgeSecimi& s) {
        s.aktifresim = 0;
        s.aktifyazi = od->tag;
        s.seciliYazi = od->tag;
        s.secili = kimlik(*od);
    });
    yaziSilEtkin(true);
    yaziAraclari.yeniyazi = false;
    yaziPaneliniDoldur();
    TabakaGoster();
    gizlitext->setFocus();
}

void Tanasayfa::yaziPaneliniDoldur() {
    // `yaziguncelle` stays false while the panel is filled and turns true only at the end.
    yaziAraclari.yaziguncelle = false;
    const YaziSlotu& s = kayit().yazi(secim().aktifyazi);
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
    // Italic and bold are stored as numbers; only 1 means on.
    yaziAraclari.italik = s.yaziitalik == 1;
    yaziAraclari.kalin = s.yazikalin == 1;
    stilRenkleri();
    yaziAraclari.yaziguncelle = true;
}

void Tanasayfa::resimyenile() {
    const OgeDurumu* resim = seciliResim();
    if (!resim) return;
    // A new box no longer matches the crop overlay over it.
    if (kirpma_ && kirpma_->aktif()) resimtemizle();
    const BelgeSecimi& sec = secim();
    // The box keeps its top-left corner and takes the selection's target width and height.
    belge_->kutuAyarla(kimlik(*resim), QRect(resim->kutu.topLeft(), QSize(sec.hedefen, sec.hedefboy)));
    const QLocale yerel;
    // The width and height are shown in centimetres through the page's scale and the current
    // locale.
    olcuGoster(cmMetni(sec.hedefen, sayfa().olcek, yerel), cmMetni(sec.hedefboy, sayfa().olcek, yerel));
    TabakaGoster();
    kirpma_->sifirlaBasligiYaz(QStringLiteral("Sıfırla"));
}

void Tanasayfa::TabakaGoster() {
    const OgeDurumu* o = secili();
    if (!o) return;
    // The layer is named by the picture's source file name, or by a text's own words.
    const QString ad =
        o->hint == RESIM ? dosyaAdiKismi(kayit().resim(o->tag).resimkaynak) : kayit().yazi(o->tag).yazimetni;
    onizleme_ = {o->resim, o->seffaf, onizlemeBoyutu(o->kutu.size()), tabakaAdi(ad)};
    onizlemeGoster();
}

void Tanasayfa::olcuGoster(const QString& en, const QString& boy) {
    enMetni_ = en;
    boyMetni_ = boy;
    // Status bar panels 5 and 7 hold the width and height; the fields keep the same strings.
    altcubukPanel[5]->setText(en);
    altcubukPanel[7]->setText(boy);
}

void Tanasayfa::resimKutulariEtkin(bool etkin) {
    // The enabled state is kept in `etkin_` beside the buttons' own, for both picture buttons
    // together.
    etkin_.gri = etkin_.beyaz = etkin;
    gritonbuton->setEnabled(etkin);
    beyazfonbuton->setEnabled(etkin);
}

void Tanasayfa::griGoster(bool acik) {
    isaret_.gri = acik;
    gritonbuton->setChecked(acik);
}

void Tanasayfa::beyazFonGoster(bool acik) {
    isaret_.beyaz = acik;
    beyazfonbuton->setChecked(acik);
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
    // Drops the crop tool's overlay, turns the undo-crop button's text back to black, and disables
    // the two cut buttons.
    if (kirpma_) kirpma_->birak();
    QPalette p = gerial->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    gerial->setPalette(p);
    kesilenikirp->setEnabled(false);
    kesilenisil->setEnabled(false);
}

} // namespace lokumix
