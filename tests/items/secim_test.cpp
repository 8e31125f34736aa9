/*
 * Drives the main window through Pencere to check item stacking, slot numbers that are never
 * reused, deleting for each kind of selection, the size readout and preview, loading a text's
 * panel, drag limits, arranging and the picture limit. Every test calls dikeysayfaClick before
 * adding items with resimKoy or yaziKoy. secimKurallari holds the selection rules that are checked
 * after a command. menuyuKapat must be armed before any press that opens a popup.
 */
#include "support/pencere.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// Gives the window's item list in the order the stacking tests compare against.
QList<Oge*> sira(Tanasayfa& w) {
    return w.ogeler();
}

// The selection rules that hold after every command.
void secimKurallari(Tanasayfa& w) {
    // A current picture number above zero must match a selected item with that tag, and that item
    // must be a picture; zero means there is no current picture, and nothing is checked.
    if (w.belge().secim().aktifresim > 0) {
        ASSERT_TRUE(seciliResimOgesi(w));
        EXPECT_EQ(seciliResimOgesi(w)->tag(), w.belge().secim().aktifresim);
        EXPECT_TRUE(seciliResimOgesi(w)->resimMi());
    }
    // For texts the else branch adds a rule: with no current text, yeniyazi must be set, so the
    // next keystroke in the text box starts a new text.
    if (w.belge().secim().aktifyazi > 0) {
        ASSERT_TRUE(seciliYaziOgesi(w));
        EXPECT_EQ(seciliYaziOgesi(w)->tag(), w.belge().secim().aktifyazi);
        EXPECT_TRUE(seciliYaziOgesi(w)->yaziMi());
    } else {
        EXPECT_TRUE(w.yaziAraclari.yeniyazi);
    }
    // Every item widget must sit directly on panelhamur, whatever command has just run.
    for (Oge* o : w.ogeler())
        EXPECT_EQ(o->parentWidget(), w.panelhamur);
}

void menuyuKapat() {
    // When armed before a press, the timer closes whatever popup is active 50 ms later, so a menu
    // opened by that press cannot leave the test waiting.
    QTimer::singleShot(50, [] {
        if (QWidget* m = QApplication::activePopupWidget()) m->close();
    });
}

} // namespace

TEST(Kayit, YazilarResimlerinUstundeSiralariTersine) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* r1 = p.resimKoy();
    Oge* t1 = p.yaziKoy("T1");
    Oge* t2 = p.yaziKoy("T2");
    ASSERT_EQ(sira(*p.w), QList<Oge*>({r1, t1, t2}));
    // A new picture goes in above the other pictures and below every text, so r2 lands at index 1
    // while the texts stay on top.
    Oge* r2 = p.resimKoy();
    EXPECT_EQ(sira(*p.w), QList<Oge*>({r1, r2, t2, t1})); // T1 now above T2
    Oge* r3 = p.resimKoy();
    EXPECT_EQ(sira(*p.w), QList<Oge*>({r1, r2, r3, t1, t2})); // a second picture restores their order
    secimKurallari(*p.w);
}

TEST(Kayit, SlotNumaralariTekrarVerilmez) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* a = p.resimKoy();
    Oge* b = p.resimKoy();
    EXPECT_EQ(a->tag(), 1);
    EXPECT_EQ(b->tag(), 2);
    EXPECT_EQ(b->objectName(), "resim2");
    p->resimsecici(a);
    p->resimsilClick();
    secimKurallari(*p.w);
    EXPECT_EQ(p->belge().kayit().resimsayisi, 1);
    EXPECT_EQ(p->belge().secim().aktifresim, 0);
    EXPECT_EQ(seciliOge(*p), nullptr);
    EXPECT_FALSE(p->gritonbuton->isEnabled());
    EXPECT_TRUE(p->belge().kayit().resim(1).resimrenkli.bos()); // released at deletion
    // Slot 1 is free again, but numbering goes on, so the next picture gets 3; texts keep their
    // own numbering, which starts from 1.
    EXPECT_EQ(p.resimKoy()->tag(), 3);
    EXPECT_EQ(p.yaziKoy("x")->objectName(), "gyazi1");
}

TEST(Kayit, SilmeSecimeGore) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* r = p.resimKoy();
    // Nothing selected: nothing happens.
    secimiBosalt(*p);
    p->resimsilClick();
    EXPECT_EQ(p->ogeler().size(), 1);
    // A picture selected: the text delete does nothing.
    p->resimsecici(r);
    p->yazisilClick();
    EXPECT_EQ(p->ogeler().size(), 1);
    // A text selected: the picture delete deletes the text, and the next keystroke starts a new one.
    Oge* t = p.yaziKoy("kek");
    p->yazisecici(t);
    EXPECT_EQ(p->yazi->text(), "kek");
    p->resimsilClick();
    EXPECT_EQ(p->ogeler().size(), 1);
    EXPECT_EQ(p->belge().kayit().yazisayisi, 0);
    EXPECT_TRUE(p->yazi->text().isEmpty());
    EXPECT_TRUE(p->yaziAraclari.yeniyazi);
    secimKurallari(*p.w);
    // The first text took text slot 1 and that number is not reused, so the text this keystroke
    // creates becomes current as 2.
    QTest::keyClicks(p->yazi, "a");
    ASSERT_EQ(p->ogeler().size(), 2);
    EXPECT_EQ(p->belge().secim().aktifyazi, 2);
    secimKurallari(*p.w);
}

TEST(Kayit, BoyutSantimetreVeOnizleme) {
    // The Turkish locale gives the decimal comma in "12,2 cm"; the last line restores the C locale
    // for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    Pencere p;
    p->dikeysayfaClick();
    // At scale 2.0 the expected texts are the size divided by the scale, in tenths of a
    // centimetre: 360 / 2 = 180 gives "18 cm", and 144 / 2 = 72 gives "7,2 cm".
    olcekAta(*p, 2.0L);
    struct Durum {
        QSize boyut, onizleme;
        const char *en, *boy;
    };
    // The preview keeps the picture's proportions within 90 by 90, rounded to the nearest pixel:
    // 245 x 300 gives a height of 90 and a width of 73.5, shown as 74, and 480 x 200 gives 90 x
    // 37.5, shown as 38.
    const Durum durumlar[] = {
        {{245, 300}, {74, 90}, "12,2 cm", "15 cm"},
        {{360, 144}, {90, 36}, "18 cm", "7,2 cm"},
        {{480, 200}, {90, 38}, "24 cm", "10 cm"},
    };
    for (const auto& d : durumlar) {
        p.resimKoy(d.boyut, qRgb(1, 2, 3), "/ev/resimler/dogum_gunu_pastasi.jpg");
        EXPECT_EQ(p->altcubukPanel[5]->text().toStdString(), d.en);
        EXPECT_EQ(p->altcubukPanel[7]->text().toStdString(), d.boy);
        EXPECT_EQ(p->tabaka->size(), d.onizleme);
        EXPECT_EQ(p->tabaka->pos(), onizlemeKonumu(p->tabakapanel->size(), d.onizleme));
        // The layer name holds the first 15 characters of the file name.
        EXPECT_EQ(p->tabakaadi->text(), "dogum_gunu_past");
        EXPECT_EQ(p->gerial->text(), "Sıfırla");
    }
    QLocale::setDefault(QLocale::c());
}

TEST(Kayit, YaziSecilinceAraclarDolarVeCizilmez) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* t = p.yaziKoy("Mutlu");
    yaziSlotuAta(*p, t->tag(), [](YaziSlotu& s) {
        s.yazifontboyu = 44;
        s.yazikonturboyu = 2;
        s.yazigolgeboyu = 5;
        s.yazirenk = 0x123456;
        s.yazikonturrenk = 0x00FF00;
        s.yazigolgerenk = 0x0000FF;
        s.yazifontadi = "Arial";
        s.yazikalin = 1;
        s.yaziitalik = 0;
    });
    const Bitmap once = t->resim();
    // Adding a picture makes it the selected one, so selecting the text afterwards must clear the
    // current picture.
    p.resimKoy();
    p->yazisecici(t);
    EXPECT_EQ(p->fontboyuu->currentText(), "44");
    EXPECT_EQ(p->konturboyuu->currentText(), "2");
    EXPECT_EQ(p->golgeboyuu->currentText(), "5");
    EXPECT_EQ(p->yazirengi->symbolColor(), 0x123456u);
    EXPECT_EQ(p->konturrengi->symbolColor(), 0x00FF00u);
    EXPECT_EQ(p->golgerengi->symbolColor(), 0x0000FFu);
    EXPECT_EQ(p->fontliste->currentText(), "Arial");
    EXPECT_EQ(p->yazi->text(), "Mutlu");
    EXPECT_EQ(p->yaziAraclari.kalin, true);
    EXPECT_EQ(p->yaziAraclari.italik, false);
    EXPECT_EQ(p->kalinyazi->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(p->italikyazi->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(t->resim().goruntu(), once.goruntu()); // loading the panel rendered nothing
    EXPECT_TRUE(p->yazisil->isEnabled());
    EXPECT_EQ(p->tabakaadi->text(), "Mutlu");
    EXPECT_EQ(p->belge().secim().aktifresim, 0);
    secimKurallari(*p.w);
}

// The grab point is (50, 30) in a 100 x 60 box, and the drag stops the box's centre on the sheet's
// edges. Past the right edge, x stays at sag - 50. At (-30, -30), x would be -80 and y -60, and
// they are held at -50 and -30.
TEST(Surukleme, SagKenarinOtesindeYalnizDikeyIzler) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* o = p.resimKoy(QSize(100, 60));
    konumAta(*p, o, {100, 100});
    const QPoint tutma(50, 30);
    const QPoint hamurSol = p->panelhamur->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(o, Qt::LeftButton, {}, tutma);
    EXPECT_TRUE(p->surukleyici().surukleniyor());
    auto git = [&](QPoint hamurdaNokta) { QTest::mouseMove(o, o->mapFromGlobal(hamurSol + hamurdaNokta)); };
    const int sag = p->panelhamur->width();
    git({sag - 20, 130});
    EXPECT_EQ(o->pos(), QPoint(sag - 20 - 50, 100)); // the grabbed point is under the cursor
    git({sag + 50, 130});
    EXPECT_EQ(o->pos(), QPoint(sag - 50, 100)); // stops at the edge
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    git({sag + 50, 200});
    EXPECT_EQ(o->pos(), QPoint(sag - 50, 170)); // still follows up and down
    git({sag - 40, 210});
    EXPECT_EQ(o->pos(), QPoint(sag - 40 - 50, 180)); // back inside: under the cursor again
    git({-30, -30});
    EXPECT_EQ(o->pos(), QPoint(-50, -30)); // clamped at the top-left corner
    QTest::mouseRelease(o, Qt::LeftButton, {}, o->mapFromGlobal(hamurSol));
    EXPECT_FALSE(p->surukleyici().surukleniyor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Surukleme, SagTikSecerSuruklemez) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* a = p.resimKoy();
    Oge* b = p.resimKoy();
    konumAta(*p, a, {10, 10});
    ASSERT_EQ(seciliOge(*p), b);
    menuyuKapat();
    QTest::mousePress(a, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(seciliOge(*p), a);
    EXPECT_EQ(p->belge().secim().aktifresim, a->tag());
    EXPECT_FALSE(p->surukleyici().surukleniyor());
    QTest::mouseMove(a, QPoint(40, 40));
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    QTest::mouseRelease(a, Qt::RightButton, {}, QPoint(40, 40));
}

TEST(Duzenleme, ArkayaOneOrtala) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* r1 = p.resimKoy();
    Oge* r2 = p.resimKoy();
    Oge* t = p.yaziKoy("t");
    p->resimsecici(r2);
    // arkayaGonder sends the selected r2 to the bottom; neGetir1Click then lifts r1, selected
    // after t, to the top.
    p->arkayaGonder();
    EXPECT_EQ(sira(*p.w), QList<Oge*>({r2, r1, t}));
    p->yazisecici(t);
    p->resimsecici(r1);
    p->neGetir1Click();
    EXPECT_EQ(sira(*p.w), QList<Oge*>({r2, t, r1}));
    // Centring: nothing current does nothing; otherwise the selected item is centred.
    konumAta(*p, r1, {3, 4});
    p->resimsecici(r1);
    p->ortalaa();
    EXPECT_EQ(r1->pos(), ortaKonum(p->panelhamur->size(), r1->size()));
    secimiBosalt(*p);
    konumAta(*p, r1, {3, 4});
    p->ortalaa();
    EXPECT_EQ(r1->pos(), QPoint(3, 4));
}

TEST(Sinirlar, YirmiBirinciResimReddedilir) {
    Pencere p;
    p->dikeysayfaClick();
    for (int i = 0; i < MAKSRESIM; ++i)
        p.resimKoy();
    // At the limit, opening a file shows no dialog, only one message centred on the screen, and a
    // drop is refused with a second message.
    p->dosyaacClick();
    EXPECT_EQ(p.diyaloglar.acmaSayisi, 0);
    ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_EQ(p.diyaloglar.mesajlar[0].metin, "En Fazla 20 Resim Ekleyebilirsiniz...");
    EXPECT_TRUE(p.diyaloglar.mesajlar[0].ekranOrtasi);
    EXPECT_EQ(p->belge().kayit().resimsayisi, 20);
    p->suruklebirak({"/tmp/a.jpg"});
    EXPECT_EQ(p.diyaloglar.mesajlar.size(), 2);
    EXPECT_EQ(p->ogeler().size(), 20);
}

TEST(Sinirlar, YuzdenFazlaResimSlotu) {
    Pencere p;
    p->dikeysayfaClick();
    // Six rounds of 20 pictures, with a new file between rounds: a new file does not reset
    // sonresim, so it reaches 120 and the next picture takes slot 121.
    for (int tur = 0; tur < 6; ++tur) {
        for (int i = 0; i < MAKSRESIM; ++i)
            p.resimKoy(QSize(8, 8));
        p->yenidosyaClick();
        p->dikeysayfaClick();
    }
    EXPECT_EQ(p->belge().kayit().sonresim, 120);
    Oge* o = p.resimKoy(QSize(8, 8), qRgb(1, 1, 1), "/x/yuzyirmibir.png");
    EXPECT_EQ(o->tag(), 121);
    EXPECT_EQ(p->belge().kayit().resim(121).resimkaynak, "/x/yuzyirmibir.png");
    EXPECT_EQ(p->tabakaadi->text(), "yuzyirmibir.png");
}
