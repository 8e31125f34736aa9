// The text panel driven the way the user drives it: typing, buttons, list choices and confirmed colours.
#include "support/pencere.h"

#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <functional>

using namespace lokumix;
using namespace lokumix::test;

namespace {

QList<Oge*> yazilar(Tanasayfa& w) {
    QList<Oge*> l;
    for (Oge* o : w.ogeler())
        if (o->yaziMi()) l << o;
    return l;
}

// Where a box of this size lands when centred on the sheet: half the room, rounded up.
QPoint ortadaki(const QWidget* hamur, QSize oge) {
    return QPoint(int(std::ceil((hamur->width() - oge.width()) / 2.0)),
                  int(std::ceil((hamur->height() - oge.height()) / 2.0)));
}

// Half of a difference, truncated toward zero.
int yarisi(int fark) {
    return int(std::trunc(fark / 2.0));
}

// A picture that has been rendered again is a new image; one left alone keeps its key.
qint64 resimAnahtari(const Oge* o) {
    return o->resim().goruntu().cacheKey();
}

QColor baslikRengi(const QToolButton* b) {
    return b->palette().color(QPalette::Active, QPalette::ButtonText);
}

int etiket(const QToolButton* b) {
    return b->property("Tag").toInt();
}

// Whether the bold or the italic toggle is on: 1 or 0, as a text slot keeps it.
int stilAcik(const Tanasayfa& w, const QToolButton* b) {
    return (b == w.kalinyazi ? w.yaziAraclari.kalin : w.yaziAraclari.italik) ? 1 : 0;
}

// Choosing an entry of a list box.
void listedenSec(QComboBox* kutu, const QString& metin) {
    const int i = kutu->findText(metin);
    ASSERT_GE(i, 0) << metin.toStdString();
    kutu->setCurrentIndex(i);
}

// Typing as the user does, one key at a time; Turkish letters too, which the ASCII key helper lacks.
void yaz(QWidget* kutu, const QString& metin) {
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replacing what an editable box holds by typing over it; an empty text clears it.
void kutuyaYaz(QComboBox* kutu, const QString& metin) {
    QLineEdit* e = kutu->lineEdit();
    e->selectAll();
    if (metin.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        yaz(e, metin);
}

// The "Yeni Yazı" button, then the first characters of the new text.
void yeniYaziYaz(Pencere& p, const QString& metin) {
    QTest::mouseClick(p->yazieklebutton, Qt::LeftButton);
    yaz(p->yazi, metin);
}

// What a fresh rendering leaves in the slot: the panel as it is now and the item's box.
void slotPaneliTutar(Tanasayfa& w, int slot) {
    const auto s = [&] { return w.belge().kayit().yazi(slot); };
    EXPECT_EQ(s().yazimetni, w.yazi->text());
    EXPECT_EQ(s().yazifontboyu, w.fontboyuu->currentText().toInt());
    EXPECT_EQ(s().yazifontadi, w.fontliste->currentText());
    EXPECT_EQ(s().yazikalin, stilAcik(w, w.kalinyazi));
    EXPECT_EQ(s().yaziitalik, stilAcik(w, w.italikyazi));
    EXPECT_EQ(s().yazikonturboyu, w.konturboyuu->currentText().toInt());
    EXPECT_EQ(s().yazigolgeboyu, w.golgeboyuu->currentText().toInt());
    EXPECT_EQ(s().yazirenk, w.yazirengi->symbolColor());
    EXPECT_EQ(s().yazikonturrenk, w.konturrengi->symbolColor());
    EXPECT_EQ(s().yazigolgerenk, w.golgerengi->symbolColor());
    ASSERT_TRUE(seciliYaziOgesi(w));
    EXPECT_EQ(s().yazien, seciliYaziOgesi(w)->width());
    EXPECT_EQ(s().yaziboy, seciliYaziOgesi(w)->height());
    EXPECT_EQ(seciliYaziOgesi(w)->resim().boyut(), seciliYaziOgesi(w)->size() * 3);
}

// Renders the current text again without changing its size: the shadow colour confirmed as it is.
void ayniBoydaYenidenCiz(Tanasayfa& w) {
    w.golgerengi->onayla(w.golgerengi->symbolColor());
}

} // namespace

TEST(YaziPaneli, IlkHarfYeniYaziBaslatirSonrakilerYerindeCizer) {
    Pencere p;
    p->dikeysayfaClick();
    yaz(p->yazi, "K");

    const QList<Oge*> l = yazilar(*p.w);
    ASSERT_EQ(l.size(), 1);
    Oge* o = l[0];
    EXPECT_EQ(o->objectName(), "gyazi1");
    EXPECT_EQ(o->tag(), 1);
    EXPECT_EQ(o->parentWidget(), p->panelhamur);
    EXPECT_TRUE(o->seffaf());
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(seciliOge(*p), o);
    EXPECT_EQ(seciliYaziOgesi(*p), o);
    EXPECT_EQ(p->belge().secim().aktifyazi, 1);
    EXPECT_FALSE(p->yaziAraclari.yeniyazi);
    EXPECT_EQ(p->belge().kayit().sonyazi, 1);
    EXPECT_EQ(p->belge().kayit().yazisayisi, 1);
    EXPECT_GT(o->width(), 0);
    EXPECT_GT(o->height(), 0);
    EXPECT_EQ(o->pos(), ortadaki(p->panelhamur, o->size()));
    EXPECT_TRUE(p->yazisil->isEnabled());
    EXPECT_EQ(p->tabakaadi->text(), "K");

    // The start-up panel, stored as it was rendered: white fill becomes the near-white.
    const auto s = [&] { return p->belge().kayit().yazi(1); };
    EXPECT_EQ(s().yazimetni, "K");
    EXPECT_EQ(s().yazifontboyu, 30); // the number in the box, not the draw size 60
    EXPECT_EQ(s().yazikonturboyu, 4);
    EXPECT_EQ(s().yazigolgeboyu, 3);
    EXPECT_EQ(s().yazikalin, 0);
    EXPECT_EQ(s().yaziitalik, 1);
    EXPECT_EQ(s().yazirenk, 0xFEFEFEu);
    EXPECT_EQ(s().yazikonturrenk, clRed);
    EXPECT_EQ(s().yazigolgerenk, clBlack);
    EXPECT_EQ(s().yaziaci, 0);
    EXPECT_TRUE(s().yaziyerlesti);
    slotPaneliTutar(*p.w, 1);

    // Every further keystroke renders the same item again about its centre.
    const char* harfler[] = {"e", "k", " ", "W", "i", "i"};
    QString metin = "K";
    for (const char* h : harfler) {
        SCOPED_TRACE(h);
        const QRect once = o->geometry();
        const qint64 anahtar = resimAnahtari(o);
        yaz(p->yazi, h);
        metin += QString::fromUtf8(h);
        ASSERT_EQ(yazilar(*p.w), QList<Oge*>({o}));
        EXPECT_NE(resimAnahtari(o), anahtar);
        EXPECT_GE(o->width(), once.width());
        EXPECT_EQ(o->x(), once.x() + yarisi(once.width() - o->width()));
        EXPECT_EQ(o->y(), once.y() + yarisi(once.height() - o->height()));
        EXPECT_EQ(p->belge().kayit().yazi(1).yazimetni, metin);
        EXPECT_EQ(p->tabakaadi->text(), metin.left(15));
        slotPaneliTutar(*p.w, 1);
    }
    EXPECT_EQ(p->belge().kayit().sonyazi, 1);
}

TEST(YaziPaneli, HerOzellikDegisinceSlotaYazilir) {
    struct Durum {
        const char* ad;
        std::function<void(Tanasayfa&)> yap;
        std::function<void(const YaziSlotu&)> bak;
    };
    const Durum durumlar[] = {
        {"boyut listeden", [](Tanasayfa& w) { listedenSec(w.fontboyuu, "45"); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazifontboyu, 45); }},
        {"boyut yazarak", [](Tanasayfa& w) { kutuyaYaz(w.fontboyuu, "57"); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazifontboyu, 57); }},
        {"yazı tipi", [](Tanasayfa& w) { w.fontliste->setCurrentText("DejaVu Sans"); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazifontadi, "DejaVu Sans"); }},
        {"kalın", [](Tanasayfa& w) { QTest::mouseClick(w.kalinyazi, Qt::LeftButton); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazikalin, 1); }},
        {"italik", [](Tanasayfa& w) { QTest::mouseClick(w.italikyazi, Qt::LeftButton); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yaziitalik, 0); }},
        {"kontur boyu", [](Tanasayfa& w) { listedenSec(w.konturboyuu, "7"); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazikonturboyu, 7); }},
        {"gölge boyu", [](Tanasayfa& w) { listedenSec(w.golgeboyuu, "0"); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazigolgeboyu, 0); }},
        {"yazı rengi", [](Tanasayfa& w) { w.yazirengi->onayla(0x123456); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazirenk, 0x123456u); }},
        {"kontur rengi", [](Tanasayfa& w) { w.konturrengi->onayla(0x00FF00); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazikonturrenk, 0x00FF00u); }},
        {"gölge rengi", [](Tanasayfa& w) { w.golgerengi->onayla(0xABCDEF); },
         [](const YaziSlotu& s) { EXPECT_EQ(s.yazigolgerenk, 0xABCDEFu); }},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        yaz(p->yazi, "Pasta");
        Oge* o = seciliYaziOgesi(*p);
        ASSERT_TRUE(o);
        const QRect once = o->geometry();
        const qint64 anahtar = resimAnahtari(o);
        d.yap(*p.w);
        ASSERT_EQ(yazilar(*p.w), QList<Oge*>({o}));
        EXPECT_EQ(p->belge().secim().aktifyazi, 1);
        EXPECT_NE(resimAnahtari(o), anahtar);
        EXPECT_EQ(o->x(), once.x() + yarisi(once.width() - o->width()));
        EXPECT_EQ(o->y(), once.y() + yarisi(once.height() - o->height()));
        const auto s = [&] { return p->belge().kayit().yazi(1); };
        EXPECT_EQ(s().yazimetni, "Pasta");
        d.bak(s());
        slotPaneliTutar(*p.w, 1);
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    }
}

TEST(YaziPaneli, YerlesimYariFarkiSifiraDogruKeser) {
    // The stored box of the last rendering is set off from the real one; a rendering of the same
    // text then moves the item by half the difference, truncated toward zero.
    struct Durum {
        int enFarki, boyFarki; // stored minus rendered
        int dx, dy;
    };
    const Durum durumlar[] = {
        {-3, 0, -1, 0}, // grown by 3 (101 to 104): one pixel left, not two
        {3, 0, 1, 0},   {0, -3, 0, -1}, {0, 3, 0, 1},     {-1, -1, 0, 0},
        {1, 1, 0, 0},   {-4, 5, -2, 2}, {-7, -9, -3, -4},
    };
    Pencere p;
    p->dikeysayfaClick();
    yaz(p->yazi, "Kek");
    Oge* o = seciliYaziOgesi(*p);
    ASSERT_TRUE(o);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.enFarki << "," << d.boyFarki);
        const QPoint once = o->pos();
        yaziSlotuAta(*p, o->tag(), [&](YaziSlotu& s) {
            s.yazien = o->width() + d.enFarki;
            s.yaziboy = o->height() + d.boyFarki;
        });
        const auto s = [&] { return p->belge().kayit().yazi(o->tag()); };
        ayniBoydaYenidenCiz(*p.w);
        EXPECT_EQ(o->pos(), once + QPoint(d.dx, d.dy));
        EXPECT_EQ(s().yazien, o->width());
        EXPECT_EQ(s().yaziboy, o->height());
    }
}

TEST(YaziPaneli, KutuBosalincaYaziSilinirSonrakiHarfYeniYazi) {
    struct Durum {
        const char* ad;
        std::function<void(QLineEdit*)> bosalt;
    };
    const Durum durumlar[] = {
        {"geri tuşu",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Backspace);
             QTest::keyClick(e, Qt::Key_Backspace);
         }},
        {"tümünü seçip sil",
         [](QLineEdit* e) {
             e->selectAll();
             QTest::keyClick(e, Qt::Key_Delete);
         }},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        Oge* resim = p.resimKoy();
        yaz(p->yazi, "ab");
        QPointer<Oge> ilk = seciliYaziOgesi(*p);
        ASSERT_TRUE(ilk);
        EXPECT_EQ(p->belge().secim().aktifresim, resim->tag()); // the picture stays current
        d.bosalt(p->yazi);
        EXPECT_TRUE(ilk.isNull());
        EXPECT_TRUE(yazilar(*p.w).isEmpty());
        EXPECT_EQ(p->ogeler(), QList<Oge*>({resim}));
        EXPECT_EQ(p->belge().kayit().yazisayisi, 0);
        EXPECT_EQ(p->belge().secim().aktifyazi, 0);
        EXPECT_EQ(seciliOge(*p), nullptr);
        EXPECT_TRUE(p->yaziAraclari.yeniyazi);
        yaz(p->yazi, "c");
        const QList<Oge*> l = yazilar(*p.w);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0]->objectName(), "gyazi2"); // slot numbers are not handed out again
        EXPECT_EQ(p->belge().kayit().yazi(2).yazimetni, "c");
        EXPECT_EQ(p->belge().kayit().yazisayisi, 1);
    }
}

TEST(YaziPaneli, YirminciYaziKabulYirmiBirinciReddedilir) {
    // Texts are made with the "Yeni Yazı" button and a keystroke; the cases differ in what happens
    // between them. The limit counts the text slots of the run, not the texts on the sheet.
    struct Durum {
        const char* ad;
        std::function<void(Pencere&, int)> araya; // after the i-th text (1-based)
        int sayfadaKalan;                         // texts on the sheet after the 20th
    };
    const Durum durumlar[] = {
        {"arka arkaya", [](Pencere&, int) {}, 20},
        {"aralarda silerek",
         [](Pencere& p, int i) {
             if (i % 4 == 1) QTest::mouseClick(p->yazisil, Qt::LeftButton);
         },
         15},
        {"yeni sayfa ile",
         [](Pencere& p, int i) {
             if (i == 7) {
                 p->yenidosyaClick();
                 p->dikeysayfaClick();
             }
         },
         13},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        for (int i = 1; i <= MAKSYAZI; ++i) {
            yeniYaziYaz(p, QString(QChar('a' + i - 1)));
            ASSERT_EQ(p->belge().secim().aktifyazi, i);
            d.araya(p, i);
        }
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
        EXPECT_EQ(p->belge().kayit().sonyazi, 20);
        EXPECT_EQ(yazilar(*p.w).size(), d.sayfadaKalan);
        EXPECT_EQ(p->belge().kayit().yazisayisi, d.sayfadaKalan);
        QPointer<Oge> yirminci = seciliYaziOgesi(*p);
        ASSERT_TRUE(yirminci);
        EXPECT_EQ(yirminci->objectName(), "gyazi20");

        const QList<Oge*> once = p->ogeler();
        for (int deneme = 1; deneme <= 2; ++deneme) {
            SCOPED_TRACE(deneme);
            yeniYaziYaz(p, "z");
            ASSERT_EQ(p.diyaloglar.mesajlar.size(), deneme);
            EXPECT_EQ(p.diyaloglar.mesajlar.last().metin, "Sadece 20 adet yazı ekleyebilirsiniz...");
            EXPECT_TRUE(p.diyaloglar.mesajlar.last().ekranOrtasi);
            EXPECT_TRUE(p->yazi->text().isEmpty());
            EXPECT_EQ(p->ogeler(), once);
            EXPECT_EQ(p->belge().kayit().sonyazi, 20);
            EXPECT_EQ(p->belge().kayit().yazisayisi, d.sayfadaKalan);
            EXPECT_EQ(p->belge().secim().aktifyazi, 0);
            EXPECT_TRUE(p->yaziAraclari.yeniyazi);
        }

        // The twentieth stays editable.
        p->yazisecici(yirminci);
        yaz(p->yazi, "!");
        EXPECT_EQ(p->belge().kayit().yazi(20).yazimetni, "t!");
        EXPECT_EQ(p->ogeler(), once);
        EXPECT_EQ(p.diyaloglar.mesajlar.size(), 2);
    }
}

TEST(YaziPaneli, SafBeyazNeredeyseBeyazOlur) {
    struct Durum {
        const char* ad;
        RenkDugmesi* Tanasayfa::*dugme;
        TColor YaziSlotu::*alan;
    };
    const Durum durumlar[] = {
        {"yazı", &Tanasayfa::yazirengi, &YaziSlotu::yazirenk},
        {"kontur", &Tanasayfa::konturrengi, &YaziSlotu::yazikonturrenk},
        {"gölge", &Tanasayfa::golgerengi, &YaziSlotu::yazigolgerenk},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        RenkDugmesi* b = (*p.w).*d.dugme;
        // A current text: the choice renders at once.
        b->onayla(0x102030);
        yaz(p->yazi, "Su");
        EXPECT_EQ(p->belge().kayit().yazi(1).*d.alan, 0x102030u);
        b->onayla(clWhite);
        EXPECT_EQ(b->symbolColor(), 0xFEFEFEu);
        EXPECT_EQ(p->belge().kayit().yazi(1).*d.alan, 16711422u);
        // Only pure white is replaced.
        b->onayla(0xFFFFFE);
        EXPECT_EQ(p->belge().kayit().yazi(1).*d.alan, 0xFFFFFEu);
        b->onayla(0xFEFFFF);
        EXPECT_EQ(p->belge().kayit().yazi(1).*d.alan, 0xFEFFFFu);
        // No current text: the white waits in the button and the next text takes the near-white.
        QTest::mouseClick(p->yazieklebutton, Qt::LeftButton);
        b->onayla(clWhite);
        EXPECT_EQ(yazilar(*p.w).size(), 1);
        yaz(p->yazi, "x");
        ASSERT_EQ(p->belge().secim().aktifyazi, 2);
        EXPECT_EQ(p->belge().kayit().yazi(2).*d.alan, 0xFEFEFEu);
        EXPECT_EQ(b->symbolColor(), 0xFEFEFEu);
    }
}

TEST(YaziPaneli, HamurdanTamamenCikanYaziYenidenOrtalanir) {
    // The item is put somewhere and rendered again at the same size; the sheet is W x H pixels
    // and the item w x h.
    struct Durum {
        const char* ad;
        std::function<QPoint(QSize hamur, QSize oge)> konum;
        bool ortalanir;
    };
    const Durum durumlar[] = {
        {"solda, sağ kenarı hamurun kenarında", [](QSize, QSize o) { return QPoint(-o.width(), 20); }, true},
        {"sağda, sol kenarı hamurun kenarında", [](QSize h, QSize) { return QPoint(h.width(), 20); }, true},
        {"yukarıda", [](QSize, QSize o) { return QPoint(20, -o.height()); }, true},
        {"aşağıda", [](QSize h, QSize) { return QPoint(20, h.height()); }, true},
        {"çok uzakta", [](QSize, QSize) { return QPoint(-5000, -5000); }, true},
        {"soldan bir piksel içeride", [](QSize, QSize o) { return QPoint(-o.width() + 1, 20); }, false},
        {"sağdan bir piksel içeride", [](QSize h, QSize) { return QPoint(h.width() - 1, 20); }, false},
        {"üstten bir piksel içeride", [](QSize, QSize o) { return QPoint(20, -o.height() + 1); }, false},
        {"alttan bir piksel içeride", [](QSize h, QSize) { return QPoint(20, h.height() - 1); }, false},
        {"köşede", [](QSize, QSize) { return QPoint(0, 0); }, false},
    };
    Pencere p;
    p->dikeysayfaClick();
    yaz(p->yazi, "Doğum günü");
    Oge* o = seciliYaziOgesi(*p);
    ASSERT_TRUE(o);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QPoint yer = d.konum(p->panelhamur->size(), o->size());
        konumAta(*p, o, yer);
        ayniBoydaYenidenCiz(*p.w);
        EXPECT_EQ(o->pos(), d.ortalanir ? ortadaki(p->panelhamur, o->size()) : yer);
        EXPECT_TRUE(p->belge().kayit().yazi(o->tag()).yaziyerlesti);
    }
}

TEST(YaziPaneli, KalinVeItalikDugmeleri) {
    struct Durum {
        const char* ad;
        QToolButton* Tanasayfa::*dugme;
        int YaziSlotu::*alan;
    };
    const Durum durumlar[] = {
        {"kalın", &Tanasayfa::kalinyazi, &YaziSlotu::yazikalin},
        {"italik", &Tanasayfa::italikyazi, &YaziSlotu::yaziitalik},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        QToolButton* b = (*p.w).*d.dugme;
        yaz(p->yazi, "Lokum");
        Oge* ilk = seciliYaziOgesi(*p);
        ASSERT_TRUE(ilk);
        const int baslangic = stilAcik(*p.w, b);

        // With a current text each press renders it again in the new style.
        for (int basis = 1; basis <= 2; ++basis) {
            SCOPED_TRACE(basis);
            const qint64 anahtar = resimAnahtari(ilk);
            QTest::mouseClick(b, Qt::LeftButton);
            const int simdi = basis % 2 ? 1 - baslangic : baslangic;
            EXPECT_EQ(stilAcik(*p.w, b), simdi);
            EXPECT_EQ(baslikRengi(b), simdi ? QColor(Qt::red) : QColor(Qt::black));
            EXPECT_NE(resimAnahtari(ilk), anahtar);
            EXPECT_EQ(p->belge().kayit().yazi(1).*d.alan, simdi);
        }

        // With no current text only the next new text changes: nothing is rendered or created.
        QTest::mouseClick(p->yazieklebutton, Qt::LeftButton);
        const qint64 anahtar = resimAnahtari(ilk);
        const YaziSlotu onceki = p->belge().kayit().yazi(1);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(stilAcik(*p.w, b), 1 - baslangic);
        EXPECT_EQ(baslikRengi(b), stilAcik(*p.w, b) ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(p->ogeler(), QList<Oge*>({ilk}));
        EXPECT_EQ(resimAnahtari(ilk), anahtar);
        EXPECT_EQ(p->belge().kayit().yazi(1).*d.alan, onceki.*d.alan);
        EXPECT_EQ(p->belge().kayit().sonyazi, 1);
        EXPECT_EQ(p->belge().secim().aktifyazi, 0);
        yaz(p->yazi, "Y");
        ASSERT_EQ(p->belge().secim().aktifyazi, 2);
        EXPECT_EQ(p->belge().kayit().yazi(2).*d.alan, 1 - baslangic);
        EXPECT_EQ(p->belge().kayit().yazi(1).*d.alan, baslangic); // the first text keeps its style

        // A picture selected while the box still holds the last text: no text is current, so the
        // press neither renders that text nor starts a new one from the box.
        Oge* ikinci = seciliYaziOgesi(*p);
        ASSERT_TRUE(ikinci);
        Oge* resim = p.resimKoy();
        ASSERT_EQ(p->yazi->text(), "Y");
        const QList<Oge*> ogeler = p->ogeler();
        const qint64 ikinciAnahtar = resimAnahtari(ikinci);
        const int etiketOnce = stilAcik(*p.w, b);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(stilAcik(*p.w, b), 1 - etiketOnce);
        EXPECT_EQ(p->ogeler(), ogeler);
        EXPECT_EQ(p->belge().kayit().sonyazi, 2);
        EXPECT_EQ(resimAnahtari(ikinci), ikinciAnahtar);
        EXPECT_EQ(p->belge().kayit().yazi(2).*d.alan, 1 - baslangic);
        EXPECT_EQ(seciliOge(*p), resim);
    }
}

TEST(YaziPaneli, YonDugmeleriYaziyiMerkeziEtrafindaCevirir) {
    struct Durum {
        QToolButton* Tanasayfa::*dugme;
        int aci;
    };
    // From 0 through every direction and back, each press a change.
    const Durum durumlar[] = {
        {&Tanasayfa::SpeedButton6, 90},  {&Tanasayfa::SpeedButton8, 180}, {&Tanasayfa::SpeedButton7, 270},
        {&Tanasayfa::SpeedButton5, 0},   {&Tanasayfa::SpeedButton7, 270}, {&Tanasayfa::SpeedButton6, 90},
        {&Tanasayfa::SpeedButton8, 180}, {&Tanasayfa::SpeedButton5, 0},
    };
    Pencere p;
    p->dikeysayfaClick();
    yaz(p->yazi, "Gül");
    Oge* o = seciliYaziOgesi(*p);
    ASSERT_TRUE(o);
    const QSize duz = o->size();
    ASSERT_NE(duz.width(), duz.height());
    const QImage duzResim = o->resim().goruntu();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.aci);
        QToolButton* b = (*p.w).*d.dugme;
        EXPECT_EQ(etiket(b), d.aci);
        const QRect once = o->geometry();
        QTest::mouseClick(b, Qt::LeftButton);
        const bool dik = d.aci == 90 || d.aci == 270;
        EXPECT_EQ(o->size(), dik ? duz.transposed() : duz);
        EXPECT_EQ(o->resim().boyut(), o->size() * 3);
        EXPECT_EQ(o->resim().goruntu(), duzResim.transformed(QTransform().rotate(d.aci)));
        EXPECT_EQ(o->x(), once.x() + yarisi(once.width() - o->width()));
        EXPECT_EQ(o->y(), once.y() + yarisi(once.height() - o->height()));
        EXPECT_EQ(p->belge().kayit().yazi(1).yaziaci, d.aci);
        EXPECT_EQ(p->belge().kayit().yazi(1).yazien, o->width());
        EXPECT_EQ(p->belge().kayit().yazi(1).yaziboy, o->height());
    }

    // The button of the present direction renders nothing, but leaves crop mode.
    QTest::mouseClick(p->SpeedButton6, Qt::LeftButton);
    const QRect yer = o->geometry();
    const qint64 anahtar = resimAnahtari(o);
    kirpmaKipineAl(*p);
    QTest::mouseClick(p->SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(resimAnahtari(o), anahtar);
    EXPECT_EQ(o->geometry(), yer);
    EXPECT_FALSE(p->kespanel->isVisible());
    EXPECT_EQ(p->belge().kirpilan(), 0);

    // No current text (a picture selected, the box still holding the text): nothing renders.
    Oge* resim = p.resimKoy();
    ASSERT_EQ(p->belge().secim().aktifyazi, 0);
    ASSERT_EQ(p->yazi->text(), "Gül");
    const QList<Oge*> ogeler = p->ogeler();
    for (QToolButton* b : {p->SpeedButton5, p->SpeedButton6, p->SpeedButton8, p->SpeedButton7}) {
        SCOPED_TRACE(b->objectName().toStdString());
        kirpmaKipineAl(*p);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(p->ogeler(), ogeler);
        EXPECT_EQ(resimAnahtari(o), anahtar);
        EXPECT_EQ(p->belge().kayit().yazi(1).yaziaci, 90);
        EXPECT_EQ(p->belge().kayit().sonyazi, 1);
        EXPECT_EQ(seciliOge(*p), resim);
        EXPECT_FALSE(p->kespanel->isVisible());
        EXPECT_EQ(p->belge().kirpilan(), 0);
    }
}

TEST(YaziPaneli, BoyutAdimlariSekizIleYuzArasinda) {
    struct Durum {
        const char* baslangic;
        int yon;
        const char* sonuc;
        int slotBoyu; // the size the slot holds afterwards
        bool cizilir;
        bool sayiDegil; // the step itself tells the user the box holds no number
    };
    const Durum durumlar[] = {
        {"30", +1, "31", 31, true, false},     {"30", -1, "29", 29, true, false},
        {"9", -1, "8", 8, true, false},        {"8", -1, "8", 8, false, false},
        {"99", +1, "100", 100, true, false},   {"100", +1, "100", 100, false, false},
        {"100", -1, "99", 99, true, false},    {"110", -1, "110", 110, false, false},
        {"110", +1, "110", 110, false, false}, {"200", -1, "200", 200, false, false},
        {"101", -1, "100", 100, true, false},  {"101", +1, "101", 101, false, false},
        {"", +1, "", 30, false, true},         {"ab", -1, "ab", 30, false, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << "'" << d.baslangic << "' " << d.yon);
        Pencere p;
        p->dikeysayfaClick();
        yaz(p->yazi, "Tatlı");
        Oge* o = seciliYaziOgesi(*p);
        ASSERT_TRUE(o);
        if (p->fontboyuu->findText(d.baslangic) >= 0)
            listedenSec(p->fontboyuu, d.baslangic);
        else
            p->fontboyuu->setCurrentText(d.baslangic);
        const qint64 anahtar = resimAnahtari(o);
        const QSize once = o->size();
        const qsizetype mesajlar = p.diyaloglar.mesajlar.size();
        p->yaziAraclari.buyutyon = d.yon;
        p->yazibuyult();
        EXPECT_EQ(p->fontboyuu->currentText(), d.sonuc);
        EXPECT_EQ(p->belge().kayit().yazi(1).yazifontboyu, d.slotBoyu);
        EXPECT_EQ(resimAnahtari(o) != anahtar, d.cizilir);
        if (d.cizilir) {
            // One step more or less is a bigger or smaller text.
            EXPECT_TRUE(d.yon > 0 ? o->width() >= once.width() : o->width() <= once.width());
            slotPaneliTutar(*p.w, 1);
        } else {
            EXPECT_EQ(o->size(), once);
        }
        EXPECT_EQ(p->ogeler(), QList<Oge*>({o}));
        ASSERT_EQ(p.diyaloglar.mesajlar.size(), mesajlar + (d.sayiDegil ? 1 : 0));
        if (d.sayiDegil) {
            EXPECT_TRUE(p.diyaloglar.mesajlar.last().metin.contains("geçerli bir tam sayı değil"));
        }
    }
}

TEST(YaziPaneli, SayiOlmayanKutuHicbirSeyDegistirmez) {
    struct Durum {
        const char* ad;
        QComboBox* Tanasayfa::*kutu;
        const char* metin;
    };
    const Durum durumlar[] = {
        {"boyut boş", &Tanasayfa::fontboyuu, ""},         {"boyut harf", &Tanasayfa::fontboyuu, "ab"},
        {"boyut yazıyla", &Tanasayfa::fontboyuu, "otuz"}, {"kontur boş", &Tanasayfa::konturboyuu, ""},
        {"kontur harf", &Tanasayfa::konturboyuu, "x"},    {"gölge boş", &Tanasayfa::golgeboyuu, ""},
        {"gölge harf", &Tanasayfa::golgeboyuu, "iki"},
    };
    auto sayiDegilMesajlari = [](const SahteDiyaloglar& d) {
        int n = 0;
        for (const auto& m : d.mesajlar) {
            EXPECT_TRUE(m.metin.contains("geçerli bir tam sayı değil")) << m.metin.toStdString();
            ++n;
        }
        return n;
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A current text keeps its picture, place and attributes.
        {
            Pencere p;
            p->dikeysayfaClick();
            yaz(p->yazi, "Fırın");
            Oge* o = seciliYaziOgesi(*p);
            ASSERT_TRUE(o);
            const qint64 anahtar = resimAnahtari(o);
            const QRect yer = o->geometry();
            const YaziSlotu once = p->belge().kayit().yazi(1);
            QComboBox* k = (*p.w).*d.kutu;
            const QString eski = k->currentText();
            kutuyaYaz(k, d.metin);
            EXPECT_GE(sayiDegilMesajlari(p.diyaloglar), 1);
            // Further edits of the text while the box is wrong change nothing either.
            yaz(p->yazi, "!");
            const auto s = [&] { return p->belge().kayit().yazi(1); };
            EXPECT_EQ(resimAnahtari(o), anahtar);
            EXPECT_EQ(o->geometry(), yer);
            EXPECT_EQ(s().yazimetni, once.yazimetni);
            EXPECT_EQ(s().yazifontboyu, once.yazifontboyu);
            EXPECT_EQ(s().yazikonturboyu, once.yazikonturboyu);
            EXPECT_EQ(s().yazigolgeboyu, once.yazigolgeboyu);
            EXPECT_EQ(s().yazien, once.yazien);
            EXPECT_EQ(s().yaziboy, once.yaziboy);
            EXPECT_EQ(p->ogeler(), QList<Oge*>({o}));
            // The box put right renders the text as it now reads.
            k->setCurrentText(eski);
            EXPECT_NE(resimAnahtari(o), anahtar);
            EXPECT_EQ(p->belge().kayit().yazi(1).yazimetni, "Fırın!");
        }
        // No current text: no item at all, not even a blank one, until the box is put right.
        {
            Pencere p;
            p->dikeysayfaClick();
            QComboBox* k = (*p.w).*d.kutu;
            const QString eski = k->currentText();
            kutuyaYaz(k, d.metin);
            EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty()); // nothing to render yet
            yaz(p->yazi, "a");
            EXPECT_EQ(sayiDegilMesajlari(p.diyaloglar), 1);
            EXPECT_TRUE(p->ogeler().isEmpty());
            EXPECT_EQ(p->belge().kayit().sonyazi, 0);
            EXPECT_EQ(p->belge().kayit().yazisayisi, 0);
            EXPECT_EQ(p->belge().secim().aktifyazi, 0);
            EXPECT_TRUE(p->yaziAraclari.yeniyazi);
            k->setCurrentText(eski);
            const QList<Oge*> l = yazilar(*p.w);
            ASSERT_EQ(l.size(), 1);
            EXPECT_EQ(l[0]->objectName(), "gyazi1");
            EXPECT_FALSE(l[0]->resim().bos());
            EXPECT_EQ(p->belge().kayit().yazi(1).yazimetni, "a");
        }
    }
}

TEST(YaziPaneli, YaziSecmekPaneliCizmedenDoldurur) {
    Pencere p;
    p->dikeysayfaClick();
    QTest::mouseClick(p->kalinyazi, Qt::LeftButton);
    listedenSec(p->fontboyuu, "45");
    listedenSec(p->konturboyuu, "2");
    p->golgerengi->onayla(0x0000AA);
    yaz(p->yazi, "Bir");
    Oge* bir = seciliYaziOgesi(*p);
    ASSERT_TRUE(bir);

    QTest::mouseClick(p->yazieklebutton, Qt::LeftButton);
    QTest::mouseClick(p->kalinyazi, Qt::LeftButton);
    QTest::mouseClick(p->italikyazi, Qt::LeftButton);
    listedenSec(p->fontboyuu, "20");
    listedenSec(p->konturboyuu, "0");
    p->golgerengi->onayla(0x00AA00);
    yaz(p->yazi, "İki");
    Oge* iki = seciliYaziOgesi(*p);
    ASSERT_TRUE(iki);
    ASSERT_NE(bir, iki);

    Oge* resim = p.resimKoy();
    ASSERT_EQ(p->belge().secim().aktifresim, resim->tag());
    const qint64 birAnahtar = resimAnahtari(bir), ikiAnahtar = resimAnahtari(iki);
    const QRect birYer = bir->geometry();

    p->yazisecici(bir);
    EXPECT_EQ(p->belge().secim().aktifresim, 0);
    EXPECT_EQ(p->belge().secim().aktifyazi, bir->tag());
    EXPECT_EQ(seciliOge(*p), bir);
    EXPECT_FALSE(p->yaziAraclari.yeniyazi);
    EXPECT_EQ(p->yazi->text(), "Bir");
    EXPECT_EQ(p->fontboyuu->currentText(), "45");
    EXPECT_EQ(p->konturboyuu->currentText(), "2");
    EXPECT_EQ(p->golgerengi->symbolColor(), 0x0000AAu);
    EXPECT_EQ(stilAcik(*p.w, p->kalinyazi), 1);
    EXPECT_EQ(stilAcik(*p.w, p->italikyazi), 1);
    EXPECT_EQ(baslikRengi(p->kalinyazi), QColor(Qt::red));
    EXPECT_EQ(resimAnahtari(bir), birAnahtar);
    EXPECT_EQ(resimAnahtari(iki), ikiAnahtar);
    EXPECT_EQ(bir->geometry(), birYer);

    p->yazisecici(iki);
    EXPECT_EQ(p->yazi->text(), "İki");
    EXPECT_EQ(p->fontboyuu->currentText(), "20");
    EXPECT_EQ(p->konturboyuu->currentText(), "0");
    EXPECT_EQ(p->golgerengi->symbolColor(), 0x00AA00u);
    EXPECT_EQ(stilAcik(*p.w, p->kalinyazi), 0);
    EXPECT_EQ(stilAcik(*p.w, p->italikyazi), 0);
    EXPECT_EQ(baslikRengi(p->kalinyazi), QColor(Qt::black));
    EXPECT_EQ(baslikRengi(p->italikyazi), QColor(Qt::black));
    EXPECT_EQ(resimAnahtari(bir), birAnahtar);
    EXPECT_EQ(resimAnahtari(iki), ikiAnahtar);

    // Back on the first, the next keystroke edits it in its own style.
    p->yazisecici(bir);
    yaz(p->yazi, "!");
    EXPECT_EQ(p->belge().kayit().sonyazi, 2);
    EXPECT_NE(resimAnahtari(bir), birAnahtar);
    EXPECT_EQ(resimAnahtari(iki), ikiAnahtar);
    const auto s = [&] { return p->belge().kayit().yazi(bir->tag()); };
    EXPECT_EQ(s().yazimetni, "Bir!");
    EXPECT_EQ(s().yazifontboyu, 45);
    EXPECT_EQ(s().yazikalin, 1);
    EXPECT_EQ(s().yazigolgerenk, 0x0000AAu);
    EXPECT_EQ(p->belge().kayit().yazi(iki->tag()).yazimetni, "İki");

    // Clicking a text right after "Yeni Yazı", the box empty and the panel changed meanwhile: loading
    // the panel must not pass for an emptied box (which would delete the text being selected), nor
    // render anything.
    QTest::mouseClick(p->yazieklebutton, Qt::LeftButton);
    ASSERT_TRUE(p->yazi->text().isEmpty());
    listedenSec(p->konturboyuu, "9");
    listedenSec(p->fontboyuu, "60");
    QPointer<Oge> secilen = iki;
    QTest::mouseClick(iki, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_FALSE(secilen.isNull());
    EXPECT_EQ(p->belge().kayit().yazisayisi, 2);
    EXPECT_EQ(p->belge().secim().aktifyazi, iki->tag());
    EXPECT_EQ(seciliOge(*p), iki);
    EXPECT_EQ(p->yazi->text(), "İki");
    EXPECT_EQ(p->konturboyuu->currentText(), "0");
    EXPECT_EQ(p->fontboyuu->currentText(), "20");
    EXPECT_EQ(resimAnahtari(iki), ikiAnahtar);
    EXPECT_EQ(p->belge().kayit().yazi(iki->tag()).yazikonturboyu, 0);
}

TEST(YaziPaneli, BosHamuraVeResmeTiklamakYeniYaziHazirlar) {
    struct Durum {
        const char* ad;
        bool resmeTikla;
    };
    const Durum durumlar[] = {{"boş hamur", false}, {"resim", true}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        Oge* resim = p.resimKoy(QSize(60, 40));
        konumAta(*p, resim, {0, 0});
        yaz(p->yazi, "Şeker");
        QPointer<Oge> yazi = seciliYaziOgesi(*p);
        ASSERT_TRUE(yazi);
        const qint64 anahtar = resimAnahtari(yazi);
        kirpmaKipineAl(*p);
        if (d.resmeTikla)
            QTest::mouseClick(resim, Qt::LeftButton, {}, QPoint(10, 10));
        else
            QTest::mouseClick(p->panelhamur, Qt::LeftButton, {},
                              QPoint(p->panelhamur->width() - 5, p->panelhamur->height() - 5));
        EXPECT_TRUE(p->yaziAraclari.yeniyazi);
        EXPECT_EQ(p->belge().secim().aktifyazi, 0);
        EXPECT_TRUE(p->yazi->text().isEmpty());
        EXPECT_FALSE(p->kespanel->isVisible());
        EXPECT_EQ(p->belge().kirpilan(), 0);
        ASSERT_FALSE(yazi.isNull()); // the text stays on the sheet as it was
        EXPECT_EQ(resimAnahtari(yazi), anahtar);
        EXPECT_EQ(p->belge().kayit().yazisayisi, 1);
        EXPECT_EQ(seciliOge(*p), d.resmeTikla ? resim : yazi.data());

        yaz(p->yazi, "Y");
        const QList<Oge*> l = yazilar(*p.w);
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0], yazi.data());
        EXPECT_EQ(l[1]->objectName(), "gyazi2");
        EXPECT_EQ(p->belge().kayit().yazi(1).yazimetni, "Şeker");
        EXPECT_EQ(p->belge().kayit().yazi(2).yazimetni, "Y");
    }
}

TEST(YaziPaneli, CizilemeyenBoyutBosOgeBirakmaz) {
    // Sizes that give no picture at all: nothing is created, a current text keeps its picture.
    for (const char* boy : {"-5", "9999", "100000000"}) {
        Pencere p;
        p->dikeysayfaClick();
        p->fontboyuu->setCurrentText(boy);
        QTest::keyClicks(p->yazi, "ab");
        EXPECT_TRUE(p->ogeler().isEmpty()) << boy;
        EXPECT_EQ(p->belge().kayit().sonyazi, 0) << boy;
        EXPECT_FALSE(p.diyaloglar.mesajlar.isEmpty()) << boy;

        p->yazi->clear();
        p->fontboyuu->setCurrentText("30");
        QTest::keyClicks(p->yazi, "c");
        ASSERT_EQ(p->ogeler().size(), 1) << boy;
        Oge* o = p->ogeler().first();
        const QImage once = o->resim().goruntu();
        const QRect kutu = o->geometry();
        p->fontboyuu->setCurrentText(boy);
        EXPECT_EQ(o->resim().goruntu(), once) << boy;
        EXPECT_EQ(o->geometry(), kutu) << boy;
        EXPECT_EQ(p->belge().kayit().yazi(o->tag()).yazifontboyu, 30) << boy;
    }
}

// Sizes typed into the size box. A size that gives no ink, a text larger than the page, or one whose
// picture would take more than the memory budget is refused with the same message before anything
// is drawn: a current text stays exactly as it was, and no new text is made. A box that holds no
// number says so. The largest size of the list is drawn.
TEST(YaziPaneli, YaziBoyuSiniri) {
    struct Durum {
        const char* boy;
        const char* metin;
        bool kabul;
        const char* mesaj; // empty when drawn
    };
    const Durum durumlar[] = {
        {"0", "Pasta", false, "'0' boyutunda yazı çizilemiyor."},
        {"-5", "Pasta", false, "'-5' boyutunda yazı çizilemiyor."},
        {"1000", "Pasta", false, "'1000' boyutunda yazı çizilemiyor."},
        {"5000", "P", false, "'5000' boyutunda yazı çizilemiyor."},
        {"2000000000", "P", false, "'2000000000' boyutunda yazı çizilemiyor."},
        {"abc", "Pasta", false, "'abc' geçerli bir tam sayı değil."},
        {"200", "Pasta", true, ""},
        // Within the page's height, but a hundred letters this large take gigabytes.
        {"150",
         "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
         false, "'150' boyutunda yazı çizilemiyor."},
    };
    Pencere p;
    p->dikeysayfaClick();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.boy);
        // A new text.
        p->yeniyaziekle();
        p->fontboyuu->setCurrentText(d.boy);
        p.diyaloglar.mesajlar.clear();
        const int sayi = p->belge().kayit().yazisayisi;
        p->yazi->setText(d.metin);
        if (d.kabul) {
            EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
            ASSERT_EQ(p->belge().kayit().yazisayisi, sayi + 1);
            Oge* o = seciliYaziOgesi(*p);
            ASSERT_TRUE(o);
            EXPECT_FALSE(o->resim().bos());
            EXPECT_EQ(p->belge().kayit().yazi(o->tag()).yazifontboyu, QString(d.boy).toInt());
            // The whole line fits the page's height.
            EXPECT_LE(o->height(), std::max(p->panelkagit->width(), p->panelkagit->height()));
            continue;
        }
        EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList({d.mesaj}));
        EXPECT_EQ(p->belge().kayit().yazisayisi, sayi);

        // A current text set to the size, turned and not.
        for (int aci : {0, 90}) {
            p->yeniyaziekle();
            p->fontboyuu->setCurrentText("30");
            p->yazi->setText(d.metin);
            Oge* o = seciliYaziOgesi(*p);
            ASSERT_TRUE(o);
            if (aci) p->yazicevirclick(aci);
            const qint64 anahtar = resimAnahtari(o);
            const QRect yer = o->geometry();
            const YaziSlotu once = p->belge().kayit().yazi(o->tag());
            p.diyaloglar.mesajlar.clear();
            p->fontboyuu->setCurrentText(d.boy);
            EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList({d.mesaj}));
            EXPECT_EQ(resimAnahtari(o), anahtar);
            EXPECT_EQ(o->geometry(), yer);
            EXPECT_EQ(p->belge().kayit().yazi(o->tag()).yazifontboyu, once.yazifontboyu);
            EXPECT_EQ(p->belge().kayit().yazi(o->tag()).yazien, once.yazien);
        }
    }
}
