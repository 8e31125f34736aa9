// Which handler each control's event runs.
#include "app/tanasayfa.h"
#include "pictures/kirpmaaraci.h"

namespace lokumix {

// Each connect here adds a new link, so this runs once per window; a second call would make every
// handler run twice per event.
void Tanasayfa::baglantilar() {
    connect(siparisetiket, &TiklanirEtiket::tiklandi, this, &Tanasayfa::siparisetiketClick);
    connect(logo, &TiklanirEtiket::tiklandi, this, &Tanasayfa::logoClick);

    // Page
    connect(dikeysayfa, &QToolButton::clicked, this, &Tanasayfa::dikeysayfaClick);
    connect(yataysayfa, &QToolButton::clicked, this, &Tanasayfa::yataysayfaClick);
    connect(yenidosya, &QToolButton::clicked, this, &Tanasayfa::yenidosyaClick);

    // Items
    connect(resimsil, &QToolButton::clicked, this, &Tanasayfa::resimsilClick);
    // Menu actions and toolbar buttons share one handler, so both routes do the same thing,
    // history step included.
    connect(Sil1, &QAction::triggered, this, &Tanasayfa::resimsilClick);
    connect(yazisil, &QToolButton::clicked, this, &Tanasayfa::yazisilClick);
    connect(MenuItem11, &QAction::triggered, this, &Tanasayfa::yazisilClick);
    // Ticking the box only leaves crop mode and drops any pending edit; it changes no picture by
    // itself.
    connect(birebir, &QCheckBox::clicked, this, &Tanasayfa::resimtemizle);
    connect(ArkayaGnder1, &QAction::triggered, this, &Tanasayfa::arkayaGonder);
    connect(neGetir1, &QAction::triggered, this, &Tanasayfa::neGetir1Click);
    connect(ortala, &QToolButton::clicked, this, &Tanasayfa::ortalaa);
    connect(Ortala1, &QAction::triggered, this, &Tanasayfa::ortalaa);
    connect(MenuItem4, &QAction::triggered, this, &Tanasayfa::ortalaa);
    // Clicking the sugar-paste panel adds a text, just as the add-text button does.
    connect(panelhamur, &TiklanirPanel::tiklandi, this, &Tanasayfa::yeniyaziekle);
    connect(cogalt, &QAction::triggered, this, &Tanasayfa::cogaltClick);
    connect(MenuItem8, &QAction::triggered, this, &Tanasayfa::cogaltClick);

    // Pictures
    connect(dosyaac, &QToolButton::clicked, this, &Tanasayfa::dosyaacClick);
    // Zoom in and zoom out share one lambda: the direction is the button's "Tag" property. buyultt
    // names the history step "Büyült" only for a value above zero, and an unset property reads as
    // 0.
    for (QToolButton* b : {buyult, kucult})
        connect(b, &QToolButton::clicked, this, [this, b] { buyultt(b->property("Tag").toInt()); });
    connect(sinirla, &QToolButton::clicked, this, &Tanasayfa::sinirlaa);
    connect(Snrla1, &QAction::triggered, this, &Tanasayfa::sinirlaa);
    // resimcevir turns right only for Tag 1; any other value, an unset one included, turns left by
    // 90 degrees.
    for (QToolButton* b : {sagacevir, solacevir})
        connect(b, &QToolButton::clicked, this, [this, b] { resimcevir(b->property("Tag").toInt()); });
    // The menu's right and left turns carry their own Tag values and reach the same handler as the
    // buttons.
    for (QAction* a : {Saaevr1, Solaevir1})
        connect(a, &QAction::triggered, this, [this, a] { resimcevir(a->property("Tag").toInt()); });
    connect(KareYap1, &QAction::triggered, this, &Tanasayfa::KareYap1Click);
    connect(YuvarlakYap1, &QAction::triggered, this, &Tanasayfa::YuvarlakYap1Click);
    connect(ebatgir, &QAction::triggered, this, &Tanasayfa::ebatgirClick);
    // The size panel's apply reads and checks both boxes; its close request brings the tool panels
    // back.
    connect(ebatgirpanel, &EbatPaneli::uygula, this, &Tanasayfa::ebatgirtamamClick);
    connect(ebatgirpanel, &EbatPaneli::kapatIstendi, this, &Tanasayfa::ebatgirkapat);
    // Handler i goes to presetler[i]. hazirEbatUygula labels the history step with the text of
    // presetler[hangi], so reordering either list changes which preset a button applies and how
    // its step is named.
    void (Tanasayfa::*hazir[8])() = {
        &Tanasayfa::baton3,      &Tanasayfa::baton2,  &Tanasayfa::Yuvarlak0no, &Tanasayfa::Yuvarlak1no,
        &Tanasayfa::Yuvarlak2no, &Tanasayfa::Kare0no, &Tanasayfa::Kare1no,     &Tanasayfa::Kare2no};
    // The bound 8 must match both the array above and the number of preset buttons.
    for (int i = 0; i < 8; ++i)
        connect(presetler[i], &QPushButton::clicked, this, hazir[i]);
    connect(gritonbuton, &QCheckBox::clicked, this, &Tanasayfa::gritonbutonclick);
    connect(beyazfonbuton, &QCheckBox::clicked, this, &Tanasayfa::beyazfonbutonclick);
    connect(gerial, &QToolButton::clicked, this, &Tanasayfa::gerialClick);
    connect(resimtara, &QToolButton::clicked, this, &Tanasayfa::resimtaraClick);
    // The crop tool is the context object, so these links go when it is destroyed; the button's
    // Tag picks its action.
    for (QToolButton* b : {BitBtn1, BitBtn2})
        connect(b, &QToolButton::clicked, kirpma_,
                [this, b] { kirpma_->kirpbutonClick(b->property("Tag").toInt()); });
    connect(kesilenikirp, &QToolButton::clicked, kirpma_, &KirpmaAraci::resimkirp);
    connect(kesilenisil, &QToolButton::clicked, kirpma_, &KirpmaAraci::silici);

    // Texts
    connect(yazi, &QLineEdit::textChanged, this, &Tanasayfa::yaziresim);
    // Every text setting redraws the selected text through yaziresim, including changes made from
    // code.
    for (QComboBox* c : {fontliste, fontboyuu, golgeboyuu, konturboyuu})
        connect(c, &QComboBox::currentTextChanged, this, &Tanasayfa::yaziresim);
    for (RenkDugmesi* r : {yazirengi, golgerengi, konturrengi}) {
        // Each colour button asks the dialogs for a colour, starting from its current one.
        r->renkSor = [this](QColor c) { return diyaloglar_->renkSec(this, c); };
        connect(r, &RenkDugmesi::renkSecildi, this, &Tanasayfa::yaziresim);
    }
    connect(yazieklebutton, &QToolButton::clicked, this, &Tanasayfa::yeniyaziekle);
    connect(kalinyazi, &QToolButton::clicked, this, &Tanasayfa::kalinyaziClick);
    connect(italikyazi, &QToolButton::clicked, this, &Tanasayfa::italikyaziClick);
    // The four text-turn buttons share yazicevirclick; their Tag values say which turn each one
    // makes.
    for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton7})
        connect(b, &QToolButton::clicked, this, [this, b] { yazicevirclick(b->property("Tag").toInt()); });

    // Output
    connect(yazdir, &QToolButton::clicked, this, &Tanasayfa::yazdirClick);
    // Saving the page writes a JPEG; farklikaydet saves the selected item on its own.
    connect(kaydet, &QToolButton::clicked, this, &Tanasayfa::sayfakaydetClick);
    connect(farklikaydet, &QToolButton::clicked, this, &Tanasayfa::farklikaydetClick);
    connect(onizleme, &QToolButton::clicked, this, &Tanasayfa::onizlemeClick);
    connect(yaziciayari_, &QToolButton::clicked, this, &Tanasayfa::yaziciAyariClick);
}

} // namespace lokumix
