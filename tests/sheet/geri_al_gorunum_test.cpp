// Undo and redo bring back every display around the sheet as it was at that step: the orientation
// chooser, the status bar, the layer preview with its name, and the tools' captions and enabled
// states. Each scenario records what the window shows after every step, then undoes to the start
// and redoes to the end, comparing at each step with what was recorded.
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sstream>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// What the window shows around the sheet.
struct Gorunum {
    QStringList durumCubugu;
    bool sayfaSecici = false;
    QImage tabaka; // the layer preview as drawn
    QString tabakaAdi;
    QString sifirla;
    bool sifirlaEtkin = false, griEtkin = false, griSecili = false, beyazEtkin = false, beyazSecili = false;
    bool yaziSilEtkin = false, resimPaneli = false, yaziPaneli = false, sagPanel = false;
    bool kalin = false, italik = false;
    QString yazi;

    bool operator==(const Gorunum&) const = default;
};

Gorunum oku(Tanasayfa& w) {
    Gorunum g;
    for (QLabel* l : w.altcubukPanel)
        g.durumCubugu << l->text();
    g.sayfaSecici = w.sayfaturupanel->isVisible();
    g.tabaka = w.tabakapanel->grab().toImage();
    g.tabakaAdi = w.tabakaadi->text();
    g.sifirla = w.gerial->text();
    g.sifirlaEtkin = w.gerial->isEnabled();
    g.griEtkin = w.gritonbuton->isEnabled();
    g.griSecili = w.gritonbuton->isChecked();
    g.beyazEtkin = w.beyazfonbuton->isEnabled();
    g.beyazSecili = w.beyazfonbuton->isChecked();
    g.yaziSilEtkin = w.yazisil->isEnabled();
    g.resimPaneli = w.resimpanel->isEnabled();
    g.yaziPaneli = w.yazipanel->isEnabled();
    g.sagPanel = w.sagpanel->isEnabled();
    g.kalin = w.yaziAraclari.kalin;
    g.italik = w.yaziAraclari.italik;
    g.yazi = w.yazi->text();
    return g;
}

// Which displays differ, for the failure message.
std::string fark(const Gorunum& a, const Gorunum& b) {
    std::ostringstream s;
    for (qsizetype i = 0; i < a.durumCubugu.size(); ++i)
        if (a.durumCubugu[i] != b.durumCubugu[i])
            s << "status panel " << i << " '" << a.durumCubugu[i].toStdString() << "'/'"
              << b.durumCubugu[i].toStdString() << "'; ";
    if (a.sayfaSecici != b.sayfaSecici) s << "page chooser; ";
    if (a.tabaka != b.tabaka) s << "layer preview; ";
    if (a.tabakaAdi != b.tabakaAdi)
        s << "layer name '" << a.tabakaAdi.toStdString() << "'/'" << b.tabakaAdi.toStdString() << "'; ";
    if (a.sifirla != b.sifirla || a.sifirlaEtkin != b.sifirlaEtkin) s << "reset button; ";
    if (a.griEtkin != b.griEtkin || a.griSecili != b.griSecili) s << "gray box; ";
    if (a.beyazEtkin != b.beyazEtkin || a.beyazSecili != b.beyazSecili) s << "white box; ";
    if (a.yaziSilEtkin != b.yaziSilEtkin) s << "text delete; ";
    if (a.resimPaneli != b.resimPaneli || a.yaziPaneli != b.yaziPaneli || a.sagPanel != b.sagPanel)
        s << "panels; ";
    if (a.kalin != b.kalin || a.italik != b.italik) s << "bold/italic; ";
    if (a.yazi != b.yazi) s << "text box; ";
    return s.str();
}

void resimYaz(const QString& yol, QSize boyut, QRgb renk) {
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(renk);
    ASSERT_TRUE(img.save(yol));
}

// Runs the steps from a fresh window, then undoes them all and redoes them all, comparing every
// display with what it was at each step.
void geriVeIleri(const std::vector<std::function<void(Pencere&, const QString&)>>& adimlar) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    Pencere p;
    qint64 an = 1'000'000;
    p->gecmis().saat = [&an] { return an; };
    std::vector<Gorunum> gorunumler{oku(*p.w)};
    for (const auto& adim : adimlar) {
        an += 5000; // no two steps merge
        adim(p, klasor.path());
        gorunumler.push_back(oku(*p.w));
    }
    ASSERT_EQ(p->gecmis().adimSayisi(), int(adimlar.size()));
    for (std::size_t i = adimlar.size(); i > 0; --i) {
        p->gecmis().geriAl();
        const Gorunum simdi = oku(*p.w);
        EXPECT_TRUE(simdi == gorunumler[i - 1])
            << "undone to step " << i - 1 << ": " << fark(simdi, gorunumler[i - 1]);
    }
    for (std::size_t i = 1; i <= adimlar.size(); ++i) {
        p->gecmis().yinele();
        const Gorunum simdi = oku(*p.w);
        EXPECT_TRUE(simdi == gorunumler[i]) << "redone to step " << i << ": " << fark(simdi, gorunumler[i]);
    }
}

void dikey(Pencere& p, const QString&) {
    p->dikeysayfaClick();
}
void yatay(Pencere& p, const QString&) {
    p->yataysayfaClick();
}
void resimAc(Pencere& p, const QString& klasor) {
    const QString yol = klasor + "/pasta.png";
    resimYaz(yol, QSize(120, 80), qRgb(200, 40, 40));
    ASSERT_TRUE(p->DosyaOku(yol));
}

} // namespace

TEST(GeriAlGorunum, IlkSayfaSecimiVeResim) {
    // The first choice of a page undone: the chooser, the empty status bar, no layer preview and
    // the disabled panels come back.
    geriVeIleri({dikey, resimAc});
}

TEST(GeriAlGorunum, BosYataySayfayaResim) {
    // An import on an empty landscape page undone: the status bar's size read-out is the one before.
    geriVeIleri({yatay, resimAc});
}

TEST(GeriAlGorunum, YeniSayfaVeStilDugmeleri) {
    // A new page keeps the status texts and the layer preview; bold and italic are text attributes
    // the undo brings back; a crop undone shows the caption it had before.
    geriVeIleri({dikey, resimAc, [](Pencere& p, const QString&) { p->yenidosyaClick(); }, yatay,
                 [](Pencere& p, const QString&) {
                     p->yazieklebutton->click();
                     QTest::keyClicks(p->yazi, "Pasta");
                 },
                 [](Pencere& p, const QString&) { p->kalinyazi->click(); },
                 [](Pencere& p, const QString&) { p->italikyazi->click(); }, resimAc,
                 [](Pencere& p, const QString&) {
                     p->BitBtn1->click();
                     p->kesilenikirp->click();
                 }});
}

TEST(GeriAlGorunum, DurumGosterilenlerdenOkunmaz) {
    // The value the history keeps comes from the sheet and the tools' own state: whatever the
    // controls are made to show, it is the same.
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    Pencere p;
    p->yataysayfaClick();
    resimAc(p, klasor.path());
    const SayfaDurumu once = p->durum();
    ASSERT_EQ(once.en, p->altcubukPanel[5]->text());
    ASSERT_EQ(once.sifirla, QStringLiteral("Sıfırla"));

    p->altcubukPanel[2]->setText(QStringLiteral("Dikey"));
    p->altcubukPanel[5]->setText(QStringLiteral("1 cm"));
    p->altcubukPanel[7]->setText(QStringLiteral("2 cm"));
    p->gerial->setText(QStringLiteral("Vazgeç"));
    p->gritonbuton->setEnabled(false);
    p->beyazfonbuton->setEnabled(false);
    p->yazisil->setEnabled(!p->yazisil->isEnabled());
    p->tabakaadi->setText(QStringLiteral("başka"));
    p->kalinyazi->setProperty("Tag", 1);
    const SayfaDurumu sonra = p->durum();
    EXPECT_TRUE(sonra == once);
    EXPECT_EQ(sonra.sayfa.yon, SayfaYonu::Yatay);
    EXPECT_EQ(sonra.en, once.en);
    EXPECT_EQ(sonra.sifirla, once.sifirla);
    EXPECT_EQ(sonra.griEtkin, once.griEtkin);
    EXPECT_EQ(sonra.yaziSilEtkin, once.yaziSilEtkin);
    EXPECT_EQ(sonra.onizleme.ad, once.onizleme.ad);
}

TEST(GeriAlGorunum, OgelerPencereOgelerindenOkunmaz) {
    // The items, the stacking order, crop mode and the picture boxes' ticks are the document's and
    // the tools': item widgets moved, hidden, restacked or repainted behind the document's back,
    // the crop overlay shown and the boxes ticked with no picture current change nothing it keeps.
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    Pencere p;
    p->dikeysayfaClick();
    Oge* a = p.resimKoy(QSize(60, 40), qRgb(200, 0, 0));
    Oge* b = p.resimKoy(QSize(50, 30), qRgb(0, 200, 0));
    Oge* t = p.yaziKoy("Elif");
    p->yazisecici(t); // no picture current
    ASSERT_EQ(p->belge().secim().aktifresim, 0);
    const SayfaDurumu once = p->durum();

    a->setGeometry(a->geometry().translated(30, 40));
    b->hide();
    a->raise();
    b->setResim(duzResim(QSize(5, 5), qRgb(1, 2, 3)));
    t->setSeffaf(false);
    p->gritonbuton->setChecked(!p->gritonbuton->isChecked());
    p->beyazfonbuton->setChecked(!p->beyazfonbuton->isChecked());
    p->kespanel->show();

    const SayfaDurumu sonra = p->durum();
    EXPECT_TRUE(sonra == once);
    ASSERT_EQ(sonra.ogeler.size(), 3u);
    EXPECT_EQ(sonra.ogeler[0].kutu, once.ogeler[0].kutu);
    EXPECT_TRUE(sonra.ogeler[1].gorunur);
    EXPECT_EQ(sonra.ogeler[2].hint, YAZI); // still on top
    EXPECT_EQ(sonra.griSecili, once.griSecili);
    EXPECT_EQ(sonra.beyazSecili, once.beyazSecili);
    EXPECT_FALSE(p->kirpmaAraci().aktif());
    EXPECT_EQ(p->belge().kirpilan(), 0);
}

TEST(GeriAlGorunum, BoyutGirisiGeriAlmaylaKapanir) {
    // The size entry belongs to the sheet it was opened on: an undo or a redo closes it, and the
    // tools it had turned off come back only for a chosen page (a page chooser shown with the tools
    // on would let a picture in before the page is chosen).
    struct Durum {
        const char* ad;
        bool yeniSayfayaGider; // the redo goes back to a page not yet chosen
    };
    for (const Durum d : {Durum{"redo of Yeni Sayfa", true}, Durum{"undo of a move", false}}) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        Oge* o = p.resimKoy(QSize(120, 80));
        p->resimsecici(o);
        if (d.yeniSayfayaGider) {
            p->yenidosyaClick();
            p->gecmis().geriAl();
            ASSERT_TRUE(p->belge().sayfa().sayfasecildi);
            o = p->ogeler().value(0);
            ASSERT_TRUE(o);
            p->resimsecici(o);
        } else {
            p->buyult->click();
            ASSERT_EQ(p->gecmis().geriAlAdi(), "Büyült");
        }
        p->ebatgirClick();
        ASSERT_TRUE(p->ebatgirpanel->acik());
        ASSERT_FALSE(p->resimpanel->isEnabled());

        if (d.yeniSayfayaGider)
            p->gecmis().yinele();
        else
            p->gecmis().geriAl();
        EXPECT_FALSE(p->ebatgirpanel->acik());
        const bool secildi = p->belge().sayfa().sayfasecildi;
        EXPECT_EQ(secildi, !d.yeniSayfayaGider);
        EXPECT_EQ(p->sayfaturupanel->isVisible(), !secildi);
        for (QWidget* panel : {static_cast<QWidget*>(p->resimpanel), static_cast<QWidget*>(p->yazipanel),
                               static_cast<QWidget*>(p->sagpanel)})
            EXPECT_EQ(panel->isEnabled(), secildi) << panel->objectName().toStdString();
        EXPECT_EQ(p->dosyaac->isEnabled(), secildi);
    }
}
