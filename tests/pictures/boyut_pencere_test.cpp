// Sizing and turning a picture through the window: zoom, fit, presets, the size panel, quarter
// turns, square and round boxes.
#include "core/boyutlama.h"
#include "pictures/dondur.h"
#include "support/bellek_siniri.h"
#include "support/pencere.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <unistd.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

using lokumix::test::yerlesikMb;

struct Boyut : ::testing::Test {
    Pencere p;
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        p->dikeysayfaClick();
        p->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
    }
    // A picture whose box is set to kutu, selected.
    Oge* resim(QRect kutu, QSize bitmap = QSize(120, 80)) {
        Oge* o = p.resimKoy(bitmap);
        konumAta(*p, o, kutu.topLeft());
        hedefAta(*p, kutu.size());
        p->resimyenile();
        return o;
    }
    void tikla(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    QString en() const { return p.w->altcubukPanel[5]->text(); }
    QString boy() const { return p.w->altcubukPanel[7]->text(); }
    QString cm(int piksel) const { return cmMetni(piksel, p.w->belge().sayfa().olcek, QLocale()); }
    // The invariant of every sizing command.
    void hedefKutuyaEsit() {
        ASSERT_TRUE(seciliResimOgesi(*p));
        EXPECT_EQ(p->belge().secim().hedefen, seciliResimOgesi(*p)->width());
        EXPECT_EQ(p->belge().secim().hedefboy, seciliResimOgesi(*p)->height());
    }
    QPoint sayfaOrtasi(QSize kutu) const { return ortaKonum(p.w->panelhamur->size(), kutu); }
};

} // namespace

TEST_F(Boyut, BuyultKucultTablosu) {
    struct Durum {
        int kenar, buyuk, buyukSol, kucuk, kucukSol;
    };
    const Durum durumlar[] = {
        {10, 11, -1, 10, 0},    {49, 50, -1, 49, 0},    {50, 52, -1, 49, 0},       {100, 103, -2, 98, 0},
        {150, 154, -2, 147, 1}, {300, 307, -4, 294, 2}, {1000, 1021, -11, 980, 9},
    };
    for (const auto& d : durumlar) {
        Oge* o = resim(QRect(20, 30, d.kenar, d.kenar));
        tikla(p->buyult);
        EXPECT_EQ(o->geometry(), QRect(20 + d.buyukSol, 30 + d.buyukSol, d.buyuk, d.buyuk)) << d.kenar;
        EXPECT_EQ(en(), cm(d.buyuk));
        EXPECT_EQ(p->yaziAraclari.buyutyon, 1);
        hedefKutuyaEsit();
        resim(QRect(20, 30, d.kenar, d.kenar));
        tikla(p->kucult);
        EXPECT_EQ(seciliResimOgesi(*p)->geometry(), QRect(20 + d.kucukSol, 30 + d.kucukSol, d.kucuk, d.kucuk))
            << d.kenar;
        EXPECT_EQ(boy(), cm(d.kucuk));
        EXPECT_EQ(p->yaziAraclari.buyutyon, -1);
        hedefKutuyaEsit();
    }
    // A side under 50 does not shrink; a side of 9 blocks both directions.
    Oge* o = resim(QRect(0, 0, 100, 40));
    tikla(p->kucult);
    EXPECT_EQ(o->geometry(), QRect(0, 0, 98, 40));
    o = resim(QRect(5, 5, 9, 300));
    tikla(p->buyult);
    tikla(p->kucult);
    EXPECT_EQ(o->geometry(), QRect(5, 5, 9, 300));
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}

TEST_F(Boyut, BuyutmeTavaniVeOgeBellegi) {
    // Held keypad plus: the box grows up to its ceiling and stops, and painting the item
    // needs no more memory than its bitmap, however large its box.
    Oge* o = resim(QRect(0, 0, 600, 450), QSize(1334, 1000));
    QRect onceki;
    for (int i = 0; i < 400 && onceki != o->geometry(); ++i) {
        onceki = o->geometry();
        tikla(p->buyult);
    }
    EXPECT_EQ(onceki, o->geometry());
    EXPECT_LE(o->width(), EN_BUYUK_KENAR);
    EXPECT_GT(o->width() + buyutmeFarki(o->width(), 1), EN_BUYUK_KENAR);
    hedefKutuyaEsit();
    // The sheet with the huge item over it is drawn like any other, in the memory of its bitmap:
    // a copy scaled to the box would take 4 GB.
    const long once = yerlesikMb();
    const QImage hamur = p->panelhamur->grab().toImage();
    EXPECT_LT(yerlesikMb() - once, 100);
    ASSERT_FALSE(hamur.isNull());
    EXPECT_EQ(hamur.pixel(hamur.width() / 2, hamur.height() / 2) | 0xFF000000u, qRgb(200, 30, 30));
    // Shrinking works again from there.
    tikla(p->kucult);
    EXPECT_LT(o->width(), onceki.width());
}

TEST_F(Boyut, YaziSeciliykenYaziBoyuDegisir) {
    Oge* r = resim(QRect(10, 10, 100, 100));
    Oge* t = p.yaziKoy("Kek");
    yaziSlotuAta(*p, t->tag(), [&](YaziSlotu& s) { s.yazifontboyu = 30; });
    p->yazisecici(t);
    ASSERT_EQ(p->fontboyuu->currentText(), "30");
    tikla(p->buyult);
    EXPECT_EQ(p->fontboyuu->currentText(), "31");
    tikla(p->kucult);
    tikla(p->kucult);
    EXPECT_EQ(p->fontboyuu->currentText(), "29");
    EXPECT_EQ(r->geometry(), QRect(10, 10, 100, 100));
    // Nothing selected: nothing happens.
    secimiBosalt(*p);
    tikla(p->buyult);
    EXPECT_EQ(r->geometry(), QRect(10, 10, 100, 100));
}

TEST_F(Boyut, HazirEbatlarDikeyVeYatay) {
    struct Durum {
        bool yatay;
        int dugme;
        QSize kutu;
        bool yuvarlak;
    };
    const Durum durumlar[] = {
        {false, 0, {588, 840}, false}, {false, 1, {480, 840}, false}, {true, 0, {840, 588}, false},
        {true, 1, {840, 480}, false},  {false, 2, {420, 420}, true},  {false, 3, {495, 495}, true},
        {true, 4, {588, 588}, true},   {false, 5, {420, 420}, false}, {false, 6, {495, 495}, false},
        {true, 7, {588, 588}, false},
    };
    for (const auto& d : durumlar) {
        d.yatay ? p->yataysayfaClick() : p->dikeysayfaClick();
        olcekAta(*p, 3);
        Oge* o = resim(QRect(7, 9, 120, 80));
        tikla(p->presetler[d.dugme]);
        const std::string ad = p->presetler[d.dugme]->text().toStdString();
        EXPECT_EQ(o->size(), d.kutu) << ad;
        EXPECT_EQ(o->pos(), sayfaOrtasi(d.kutu)) << ad;
        EXPECT_EQ(en(), cm(d.kutu.width())) << ad;
        hedefKutuyaEsit();
        // The round ones mask the bitmap to its ellipse: white corners, automatic key.
        EXPECT_EQ(o->resim().kip(), d.yuvarlak ? SeffafKip::Otomatik : SeffafKip::Sabit) << ad;
        EXPECT_EQ(o->resim().goruntu().pixel(0, 0) | 0xFF000000u,
                  d.yuvarlak ? qRgb(255, 255, 255) : qRgb(200, 30, 30))
            << ad;
        EXPECT_EQ(o->resim().boyut(), QSize(120, 80)) << ad; // the bitmap keeps its size
    }
    EXPECT_EQ(p->presetler[2]->text(), "0 No Yuvarlak ");
    // A text selected: the presets do nothing.
    Oge* r = seciliResimOgesi(*p);
    const QRect once = r->geometry();
    p->yazisecici(p.yaziKoy("x"));
    tikla(p->presetler[0]);
    tikla(p->presetler[2]);
    EXPECT_EQ(r->geometry(), once);
}

TEST_F(Boyut, SigdirKutununOraniniKorur) {
    olcekAta(*p, 3);
    Oge* o = resim(QRect(0, 0, 300, 100), QSize(1000, 1334));
    tikla(p->presetler[0]);      // "Tam Sayfa": stretched over the sheet whatever the bitmap's aspect
    boyutAta(*p, o, {294, 420}); // half of it, same stretched aspect
    hedefAta(*p, {294, 420});
    p->Snrla1->trigger();
    // The sheet's own aspect: fitted by width, centred.
    EXPECT_EQ(o->width(), p->panelhamur->width());
    EXPECT_EQ(o->height(), tavan(p->panelhamur->width() / (Genis(294) / 420)));
    EXPECT_EQ(o->pos(), sayfaOrtasi(o->size()));
    hedefKutuyaEsit();
    // A wide box stays wide (the bitmap is tall). On a sheet 301 pixels wide a box four times as
    // wide as high is 301 x Ceil(75.25) = 301 x 76.
    p->panelhamur->resize(301, 430);
    resim(QRect(0, 0, 200, 50), QSize(1000, 1334));
    tikla(p->sinirla);
    EXPECT_EQ(seciliResimOgesi(*p)->size(), QSize(301, 76));
}

TEST_F(Boyut, EbatPaneliAcilirGosterirKapanir) {
    olcekAta(*p, 3);
    resim(QRect(0, 0, 588, 840));
    p->ebatgir->trigger();
    ASSERT_TRUE(p->ebatgirpanel->isVisible());
    EXPECT_EQ(p->ebatw->text(), "19,6");
    EXPECT_EQ(p->ebath->text(), "28");
    EXPECT_EQ(QApplication::focusWidget(), p->ebatw);
    EXPECT_FALSE(p->resimpanel->isEnabled());
    EXPECT_FALSE(p->yazipanel->isEnabled());
    EXPECT_FALSE(p->sagpanel->isEnabled());
    EXPECT_EQ(p->ebatgirpanel->pos(), ortaKonum(p->panelmasa->size(), p->ebatgirpanel->size()));
    // Stays centred when the window is resized while it is open.
    p->resize(1000, 700);
    EXPECT_EQ(p->ebatgirpanel->pos(), ortaKonum(p->panelmasa->size(), p->ebatgirpanel->size()));
    // Esc closes it, also from the width box, and the panels come back.
    QSignalSpy kapanis(p->ebatgirpanel, &EbatPaneli::kapatIstendi);
    QTest::keyClick(p->ebatw, Qt::Key_Escape);
    EXPECT_FALSE(p->ebatgirpanel->isVisible());
    EXPECT_TRUE(p->resimpanel->isEnabled() && p->yazipanel->isEnabled() && p->sagpanel->isEnabled());
    EXPECT_EQ(kapanis.count(), 1);
    // Esc with the panel closed is not the panel's.
    QTest::keyClick(p->gizlitext, Qt::Key_Escape);
    EXPECT_EQ(kapanis.count(), 1);
    // So does its "X"; the texts stay until it is opened again.
    p->ebatgirClick();
    p->ebatw->setText("5");
    tikla(p->ebatgiriptal);
    EXPECT_FALSE(p->ebatgirpanel->isVisible());
    EXPECT_EQ(p->ebatw->text(), "5");
    EXPECT_TRUE(p->sagpanel->isEnabled());
    // With olcek 2 a box 123 pixels wide shows 6,2 (61.5 tenths to the even 62).
    olcekAta(*p, 2);
    resim(QRect(0, 0, 123, 50));
    p->ebatgirClick();
    EXPECT_EQ(p->ebatw->text(), "6,2");
    EXPECT_EQ(p->ebath->text(), "2,5");
    tikla(p->ebatgiriptal);
    // A text selected: the panel does not open.
    p->yazisecici(p.yaziKoy("x"));
    p->ebatgirClick();
    EXPECT_FALSE(p->ebatgirpanel->isVisible());
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}

TEST_F(Boyut, EbatGirisiTablosu) {
    struct Durum {
        bool yatay;
        const char *en, *boy;
        QSize kutu;        // applied, or empty when refused
        const char* mesaj; // the refusal
    };
    const Durum durumlar[] = {
        {false, "19,6", "28", {588, 840}, nullptr},
        {true, "28", "19,6", {840, 588}, nullptr},
        {false, " 7,5 ", "10", {225, 300}, nullptr},
        {false, "19,7", "28", {}, "19,6 x 28 Altında 0 dan büyük bir değer girin"},
        {false, "19,6", "28,1", {}, "19,6 x 28 Altında 0 dan büyük bir değer girin"},
        {false, "0", "5", {}, "19,6 x 28 Altında 0 dan büyük bir değer girin"},
        {false, "5", "-1", {}, "19,6 x 28 Altında 0 dan büyük bir değer girin"},
        {true, "19,6", "28", {}, "28 x 19,6 Altında 0 dan büyük bir değer girin"},
        {true, "-1", "5", {}, "28 x 19,6 Altında 0 dan büyük bir değer girin"},
        {false, "", "5", {}, "'' geçerli bir sayı değil."},
        {false, "5", "abc", {}, "'abc' geçerli bir sayı değil."},
        {false, "1,2,3", "5", {}, "'1,2,3' geçerli bir sayı değil."},
        {false, "19.6", "5", {}, "'19.6' geçerli bir sayı değil."},
    };
    for (const auto& d : durumlar) {
        d.yatay ? p->yataysayfaClick() : p->dikeysayfaClick();
        olcekAta(*p, 3);
        Oge* o = resim(QRect(30, 40, 120, 80));
        p.diyaloglar.mesajlar.clear();
        p->ebatgirClick();
        p->ebatw->clear();
        p->ebath->clear();
        QTest::keyClicks(p->ebatw, QString::fromUtf8(d.en));
        QTest::keyClick(p->ebatw, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), p->ebath) << d.en;
        QTest::keyClicks(p->ebath, QString::fromUtf8(d.boy));
        QTest::keyClick(p->ebath, Qt::Key_Return); // Enter in the height box applies
        const std::string ad = std::string(d.en) + " x " + d.boy;
        if (d.kutu.isEmpty()) {
            EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList{QString::fromUtf8(d.mesaj)}) << ad;
            EXPECT_TRUE(p->ebatgirpanel->isVisible()) << ad;
            EXPECT_EQ(p->ebatw->text(), QString::fromUtf8(d.en)) << ad;
            EXPECT_EQ(p->ebath->text(), QString::fromUtf8(d.boy)) << ad;
            EXPECT_EQ(o->geometry(), QRect(30, 40, 120, 80)) << ad;
            tikla(p->ebatgiriptal);
        } else {
            EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty()) << ad;
            EXPECT_FALSE(p->ebatgirpanel->isVisible()) << ad;
            EXPECT_EQ(o->size(), d.kutu) << ad;
            EXPECT_EQ(o->pos(), sayfaOrtasi(d.kutu)) << ad;
            EXPECT_EQ(en(), cm(d.kutu.width())) << ad;
            EXPECT_EQ(boy(), cm(d.kutu.height())) << ad;
            hedefKutuyaEsit();
        }
    }
}

TEST_F(Boyut, EbatGirisiTamamVeYaziSecili) {
    olcekAta(*p, 3);
    Oge* o = resim(QRect(0, 0, 120, 80));
    p->ebatgirClick();
    p->ebatw->setText("14");
    p->ebath->setText("16,5");
    tikla(p->ebatgirtamam);
    EXPECT_EQ(o->size(), QSize(420, 495));
    EXPECT_FALSE(p->ebatgirpanel->isVisible());
    // The sheet stays usable while the panel is open: with a text selected by then, an accepted
    // entry closes the panel and changes nothing.
    p->ebatgirClick();
    p->yazisecici(p.yaziKoy("x"));
    p->ebatw->setText("5");
    p->ebath->setText("5");
    tikla(p->ebatgirtamam);
    EXPECT_FALSE(p->ebatgirpanel->isVisible());
    EXPECT_EQ(o->size(), QSize(420, 495));
}

TEST_F(Boyut, CeyrekTurKutuVeResim) {
    Oge* o = resim(QRect(0, 0, 101, 50), QSize(101, 50));
    QImage desen(101, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 101; ++x)
            desen.setPixel(x, y, qRgb(x, y, (x * y) % 256));
    Bitmap b(desen);
    b.setSeffafRenk(SEFFAFRENK);
    resimAta(*p, o, b);
    tikla(p->sagacevir);
    EXPECT_EQ(o->geometry(), QRect(26, -25, 50, 101));
    EXPECT_EQ(o->resim().goruntu(), resimdondur(b, 90).goruntu()); // pixel for pixel
    EXPECT_EQ(en(), cm(50));
    EXPECT_EQ(boy(), cm(101));
    hedefKutuyaEsit();
    p->Solaevir1->trigger();
    EXPECT_EQ(o->geometry(), QRect(1, 1, 101, 50)); // an odd difference lands one pixel off
    EXPECT_EQ(o->resim().goruntu(), desen);
    p->Saaevr1->trigger();
    tikla(p->solacevir);
    EXPECT_EQ(o->resim().goruntu(), desen);
    EXPECT_EQ(o->resim().kip(), SeffafKip::Sabit);
    EXPECT_EQ(o->resim().seffafRenk(), SEFFAFRENK);
    // Nothing selected: nothing turns.
    secimiBosalt(*p);
    tikla(p->sagacevir);
    EXPECT_EQ(o->resim().goruntu(), desen);
}

TEST_F(Boyut, CeyrekTurSeffafRengiKorur) {
    // Automatic (a round picture) stays automatic; fixed white (a gray one) stays fixed white.
    Oge* o = resim(QRect(0, 0, 120, 80));
    p->YuvarlakYap1->trigger();
    ASSERT_EQ(o->resim().kip(), SeffafKip::Otomatik);
    tikla(p->sagacevir);
    EXPECT_EQ(o->resim().kip(), SeffafKip::Otomatik);
    EXPECT_EQ(o->resim().seffafRenk(), clWhite);
    tikla(p->gritonbuton);
    ASSERT_EQ(o->resim().seffafRenk(), clWhite);
    ASSERT_EQ(o->resim().kip(), SeffafKip::Sabit);
    tikla(p->solacevir);
    EXPECT_EQ(o->resim().kip(), SeffafKip::Sabit);
    EXPECT_EQ(o->resim().seffafRenk(), clWhite);
    // The colour master turned with it: grayscale off shows the same shape in colour.
    const auto s = [&] { return p->belge().kayit().resim(o->tag()); };
    EXPECT_EQ(s().resimrenkli.boyut(), o->resim().boyut());
    EXPECT_EQ(s().resimrenkli.kip(), SeffafKip::Otomatik);
    tikla(p->gritonbuton);
    EXPECT_EQ(o->resim().goruntu().pixel(60, 40) | 0xFF000000u, qRgb(200, 30, 30));
    EXPECT_EQ(o->resim().goruntu().pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
}

TEST_F(Boyut, KareVeYuvarlakYap) {
    Oge* o = resim(QRect(0, 0, 120, 80));
    p->KareYap1->trigger();
    EXPECT_EQ(o->geometry(), QRect(20, 0, 80, 80));
    EXPECT_EQ(en(), cm(80));
    hedefKutuyaEsit();
    o = resim(QRect(0, 0, 80, 120));
    p->KareYap1->trigger();
    EXPECT_EQ(o->geometry(), QRect(0, 20, 80, 80));
    // Round: the square box about its centre, showing a circle.
    o = resim(QRect(0, 0, 120, 80));
    p->YuvarlakYap1->trigger();
    EXPECT_EQ(o->geometry(), QRect(20, 0, 80, 80));
    const QImage& b = o->resim().goruntu();
    EXPECT_EQ(b.size(), QSize(120, 80));
    for (QPoint kose : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79)})
        EXPECT_EQ(b.pixel(kose) | 0xFF000000u, qRgb(255, 255, 255));
    EXPECT_EQ(b.pixel(60, 40) | 0xFF000000u, qRgb(200, 30, 30));
    hedefKutuyaEsit();
}
