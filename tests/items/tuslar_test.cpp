// The window's keys through real key presses: keys x focus x selection, the arrow step and its
// limits, and saving and printing only once from the main window.
#include "items/kisayol.h"
#include "support/pencere.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// The window has the keyboard, as on the desktop: focus then follows setFocus.
void etkin(Tanasayfa& w) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Presses a key where the keyboard is: at the focused control, else at the window.
void bas(QWidget* pencere, int tus, Qt::KeyboardModifiers kip = {}) {
    QWidget* hedef = QApplication::focusWidget();
    QTest::keyClick(hedef ? hedef : pencere, Qt::Key(tus), kip);
}

QWidget* cerceve(Tanasayfa& w) {
    return w.kespanel->findChild<QWidget*>(QStringLiteral("kescizgi"));
}

// Crop mode on the selected picture, as the crop tool shows it: the overlay over the picture's box
// with the frame on it.
void kirpmayaGir(Tanasayfa& w) {
    w.kespanel->setGeometry(seciliResimOgesi(w)->geometry());
    kirpmaKipineAl(w);
    cerceve(w)->setGeometry(10, 10, 40, 40);
}

enum class Odak { Yok, Gizli, YaziKutusu, BoyKutusu, EbatKutusu, Dugme, Diyalog };
enum class Secili { Yok, Resim, Yazi, Kirpma };
enum class Etki {
    Hicbiri,
    Kaydet,
    Yazdir,
    Buyult,
    Kucult,
    Sola,
    Saga,
    Yukari,
    Asagi,
    CerceveSola,
    CerceveAsagi,
    KirpmaBitti,
    Silindi
};

struct Durum {
    Odak odak;
    Secili secili;
    int tus;
    Qt::KeyboardModifiers kip;
    Etki etki;
};

std::string ad(const Durum& d) {
    return "focus " + std::to_string(int(d.odak)) + ", selection " + std::to_string(int(d.secili)) +
           ", key " + QKeySequence(d.tus | d.kip.toInt()).toString().toStdString();
}

} // namespace

TEST(Tuslar, TusOdakSecimTablosu) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, kp = Qt::KeypadModifier, yok{};
    using enum Odak;
    using enum Etki;
    const Durum durumlar[] = {
        // The hidden box has the focus after every selection: every key is the window's.
        {Gizli, Secili::Resim, Qt::Key_S, ctrl, Kaydet},
        {Gizli, Secili::Resim, Qt::Key_P, ctrl, Yazdir},
        {Gizli, Secili::Resim, Qt::Key_P, ctrl | Qt::ShiftModifier, Yazdir},
        {Gizli, Secili::Resim, Qt::Key_Plus, kp, Buyult},
        {Gizli, Secili::Resim, Qt::Key_Minus, kp, Kucult},
        {Gizli, Secili::Resim, Qt::Key_Plus, yok, Hicbiri}, // the main keyboard's plus
        {Gizli, Secili::Resim, Qt::Key_Left, yok, Sola},
        {Gizli, Secili::Resim, Qt::Key_Right, yok, Saga},
        {Gizli, Secili::Resim, Qt::Key_Up, yok, Yukari},
        {Gizli, Secili::Resim, Qt::Key_Down, yok, Asagi},
        {Gizli, Secili::Resim, Qt::Key_Escape, yok, Hicbiri},
        {Gizli, Secili::Resim, Qt::Key_Delete, yok, Silindi},
        {Gizli, Secili::Resim, Qt::Key_S, yok, Hicbiri},
        // Texts: the same keys.
        {Gizli, Secili::Yazi, Qt::Key_Plus, kp, Buyult},
        {Gizli, Secili::Yazi, Qt::Key_Minus, kp, Kucult},
        {Gizli, Secili::Yazi, Qt::Key_Right, yok, Saga},
        {Gizli, Secili::Yazi, Qt::Key_Down, yok, Asagi},
        {Gizli, Secili::Yazi, Qt::Key_Escape, yok, Hicbiri},
        {Gizli, Secili::Yazi, Qt::Key_Delete, yok, Silindi},
        // Crop mode: the arrows move the frame, Esc leaves it.
        {Gizli, Secili::Kirpma, Qt::Key_Left, yok, CerceveSola},
        {Gizli, Secili::Kirpma, Qt::Key_Down, yok, CerceveAsagi},
        {Gizli, Secili::Kirpma, Qt::Key_Escape, yok, KirpmaBitti},
        {Gizli, Secili::Kirpma, Qt::Key_Plus, kp, Buyult},
        {Gizli, Secili::Kirpma, Qt::Key_Delete, yok, Silindi},
        {Gizli, Secili::Kirpma, Qt::Key_S, ctrl, Kaydet},
        // No focus at all: the window itself gets the keys.
        {Odak::Yok, Secili::Resim, Qt::Key_Left, yok, Sola},
        {Odak::Yok, Secili::Resim, Qt::Key_Delete, yok, Silindi},
        // Nothing selected: only saving and printing.
        {Odak::Yok, Secili::Yok, Qt::Key_S, ctrl, Kaydet},
        {Odak::Yok, Secili::Yok, Qt::Key_P, ctrl, Yazdir},
        {Gizli, Secili::Yok, Qt::Key_Left, yok, Hicbiri},
        {Gizli, Secili::Yok, Qt::Key_Plus, kp, Hicbiri},
        {Gizli, Secili::Yok, Qt::Key_Delete, yok, Hicbiri},
        {Gizli, Secili::Yok, Qt::Key_Escape, yok, Hicbiri},
        // Typing in the text box: the keys are the box's, saving and printing still work.
        {YaziKutusu, Secili::Resim, Qt::Key_Left, yok, Hicbiri},
        {YaziKutusu, Secili::Resim, Qt::Key_Delete, yok, Hicbiri},
        {YaziKutusu, Secili::Resim, Qt::Key_S, ctrl, Kaydet},
        {YaziKutusu, Secili::Resim, Qt::Key_P, ctrl, Yazdir},
        {YaziKutusu, Secili::Yazi, Qt::Key_Right, yok, Hicbiri},
        {YaziKutusu, Secili::Yazi, Qt::Key_Delete, yok, Hicbiri},
        {YaziKutusu, Secili::Kirpma, Qt::Key_Escape, yok, Hicbiri},
        {YaziKutusu, Secili::Kirpma, Qt::Key_Left, yok, Hicbiri},
        // The size box of the text panel and the size entry's box likewise.
        {BoyKutusu, Secili::Resim, Qt::Key_Plus, kp, Hicbiri},
        {BoyKutusu, Secili::Resim, Qt::Key_Left, yok, Hicbiri},
        {BoyKutusu, Secili::Resim, Qt::Key_Delete, yok, Hicbiri},
        {BoyKutusu, Secili::Resim, Qt::Key_P, ctrl, Yazdir},
        {EbatKutusu, Secili::Resim, Qt::Key_Up, yok, Hicbiri},
        {EbatKutusu, Secili::Resim, Qt::Key_Minus, kp, Hicbiri},
        {EbatKutusu, Secili::Resim, Qt::Key_Delete, yok, Hicbiri},
        {EbatKutusu, Secili::Resim, Qt::Key_S, ctrl, Kaydet},
        // Any other control does not keep the keys.
        {Dugme, Secili::Resim, Qt::Key_Right, yok, Saga},
        {Dugme, Secili::Resim, Qt::Key_Delete, yok, Silindi},
        // Keys typed into another window of the program are not the main window's.
        {Diyalog, Secili::Resim, Qt::Key_S, ctrl, Hicbiri},
        {Diyalog, Secili::Resim, Qt::Key_P, ctrl, Hicbiri},
        {Diyalog, Secili::Resim, Qt::Key_Left, yok, Hicbiri},
        {Diyalog, Secili::Resim, Qt::Key_Delete, yok, Hicbiri},
    };

    for (const Durum& d : durumlar) {
        SCOPED_TRACE(ad(d));
        Pencere p;
        etkin(*p.w);
        p->dikeysayfaClick();
        Oge* r = p.resimKoy(QSize(120, 80));
        konumAta(*p, r, {100, 100});
        if (d.secili == Secili::Yok) {
            p->resimsecici(p.resimKoy()); // the picture that is deleted; the first one stays
            p->resimsilClick();
        } else if (d.secili == Secili::Yazi) {
            Oge* t = p.yaziKoy("kek");
            konumAta(*p, t, {50, 60});
            p->yazisecici(t);
        } else if (d.secili == Secili::Kirpma) {
            kirpmayaGir(*p.w);
        }
        std::unique_ptr<QDialog> diyalog;
        QWidget* odak = nullptr;
        switch (d.odak) {
        case Odak::Yok:
            odak = nullptr;
            break;
        case Gizli:
            odak = p->gizlitext;
            break;
        case YaziKutusu:
            odak = p->yazi;
            break;
        case BoyKutusu:
            odak = p->fontboyuu->lineEdit();
            break;
        case EbatKutusu:
            p->ebatgirpanel->show();
            odak = p->ebatw;
            break;
        case Dugme:
            odak = p->birebir;
            break;
        case Diyalog:
            diyalog = std::make_unique<QDialog>(p.w.get());
            odak = new QLineEdit(diyalog.get());
            diyalog->show();
            break;
        }
        if (odak)
            odak->setFocus();
        else if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();

        const QPointer<Oge> secili = seciliOge(*p);
        const QPoint yer = secili ? secili->pos() : QPoint();
        const QPoint cerceveYeri = cerceve(*p.w)->pos();
        const bool kirpmada = p->kespanel->isVisible();
        const QString gerial = p->gerial->text();
        const qsizetype ogeSayisi = p->ogeler().size();
        QSignalSpy buyult(p->buyult, &QToolButton::clicked), kucult(p->kucult, &QToolButton::clicked);
        const int adim = okAdimi(p->belge().sayfa().olcek);
        ASSERT_GT(adim, 0);

        if (d.odak == Diyalog)
            QTest::keyClick(odak, Qt::Key(d.tus), d.kip);
        else
            bas(p.w.get(), d.tus, d.kip);

        EXPECT_EQ(p.diyaloglar.kayitCagrilari.size(), d.etki == Kaydet ? 1 : 0);
        EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, d.etki == Yazdir ? 1 : 0);
        EXPECT_EQ(buyult.count(), d.etki == Buyult ? 1 : 0);
        EXPECT_EQ(kucult.count(), d.etki == Kucult ? 1 : 0);
        if (d.etki == Silindi) {
            EXPECT_TRUE(secili.isNull());
            EXPECT_EQ(p->ogeler().size(), ogeSayisi - 1);
            EXPECT_EQ(seciliOge(*p), nullptr);
            continue;
        }
        EXPECT_EQ(p->ogeler().size(), ogeSayisi);
        if (secili && d.etki != Buyult && d.etki != Kucult) {
            const QPoint beklenen = yer + QPoint(d.etki == Sola   ? -adim
                                                 : d.etki == Saga ? adim
                                                                  : 0,
                                                 d.etki == Yukari  ? -adim
                                                 : d.etki == Asagi ? adim
                                                                   : 0);
            EXPECT_EQ(secili->pos(), beklenen);
        }
        const QPoint cerceveBeklenen =
            cerceveYeri + QPoint(d.etki == CerceveSola ? -adim : 0, d.etki == CerceveAsagi ? adim : 0);
        EXPECT_EQ(cerceve(*p.w)->pos(), cerceveBeklenen);
        // Zooming, saving and printing leave crop mode first, as every command does.
        const bool kirpmaKalir = kirpmada && d.etki != KirpmaBitti && d.etki != Kaydet && d.etki != Yazdir &&
                                 d.etki != Buyult && d.etki != Kucult;
        EXPECT_EQ(p->kespanel->isVisible(), kirpmaKalir);
        EXPECT_EQ(p->gerial->text(), d.etki == KirpmaBitti ? QStringLiteral("Resim Sıfırla") : gerial);
    }
}

TEST(Tuslar, KlavyeKoduIleGelenTusTakimiTuslari) {
    // Keypad plus and minus as the platform's own key codes, without the keypad modifier.
    Pencere p;
    etkin(*p.w);
    p->dikeysayfaClick();
    p.resimKoy();
    p->gizlitext->setFocus();
    QSignalSpy buyult(p->buyult, &QToolButton::clicked), kucult(p->kucult, &QToolButton::clicked);
    QKeyEvent arti(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, 0, 0xffab, 0, QStringLiteral("+"));
    QApplication::sendEvent(p->gizlitext, &arti);
    QKeyEvent eksi(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, 0, 0xffad, 0, QStringLiteral("-"));
    QApplication::sendEvent(p->gizlitext, &eksi);
    EXPECT_EQ(buyult.count(), 1);
    EXPECT_EQ(kucult.count(), 1);
}

TEST(Tuslar, OkAdimiOlcegeGore) {
    struct Durum {
        Genis olcek;
        int adim;
    };
    for (const Durum d : {Durum{2.2762L, 3}, Durum{3.0L, 3}, Durum{1.5L, 2}}) {
        Pencere p;
        etkin(*p.w);
        p->dikeysayfaClick();
        olcekAta(*p, d.olcek);
        Oge* r = p.resimKoy(QSize(100, 100));
        konumAta(*p, r, {150, 150});
        p->gizlitext->setFocus();
        bas(p.w.get(), Qt::Key_Right);
        bas(p.w.get(), Qt::Key_Right);
        bas(p.w.get(), Qt::Key_Up);
        EXPECT_EQ(r->pos(), QPoint(150 + 2 * d.adim, 150 - d.adim)) << double(d.olcek);
    }
}

TEST(Tuslar, OklarOgeyiSayfadaTutar) {
    Pencere p;
    etkin(*p.w);
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(80, 60));
    const QSize hamur = p->panelhamur->size();
    konumAta(*p, r, {hamur.width() - 60, 10});
    p->gizlitext->setFocus();
    // Held right: the item stops with its centre on the sheet's right edge, however long.
    for (int i = 0; i < 200; ++i)
        bas(p.w.get(), Qt::Key_Right);
    EXPECT_EQ(r->x(), hamur.width() - 40);
    for (int i = 0; i < 200; ++i)
        bas(p.w.get(), Qt::Key_Up);
    EXPECT_EQ(r->y(), -30);
    // Still reachable: its centre is on the sheet, and it comes back at once.
    EXPECT_TRUE(QRect(QPoint(0, 0), hamur).contains(r->geometry().center()));
    const int adim = okAdimi(p->belge().sayfa().olcek);
    bas(p.w.get(), Qt::Key_Left);
    bas(p.w.get(), Qt::Key_Down);
    EXPECT_EQ(r->pos(), QPoint(hamur.width() - 40 - adim, -30 + adim));
}

TEST(Tuslar, DeleteBirKezSiler) {
    Pencere p;
    etkin(*p.w);
    p->dikeysayfaClick();
    Oge* a = p.resimKoy();
    Oge* b = p.resimKoy();
    p->resimsecici(b);
    bas(p.w.get(), Qt::Key_Delete);
    bas(p.w.get(), Qt::Key_Delete); // nothing is selected now: the other picture stays
    EXPECT_EQ(p->ogeler(), QList<Oge*>{a});
    EXPECT_EQ(p->belge().kayit().resimsayisi, 1);
    // A deleted text leaves the box empty; the next character starts a new text.
    p->yazi->setFocus();
    QTest::keyClicks(p->yazi, "ab");
    ASSERT_EQ(p->belge().kayit().yazisayisi, 1);
    Oge* t = seciliYaziOgesi(*p);
    p->yazisecici(t);
    bas(p.w.get(), Qt::Key_Delete);
    EXPECT_EQ(p->belge().kayit().yazisayisi, 0);
    EXPECT_TRUE(p->yazi->text().isEmpty());
    EXPECT_TRUE(p->yaziAraclari.yeniyazi);
    EXPECT_EQ(p->ogeler(), QList<Oge*>{a});
}

TEST(Tuslar, TusTakimiArtisiYaziyiBirBuyutur) {
    Pencere p;
    etkin(*p.w);
    p->dikeysayfaClick();
    p->yazi->setFocus();
    QTest::keyClicks(p->yazi, "Pasta");
    Oge* t = seciliYaziOgesi(*p);
    ASSERT_TRUE(t);
    p->yazisecici(t);
    const int boy = p->belge().kayit().yazi(t->tag()).yazifontboyu;
    // The key clicks the zoom button, which sizes a text by one step.
    p->buyult->click();
    ASSERT_EQ(p->belge().kayit().yazi(t->tag()).yazifontboyu, boy + 1);
    bas(p.w.get(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(p->belge().kayit().yazi(t->tag()).yazifontboyu, boy + 2);
    bas(p.w.get(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(p->belge().kayit().yazi(t->tag()).yazifontboyu, boy + 1);
}

TEST(Tuslar, KirpmaAraciylaOklarVeEsc) {
    // Crop mode entered with the crop tool's own button.
    Pencere p;
    etkin(*p.w);
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(200, 200));
    konumAta(*p, r, {40, 40});
    p->BitBtn1->click();
    ASSERT_TRUE(p->kespanel->isVisible());
    p->gizlitext->setFocus();
    QWidget* c = cerceve(*p.w);
    ASSERT_TRUE(c);
    const QPoint cerceveYeri = c->pos();
    const int adim = okAdimi(p->belge().sayfa().olcek);
    bas(p.w.get(), Qt::Key_Right);
    bas(p.w.get(), Qt::Key_Up);
    EXPECT_EQ(c->pos(), cerceveYeri + QPoint(adim, -adim));
    EXPECT_EQ(r->pos(), QPoint(40, 40));
    bas(p.w.get(), Qt::Key_Escape);
    EXPECT_FALSE(p->kespanel->isVisible());
    EXPECT_EQ(p->gerial->text(), "Resim Sıfırla");
    // Esc at any other time changes nothing.
    bas(p.w.get(), Qt::Key_Escape);
    EXPECT_EQ(p->gerial->text(), "Resim Sıfırla");
    EXPECT_FALSE(p->kespanel->isVisible());
}

namespace {

// Dialogs through which a test acts while a save or print dialog of the window is open.
struct KancaliDiyaloglar : SahteDiyaloglar {
    std::function<void()> kayitSirasinda, baskiSirasinda;
    std::optional<Kayit> kaydet(QWidget* w, const QString& b, const QString& f, const QString& o,
                                int s) override {
        if (kayitSirasinda) kayitSirasinda();
        return SahteDiyaloglar::kaydet(w, b, f, o, s);
    }
    bool yaziciSec(QWidget* w, QPrinter& y) override {
        if (baskiSirasinda) baskiSirasinda();
        return SahteDiyaloglar::yaziciSec(w, y);
    }
};

struct KisayolPenceresi {
    KancaliDiyaloglar d;
    Tanasayfa w{&d};
    KisayolPenceresi() {
        w.resize(1200, 800);
        w.show();
        etkin(w);
        w.dikeysayfaClick();
        resimAta(w, w.resimekle(), duzResim(QSize(50, 50), qRgb(1, 2, 3)));
        w.gizlitext->setFocus();
    }
    void bas(int tus, Qt::KeyboardModifiers kip = Qt::ControlModifier) { ::bas(&w, tus, kip); }
};

} // namespace

TEST(Kisayollar, CalisirkenIkinciKayitVeBaskiBaslamaz) {
    KisayolPenceresi p;
    p.d.kayitSirasinda = [&] {
        p.bas(Qt::Key_S);
        p.bas(Qt::Key_P);
    };
    p.d.baskiSirasinda = [&] {
        p.bas(Qt::Key_P);
        p.bas(Qt::Key_S);
    };
    p.bas(Qt::Key_S);
    EXPECT_EQ(p.d.kayitCagrilari.size(), 1);
    EXPECT_EQ(p.d.yaziciSecmeSayisi, 0);
    p.bas(Qt::Key_P);
    EXPECT_EQ(p.d.kayitCagrilari.size(), 1);
    EXPECT_EQ(p.d.yaziciSecmeSayisi, 1);
    // Once they are over, the keys work again.
    p.d.kayitSirasinda = nullptr;
    p.d.baskiSirasinda = nullptr;
    p.bas(Qt::Key_S);
    p.bas(Qt::Key_P);
    EXPECT_EQ(p.d.kayitCagrilari.size(), 2);
    EXPECT_EQ(p.d.yaziciSecmeSayisi, 2);
}

TEST(Kisayollar, TutulanTusTekBaskiVerir) {
    KisayolPenceresi p;
    QWidget* odak = QApplication::focusWidget();
    ASSERT_EQ(odak, p.w.gizlitext);
    QKeyEvent ilk(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QString(), false);
    QApplication::sendEvent(odak, &ilk);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent tekrar(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(odak, &tekrar);
        QKeyEvent kayitTekrar(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(odak, &kayitTekrar);
    }
    EXPECT_EQ(p.d.yaziciSecmeSayisi, 1);
    EXPECT_EQ(p.d.kayitCagrilari.size(), 0);
    // The arrows repeat as the key is held.
    Oge* r = seciliOge(p.w);
    const QPoint yer = r->pos();
    for (int i = 0; i < 3; ++i) {
        QKeyEvent ok(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(odak, &ok);
    }
    EXPECT_EQ(r->pos(), yer + QPoint(3 * okAdimi(p.w.belge().sayfa().olcek), 0));
}

TEST(Kisayollar, AcikDiyalogVarkenCalismaz) {
    // A message box or dialog of the window is open (modal): keys that still reach the main window
    // start no save or print.
    KisayolPenceresi p;
    QDialog kutu(&p.w);
    kutu.setModal(true);
    kutu.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &kutu);
    QKeyEvent kaydet(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(p.w.gizlitext, &kaydet);
    QKeyEvent yazdir(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    QApplication::sendEvent(p.w.gizlitext, &yazdir);
    EXPECT_EQ(p.d.kayitCagrilari.size(), 0);
    EXPECT_EQ(p.d.yaziciSecmeSayisi, 0);
    kutu.hide();
    p.w.gizlitext->setFocus();
    p.bas(Qt::Key_S);
    EXPECT_EQ(p.d.kayitCagrilari.size(), 1);
}

TEST(Tuslar, YaziKutusundaOklarImleciOynatir) {
    // The keys reach the focused box after the window has seen them.
    Pencere p;
    etkin(*p.w);
    p->dikeysayfaClick();
    p->yazi->setFocus();
    QTest::keyClicks(p->yazi, "kek");
    Oge* t = seciliYaziOgesi(*p);
    ASSERT_TRUE(t);
    const QPoint yer = t->pos();
    p->yazi->setFocus();
    ASSERT_EQ(p->yazi->cursorPosition(), 3);
    bas(p.w.get(), Qt::Key_Left);
    bas(p.w.get(), Qt::Key_Left);
    EXPECT_EQ(p->yazi->cursorPosition(), 1);
    bas(p.w.get(), Qt::Key_Delete);
    EXPECT_EQ(p->yazi->text(), "kk");
    EXPECT_EQ(p->belge().kayit().yazi(t->tag()).yazimetni, "kk");
    EXPECT_EQ(p->belge().kayit().yazisayisi, 1);
    EXPECT_EQ(t->pos().y(), yer.y());
}
