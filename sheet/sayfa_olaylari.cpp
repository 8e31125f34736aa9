// The window's run-time layout, the orientation chooser and the new-page command.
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

    if (!sayfa.sayfasecildi) {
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
    if (const auto y = kagitYerlesimi(panelmasa->width(), panelmasa->height(), sayfa)) {
        panelkagit->setGeometry(y->kagit);
        sayfa.olcek = y->olcek;
        panelhamur->setGeometry(y->hamur);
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
    sayfa.dikey();
    altcubukPanel[2]->setText(yonMetni(sayfa.yon));
    kagitboyut();
    bekleyenleriAc();
}

void Tanasayfa::yataysayfaClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yatay Sayfa"));
    sayfa.yatay();
    altcubukPanel[2]->setText(yonMetni(sayfa.yon));
    kagitboyut();
    bekleyenleriAc();
}

void Tanasayfa::yenidosyaClick() {
    {
        const GecmisAdimi adim(*gecmis_, QStringLiteral("Yeni Sayfa"));
        const QList<Oge*> liste = ogeler();
        for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
            Oge* oge = *it;
            if (oge->resimMi()) {
                // The working copies stay while the history may bring the page back.
                const int slot = oge->tag();
                delete oge;
                kayit.resimBirak(slot);
            } else {
                delete oge;
            }
        }
        kayit.resimsayisi = 0;
        kayit.yazisayisi = 0;
        secim = Secim{};
        yazi->clear();
        ebatgirpanel->hide();
        resimtemizle();
        yaziSilEtkin(false);
        sayfa.sayfasecildi = false;
        yaziAraclari.yeniyazi = true;
        kagitboyut();
        gizlitext->setFocus();
    }
    // The page's pictures and texts are gone, and only what the history keeps stays: the memory they
    // held goes back to the system.
    bellekVer();
}

} // namespace lokumix
