// Job files through the window: a sheet saved and opened again as it was, the questions before
// unsaved work is given up, the title, the recent jobs, and files that cannot be opened.
#include "jobs/isdosyasi.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// A picture with four coloured quarters and a white corner, so that crops, turns and the key
// colour show on the page.
void resimYaz(const QString& yol, QSize boyut, QRgb taban) {
    // The picture is built pixel by pixel so that each quarter has its own colour, which makes a
    // crop, turn or key colour visible when whole pages are compared later.
    QImage img(boyut, QImage::Format_RGB32);
    for (int y = 0; y < boyut.height(); ++y)
        for (int x = 0; x < boyut.width(); ++x) {
            // The quarter index is 0 to 3: the column half plus twice the row half. With a 300×200
            // picture, the pixel at x=200, y=50 gives 400/300 = 1 and 100/200 = 0, so quarter 1,
            // the top right.
            const int bolge = (x * 2 / boyut.width()) + 2 * (y * 2 / boyut.height());
            // Quarter 3, the bottom right, is pure white so that the white-background removal has
            // something to take away. Each other quarter flips six bits of one channel of the base
            // colour: quarter 0 the low byte, 1 the middle byte and 2 the high byte. For base
            // qRgb(200, 40, 40), quarter 0 gets 40 ^ 63 = 23 in its low byte.
            img.setPixel(x, y, bolge == 3 ? qRgb(255, 255, 255) : (taban ^ (0x3F << (8 * bolge))));
        }
    // ASSERT inside a void helper returns only from this helper; the calling test goes on with
    // whatever file is, or is not, on disk.
    ASSERT_TRUE(img.save(yol));
}

// A button missing from the window is recorded as a failure that names it, and the null pointer is
// still handed back to the caller.
QToolButton* isDugmesi(Tanasayfa& w, const char* ad) {
    auto* b = w.findChild<QToolButton*>(QString::fromLatin1(ad));
    EXPECT_NE(b, nullptr) << ad;
    return b;
}

// One window and one temporary folder per scene. Several scenes may live side by side, as when one
// saves a job that another opens.
struct IsSahnesi {
    Pencere p;
    QTemporaryDir klasor;

    explicit IsSahnesi(QSize boyut = QSize(1200, 800)) : p(boyut) {
        // The recent-jobs list lives in the shared settings, so each scene empties it first;
        // otherwise the list test would see jobs left by earlier tests.
        QSettings(QStringLiteral("Vemora"), QStringLiteral("lokumix")).remove(QStringLiteral("isler/son"));
    }
    QString yol(const QString& ad) const { return klasor.path() + "/" + ad; }
    Tanasayfa& w() { return *p.w; }

    // Every kind of item and attribute: a colour picture sized, a round-cropped gray picture, a
    // picture without its white background, a turned bold italic text with outline and shadow and
    // a plain text.
    void doldur(bool yatay) {
        // The page orientation has to be chosen before any picture is loaded, so it is the first
        // step.
        yatay ? p->yataysayfaClick() : p->dikeysayfaClick();
        resimYaz(yol("a.png"), QSize(300, 200), qRgb(200, 40, 40));
        resimYaz(yol("b.jpg"), QSize(240, 240), qRgb(40, 160, 60));
        resimYaz(yol("c.png"), QSize(180, 120), qRgb(30, 60, 200));
        ASSERT_TRUE(p->DosyaOku(yol("a.png")));
        // These steps act on the picture just loaded, because each load makes the new picture the
        // selected one.
        p->resimebat(6, 4);
        ASSERT_TRUE(p->DosyaOku(yol("b.jpg")));
        p->presetler[3]->click(); // "1 No Yuvarlak"
        p->BitBtn2->click();      // the round frame
        p->kesilenikirp->click();
        p->gritonbuton->click();
        ASSERT_TRUE(p->DosyaOku(yol("c.png")));
        p->beyazfonbuton->click();
        // The third picture is moved off its loaded place, so that positions are part of what must
        // come back after a save and open.
        konumAta(w(), seciliResimOgesi(w()), QPoint(15, 25));

        p->yazieklebutton->click();
        p->fontboyuu->setCurrentText("40");
        p->konturboyuu->setCurrentText("3");
        p->golgeboyuu->setCurrentText("2");
        QTest::keyClicks(p->yazi, "Pasta");
        // Each colour button takes the colour queued just before its click, so every answer has to
        // be set before the click that uses it.
        p.diyaloglar.renkCevabi = QColor(10, 120, 200);
        p->yazirengi->click();
        p.diyaloglar.renkCevabi = QColor(200, 200, 0);
        p->golgerengi->click();
        p.diyaloglar.renkCevabi = QColor(0, 90, 0);
        p->konturrengi->click();
        p->kalinyazi->click();
        p->italikyazi->click();
        p->SpeedButton6->click(); // 90 degrees
        // A second click adds a new text item; the size and characters that follow apply only to
        // it, so it stays plain apart from its 24-point size.
        p->yazieklebutton->click();
        p->fontboyuu->setCurrentText("24");
        QTest::keyClicks(p->yazi, "Elif");
    }

    // The page as the page save writes it, decoded.
    QImage sayfa(const QString& ad) {
        // The queued name answers the save dialog that the page save is about to open.
        p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{yol(ad), 1});
        p->sayfakaydetClick();
        // The saved file is converted to one pixel format so that later comparisons do not depend
        // on how it was stored.
        return QImage(yol(ad)).convertToFormat(QImage::Format_RGB32);
    }
    void isKaydet(const QString& ad) {
        p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{yol(ad), 1});
        isDugmesi(w(), "isKaydet")->click();
    }
    // The path is queued before the click because the open button takes its file from the dialog
    // queue.
    void isAc(const QString& dosya) {
        p.diyaloglar.acilacaklar.push_back(dosya);
        isDugmesi(w(), "isAc")->click();
    }
    // The reset of the picture at `sira` in the stacking order: the picture it gives, then undone.
    Bitmap sifirla(int sira) {
        // The item is copied by value before the reset changes the document.
        const OgeDurumu o = p->belge().ogeler().at(sira);
        p->resimsecici(p->ogeWidget(kimlik(o)));
        p->gerial->click();
        const Bitmap b = p->belge().ogeler().at(sira).resim;
        // Undoing straight away leaves the sheet as it was, so the test can still compare it with
        // its earlier snapshot after the call.
        p->gecmis().geriAl();
        return b;
    }
};

// Sizes are compared first; both images are then converted to RGB32, so only pixel values decide.
bool ayniPiksel(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(IsDosyasi, KaydedilenIsAyniSayfaylaAcilir) {
    for (const bool yatay : {false, true}) {
        SCOPED_TRACE(yatay ? "landscape" : "portrait");
        IsSahnesi s;
        s.doldur(yatay);
        // Five items from the fill: three pictures at the bottom, then the two texts.
        ASSERT_EQ(s.p->belge().ogeler().size(), 5u);
        const SayfaDurumu once = s.w().durum();
        const QImage sayfaOnce = s.sayfa("once.jpg");
        ASSERT_FALSE(sayfaOnce.isNull());
        // Item 1 is the round-cropped gray picture. Its reset result is taken before saving so
        // that it can be checked against the reopened job.
        const Bitmap sifirOnce = s.sifirla(1);
        EXPECT_TRUE(s.w().isWindowModified());
        // "[*]" is the place Qt fills with the modified mark, so the title itself stays the same
        // whether or not the sheet has changes.
        EXPECT_EQ(s.w().windowTitle(), "Adsız İş[*]");

        s.isKaydet("pasta");
        const QString is = s.yol("pasta.lokumix");
        ASSERT_TRUE(QFile::exists(is)) << s.p.diyaloglar.mesajMetinleri().join('\n').toStdString();
        EXPECT_FALSE(s.w().isWindowModified());
        EXPECT_EQ(s.w().windowTitle(), "pasta.lokumix[*]");

        // Another sheet in between, then the job opened: as if the program started with it.
        s.p->yenidosyaClick();
        s.p->dikeysayfaClick();
        ASSERT_TRUE(s.p->DosyaOku(s.yol("a.png")));
        // The page in between now holds a picture, so opening asks about unsaved work; "Kaydetme"
        // drops it without saving.
        s.p.diyaloglar.kayitSorusuCevaplari.push_back(Diyaloglar::KayitCevabi::Kaydetme);
        s.isAc(is);
        EXPECT_TRUE(s.p.diyaloglar.mesajlar.isEmpty())
            << s.p.diyaloglar.mesajMetinleri().join('\n').toStdString();
        EXPECT_EQ(s.w().windowTitle(), "pasta.lokumix[*]");
        EXPECT_FALSE(s.w().isWindowModified());
        // A freshly opened job starts with an empty history and no selection, just like a program
        // started with it.
        EXPECT_FALSE(s.p->gecmis().geriAlinabilir());
        EXPECT_EQ(s.p->belge().secim(), BelgeSecimi{});
        EXPECT_EQ(s.p->altcubukPanel[2]->text(), yatay ? "Yatay" : "Dikey");
        EXPECT_TRUE(s.p->altcubukPanel[5]->text().isEmpty());
        EXPECT_TRUE(s.p->altcubukPanel[7]->text().isEmpty());
        const Kayit& k = s.p->belge().kayit();
        // The counters carry on from the saved job, so new items added after opening get numbers
        // that do not clash with the old ones.
        EXPECT_EQ(k.resimsayisi, 3);
        EXPECT_EQ(k.yazisayisi, 2);
        EXPECT_EQ(k.sonresim, 3);
        EXPECT_EQ(k.sonyazi, 2);

        // Item by item: kind, box, pixels, transparency and the slots' data.
        const SayfaDurumu sonra = s.w().durum();
        ASSERT_EQ(sonra.ogeler.size(), once.ogeler.size());
        for (size_t i = 0; i < once.ogeler.size(); ++i) {
            SCOPED_TRACE(i);
            const OgeDurumu &a = once.ogeler[i], &b = sonra.ogeler[i];
            EXPECT_EQ(a.hint, b.hint);
            EXPECT_EQ(a.kutu, b.kutu);
            EXPECT_EQ(a.seffaf, b.seffaf);
            EXPECT_TRUE(ayniPiksel(a.resim.goruntu(), b.resim.goruntu()));
            EXPECT_EQ(a.resim.kip(), b.resim.kip());
            EXPECT_EQ(a.resim.seffafRenk(), b.resim.seffafRenk());
            if (a.hint == RESIM) {
                const ResimSlotu x = once.kayit.resim(a.tag), y = k.resim(b.tag);
                EXPECT_EQ(x.resimkaynak, y.resimkaynak);
                EXPECT_EQ(x.resimgriton, y.resimgriton);
                EXPECT_EQ(x.resimbeyazfon, y.resimbeyazfon);
                EXPECT_EQ(x.ilkbeyazfon, y.ilkbeyazfon);
                EXPECT_TRUE(ayniPiksel(x.resimrenkli.goruntu(), y.resimrenkli.goruntu()));
            } else {
                const YaziSlotu x = once.kayit.yazi(a.tag), y = k.yazi(b.tag);
                EXPECT_EQ(x.yazimetni, y.yazimetni);
                EXPECT_EQ(x.yazifontadi, y.yazifontadi);
                EXPECT_EQ(x.yazifontboyu, y.yazifontboyu);
                EXPECT_EQ(x.yazikalin, y.yazikalin);
                EXPECT_EQ(x.yaziitalik, y.yaziitalik);
                EXPECT_EQ(x.yazirenk, y.yazirenk);
                EXPECT_EQ(x.yazikonturrenk, y.yazikonturrenk);
                EXPECT_EQ(x.yazigolgerenk, y.yazigolgerenk);
                EXPECT_EQ(x.yazikonturboyu, y.yazikonturboyu);
                EXPECT_EQ(x.yazigolgeboyu, y.yazigolgeboyu);
                EXPECT_EQ(x.yaziaci, y.yaziaci);
            }
        }
        // Item 3 is the first text, the one turned 90 degrees; item 1 is the gray picture.
        EXPECT_EQ(k.yazi(sonra.ogeler[3].tag).yaziaci, 90);
        EXPECT_TRUE(k.resim(sonra.ogeler[1].tag).resimgriton);

        // The same page, pixel for pixel; and "Sıfırla" gives the same picture as before saving.
        EXPECT_TRUE(ayniPiksel(s.sayfa("sonra.jpg"), sayfaOnce));
        EXPECT_TRUE(ayniPiksel(s.sifirla(1).goruntu(), sifirOnce.goruntu()));

        // Editing the opened job works as on any sheet, and marks it unsaved.
        s.p->resimsecici(s.p->ogeWidget(kimlik(s.p->belge().ogeler().at(0))));
        // After one change and one undo, the window is back to unmodified: the opened state counts
        // as the saved point.
        s.p->buyult->click();
        EXPECT_TRUE(s.w().isWindowModified());
        s.p->gecmis().geriAl();
        EXPECT_FALSE(s.w().isWindowModified());
    }
}

TEST(IsDosyasi, BaskaBoyuttakiPencerePanelOranindaOlcekler) {
    IsSahnesi s;
    s.doldur(false);
    const QSize panelOnce = s.p->belge().panel();
    const SayfaDurumu once = s.w().durum();
    s.isKaydet("pasta");

    // A smaller window gives a smaller panel, so the job has to be scaled on opening.
    IsSahnesi kucuk(QSize(1000, 680));
    kucuk.isAc(s.yol("pasta.lokumix"));
    ASSERT_TRUE(kucuk.p.diyaloglar.mesajlar.isEmpty())
        << kucuk.p.diyaloglar.mesajMetinleri().join(QChar(10)).toStdString();
    const QSize panel = kucuk.p->belge().panel();
    ASSERT_NE(panel, panelOnce);
    const auto &a = once.ogeler, &b = kucuk.p->belge().ogeler();
    ASSERT_EQ(a.size(), b.size());
    // Both edges of every box are checked against the panel ratio, within half a pixel. If the
    // width went from 400 to 340, rx is 0.85 and a left edge at 100 should land at 85.
    const double rx = double(panel.width()) / panelOnce.width(),
                 ry = double(panel.height()) / panelOnce.height();
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect &x = a[i].kutu, &y = b[i].kutu;
        EXPECT_LE(std::abs(x.left() * rx - y.left()), 0.5);
        // The right edge is computed as left plus width, so that rounding at both ends is checked
        // and not only the width.
        EXPECT_LE(std::abs((x.left() + x.width()) * rx - (y.left() + y.width())), 0.5);
        EXPECT_LE(std::abs(x.top() * ry - y.top()), 0.5);
        EXPECT_LE(std::abs((x.top() + x.height()) * ry - (y.top() + y.height())), 0.5);
    }
}

TEST(IsDosyasi, KaydedilmemisDegisiklikteUcCevap) {
    using C = Diyaloglar::KayitCevabi;
    enum class Eylem { YeniSayfa, IsAc, Kapat };
    for (const Eylem eylem : {Eylem::YeniSayfa, Eylem::IsAc, Eylem::Kapat})
        for (const C cevap : {C::Vazgec, C::Kaydetme, C::Kaydet}) {
            // The trace value packs the action and the answer into one number, so a failure shows
            // which pair it came from.
            SCOPED_TRACE(int(eylem) * 10 + int(cevap));
            IsSahnesi baska;
            // A saved five-item landscape job, made by another scene, to be opened in the IsAc
            // case.
            baska.doldur(true);
            baska.isKaydet("baska");

            IsSahnesi s;
            s.p->dikeysayfaClick();
            resimYaz(s.yol("a.png"), QSize(100, 100), qRgb(90, 20, 20));
            ASSERT_TRUE(s.p->DosyaOku(s.yol("a.png")));
            ASSERT_TRUE(s.w().isWindowModified());
            const SayfaDurumu once = s.w().durum();
            s.p.diyaloglar.kayitSorusuCevaplari.push_back(cevap);
            // Saving needs a name from the dialog; "yeni" is given without its extension, and the
            // check below expects the job extension to be added.
            if (cevap == C::Kaydet)
                s.p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{s.yol("yeni"), 1});
            // The open-dialog count is read before the action, to see whether the dialog was
            // reached at all.
            const int acma = s.p.diyaloglar.acmaSayisi;
            switch (eylem) {
            case Eylem::YeniSayfa:
                s.p->yenidosya->click();
                break;
            case Eylem::IsAc:
                s.isAc(baska.yol("baska.lokumix"));
                break;
            case Eylem::Kapat:
                s.w().close();
                break;
            }
            EXPECT_EQ(s.p.diyaloglar.kayitSorulari,
                      QStringList{"Sayfada kaydedilmemiş değişiklikler var.\nKaydedilsin mi?"});
            EXPECT_EQ(QFile::exists(s.yol("yeni.lokumix")), cevap == C::Kaydet);
            // Any answer but "Vazgeç" lets the action go ahead; "Vazgeç" must leave the sheet, the
            // modified mark and the window as they were.
            const bool gitti = cevap != C::Vazgec;
            if (eylem == Eylem::Kapat) {
                EXPECT_EQ(s.w().isVisible(), !gitti);
            } else if (eylem == Eylem::IsAc) {
                EXPECT_EQ(s.p.diyaloglar.acmaSayisi, acma + (gitti ? 1 : 0));
                // When the action goes ahead the other job's five items replace the sheet;
                // otherwise the single loaded picture stays.
                EXPECT_EQ(s.p->belge().ogeler().size(), gitti ? 5u : 1u);
            } else {
                EXPECT_EQ(s.p->belge().ogeler().empty(), gitti);
            }
            if (!gitti) {
                EXPECT_TRUE(s.w().durum() == once);
                EXPECT_TRUE(s.w().isWindowModified());
            }
            // Only after a new page does the title fall back to the program name; opening and
            // closing leave their own title or window state.
            if (cevap == C::Kaydet && eylem != Eylem::IsAc && eylem != Eylem::Kapat) {
                EXPECT_EQ(s.w().windowTitle(), "Vemora Lokumix");
            }
        }
}

TEST(IsDosyasi, KaydedilmisYadaBosSayfaSormaz) {
    IsSahnesi s;
    // A page chosen with nothing on it counts as nothing to lose, so no question is asked.
    s.p->dikeysayfaClick(); // a page chosen, nothing on it
    s.p->yenidosya->click();
    EXPECT_TRUE(s.p.diyaloglar.kayitSorulari.isEmpty());
    s.doldur(false);
    s.isKaydet("pasta");
    s.p->yenidosya->click();
    EXPECT_TRUE(s.p.diyaloglar.kayitSorulari.isEmpty());
    EXPECT_EQ(s.w().windowTitle(), "Vemora Lokumix");
    EXPECT_FALSE(s.w().isWindowModified());
    // "Farklı Kaydet" asks for a name even when the job has one; an existing name is asked about.
    s.isAc(s.yol("pasta.lokumix"));
    auto* farkli = s.w().findChild<QAction*>("isFarkliKaydet");
    ASSERT_NE(farkli, nullptr);
    const int sorular = s.p.diyaloglar.sorulanlar.size();
    // False is the answer to the overwrite question, so "pasta" is refused because "pasta.lokumix"
    // already exists, and no file is written.
    s.p.diyaloglar.sorCevabi = false;
    s.p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{s.yol("pasta"), 1});
    farkli->trigger();
    EXPECT_EQ(s.p.diyaloglar.sorulanlar.size(), sorular + 1);
    s.p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{s.yol("ikinci"), 1});
    farkli->trigger();
    EXPECT_TRUE(QFile::exists(s.yol("ikinci.lokumix")));
    EXPECT_EQ(s.w().windowTitle(), "ikinci.lokumix[*]");
}

TEST(IsDosyasi, SonIslerEnYeniOnluGidenCikar) {
    IsSahnesi s;
    s.doldur(false);
    auto* farkli = s.w().findChild<QAction*>("isFarkliKaydet");
    // Twelve "Save as" calls under different names fill the recent list past its limit.
    for (int i = 1; i <= 12; ++i) {
        s.p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{s.yol(QStringLiteral("is%1").arg(i)), 1});
        farkli->trigger();
    }
    auto* menu = s.w().findChild<QMenu*>("sonIslerMenusu");
    ASSERT_NE(menu, nullptr);
    // The menu is filled when it is about to show, so the signal is sent by hand before reading
    // its entries.
    emit menu->aboutToShow();
    QStringList adlar;
    for (QAction* a : menu->actions())
        adlar << a->text();
    QStringList beklenen;
    // Newest first and only ten kept, so "is12" down to "is3"; "is1" and "is2" have dropped out.
    for (int i = 12; i >= 3; --i)
        beklenen << QStringLiteral("is%1.lokumix").arg(i);
    EXPECT_EQ(adlar, beklenen);

    // A job that has gone: said so, and dropped from the list.
    ASSERT_TRUE(QFile::remove(s.yol("is7.lokumix")));
    // In the order is12, is11, is10, is9, is8, is7, entry 5 is "is7", the file removed just above.
    menu->actions().at(5)->trigger();
    EXPECT_EQ(s.p.diyaloglar.mesajMetinleri().last(),
              QStringLiteral("\"%1\" artık yok; son işler listesinden çıkarıldı.").arg(s.yol("is7.lokumix")));
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 9);
    // An entry that is there opens.
    menu->actions().at(8)->trigger();
    EXPECT_EQ(s.w().windowTitle(), "is3.lokumix[*]");
    emit menu->aboutToShow();
    // Opening a job from the list moves it to the top.
    EXPECT_EQ(menu->actions().at(0)->text(), "is3.lokumix");
}

TEST(IsDosyasi, BozukDosyaSayfayiDegistirmez) {
    IsSahnesi s;
    s.doldur(false);
    s.isKaydet("pasta");
    QFile f(s.yol("pasta.lokumix"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray iyi = f.readAll();
    f.close();
    const QString kotu = s.yol("kotu.lokumix");
    QFile k(kotu);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    // The copy holds only the first half of a good job, so reading it fails partway through.
    k.write(iyi.left(iyi.size() / 2));
    k.close();
    resimYaz(s.yol("x.png"), QSize(50, 50), qRgb(1, 2, 3));
    ASSERT_TRUE(s.p->DosyaOku(s.yol("x.png")));
    const SayfaDurumu once = s.w().durum();
    const QString baslik = s.w().windowTitle();
    // The loaded picture makes the sheet modified, so opening asks first; "Kaydetme" is queued so
    // that the open goes on as far as reading the file.
    s.p.diyaloglar.kayitSorusuCevaplari.push_back(Diyaloglar::KayitCevabi::Kaydetme);
    s.isAc(kotu);
    ASSERT_EQ(s.p.diyaloglar.mesajlar.size(), 1);
    EXPECT_TRUE(s.p.diyaloglar.mesajlar[0].metin.startsWith(QStringLiteral("\"%1\" açılamadı.\n").arg(kotu)))
        << s.p.diyaloglar.mesajlar[0].metin.toStdString();
    EXPECT_TRUE(s.w().durum() == once);
    EXPECT_EQ(s.w().windowTitle(), baslik);
    EXPECT_TRUE(s.w().isWindowModified());
}

TEST(IsDosyasi, OlmayanYaziTipiBenzeriyleAcilirVeSoylenir) {
    IsSahnesi s;
    Is is;
    // The job is built in memory and written with the library's own save, so it can name a font
    // family that no window could have chosen.
    is.panel = QSize(400, 572);
    for (const char* aile : {"Yokboyle Sans", "DejaVu Sans"}) {
        IsOgesi t;
        t.oge = {YAZI, 1, QRect(10, 10, 100, 30), Bitmap(), true, true};
        t.yazi.yazimetni = QStringLiteral("Nur");
        t.yazi.yazifontadi = QString::fromLatin1(aile);
        t.yazi.yazifontboyu = 20;
        // The drawn font is set to the family itself, so on opening the program has to notice that
        // "Yokboyle Sans" is not installed.
        t.cizilenFont = QString::fromLatin1(aile); // drawn in itself where it was saved
        is.ogeler.push_back(t);
    }
    ASSERT_TRUE(isKaydet(s.yol("yazi.lokumix"), is).tamam());
    s.isAc(s.yol("yazi.lokumix"));
    // Only the missing family is named; the installed one is used as it is.
    EXPECT_EQ(s.p.diyaloglar.mesajMetinleri(),
              QStringList{"Bu bilgisayarda olmayan yazı tipleri benzerleriyle değiştirildi: Yokboyle Sans"});
    ASSERT_EQ(s.p->belge().ogeler().size(), 2u);
    for (const OgeDurumu& o : s.p->belge().ogeler())
        EXPECT_FALSE(o.resim.bos());
    // The text keeps the family it asked for: saved again, the job still names it.
    EXPECT_EQ(s.p->belge().kayit().yazi(s.p->belge().ogeler()[0].tag).yazifontadi, "Yokboyle Sans");
}

TEST(IsDosyasi, AcilanIsinCalismaKopyalariYenisiAcilincaGider) {
    // Opened twice over: only the copies of the sheet on show stay in the working folder, one per
    // picture, though no step of the history ever named the first job's.
    IsSahnesi s;
    s.doldur(false);
    s.isKaydet("pasta");
    // Three opens of the same job, each of which makes working copies of its pictures.
    for (int i = 0; i < 3; ++i)
        s.isAc(s.yol("pasta.lokumix"));
    ASSERT_TRUE(s.p.diyaloglar.mesajlar.isEmpty());
    // Every file left in the working folder is listed, whatever step of the history made it.
    const QStringList dosyalar = QDir(s.p->gecicidizin).entryList(QDir::Files | QDir::NoDotAndDotDot);
    QSet<QString> kullanilan;
    for (const OgeDurumu& o : s.p->belge().ogeler())
        if (o.hint == RESIM)
            kullanilan.insert(QFileInfo(s.p->belge().kayit().resim(o.tag).resimyol).fileName());
    // Three distinct picture copies are in use, and the folder must hold exactly those, with
    // nothing left over from the earlier opens.
    EXPECT_EQ(kullanilan.size(), 3);
    EXPECT_EQ(QSet<QString>(dosyalar.begin(), dosyalar.end()), kullanilan)
        << dosyalar.join(' ').toStdString();
}
