// Undo and redo: every command done, undone and redone against the page and the window's state,
// the history's bounds in steps and in pixels, and how long the working copies stay on disk.
#include "output/belge_sayfasi.h"
#include "output/sayfaciz.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sstream>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// The page as saving composes it, at a low resolution, without the items hidden for now.
QImage sayfaResmi(Tanasayfa& w) {
    SayfaGirdisi g = sayfaGirdisi(w.belge());
    const QList<Oge*> ogeler = w.ogeler(); // in the same order as g.ogeler
    std::vector<CizimOgesi> gorunenler;
    for (std::size_t i = 0; i < g.ogeler.size(); ++i)
        if (!ogeler[qsizetype(i)]->isHidden()) gorunenler.push_back(g.ogeler[i]);
    g.ogeler = std::move(gorunenler);
    return sayfaciz(g, 40);
}

// What differs between two states, for the failure message.
std::string fark(const SayfaDurumu& a, const SayfaDurumu& b) {
    std::ostringstream s;
    if (sayfaFarkli(a, b)) {
        s << "sheet; ";
        if (a.ogeler.size() != b.ogeler.size())
            s << "items " << a.ogeler.size() << "/" << b.ogeler.size() << "; ";
        for (std::size_t i = 0; i < std::min(a.ogeler.size(), b.ogeler.size()); ++i) {
            const OgeDurumu &x = a.ogeler[i], &y = b.ogeler[i];
            if (x.tag != y.tag || x.hint != y.hint) s << "item " << i << " slot; ";
            if (x.kutu != y.kutu) s << "item " << i << " box; ";
            if (!ayniResim(x.resim, y.resim)) s << "item " << i << " pixels; ";
            if (x.seffaf != y.seffaf) s << "item " << i << " transparency; ";
        }
        if (a.sayfa.yon != b.sayfa.yon || a.sayfa.sayfasecildi != b.sayfa.sayfasecildi) s << "page; ";
    }
    if (a.secim.secili.slot != b.secim.secili.slot || a.secim.secili.tur != b.secim.secili.tur)
        s << "selected; ";
    if (a.secim.seciliResim != b.secim.seciliResim || a.secim.seciliYazi != b.secim.seciliYazi)
        s << "selected kinds; ";
    if (a.secim.aktifresim != b.secim.aktifresim || a.secim.aktifyazi != b.secim.aktifyazi) s << "active; ";
    if (a.secim.hedefen != b.secim.hedefen || a.secim.hedefboy != b.secim.hedefboy) s << "target size; ";
    if (a.yeniyazi != b.yeniyazi) s << "new text; ";
    if (a.griEtkin != b.griEtkin || a.griSecili != b.griSecili) s << "gray box; ";
    if (a.beyazEtkin != b.beyazEtkin || a.beyazSecili != b.beyazSecili) s << "white box; ";
    if (a.yaziSilEtkin != b.yaziSilEtkin) s << "text delete; ";
    if (a.sifirla != b.sifirla)
        s << "reset '" << a.sifirla.toStdString() << "'/'" << b.sifirla.toStdString() << "'; ";
    if (a.en != b.en || a.boy != b.boy) s << "status bar; ";
    return s.str();
}

// A picture with four coloured quarters, so that turns, crops and flips show on the page.
void resimYaz(const QString& yol, QSize boyut) {
    QImage img(boyut, QImage::Format_RGB32);
    const int w = boyut.width() / 2, h = boyut.height() / 2;
    img.fill(Qt::white);
    for (int y = 0; y < boyut.height(); ++y)
        for (int x = 0; x < boyut.width(); ++x)
            img.setPixel(x, y,
                         x < w ? (y < h ? qRgb(220, 20, 20) : qRgb(20, 160, 40))
                               : (y < h ? qRgb(30, 30, 210) : qRgb(250, 250, 250)));
    ASSERT_TRUE(img.save(yol));
}

QAbstractButton* dugme(Tanasayfa& w, const QString& ad) {
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->accessibleName() == ad) return b;
    return nullptr;
}

// A sheet with two pictures imported from files and a typed text, and no history yet.
struct Sahne {
    QTemporaryDir klasor;
    Pencere p;
    Oge* r1 = nullptr;
    Oge* r2 = nullptr;
    Oge* t = nullptr;
    qint64 an = 1'000'000;

    Sahne() {
        // The window has the keyboard, as on the desktop: the arrow keys reach it.
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
        p->gecmis().saat = [this] { return an; };
        p->dikeysayfaClick();
        resimYaz(yol("a.png"), QSize(120, 80));
        resimYaz(yol("b.jpg"), QSize(90, 90));
        EXPECT_TRUE(p->DosyaOku(yol("a.png")));
        r1 = seciliResimOgesi(*p);
        p->resimebat(6, 4);
        EXPECT_TRUE(p->DosyaOku(yol("b.jpg")));
        r2 = seciliResimOgesi(*p);
        p->resimebat(5, 5);
        konumAta(w(), r2, {20, 30});
        p->yazieklebutton->click();
        yaz("Pasta");
        t = seciliYaziOgesi(*p);
        p->gecmis().temizle();
    }
    QString yol(const QString& ad) const { return klasor.path() + "/" + ad; }
    void yaz(const QString& metin) { QTest::keyClicks(p->yazi, metin); }
    Tanasayfa& w() { return *p.w; }
    Gecmis& g() { return p->gecmis(); }
    QAbstractButton* geriAl() { return dugme(w(), "Geri Al"); }
    QAbstractButton* yinele() { return dugme(w(), "Yinele"); }
};

struct Komut {
    QString ad; // the step's name, as the undo button's tool tip gives it
    std::function<void(Sahne&)> hazirla;
    std::function<void(Sahne&)> yap;
};

void hic(Sahne&) {}
void resim1(Sahne& s) {
    s.p->resimsecici(s.r1);
}
void yazi1(Sahne& s) {
    s.p->yazisecici(s.t);
}

} // namespace

TEST(GeriAl, HerKomutGeriAlinirVeYinelenir) {
    const std::vector<Komut> komutlar = {
        {"Dosya Aç", hic,
         [](Sahne& s) {
             resimYaz(s.yol("c.png"), QSize(50, 70));
             s.p.diyaloglar.acilacaklar.push_back(s.yol("c.png"));
             s.p->dosyaac->click();
         }},
        {"Resim Ekle", hic,
         [](Sahne& s) {
             resimYaz(s.yol("d.bmp"), QSize(64, 32));
             s.p->suruklebirak({s.yol("d.bmp")});
         }},
        {"Tarayıcı", hic,
         [](Sahne& s) {
             resimYaz(s.yol("tarama.jpg"), QSize(40, 60));
             s.p.diyaloglar.taramaCevabi = TaramaSonucu{
                 TaramaSonucu::Tamam, s.yol("tarama.jpg"), duzResim(QSize(40, 60), qRgb(5, 90, 5)), {}};
             s.p->resimtara->click();
         }},
        {"Çoğalt", resim1, [](Sahne& s) { s.p->cogalt->trigger(); }},
        {"Çoğalt", yazi1, [](Sahne& s) { s.p->MenuItem8->trigger(); }},
        {"Sil", resim1, [](Sahne& s) { s.p->resimsil->click(); }},
        {"Sil", resim1, [](Sahne& s) { QTest::keyClick(s.p->gizlitext, Qt::Key_Delete); }},
        {"Yazıyı Sil", yazi1, [](Sahne& s) { s.p->MenuItem11->trigger(); }},
        {"Yazıyı Sil", yazi1, [](Sahne& s) { s.p->yazisil->click(); }},
        {"Taşı", [](Sahne& s) { s.p->resimsecici(s.r2); },
         [](Sahne& s) {
             // A press, three moves and the release: one step.
             QTest::mousePress(s.r2, Qt::LeftButton, {}, QPoint(10, 10));
             for (int i = 1; i <= 3; ++i)
                 QTest::mouseMove(s.r2, QPoint(10 + 7 * i, 10 + 5 * i));
             QTest::mouseRelease(s.r2, Qt::LeftButton, {}, QPoint(31, 25));
         }},
        {"Taşı", resim1,
         [](Sahne& s) {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(s.p->gizlitext, Qt::Key_Right);
         }},
        {"Büyült", resim1, [](Sahne& s) { s.p->buyult->click(); }},
        {"Küçült", resim1, [](Sahne& s) { s.p->kucult->click(); }},
        {"Sığdır", resim1, [](Sahne& s) { s.p->sinirla->click(); }},
        {"Ortala", [](Sahne& s) { s.p->resimsecici(s.r2); }, [](Sahne& s) { s.p->ortala->click(); }},
        {"Tam Sayfa", resim1, [](Sahne& s) { s.p->presetler[0]->click(); }},
        {"2 Baton", resim1, [](Sahne& s) { s.p->presetler[1]->click(); }},
        {"1 No Yuvarlak", resim1, [](Sahne& s) { s.p->presetler[3]->click(); }},
        {"2 No Kare", resim1, [](Sahne& s) { s.p->presetler[7]->click(); }},
        {"Ebat Gir", resim1,
         [](Sahne& s) {
             s.p->ebatgir->trigger();
             s.p->ebatw->setText("7");
             s.p->ebath->setText("3");
             s.p->ebatgirtamam->click();
         }},
        {"Sağa Çevir", resim1, [](Sahne& s) { s.p->sagacevir->click(); }},
        {"Sola Çevir", resim1, [](Sahne& s) { s.p->solacevir->click(); }},
        {"Kare Yap", resim1, [](Sahne& s) { s.p->KareYap1->trigger(); }},
        {"Yuvarlak Yap", resim1, [](Sahne& s) { s.p->YuvarlakYap1->trigger(); }},
        {"Siyah Beyaz", resim1, [](Sahne& s) { s.p->gritonbuton->click(); }},
        {"Siyah Beyaz",
         [](Sahne& s) {
             resim1(s);
             s.p->gritonbuton->click();
         },
         [](Sahne& s) { s.p->gritonbuton->click(); }},
        {"Beyaz Fon", resim1, [](Sahne& s) { s.p->beyazfonbuton->click(); }},
        {"Kırp",
         [](Sahne& s) {
             resim1(s);
             s.p->BitBtn1->click();
         },
         [](Sahne& s) { s.p->kesilenikirp->click(); }},
        {"Seçilen Kısmı Sil",
         [](Sahne& s) {
             resim1(s);
             s.p->BitBtn2->click();
         },
         [](Sahne& s) { s.p->kesilenisil->click(); }},
        {"Sıfırla",
         [](Sahne& s) {
             resim1(s);
             s.p->sagacevir->click();
             s.p->gritonbuton->click();
         },
         [](Sahne& s) { s.p->gerial->click(); }},
        {"Yazı", [](Sahne& s) { s.p->yazieklebutton->click(); }, [](Sahne& s) { s.yaz("Kek"); }},
        {"Yazı", yazi1, [](Sahne& s) { s.yaz("lar"); }},
        {"Yazı", yazi1,
         [](Sahne& s) {
             for (int i = 0; i < 5; ++i)
                 QTest::keyClick(s.p->yazi, Qt::Key_Backspace);
         }},
        {"Yazı Boyu", yazi1, [](Sahne& s) { s.p->fontboyuu->setCurrentText("44"); }},
        {"Gölge Boyu", yazi1, [](Sahne& s) { s.p->golgeboyuu->setCurrentText("7"); }},
        {"Kontur Boyu", yazi1, [](Sahne& s) { s.p->konturboyuu->setCurrentText("1"); }},
        {"Yazı Rengi", yazi1,
         [](Sahne& s) {
             s.p.diyaloglar.renkCevabi = QColor(10, 120, 200);
             s.p->yazirengi->click();
         }},
        {"Gölge Rengi", yazi1,
         [](Sahne& s) {
             s.p.diyaloglar.renkCevabi = QColor(200, 200, 0);
             s.p->golgerengi->click();
         }},
        {"Kontur Rengi", yazi1,
         [](Sahne& s) {
             s.p.diyaloglar.renkCevabi = QColor(0, 90, 0);
             s.p->konturrengi->click();
         }},
        {"Yazı Tipi", yazi1,
         [](Sahne& s) {
             QString baska = QStringLiteral("Serif");
             for (int i = 0; i < s.p->fontliste->count(); ++i)
                 if (s.p->fontliste->itemText(i) != s.p->fontliste->currentText())
                     baska = s.p->fontliste->itemText(i);
             s.p->fontliste->setCurrentText(baska);
         }},
        {"Kalın", yazi1, [](Sahne& s) { s.p->kalinyazi->click(); }},
        {"İtalik", yazi1, [](Sahne& s) { s.p->italikyazi->click(); }},
        {"Yazı Yönü", yazi1, [](Sahne& s) { s.p->SpeedButton6->click(); }},
        {"Büyült", yazi1, [](Sahne& s) { s.p->buyult->click(); }},
        {"Arkaya Gönder", [](Sahne& s) { s.p->resimsecici(s.r2); },
         [](Sahne& s) { s.p->ArkayaGnder1->trigger(); }},
        {"Öne Getir",
         [](Sahne& s) {
             yazi1(s);
             arkayaAl(s.w(), s.t);
         },
         [](Sahne& s) { s.p->neGetir1->trigger(); }},
        {"Yeni Sayfa", hic, [](Sahne& s) { s.p->yenidosya->click(); }},
        {"Yatay Sayfa", [](Sahne& s) { s.p->yenidosya->click(); },
         [](Sahne& s) { s.p->yataysayfa->click(); }},
    };

    int sira = 0;
    for (const Komut& k : komutlar) {
        SCOPED_TRACE(k.ad.toStdString() + " #" + std::to_string(sira++));
        Sahne s;
        k.hazirla(s);
        const int adimlar = s.g().adimSayisi();
        const SayfaDurumu once = s.w().durum();
        const QImage sayfaOnce = sayfaResmi(s.w());
        const QString yaziOnce = s.p->yazi->text();

        k.yap(s);
        const SayfaDurumu sonra = s.w().durum();
        const QImage sayfaSonra = sayfaResmi(s.w());
        const QString yaziSonra = s.p->yazi->text();
        ASSERT_TRUE(sayfaFarkli(once, sonra)) << "the command changed nothing";
        EXPECT_EQ(s.g().adimSayisi(), adimlar + 1);
        ASSERT_TRUE(s.geriAl()->isEnabled());
        EXPECT_EQ(s.geriAl()->toolTip(), "Geri Al: " + k.ad);
        EXPECT_FALSE(s.yinele()->isEnabled());

        // Ctrl+Z in the text box undoes the step, not the box's typing.
        QTest::keyClick(s.p->yazi, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(s.w().durum() == once) << fark(s.w().durum(), once);
        EXPECT_TRUE(sayfaResmi(s.w()) == sayfaOnce);
        EXPECT_EQ(s.yinele()->toolTip(), "Yinele: " + k.ad);
        EXPECT_TRUE(s.yinele()->isEnabled());
        EXPECT_EQ(s.geriAl()->isEnabled(), adimlar > 0);
        if (once.secim.aktifyazi > 0) {
            EXPECT_EQ(s.p->yazi->text(), yaziOnce);
        }

        // Ctrl+Y in a size box redoes it.
        QTest::keyClick(s.p->ebatw, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(s.w().durum() == sonra) << fark(s.w().durum(), sonra);
        EXPECT_TRUE(sayfaResmi(s.w()) == sayfaSonra);
        if (sonra.secim.aktifyazi > 0) {
            EXPECT_EQ(s.p->yazi->text(), yaziSonra);
        }
        EXPECT_FALSE(s.yinele()->isEnabled());

        // The buttons and Ctrl+Shift+Z do the same.
        s.geriAl()->click();
        EXPECT_TRUE(s.w().durum() == once) << fark(s.w().durum(), once);
        QTest::keyClick(s.p->gizlitext, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(s.w().durum() == sonra) << fark(s.w().durum(), sonra);
        s.geriAl()->click();
        s.yinele()->click();
        EXPECT_TRUE(sayfaResmi(s.w()) == sayfaSonra);
        EXPECT_EQ(s.g().adimSayisi(), adimlar + 1);
    }
}

TEST(GeriAl, YaziKutusundaCtrlZIkinciYaziYapmaz) {
    Sahne s;
    s.p->yazieklebutton->click();
    s.yaz("Kek");
    ASSERT_EQ(s.p->belge().kayit().yazisayisi, 2);
    s.p->yazi->setFocus();
    // The box's own undo would clear it and, typed again, make a second text: the window's undo
    // takes the whole text back instead, and the box is empty for a new one.
    QTest::keyClick(s.p->yazi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.p->belge().kayit().yazisayisi, 1);
    EXPECT_EQ(s.p->yazi->text(), "");
    EXPECT_EQ(s.p->ogeler().size(), 3);
    EXPECT_FALSE(s.geriAl()->isEnabled());
    QTest::keyClick(s.p->yazi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.p->belge().kayit().yazisayisi, 1);
    EXPECT_EQ(s.p->ogeler().size(), 3);
    // Redone, the text is back, selected, and the tools show it.
    QTest::keyClick(s.p->yazi, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s.p->belge().kayit().yazisayisi, 2);
    EXPECT_EQ(s.p->yazi->text(), "Kek");
    ASSERT_TRUE(seciliYaziOgesi(*s.p));
    EXPECT_EQ(s.p->belge().kayit().yazi(s.p->belge().secim().aktifyazi).yazimetni, "Kek");
    // Typing on goes on with the same text.
    s.yaz("ler");
    EXPECT_EQ(s.p->belge().kayit().yazisayisi, 2);
    EXPECT_EQ(s.p->belge().kayit().yazi(s.p->belge().secim().aktifyazi).yazimetni, "Kekler");
}

TEST(GeriAl, YaziAraclariSeciliYaziyiGosterir) {
    Sahne s;
    yazi1(s);
    s.p->fontboyuu->setCurrentText("50");
    s.p->kalinyazi->click();
    s.an += 5000;
    s.yaz("!");
    s.geriAl()->click(); // the "!"
    EXPECT_EQ(s.p->yazi->text(), "Pasta");
    EXPECT_EQ(s.p->fontboyuu->currentText(), "50");
    s.geriAl()->click(); // bold
    EXPECT_EQ(s.p->yaziAraclari.kalin, false);
    s.geriAl()->click(); // the size
    EXPECT_EQ(s.p->fontboyuu->currentText(), "30");
    EXPECT_EQ(s.p->yazi->text(), "Pasta");
    EXPECT_EQ(s.p->belge().kayit().yazi(s.t->tag()).yazifontboyu, 30);
}

TEST(GeriAl, YazmakDuraklamaBasinaBirAdim) {
    Sahne s;
    s.p->yazieklebutton->click();
    s.yaz("Mutlu");
    EXPECT_EQ(s.g().adimSayisi(), 1);
    s.an += 400;
    s.yaz(" Yillar");
    EXPECT_EQ(s.g().adimSayisi(), 1); // less than a second apart: the same step
    s.an += 1500;
    s.yaz("!");
    EXPECT_EQ(s.g().adimSayisi(), 2);
    s.geriAl()->click();
    EXPECT_EQ(s.p->yazi->text(), "Mutlu Yillar");
    s.geriAl()->click();
    EXPECT_EQ(s.p->belge().kayit().yazisayisi, 1);
    // Another text is another step, however soon.
    yazi1(s);
    s.yaz("x");
    s.p->yazieklebutton->click();
    s.yaz("y");
    EXPECT_EQ(s.g().adimSayisi(), 2);
    EXPECT_EQ(s.geriAl()->toolTip(), "Geri Al: Yazı");
}

TEST(GeriAl, KirpmaKipindeOnceKipKapanir) {
    Sahne s;
    resim1(s);
    const QSize once = s.r1->size();
    s.p->sagacevir->click();
    s.p->BitBtn1->click();
    ASSERT_TRUE(s.p->kirpmaAraci().aktif());
    QTest::keyClick(s.p->gizlitext, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(s.p->kirpmaAraci().aktif());
    EXPECT_FALSE(s.p->kespanel->isVisible());
    EXPECT_FALSE(s.p->kesilenikirp->isEnabled());
    EXPECT_EQ(s.r1->size(), once); // the turn was undone
    EXPECT_EQ(s.p->gerial->text(), "Sıfırla");
}

TEST(GeriAl, YeniAdimYinelenecekleriAtar) {
    Sahne s;
    resim1(s);
    s.p->sagacevir->click();
    s.p->buyult->click();
    s.geriAl()->click();
    EXPECT_TRUE(s.yinele()->isEnabled());
    s.p->kucult->click();
    EXPECT_FALSE(s.yinele()->isEnabled());
    EXPECT_EQ(s.g().adimSayisi(), 2);
    EXPECT_EQ(s.geriAl()->toolTip(), "Geri Al: Küçült");
    // Nothing to undo or redo: both buttons are off and say only what they do.
    s.g().temizle();
    EXPECT_FALSE(s.geriAl()->isEnabled());
    EXPECT_FALSE(s.yinele()->isEnabled());
    EXPECT_EQ(s.geriAl()->toolTip(), "Geri Al");
    EXPECT_EQ(s.yinele()->toolTip(), "Yinele");
    // A command that changes nothing is no step.
    s.p->resimsecici(s.r1);
    s.p->ortala->click();
    s.p->ortala->click();
    EXPECT_EQ(s.g().adimSayisi(), 1);
}

// ---- the working copies ----

TEST(CalismaDosyasi, GeriAlinabildikceKalirKimseGerekmeyinceGider) {
    Sahne s;
    const int slot = s.r1->tag();
    const QString dosya = s.p->belge().kayit().resim(slot).resimyol;
    ASSERT_TRUE(dosya.startsWith(s.p->gecicidizin));
    resim1(s);
    s.p->resimsil->click();            // the item goes: r1 no longer points at anything
    EXPECT_TRUE(QFile::exists(dosya)); // the step may bring the picture back
    s.geriAl()->click();
    ASSERT_EQ(s.p->belge().kayit().resim(slot).resimyol, dosya);
    // Back on the sheet, it can be reloaded from its copy.
    Oge* geri = s.p->findChild<Oge*>("resim" + QString::number(slot));
    ASSERT_TRUE(geri);
    s.p->resimsecici(geri);
    s.p->sagacevir->click();
    s.p->gerial->click();
    EXPECT_TRUE(s.p.diyaloglar.mesajlar.isEmpty());
    EXPECT_EQ(seciliResimOgesi(*s.p)->resim().boyut(), QSize(120, 80));
    // Deleted again and the history forgotten: nothing needs the copy any more.
    s.p->resimsil->click();
    EXPECT_TRUE(QFile::exists(dosya));
    s.g().temizle();
    EXPECT_FALSE(QFile::exists(dosya));
    EXPECT_TRUE(QFile::exists(s.yol("a.png"))); // never the user's file
}

TEST(CalismaDosyasi, GeriAlinanEklemeninKopyasiYinelemeBitinceGider) {
    Sahne s;
    resimYaz(s.yol("c.png"), QSize(30, 30));
    s.p->suruklebirak({s.yol("c.png")});
    const QString dosya = s.p->belge().kayit().resim(s.p->belge().secim().aktifresim).resimyol;
    ASSERT_TRUE(QFile::exists(dosya));
    s.geriAl()->click();
    EXPECT_TRUE(QFile::exists(dosya)); // a redo brings it back
    s.yinele()->click();
    EXPECT_TRUE(QFile::exists(dosya));
    s.geriAl()->click();
    resim1(s);
    s.p->buyult->click(); // the redo is gone
    EXPECT_FALSE(QFile::exists(dosya));
}

TEST(CalismaDosyasi, EskiAdimDusunceGider) {
    Sahne s;
    const QString dosya = s.p->belge().kayit().resim(s.r1->tag()).resimyol;
    resim1(s);
    s.p->resimsil->click();
    s.p->resimsecici(s.r2);
    for (int i = 0; i < Gecmis::AZAMI_ADIM - 1; ++i) {
        s.an += 2000; // a pause between presses: a step each
        QTest::keyClick(s.p->gizlitext, i % 2 ? Qt::Key_Left : Qt::Key_Right);
    }
    EXPECT_EQ(s.g().adimSayisi(), Gecmis::AZAMI_ADIM);
    EXPECT_TRUE(QFile::exists(dosya));
    s.an += 2000;
    QTest::keyClick(s.p->gizlitext, Qt::Key_Down);
    EXPECT_EQ(s.g().adimSayisi(), Gecmis::AZAMI_ADIM);
    EXPECT_FALSE(QFile::exists(dosya));
}

TEST(CalismaDosyasi, KopyaKullandikcaKalirYeniSayfaGeriAlinir) {
    Sahne s;
    const QString dosya = s.p->belge().kayit().resim(s.r1->tag()).resimyol;
    const QString dosya2 = s.p->belge().kayit().resim(s.r2->tag()).resimyol;
    resim1(s);
    s.p->cogalt->trigger();
    s.p->resimsecici(s.r1);
    s.p->resimsil->click();
    s.g().temizle();
    EXPECT_TRUE(QFile::exists(dosya)); // the copy still loads from it

    s.p->yenidosya->click();
    EXPECT_TRUE(QFile::exists(dosya));
    EXPECT_TRUE(QFile::exists(dosya2));
    s.geriAl()->click();
    EXPECT_TRUE(s.p->belge().sayfa().sayfasecildi);
    EXPECT_EQ(s.p->ogeler().size(), 3);
    EXPECT_EQ(s.p->belge().kayit().resimsayisi, 2);
    s.yinele()->click();
    s.g().temizle();
    EXPECT_FALSE(QFile::exists(dosya));
    EXPECT_FALSE(QFile::exists(dosya2));
}

// ---- the bounds, on a sheet of its own ----

namespace {

struct SahteSayfa {
    SayfaDurumu d;
    int gosterilen = 0;
    Gecmis g{[this] { return d; },
             [this](const SayfaDurumu& x) {
                 d = x;
                 ++gosterilen;
             }};
    qint64 an = 0;
    SahteSayfa() {
        g.saat = [this] { return an += 5000; };
        d.ogeler.push_back({RESIM, 1, QRect(0, 0, 10, 10), Bitmap(), false, true});
    }
    // One step: the item gets a picture of its own of this size, filled with a colour of its own.
    void yeniResim(int kenar, int renk) {
        const GecmisAdimi a(g, QStringLiteral("Resim"));
        QImage img(kenar, kenar, QImage::Format_RGB32);
        img.fill(QColor::fromRgb(QRgb(renk)));
        d.ogeler[0].resim = Bitmap(img);
    }
    void tasi(int x) {
        const GecmisAdimi a(g, QStringLiteral("Taşı"));
        d.ogeler[0].kutu.moveLeft(x);
    }
    QRgb renk() const { return d.ogeler[0].resim.goruntu().pixel(0, 0); }
};

} // namespace

TEST(GecmisSiniri, EnFazlaYuzAdimEskilerDuser) {
    SahteSayfa s;
    for (int i = 1; i <= 130; ++i)
        s.tasi(i);
    EXPECT_EQ(s.g.adimSayisi(), 100);
    int geri = 0;
    while (s.g.geriAlinabilir()) {
        s.g.geriAl();
        ++geri;
    }
    EXPECT_EQ(geri, 100);
    EXPECT_EQ(s.d.ogeler[0].kutu.left(), 30);
    for (int i = 0; i < 100; ++i)
        s.g.yinele();
    EXPECT_EQ(s.d.ogeler[0].kutu.left(), 130);
}

TEST(GecmisSiniri, ArdisikAdimlarAradakiDurumuPaylasir) {
    // Steps one after another keep one value for the state between them; a step after an undo
    // begins from a state the one below still ends with.
    SahteSayfa s;
    for (int i = 1; i <= 5; ++i)
        s.tasi(i * 10);
    EXPECT_EQ(s.g.adimSayisi(), 5);
    EXPECT_EQ(s.g.tutulanDurumSayisi(), 6);
    s.g.geriAl();
    s.g.geriAl();
    s.tasi(7); // replaces the two undone steps
    EXPECT_EQ(s.g.adimSayisi(), 4);
    EXPECT_EQ(s.g.tutulanDurumSayisi(), 5);
    // A change made outside any step (the sheet no longer where the last step left it): the next
    // step keeps a value of its own for where it began.
    s.d.ogeler[0].kutu.moveTop(3);
    s.tasi(8);
    EXPECT_EQ(s.g.tutulanDurumSayisi(), 7);
    // Undo still brings back the state each step began with, and redo the one it ended with.
    const QPoint geri[] = {{7, 3}, {30, 0}, {20, 0}, {10, 0}};
    for (const QPoint& k : geri) {
        s.g.geriAl();
        EXPECT_EQ(s.d.ogeler[0].kutu.topLeft(), k);
    }
    const QPoint ileri[] = {{20, 0}, {30, 0}, {7, 0}, {8, 3}};
    for (const QPoint& k : ileri) {
        s.g.yinele();
        EXPECT_EQ(s.d.ogeler[0].kutu.topLeft(), k);
    }
}

TEST(GecmisSiniri, PaylasilanPikselBirKezSayilir) {
    SahteSayfa s;
    s.yeniResim(1000, 0x112233); // 4 000 000 bytes
    const qint64 bir = 1000 * 1000 * 4;
    EXPECT_EQ(s.g.tutulanPiksel(), 0); // the before had none; the after is the sheet's own
    for (int i = 0; i < 40; ++i)
        s.tasi(i + 1);
    EXPECT_EQ(s.g.tutulanPiksel(), 0); // moves share the sheet's picture
    s.yeniResim(500, 0x445566);
    for (int i = 0; i < 40; ++i)
        s.tasi(i + 100);
    // Held by every state since, the old picture counts once.
    EXPECT_EQ(s.g.tutulanPiksel(), bir);
}

TEST(GecmisSiniri, PikselSiniriniAsanEnEskiAdimlarDuser) {
    SahteSayfa s;
    s.g.setPikselSiniri(qint64(10) << 20);
    for (int i = 1; i <= 8; ++i)
        s.yeniResim(1000, 0x010101 * i);
    // Each step before this one holds a 4 MB picture the sheet no longer shows: two fit in 10 MB.
    EXPECT_LE(s.g.tutulanPiksel(), qint64(10) << 20);
    EXPECT_EQ(s.g.adimSayisi(), 2);
    EXPECT_EQ(s.g.geriAlAdi(), "Resim");
    s.g.geriAl();
    s.g.geriAl();
    EXPECT_FALSE(s.g.geriAlinabilir());
    EXPECT_EQ(s.renk() & 0xFFFFFF, QRgb(0x060606));
    s.g.yinele();
    s.g.yinele();
    EXPECT_EQ(s.renk() & 0xFFFFFF, QRgb(0x080808));
    EXPECT_FALSE(s.g.yinelenebilir());
}

TEST(GecmisSiniri, VarsayilanSinir256MB) {
    SahteSayfa s;
    // 16 MB pictures: at most 16 of the replaced ones are kept.
    for (int i = 1; i <= 20; ++i)
        s.yeniResim(2048, 0x0A0A0A * i);
    EXPECT_LE(s.g.tutulanPiksel(), Gecmis::AZAMI_PIKSEL);
    EXPECT_EQ(s.g.adimSayisi(), 16);
    while (s.g.geriAlinabilir())
        s.g.geriAl();
    EXPECT_EQ(s.renk() & 0xFFFFFF, QRgb(0x0A0A0A * 4));
}

TEST(GecmisSiniri, IlkYinelemeBirSeyGostermez) {
    SahteSayfa s;
    s.tasi(5);
    EXPECT_EQ(s.gosterilen, 0);
    s.g.geriAl();
    EXPECT_EQ(s.gosterilen, 1);
    EXPECT_EQ(s.d.ogeler[0].kutu.left(), 0);
    // Steps made inside a step belong to it.
    {
        const GecmisAdimi dis(s.g, QStringLiteral("Dış"));
        s.tasi(7);
        s.tasi(9);
        s.g.geriAl(); // a step is being made: nothing happens
    }
    EXPECT_EQ(s.g.adimSayisi(), 1);
    EXPECT_EQ(s.g.geriAlAdi(), "Dış");
    EXPECT_EQ(s.d.ogeler[0].kutu.left(), 9);
}

// The window hands memory back when steps are let go: the history says so once for each change
// that let steps go (the undone ones a new step replaces, the oldest past either limit, all of them
// on clearing), and never for a step kept or merged into the last.
TEST(GecmisSiniri, AdimBirakilincaHaberVerir) {
    struct Durum {
        const char* ad;
        void (*yap)(SahteSayfa& s);
        int haber;
        int kalan;
    };
    const Durum durumlar[] = {
        {"adımlar tutulur",
         [](SahteSayfa& s) {
             for (int i = 1; i <= 5; ++i)
                 s.tasi(i);
         },
         0, 5},
        {"duraklamasız adımlar birleşir",
         [](SahteSayfa& s) {
             s.g.saat = [] { return qint64(1000); };
             for (int i = 1; i <= 5; ++i) {
                 const GecmisAdimi a(s.g, QStringLiteral("Taşı"), true);
                 s.d.ogeler[0].kutu.moveLeft(i);
             }
         },
         0, 1},
        {"geri alınanların yerine yeni adım",
         [](SahteSayfa& s) {
             for (int i = 1; i <= 3; ++i)
                 s.tasi(i);
             s.g.geriAl();
             s.g.geriAl();
             s.g.yinele();
             s.tasi(10);
         },
         1, 3},
        {"yüz adımdan sonra",
         [](SahteSayfa& s) {
             for (int i = 1; i <= Gecmis::AZAMI_ADIM + 2; ++i)
                 s.tasi(i);
         },
         2, Gecmis::AZAMI_ADIM},
        {"piksel sınırında",
         [](SahteSayfa& s) {
             s.g.setPikselSiniri(qint64(10) << 20);
             for (int i = 1; i <= 8; ++i)
                 s.yeniResim(1000, 0x010101 * i);
         },
         // Three steps hold the 4 MB pictures 1 and 2; from the fourth picture on, each step
         // would hold a third, over 10 MB, and lets the oldest step go.
         5, 2},
        {"temizlenince",
         [](SahteSayfa& s) {
             s.tasi(1);
             s.tasi(2);
             s.g.temizle();
         },
         1, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SahteSayfa s;
        s.d.secim.secili.tur = RESIM;
        s.d.secim.secili.slot = 1;
        int haber = 0;
        s.g.adimlarBirakildi = [&haber] { ++haber; };
        d.yap(s);
        EXPECT_EQ(haber, d.haber);
        EXPECT_EQ(s.g.adimSayisi(), d.kalan);
    }
}

// ---- saved or not ----

TEST(KayitDurumu, KaydedilenAdimaGeriDonunceDegisiklikYok) {
    SahteSayfa s;
    QList<bool> haberler;
    QObject::connect(&s.g, &Gecmis::kayitDurumuDegisti, [&](bool d) { haberler << d; });
    EXPECT_FALSE(s.g.kaydedilmemis());
    s.tasi(10);
    s.tasi(20);
    EXPECT_TRUE(s.g.kaydedilmemis());
    s.g.kaydedildi();
    EXPECT_FALSE(s.g.kaydedilmemis());
    s.g.geriAl();
    EXPECT_TRUE(s.g.kaydedilmemis());
    s.g.yinele();
    EXPECT_FALSE(s.g.kaydedilmemis());
    // A step that changes nothing on the sheet makes none, and leaves the saved state as it is.
    s.tasi(20);
    EXPECT_FALSE(s.g.kaydedilmemis());
    EXPECT_EQ(haberler, (QList<bool>{true, false, true, false}));
}

TEST(KayitDurumu, KaydedilenAdimaBirlesilmez) {
    // Typing merges steps of the same name on the same item; the saved state is the top step's
    // result, so typing on after a save makes a step of its own, which undo takes back to it.
    SahteSayfa s;
    s.g.saat = [&] { return s.an += 10; }; // within the merge time
    s.d.secim.secili = {RESIM, 1};
    const auto yaz = [&](int x) {
        const GecmisAdimi a(s.g, QStringLiteral("Yazı"), true);
        s.d.ogeler[0].kutu.moveLeft(x);
    };
    yaz(1);
    yaz(2);
    EXPECT_EQ(s.g.adimSayisi(), 1);
    s.g.kaydedildi();
    yaz(3);
    yaz(4);
    EXPECT_EQ(s.g.adimSayisi(), 2);
    EXPECT_TRUE(s.g.kaydedilmemis());
    s.g.geriAl();
    EXPECT_EQ(s.d.ogeler[0].kutu.left(), 2);
    EXPECT_FALSE(s.g.kaydedilmemis());
}

TEST(KayitDurumu, KaydedilenDurumDusunceHepKaydedilmemis) {
    // Saved after step 1. The oldest steps go past 100: while the state after step 1 is still where
    // the history begins it can be reached again; once the step after it goes too, it cannot.
    for (const int sonAdim : {101, 102}) {
        SahteSayfa s;
        s.tasi(1);
        s.g.kaydedildi();
        for (int i = 2; i <= sonAdim; ++i)
            s.tasi(i);
        EXPECT_EQ(s.g.adimSayisi(), 100);
        while (s.g.geriAlinabilir())
            s.g.geriAl();
        EXPECT_EQ(s.d.ogeler[0].kutu.left(), sonAdim - 100);
        EXPECT_EQ(s.g.kaydedilmemis(), sonAdim == 102) << sonAdim;
        for (int i = 0; i < 100; ++i) {
            s.g.yinele();
            EXPECT_TRUE(s.g.kaydedilmemis());
        }
    }

    // Undone steps replaced by a new one take the saved state with them.
    SahteSayfa t;
    t.tasi(1);
    t.tasi(2);
    t.g.kaydedildi();
    t.g.geriAl();
    t.tasi(3);
    t.g.geriAl();
    EXPECT_TRUE(t.g.kaydedilmemis());
}

TEST(KayitDurumu, PikselSiniriEskiAdimlariAtincaKaydedilenYeriniKorur) {
    // The stack is built again when steps go for their pixels: the saved state keeps its place
    // among the steps kept, or is lost with them.
    for (const bool kalir : {true, false}) {
        SahteSayfa s;
        s.g.setPikselSiniri(qint64(10) << 20);
        s.yeniResim(1000, 0x010101);
        if (!kalir) s.g.kaydedildi(); // after step 1, which goes
        for (int i = 2; i <= 7; ++i)
            s.yeniResim(1000, 0x010101 * i);
        if (kalir) s.g.kaydedildi(); // after step 7, which stays
        s.yeniResim(1000, 0x080808);
        ASSERT_EQ(s.g.adimSayisi(), 2) << kalir;
        EXPECT_TRUE(s.g.kaydedilmemis()) << kalir;
        s.g.geriAl();
        EXPECT_EQ(s.g.kaydedilmemis(), !kalir) << kalir;
        s.g.geriAl();
        EXPECT_TRUE(s.g.kaydedilmemis()) << kalir;
    }
}
