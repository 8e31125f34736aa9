// The window's run-time layout, the orientation chooser and the new-page command.
#include "app/isyoneticisi.h"
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "platform/bellek.h"
#include "sheet/gecmis.h"

namespace lokumix {

void Tanasayfa::resimortala(QWidget* gelen1, QWidget* gelen2) {
    gelen2->move(ortaKonum(gelen1->size(), gelen2->size()));
}

void Tanasayfa::durumCubuguYerlesim() {
    altcubuk->setGeometry(0, height() - altcubuk->height(), width(), altcubuk->height());
    // The last panel takes what is left of the bar's width, at least its designed 331 px.
    QLabel* son = altcubukPanel[7];
    son->resize(std::max(331, width() - son->x()), son->height());
}

void Tanasayfa::kagitboyut() {
    durumCubuguYerlesim();
    const int istemciBoy = height();
    resimpanel->move(4, 4);
    yazipanel->move(4, resimpanel->height() + 8);
    panelmasa->resize(panelmasa->width(), std::max(0, istemciBoy - altcubuk->height() - 8));
    siparisetiket->move(4, yazipanel->y() + yazipanel->height() + 4);
    {
        const int en = resimpanel->width();
        const Genis oran = Genis(logoBoyutu_.width()) / Genis(logoBoyutu_.height());
        const int boy = tavan(en / oran);
        logo->setGeometry(4, istemciBoy - altcubuk->height() - boy - 4, en, boy);
    }
    sagpanel->setGeometry(frameGeometry().width() - sagpanel->width() - 8, 4, sagpanel->width(),
                          panelmasa->height());
    tabakapanel->move((sagpanel->width() - tabakapanel->width()) / 2,
                      sagpanel->height() - tabakapanel->height() - 6);
    tabakaadi->move((sagpanel->width() - tabakaadi->width()) / 2, tabakapanel->y() - tabakaadi->height() - 2);
    panelmasa->move(resimpanel->width() + 8, 4);
    panelmasa->resize(std::max(0, sagpanel->x() - panelmasa->x()), panelmasa->height());
    if (gecmisSeridi_) gecmisSeridi_->raise();
    isDugmeleriniGuncelle();

    if (!sayfa().sayfasecildi) {
        panelkagit->hide();
        dosyalar->setEnabled(false);
        resimortala(panelmasa, sayfaturupanel);
        sayfaturupanel->show();
        sayfaturupanel->raise();
        resimpanel->setEnabled(false);
        yazipanel->setEnabled(false);
        sagpanel->setEnabled(false);
        return;
    }
    panelkagit->show();
    dosyalar->setEnabled(true);
    sayfaturupanel->hide();

    // A work area with no room (a minimised window) keeps the last layout.
    if (const auto y = kagitYerlesimi(panelmasa->width(), panelmasa->height(), sayfa())) {
        panelkagit->setGeometry(y->kagit);
        SayfaModeli s = sayfa();
        s.olcek = y->olcek;
        belge_->sayfaAyarla(s);
        panelhamur->setGeometry(y->hamur);
        belge_->panelAyarla(panelhamur->size());
        const int bant = 18;
        isim->setGeometry(0, panelkagit->height() - bant, panelkagit->width(), bant);
    }
    dosyalar->raise();
    resimpanel->setEnabled(true);
    yazipanel->setEnabled(true);
    sagpanel->setEnabled(true);
}

void Tanasayfa::dikeysayfaClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Dikey Sayfa"));
    SayfaModeli s = sayfa();
    s.dikey();
    belge_->sayfaAyarla(s);
    altcubukPanel[2]->setText(yonMetni(sayfa().yon));
    kagitboyut();
    bekleyenleriAc();
}

void Tanasayfa::yataysayfaClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yatay Sayfa"));
    SayfaModeli s = sayfa();
    s.yatay();
    belge_->sayfaAyarla(s);
    altcubukPanel[2]->setText(yonMetni(sayfa().yon));
    kagitboyut();
    bekleyenleriAc();
}

void Tanasayfa::yenidosyaClick() {
    if (!isler_->birakilabilir()) return;
    {
        const GecmisAdimi adim(*gecmis_, QStringLiteral("Yeni Sayfa"));
        const std::vector<OgeDurumu> liste = belge_->ogeler();
        for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
            const OgeKimligi k = kimlik(*it);
            belge_->sil(k);
            // The working copies stay while the history may bring the page back.
            if (k.tur == RESIM) belge_->kayitDuzenle([&](Kayit& r) { r.resimBirak(k.slot); });
        }
        belge_->kayitDuzenle([](Kayit& r) {
            r.resimsayisi = 0;
            r.yazisayisi = 0;
        });
        belge_->sec(BelgeSecimi{});
        yazi->clear();
        ebatgirpanel->hide();
        resimtemizle();
        yaziSilEtkin(false);
        SayfaModeli s = sayfa();
        s.sayfasecildi = false;
        belge_->sayfaAyarla(s);
        yaziAraclari.yeniyazi = true;
        kagitboyut();
        gizlitext->setFocus();
    }
    // The new page is no job yet, and has nothing to save.
    isler_->yeniSayfa();
    // The page's pictures and texts are gone, and only what the history keeps stays: the memory they
    // held goes back to the system.
    bellekVer();
}

} // namespace lokumix
