/*
 * Checks the main window from the outside: the lists, defaults, captions and accessible names it
 * starts with, how choosing a page orientation lays out and scales the sheet, what a new page
 * resets and what it keeps, which keys the text boxes never see, which working files are deleted
 * on close or on deletion, and that accessible names follow changed captions. Each test builds its
 * own window fixture, drives it with clicks, key presses and direct calls, and reads back widget
 * state together with the document's page, record and selection. Tests that need the picture or
 * text tools call dikeysayfaClick first, because YonSecilmedenSeciciOrtadaAraclarKapali shows
 * those panels disabled until an orientation is chosen.
 */
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>

using namespace lokumix;
using namespace lokumix::test;

namespace {
// Collects a combo box's item texts in index order, so a whole list can be compared with one
// equality; an empty box gives an empty list.
QStringList ogeler(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}
// Reads the active-group button text colour, which the tests use to see whether a style toggle
// shows as on or off.
QColor yaziRengi(QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::ButtonText);
}
// Creates a one-byte file at the given path. ASSERT_TRUE inside a void helper only returns from
// the helper, so a failed open is reported but the calling test goes on.
void dosyaYaz(const QString& yol) {
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << yol.toStdString();
    f.write("x");
}
} // namespace

TEST(Acilis, ListelerVeVarsayilanlar) {
    Pencere p;
    // The size list has 39 entries from 8 to 200, with gaps. The spot checks pin values that must
    // be there (38, 40, 95, 100, 110) and values that must not (39, 42, 105), so the step between
    // sizes changes along the range.
    const QStringList boylar = ogeler(p->fontboyuu);
    EXPECT_EQ(boylar.size(), 39);
    EXPECT_EQ(boylar.first(), "8");
    EXPECT_EQ(boylar.last(), "200");
    for (const char* var : {"38", "40", "95", "100", "110"})
        EXPECT_TRUE(boylar.contains(var)) << var;
    for (const char* yok : {"39", "42", "105"})
        EXPECT_FALSE(boylar.contains(yok)) << yok;
    // The shadow and outline width lists are both the eleven values 0 to 10, with defaults 3 and
    // 4.
    const QStringList onaOn = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    EXPECT_EQ(ogeler(p->golgeboyuu), onaOn);
    EXPECT_EQ(ogeler(p->konturboyuu), onaOn);
    EXPECT_EQ(p->golgeboyuu->currentText(), "3");
    EXPECT_EQ(p->konturboyuu->currentText(), "4");
    EXPECT_EQ(p->fontboyuu->currentText(), "30");
    EXPECT_EQ(p->fontliste->currentText(), "Times New Roman");
    // The font list must equal the system's family list in the same order, so its length depends
    // on the machine.
    EXPECT_EQ(ogeler(p->fontliste), QFontDatabase::families());

    // Italic starts on and bold off, and each toggle is expected to colour its button text red
    // when on and black when off.
    EXPECT_EQ(p->yaziAraclari.italik, true);
    EXPECT_EQ(yaziRengi(p->italikyazi), QColor(Qt::red));
    EXPECT_EQ(p->yaziAraclari.kalin, false);
    EXPECT_EQ(yaziRengi(p->kalinyazi), QColor(Qt::black));
    EXPECT_EQ(p->yazirengi->symbolColor(), clWhite);
    EXPECT_EQ(p->konturrengi->symbolColor(), clRed);
    EXPECT_EQ(p->golgerengi->symbolColor(), clBlack);

    // The transparent key colour is compared as a plain unsigned value.
    EXPECT_EQ(p->seffafrenk, 0xFEFEFEu);
    EXPECT_EQ(p->panelkagit->palette().color(QPalette::Window), QColor(248, 245, 245));
    EXPECT_EQ(p->panelhamur->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(p->yaziAraclari.yaziguncelle);
    EXPECT_TRUE(p->yaziAraclari.yeniyazi);
    EXPECT_EQ(p->belge().secim().aktifresim, 0);
    // sonresim counts picture slots already handed out; YeniSayfaSayaclariKorur shows that after 2
    // the next picture gets slot 3.
    EXPECT_EQ(p->belge().kayit().sonresim, 0);

    // The working folder is this run's own, private to the user.
    ASSERT_FALSE(p->gecicidizin.isEmpty());
    // The trailing slash matters because file paths in it are built by plain concatenation, as
    // gecicidizin + "a.jpg" does further down.
    EXPECT_TRUE(p->gecicidizin.endsWith('/'));
    const QFileInfo klasor(p->gecicidizin);
    EXPECT_TRUE(klasor.isDir());
    // Masking the permissions with every group and other read and write bit must leave nothing, so
    // only the owner can read or write the folder.
    EXPECT_EQ(klasor.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST(Acilis, DurumCubuguVeErisimAdlari) {
    Pencere p;
    // Eight status panels are checked: fixed captions, with empty strings for the value fields;
    // rastgele_test reads panels 5 and 7 as the selected picture's width and height.
    const char* metinler[8] = {"Kağıt Ebat: A4", "Kullanım :", "Dikey", "", "En :", "", "Boy :", ""};
    // Only the first seven widths are fixed; the last panel is only bounded from below.
    const int genislikler[7] = {100, 65, 50, 100, 30, 50, 35};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p->altcubukPanel[i]->text(), QString::fromUtf8(metinler[i])) << i;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p->altcubukPanel[i]->width(), genislikler[i]) << i;
    EXPECT_GE(p->altcubukPanel[7]->width(), 331);

    // Every control a person or a screen reader reaches by name.
    const QStringList adlar = {"Dosya Aç",
                               "Tarayıcı",
                               "Kaydet",
                               "Küçült",
                               "Büyült",
                               "Resmi Sığdır",
                               "Resmi Ortala",
                               "Sola Çevir",
                               "Sağa Çevir",
                               "Köşeli Kes",
                               "Yuvarlak Kes",
                               "Kırp",
                               "Sıfırla",
                               "Eşit",
                               "Siyah Beyaz",
                               "Beyaz Fon",
                               "Yazı",
                               "Yazı Rengi Seç",
                               "Gölge Rengi Seç",
                               "Çerçeve Rengi Seç",
                               "Gölge",
                               "Kontur",
                               "Dikey",
                               "Yatay",
                               "Yeni Sayfa",
                               "A4 Sayfa düzenini kaydeder.",
                               "Yazdır",
                               "Tam Sayfa",
                               "2 Baton",
                               "0 No Yuvarlak ",
                               "2 No Kare"};
    // Each name is searched for among all child widgets. A name held by several widgets still
    // counts as found once, and a missing name fails with that name printed.
    for (const QString& ad : adlar) {
        bool bulundu = false;
        for (QWidget* c : p->findChildren<QWidget*>())
            if (c->accessibleName() == ad) bulundu = true;
        EXPECT_TRUE(bulundu) << ad.toStdString();
    }
    EXPECT_EQ(p->dosyaac->toolTip(), "Dosyadan Resim Al");
    EXPECT_EQ(p->kaydet->toolTip(), "A4 Sayfa düzenini kaydeder.");
    // Only the tooltip's ending is fixed; the words before it are not checked.
    EXPECT_TRUE(p->siparisetiket->toolTip().endsWith(" sayfasına bağlanacak."));
    EXPECT_EQ(p->yazi->maxLength(), 100);
    // Dropped files reach the window, not the text boxes.
    EXPECT_TRUE(p->acceptDrops());
    // findChildren also returns the line edits inside the combo boxes, so those must refuse drops
    // as well.
    for (QLineEdit* kutu : p->findChildren<QLineEdit*>())
        EXPECT_FALSE(kutu->acceptDrops()) << kutu->objectName().toStdString();
}

TEST(Acilis, MenulerSirasiyla) {
    Pencere p;
    QStringList resim, yazi;
    for (QAction* a : p->resimmenu->actions())
        resim << a->text();
    for (QAction* a : p->yazimenu->actions())
        yazi << a->text();
    // A separator action has empty text, so these exact lists also require that neither menu holds
    // a separator.
    EXPECT_EQ(resim, QStringList({"Arkaya Gönder", "Sayfaya Sığdır", "Ortala", "Sağa Çevir", "Sola Çevir",
                                  "Ebat Gir", "Çoğalt", "Yuvarlak Yap", "Kare Yap", "Sil"}));
    EXPECT_EQ(yazi, QStringList({"Öne Getir", "Ortala", "Çoğalt", "Sil"}));
}

TEST(Sayfa, YonSecilmedenSeciciOrtadaAraclarKapali) {
    Pencere p(QSize(1100, 760));
    // Run at the first size and again after a resize, so the chooser must be centred again when
    // the work area changes, not only placed once at start.
    auto kontrol = [&] {
        EXPECT_FALSE(p->panelkagit->isVisible());
        EXPECT_TRUE(p->sayfaturupanel->isVisible());
        // ortaKonum gives the expected centred position of the chooser inside panelmasa.
        EXPECT_EQ(p->sayfaturupanel->pos(), ortaKonum(p->panelmasa->size(), p->sayfaturupanel->size()));
        EXPECT_FALSE(p->resimpanel->isEnabled());
        EXPECT_FALSE(p->yazipanel->isEnabled());
        EXPECT_FALSE(p->sagpanel->isEnabled());
        EXPECT_FALSE(p->dosyalar->isEnabled());
    };
    kontrol();
    p->resize(900, 600);
    kontrol();
}

TEST(Sayfa, YonSecimiKagidiOlcekliGosterir) {
    struct Durum {
        // A pointer to member lets one loop click either orientation button on a fresh window.
        QToolButton* Tanasayfa::*dugme;
        const char* panel2;
        int kagiten, hamuren;
    };
    // Portrait expects 210 for the paper width and 196 for the sheet, landscape 297 and 280.
    const Durum durumlar[] = {{&Tanasayfa::dikeysayfa, "Dikey", 210, 196},
                              {&Tanasayfa::yataysayfa, "Yatay", 297, 280}};
    for (const auto& d : durumlar) {
        Pencere p(QSize(1200, 800));
        QTest::mouseClick((*p.w).*d.dugme, Qt::LeftButton);
        EXPECT_TRUE(p->belge().sayfa().sayfasecildi);
        EXPECT_EQ(p->altcubukPanel[2]->text(), d.panel2);
        EXPECT_EQ(p->belge().sayfa().kagiten, d.kagiten);
        EXPECT_EQ(p->belge().sayfa().hamuren, d.hamuren);
        EXPECT_TRUE(p->panelkagit->isVisible());
        EXPECT_FALSE(p->sayfaturupanel->isVisible());
        EXPECT_TRUE(p->resimpanel->isEnabled());
        EXPECT_TRUE(p->dosyalar->isEnabled());
        // The expected layout comes from kagitYerlesimi for the work area's current size and the
        // chosen page; an empty result ends the case, since there would be nothing to compare.
        const auto y = kagitYerlesimi(p->panelmasa->width(), p->panelmasa->height(), p->belge().sayfa());
        ASSERT_TRUE(y);
        EXPECT_EQ(p->panelkagit->geometry(), y->kagit);
        EXPECT_EQ(p->panelhamur->geometry(), y->hamur);
        // The scale stored in the document must be the one the layout was drawn with.
        EXPECT_EQ(p->belge().sayfa().olcek, y->olcek);
        // The work area reaches the right column with no gap.
        EXPECT_EQ(p->panelmasa->x() + p->panelmasa->width(), p->sagpanel->x());
    }
}

TEST(Sayfa, KucukPencereBolmeYapmaz) {
    Pencere p(QSize(1200, 800));
    p->dikeysayfaClick();
    const Genis olcek = p->belge().sayfa().olcek;
    // At 300 by 60 no scale can be worked out from the work area, so the stored one must stay as
    // it was, and still be the same after the window grows back.
    p->resize(300, 60); // the work area has no height left
    EXPECT_EQ(p->belge().sayfa().olcek, olcek);
    p->resize(1200, 800);
    EXPECT_EQ(p->belge().sayfa().olcek, olcek);
}

TEST(Sayfa, YeniSayfaSayaclariKorur) {
    Pencere p;
    p->dikeysayfaClick();
    // Two pictures and one text take picture slots 1 and 2 and text slot 1, which gives the
    // counter values checked below.
    p.resimKoy();
    p.resimKoy();
    p.yaziKoy("kek");
    ASSERT_EQ(p->belge().kayit().sonresim, 2);
    // Text left in the entry box must be cleared by the new page too.
    p->yazi->setText("abc");
    QTest::mouseClick(p->yenidosya, Qt::LeftButton);
    EXPECT_TRUE(p->ogeler().isEmpty());
    EXPECT_EQ(p->belge().kayit().resimsayisi, 0);
    EXPECT_EQ(p->belge().kayit().yazisayisi, 0);
    EXPECT_EQ(p->belge().secim().aktifresim, 0);
    EXPECT_EQ(p->belge().secim().aktifyazi, 0);
    EXPECT_EQ(seciliOge(*p), nullptr);
    EXPECT_TRUE(p->yazi->text().isEmpty());
    EXPECT_FALSE(p->yazisil->isEnabled());
    EXPECT_FALSE(p->belge().sayfa().sayfasecildi);
    EXPECT_TRUE(p->yaziAraclari.yeniyazi);
    EXPECT_TRUE(p->sayfaturupanel->isVisible());
    // The status bar keeps the last orientation shown even though the page is back to unchosen.
    EXPECT_EQ(p->altcubukPanel[2]->text(), "Dikey");
    // Slot numbers keep counting.
    EXPECT_EQ(p->belge().kayit().sonresim, 2);
    EXPECT_EQ(p->belge().kayit().sonyazi, 1);
    p->yataysayfaClick();
    // After the reset the next picture takes slot 3, not 1, so a slot number is not given to a
    // second picture.
    EXPECT_EQ(p.resimKoy()->tag(), 3);
    EXPECT_EQ(p->altcubukPanel[2]->text(), "Yatay");
}

TEST(Tuslar, EnterVeEscKutularaUlasmaz) {
    Pencere p;
    p->dikeysayfaClick();
    // sessiz is a static predicate: Escape and both Enter keys are swallowed, while ordinary
    // letters and Delete pass.
    EXPECT_TRUE(Tanasayfa::sessiz(Qt::Key_Escape));
    EXPECT_TRUE(Tanasayfa::sessiz(Qt::Key_Return));
    EXPECT_TRUE(Tanasayfa::sessiz(Qt::Key_Enter));
    EXPECT_FALSE(Tanasayfa::sessiz(Qt::Key_A));
    EXPECT_FALSE(Tanasayfa::sessiz(Qt::Key_Delete));

    QSignalSpy yaziEnter(p->yazi, &QLineEdit::returnPressed);
    p->yazi->setFocus();
    QTest::keyClick(p->yazi, Qt::Key_Return);
    EXPECT_EQ(yaziEnter.count(), 0);
    // For each editable combo box, neither Return nor Escape may reach its line edit, and its
    // current text must be unchanged afterwards.
    for (QComboBox* c : {p->fontliste, p->fontboyuu, p->golgeboyuu, p->konturboyuu}) {
        const QString once = c->currentText();
        QSignalSpy enter(c->lineEdit(), &QLineEdit::returnPressed);
        c->lineEdit()->setFocus();
        QTest::keyClick(c->lineEdit(), Qt::Key_Return);
        QTest::keyClick(c->lineEdit(), Qt::Key_Escape);
        EXPECT_EQ(enter.count(), 0) << c->objectName().toStdString();
        EXPECT_EQ(c->currentText(), once);
    }
    // Enter in the size boxes is theirs: from the width box it moves on to the height box.
    p->activateWindow();
    // The window has to be active for focus to move between its widgets, so the final focus check
    // waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
    p.resimKoy();
    // As in rastgele_test's ebatGir, the size entry is opened only with an item on the sheet, so a
    // picture is placed before it.
    p->ebatgirClick();
    QTest::keyClick(p->ebatw, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->ebath);
}

TEST(Temizlik, CalismaKopyalariSilinirTaramaKalir) {
    QTemporaryDir resimler;
    // The scan file lies in a folder of the test's own, outside the window's working folder.
    const QString tarama = resimler.path() + "/20261212101010.bmp";
    QString kopya1, kopya2;
    {
        Pencere p;
        p->dikeysayfaClick();
        Oge* a = p.resimKoy();
        Oge* b = p.resimKoy();
        Oge* c = p.resimKoy();
        Oge* d = p.resimKoy();
        kopya1 = p->gecicidizin + "a.jpg";
        kopya2 = p->gecicidizin + "b.png";
        dosyaYaz(kopya1);
        dosyaYaz(kopya2);
        dosyaYaz(tarama);
        // Sets the slot's path and working-copy flag in two separate calls through resimSlotuAta.
        auto ata = [&](Oge* o, const QString& yol, bool kopya) {
            resimSlotuAta(*p, o->tag(), [&](ResimSlotu& s) { s.resimyol = yol; });
            resimSlotuAta(*p, o->tag(), [&](ResimSlotu& s) { s.calismaKopyasi = kopya; });
        };
        // Two pictures own flagged working copies inside the working folder; the other two point
        // at the outside scan with the flag off.
        ata(a, kopya1, true);
        ata(b, kopya2, true);
        ata(c, tarama, false);
        ata(d, tarama, false); // a duplicate of the scan shares its file
        // Closing must delete only the flagged copies and the working folder itself, and leave the
        // scan alone.
        p->close();
        EXPECT_FALSE(QFile::exists(kopya1));
        EXPECT_FALSE(QFile::exists(kopya2));
        EXPECT_TRUE(QFile::exists(tarama));
        EXPECT_FALSE(QFileInfo::exists(p->gecicidizin));
    }
    // Checked again after the window fixture has been destroyed, so its destruction does not
    // remove the scan either.
    EXPECT_TRUE(QFile::exists(tarama));
}

TEST(Temizlik, PaylasilanKopyaSonKullanicıylaGider) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* a = p.resimKoy();
    Oge* b = p.resimKoy();
    const QString kopya = p->gecicidizin + "ortak.jpg";
    dosyaYaz(kopya);
    // Both pictures name one flagged working copy.
    for (Oge* o : {a, b}) {
        resimSlotuAta(*p, o->tag(), [&](ResimSlotu& s) { s.resimyol = kopya; });
        resimSlotuAta(*p, o->tag(), [&](ResimSlotu& s) { s.calismaKopyasi = true; });
    }
    p->resimsecici(a);
    // Deleting the first user must keep the shared file, since the second picture still names it.
    p->resimsilClick();
    EXPECT_TRUE(QFile::exists(kopya));
    p->resimsecici(b);
    p->resimsilClick();
    // The last user is gone, but the history may still bring either back.
    EXPECT_TRUE(QFile::exists(kopya));
    // Only when the history is cleared does the last reference go and the file with it, so
    // deletion waits for both the sheet and the history.
    p->gecmis().temizle();
    EXPECT_FALSE(QFile::exists(kopya));
    // Slot 0 and an empty sheet delete nothing.
    p->tempsil(0);
    p->close();
}

TEST(Acilis, HerDenetiminErisimAdiVar) {
    // Every control a screen reader can reach has a name; a missing one is a control left unnamed.
    Pencere p;
    p->dikeysayfaClick();
    QStringList adsiz;
    for (QWidget* c : p->findChildren<QWidget*>()) {
        // QLabel derives from QFrame, so labels pass this test and are dropped by the next check.
        const bool denetim = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                             qobject_cast<QComboBox*>(c) || qobject_cast<QFrame*>(c);
        // Labels are read out by their own text.
        if (!denetim || qobject_cast<QLabel*>(c) || c->objectName().startsWith("qt_") ||
            c->objectName().isEmpty())
            continue;
        // A combo box's own line edit is skipped; the combo box carries the name.
        if (qobject_cast<QLineEdit*>(c) && qobject_cast<QComboBox*>(c->parentWidget())) continue;
        // Panel2 is the one named widget allowed without an accessible name.
        if (c->accessibleName().isEmpty() && c->objectName() != "Panel2") adsiz << c->objectName();
    }
    // All unnamed controls are gathered and reported together, so one run lists every one of them.
    EXPECT_TRUE(adsiz.isEmpty()) << adsiz.join(", ").toStdString();
}

// What a screen reader reads follows what is shown: after a caption changes, from wherever it is
// changed, the accessible name (and the name the accessibility interface gives) is the new caption,
// accelerator marks and line breaks read as plain words. The layer name label reads the selected
// item's name. A glyph button named by its hint keeps that name.
TEST(Acilis, ErisimAdiBasligiIzler) {
    Pencere p;
    p->dikeysayfaClick();
    // A widget with no accessibility interface reads as an empty name.
    const auto okunan = [](QWidget* w) {
        QApplication::processEvents(); // painting brings the names up to date
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    };
    struct Durum {
        QWidget* w;
        QString yeni, okunur;
    };
    // Worked cases: "Resim\nSıfırla" must read "Resim Sıfırla", a single & is dropped from
    // "&Sıfırla", and "Tam && Yarım" reads with one &.
    const Durum durumlar[] = {
        {p->gerial, "Vazgeç", "Vazgeç"},
        {p->gerial, "Resim\nSıfırla", "Resim Sıfırla"},
        {p->gerial, "&Sıfırla", "Sıfırla"},
        {p->presetler[0], "Tam && Yarım", "Tam & Yarım"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yeni.toStdString());
        // Buttons get the caption through setText; any other widget in the table is treated as a
        // label.
        if (auto* b = qobject_cast<QAbstractButton*>(d.w))
            b->setText(d.yeni);
        else
            static_cast<QLabel*>(d.w)->setText(d.yeni);
        EXPECT_EQ(okunan(d.w), d.okunur);
        EXPECT_EQ(d.w->accessibleName(), d.okunur);
    }

    // The layer label names the selected item.
    EXPECT_EQ(okunan(p->tabakaadi), "Aktif Tabaka");
    // The picture is given a path whose file name alone, without its folders, becomes the layer
    // label's text.
    Oge* r = p.resimKoy(QSize(40, 30), qRgb(1, 2, 3), "/ev/Dogum Gunu.png");
    p->resimsecici(r);
    EXPECT_EQ(p->tabakaadi->text(), "Dogum Gunu.png");
    EXPECT_EQ(okunan(p->tabakaadi), "Dogum Gunu.png");
    EXPECT_EQ(p->tabakaadi->accessibleName(), "Dogum Gunu.png");

    // A glyph button keeps the hint it is named by; a read-out its role word.
    const QString ipucu = p->kucult->accessibleName();
    p->kucult->setText("x");
    p->kucult->setText("");
    EXPECT_EQ(okunan(p->kucult), ipucu);

    // A label changed while hidden reads its new caption once it is shown again.
    ASSERT_FALSE(p->Label1->isVisible());
    p->Label1->setText("Sayfa yönü?");
    p->sayfaturupanel->show();
    EXPECT_EQ(okunan(p->Label1), "Sayfa yönü?");
    EXPECT_EQ(p->Label1->accessibleName(), "Sayfa yönü?");
}
