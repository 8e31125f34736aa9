// Each printer's correction: kept in the settings, edited in "Yazıcı Ayarı", applied to the page
// and to the test page, measured on the PDF they print.
#include "output/ayarsayfasi.h"
#include "output/yazdir.h"
#include "platform/yaziciayaridiyalogu.h"
#include "platform/yaziciayarlari.h"
#include "platform/yazicilar.h"
#include "support/olcum.h"
#include "support/ornek_sayfa.h"
#include "support/pencere.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>

using namespace lokumix;

namespace {

// The program's settings in a folder of the test's own.
class AyarKlasoru : public ::testing::Test {
  protected:
    QTemporaryDir klasor;
    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, klasor.path());
    }
    QString ayarDosyasi() const { return klasor.filePath(QStringLiteral("Vemora/lokumix.conf")); }
};

void ayniMi(const BaskiDuzeltmesi& a, const BaskiDuzeltmesi& b) {
    EXPECT_NEAR(double(a.yatayKayma), double(b.yatayKayma), 1e-9);
    EXPECT_NEAR(double(a.dikeyKayma), double(b.dikeyKayma), 1e-9);
    EXPECT_NEAR(double(a.yatayOlcek), double(b.yatayOlcek), 1e-9);
    EXPECT_NEAR(double(a.dikeyOlcek), double(b.dikeyOlcek), 1e-9);
}

} // namespace

using YaziciAyarlariTest = AyarKlasoru;

// Stored for one printer, read back by another settings object (as the next run reads them), and
// only for that printer; names with '/', '%' and Turkish letters are kept apart.
TEST_F(YaziciAyarlariTest, YaziciBasinaSaklanirVeSonrakiCalismadaOkunur) {
    const BaskiDuzeltmesi a{2, -1.5L, 101, 99}, b{-0.3L, 9.9L, 95.05L, 104.95L};
    {
        YaziciAyarlari st;
        EXPECT_FALSE(st.kayitli(QStringLiteral("Mutfak")));
        EXPECT_TRUE(st.oku(QStringLiteral("Mutfak")).bos());
        EXPECT_TRUE(st.yaz(QStringLiteral("Mutfak"), a));
        EXPECT_TRUE(st.yaz(QStringLiteral("Mutfak/ikinci"), b));
        EXPECT_TRUE(st.yaz(QStringLiteral("Şeker %50"), b));
    }
    ASSERT_TRUE(QFile::exists(ayarDosyasi()));
    YaziciAyarlari st;
    ayniMi(st.oku(QStringLiteral("Mutfak")), a);
    ayniMi(st.oku(QStringLiteral("Mutfak/ikinci")), b);
    ayniMi(st.oku(QStringLiteral("Şeker %50")), b);
    EXPECT_TRUE(st.oku(QStringLiteral("Şeker %5")).bos());
    EXPECT_TRUE(st.oku(QStringLiteral("Mutfak/")).bos());
    EXPECT_TRUE(st.oku(QString()).bos());
    // No correction leaves nothing behind.
    EXPECT_TRUE(st.yaz(QStringLiteral("Mutfak"), {}));
    EXPECT_FALSE(st.kayitli(QStringLiteral("Mutfak")));
    EXPECT_TRUE(st.kayitli(QStringLiteral("Mutfak/ikinci")));
}

// A settings file edited by hand: a decimal comma is read, numbers beyond the ranges are brought
// onto them, what is no number counts as no correction.
TEST_F(YaziciAyarlariTest, ElleDuzenlenmisDosyaSinirlanir) {
    {
        QSettings st(QStringLiteral("Vemora"), QStringLiteral("lokumix"));
        st.beginGroup(yaziciAnahtari(QStringLiteral("A")));
        st.setValue("yatayKayma", "2,5");
        st.setValue("dikeyKayma", "-25");
        st.setValue("yatayOlcek", "abc");
        st.setValue("dikeyOlcek", "200");
        st.endGroup();
        st.beginGroup(yaziciAnahtari(QStringLiteral("B")));
        st.setValue("yatayKayma", "nan");
        st.setValue("dikeyKayma", " 1.23 ");
        st.setValue("yatayOlcek", "inf");
        st.endGroup();
    }
    YaziciAyarlari st;
    ayniMi(st.oku(QStringLiteral("A")), {2.5L, -10, 100, 105});
    ayniMi(st.oku(QStringLiteral("B")), {0, 1.2L, 100, 100});
}

// Settings that cannot be written are said, not taken for stored.
TEST_F(YaziciAyarlariTest, YazilamayanAyarDosyasiBildirilir) {
    ASSERT_TRUE(QDir().mkpath(ayarDosyasi())); // a folder where the file should be
    YaziciAyarlari st;
    EXPECT_FALSE(st.yaz(QStringLiteral("Mutfak"), {2, 0, 100, 100}));
}

namespace {

class Diyalog : public AyarKlasoru {
  protected:
    YaziciAyariIstegi istek;
    QList<std::pair<QString, BaskiDuzeltmesi>> basilanlar;
    QString basmaHatasi;
    void SetUp() override {
        AyarKlasoru::SetUp();
        istek.yazicilar = {QStringLiteral("Mutfak"), QStringLiteral("Dükkân"), QStringLiteral("Ofis")};
        istek.secili = QStringLiteral("Dükkân");
        istek.ayarSayfasiBas = [this](const QString& ad, const BaskiDuzeltmesi& d) {
            basilanlar.append({ad, d});
            return basmaHatasi;
        };
    }
    // Types into a box as a user would: everything selected, the text, Tab.
    static void yaz(QDoubleSpinBox* k, const QString& metin) {
        k->setFocus();
        k->selectAll();
        QTest::keyClicks(k, metin);
        QTest::keyClick(k, Qt::Key_Tab);
    }
};

} // namespace

// The controls: title, names, ranges, steps, the Turkish decimal comma, the printer chosen first.
TEST_F(Diyalog, DenetimlerAraliklarVeVirgul) {
    YaziciAyarlari ayarlar;
    YaziciAyariDiyalogu d(istek, ayarlar);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Yazıcı Ayarı"));
    EXPECT_EQ(d.yaziciKutusu->currentText(), QStringLiteral("Dükkân"));
    EXPECT_EQ(d.yaziciKutusu->count(), 3);
    struct Kutu {
        QDoubleSpinBox* k;
        const char* ad;
        double enAz, enCok, adim, deger;
        const char* metin;
    };
    const Kutu kutular[] = {
        {d.yatayKayma, "Yatay kaydırma (mm)", -10, 10, 0.1, -1.5, "-1,5"},
        {d.dikeyKayma, "Dikey kaydırma (mm)", -10, 10, 0.1, 2.3, "2,3"},
        {d.yatayOlcek, "Yatay ölçek (%)", 95, 105, 0.05, 101.05, "101,05"},
        {d.dikeyOlcek, "Dikey ölçek (%)", 95, 105, 0.05, 99.5, "99,50"},
    };
    for (const Kutu& k : kutular) {
        SCOPED_TRACE(k.ad);
        EXPECT_EQ(k.k->accessibleName(), QString::fromUtf8(k.ad));
        EXPECT_DOUBLE_EQ(k.k->minimum(), k.enAz);
        EXPECT_DOUBLE_EQ(k.k->maximum(), k.enCok);
        EXPECT_DOUBLE_EQ(k.k->singleStep(), k.adim);
        yaz(k.k, QString::fromUtf8(k.metin));
        EXPECT_NEAR(k.k->value(), k.deger, 1e-9);
        EXPECT_EQ(k.k->text(), QString::fromUtf8(k.metin));
        // A typed point is a decimal comma (in Turkish it would group thousands).
        yaz(k.k, QString::fromUtf8(k.metin).replace(QLatin1Char(','), QLatin1Char('.')));
        EXPECT_NEAR(k.k->value(), k.deger, 1e-9);
        EXPECT_EQ(k.k->text(), QString::fromUtf8(k.metin));
        // The ends hold.
        k.k->setValue(k.enCok);
        k.k->stepUp();
        EXPECT_DOUBLE_EQ(k.k->value(), k.enCok);
    }
    // Every control has a name (a label beside a box is the box's name, and has none of its own).
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (w->parentWidget() != &d || qobject_cast<QLabel*>(w)) continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
    }
}

// Each box shows what will be applied: a typed value is brought onto its step (ties to even) and into
// its range when the box loses focus, the box then shows it as kept, with the step's decimals, and
// the note under the boxes says what it became; a value taken as typed clears the note. Worked by
// hand: 99.97 % is 1999.4 twentieths, kept as 1999 (99,95); 99.975 is 1999.5, the even 2000.
TEST_F(Diyalog, KutuUygulanacakDegeriGosterir) {
    YaziciAyarlari ayarlar;
    YaziciAyariDiyalogu d(istek, ayarlar);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Durum {
        QDoubleSpinBox* k;
        const char* yazilan;
        const char* gosterilen;
        double deger;
        const char* not_; // "" for none
    };
    const Durum durumlar[] = {
        {d.yatayOlcek, "99,97", "99,95", 99.95, "Yatay ölçek: 99,95 olarak ayarlandı."},
        {d.yatayOlcek, "99,975", "100,00", 100, "Yatay ölçek: 100,00 olarak ayarlandı."},
        {d.dikeyOlcek, "99,925", "99,90", 99.9, "Dikey ölçek: 99,90 olarak ayarlandı."},
        {d.dikeyOlcek, "200", "105,00", 105, "Dikey ölçek: 105,00 olarak ayarlandı."},
        {d.dikeyOlcek, "101,1", "101,10", 101.1, ""},
        {d.yatayKayma, "12", "10,0", 10, "Yatay kaydırma: 10,0 olarak ayarlandı."},
        {d.yatayKayma, "-3.27", "-3,3", -3.3, "Yatay kaydırma: -3,3 olarak ayarlandı."},
        {d.dikeyKayma, "-3,25", "-3,2", -3.2, "Dikey kaydırma: -3,2 olarak ayarlandı."},
        {d.dikeyKayma, "0,15", "0,2", 0.2, "Dikey kaydırma: 0,2 olarak ayarlandı."},
        {d.dikeyKayma, "-10,5", "-10,0", -10, "Dikey kaydırma: -10,0 olarak ayarlandı."},
        {d.yatayKayma, "2,5", "2,5", 2.5, ""},
    };
    for (const Durum& du : durumlar) {
        SCOPED_TRACE(du.yazilan);
        du.k->setFocus();
        ASSERT_TRUE(du.k->hasFocus());
        du.k->selectAll();
        QTest::keyClicks(du.k, QString::fromUtf8(du.yazilan));
        // While it is typed the text stays as typed (a point shown as the comma).
        EXPECT_EQ(du.k->findChild<QLineEdit*>()->text(),
                  QString::fromUtf8(du.yazilan).replace(QLatin1Char('.'), QLatin1Char(',')));
        QTest::keyClick(du.k, Qt::Key_Tab);
        EXPECT_FALSE(du.k->hasFocus());
        EXPECT_EQ(du.k->text(), QString::fromUtf8(du.gosterilen));
        EXPECT_NEAR(du.k->value(), du.deger, 1e-9);
        EXPECT_EQ(d.ayarNotu->text(), QString::fromUtf8(du.not_));
    }
    // What the boxes show is what is printed and stored, to the last digit.
    QTest::mouseClick(d.ayarSayfasiDugmesi, Qt::LeftButton);
    ASSERT_EQ(basilanlar.size(), 1);
    ayniMi(basilanlar[0].second, {2.5L, -10, 100, 101.1L});
    QTest::mouseClick(d.tamamDugmesi, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ayniMi(YaziciAyarlari().oku(QStringLiteral("Dükkân")), {2.5L, -10, 100, 101.1L});
}

// A value still being typed when the test page is printed: printed as the box then shows it, with
// the note. Another printer or "Sıfırla" clears the note. A dialog that is not shown, as in the
// other tests here, so that the box keeps its focus.
TEST_F(Diyalog, YazilirkenBasilanDegerKutudaGorunur) {
    YaziciAyarlari ayarlar;
    YaziciAyariDiyalogu d(istek, ayarlar);
    d.yatayOlcek->selectAll();
    QTest::keyClicks(d.yatayOlcek, QStringLiteral("99,97"));
    QTest::mouseClick(d.ayarSayfasiDugmesi, Qt::LeftButton);
    ASSERT_EQ(basilanlar.size(), 1);
    ayniMi(basilanlar[0].second, {0, 0, 99.95L, 100});
    EXPECT_EQ(d.yatayOlcek->text(), QStringLiteral("99,95"));
    EXPECT_EQ(d.ayarNotu->text(), QStringLiteral("Yatay ölçek: 99,95 olarak ayarlandı."));
    d.yaziciKutusu->setCurrentIndex(0);
    EXPECT_TRUE(d.ayarNotu->text().isEmpty());
    d.yaziciKutusu->setCurrentIndex(1);
    EXPECT_EQ(d.yatayOlcek->text(), QStringLiteral("99,95"));
    d.dikeyKayma->selectAll();
    QTest::keyClicks(d.dikeyKayma, QStringLiteral("-3,27"));
    QTest::mouseClick(d.ayarSayfasiDugmesi, Qt::LeftButton);
    EXPECT_EQ(d.ayarNotu->text(), QStringLiteral("Dikey kaydırma: -3,3 olarak ayarlandı."));
    QTest::mouseClick(d.sifirlaDugmesi, Qt::LeftButton);
    EXPECT_TRUE(d.ayarNotu->text().isEmpty());
    EXPECT_EQ(d.dikeyKayma->text(), QStringLiteral("0,0"));
}

// The keypad's decimal key, whichever mark it gives, writes the decimal comma in every box, as a
// point from the main keyboard does (these boxes did so already; kept so).
TEST_F(Diyalog, TusTakimininOndalikTusuVirgulYazar) {
    YaziciAyarlari ayarlar;
    YaziciAyariDiyalogu d(istek, ayarlar);
    for (QDoubleSpinBox* k : {d.yatayKayma, d.dikeyKayma, d.yatayOlcek, d.dikeyOlcek}) {
        for (Qt::Key tus : {Qt::Key_Period, Qt::Key_Comma}) {
            SCOPED_TRACE(k->accessibleName().toStdString() + (tus == Qt::Key_Period ? " ." : " ,"));
            const bool olcek = k->minimum() > 0; // 101,5 % there, 1,5 mm in the offsets
            k->selectAll();
            if (olcek) {
                QTest::keyClick(k, Qt::Key_1, Qt::KeypadModifier);
                QTest::keyClick(k, Qt::Key_0, Qt::KeypadModifier);
            }
            QTest::keyClick(k, Qt::Key_1, Qt::KeypadModifier);
            QTest::keyClick(k, tus, Qt::KeypadModifier);
            QTest::keyClick(k, Qt::Key_5, Qt::KeypadModifier);
            EXPECT_EQ(k->findChild<QLineEdit*>()->text(),
                      olcek ? QStringLiteral("101,5") : QStringLiteral("1,5"));
            EXPECT_NEAR(k->value(), olcek ? 101.5 : 1.5, 1e-9);
        }
    }
}

// Values edited for two printers are kept while the dialog is open and both stored on "Tamam";
// "Vazgeç" stores nothing; the dialog opens again on what was stored.
TEST_F(Diyalog, TamamHerYazicininDegerleriniSaklarVazgecHicbirini) {
    YaziciAyarlari ayarlar;
    {
        YaziciAyariDiyalogu d(istek, ayarlar);
        yaz(d.yatayKayma, "2");
        yaz(d.dikeyKayma, "-1,5");
        yaz(d.yatayOlcek, "101");
        yaz(d.dikeyOlcek, "99");
        d.yaziciKutusu->setCurrentIndex(0); // Mutfak
        ayniMi(d.duzeltme(), {});
        yaz(d.yatayKayma, "0,4");
        d.yaziciKutusu->setCurrentIndex(1); // back to Dükkân: its values still in the boxes
        ayniMi(d.duzeltme(), {2, -1.5L, 101, 99});
        QTest::mouseClick(d.vazgecDugmesi, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(ayarlar.kayitli(QStringLiteral("Dükkân")));
    EXPECT_FALSE(ayarlar.kayitli(QStringLiteral("Mutfak")));
    {
        YaziciAyariDiyalogu d(istek, ayarlar);
        yaz(d.yatayKayma, "2");
        yaz(d.dikeyKayma, "-1,5");
        yaz(d.yatayOlcek, "101");
        yaz(d.dikeyOlcek, "99");
        d.yaziciKutusu->setCurrentIndex(0);
        yaz(d.yatayKayma, "0,4");
        QTest::mouseClick(d.tamamDugmesi, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    YaziciAyarlari sonra;
    ayniMi(sonra.oku(QStringLiteral("Dükkân")), {2, -1.5L, 101, 99});
    ayniMi(sonra.oku(QStringLiteral("Mutfak")), {0.4L, 0, 100, 100});
    EXPECT_FALSE(sonra.kayitli(QStringLiteral("Ofis")));
    YaziciAyariDiyalogu d(istek, sonra);
    ayniMi(d.duzeltme(), {2, -1.5L, 101, 99});
    // "Sıfırla" empties the boxes, and "Tamam" then forgets the printer.
    QTest::mouseClick(d.sifirlaDugmesi, Qt::LeftButton);
    ayniMi(d.duzeltme(), {});
    QTest::mouseClick(d.tamamDugmesi, Qt::LeftButton);
    EXPECT_FALSE(YaziciAyarlari().kayitli(QStringLiteral("Dükkân")));
}

// The test page goes to the printer shown, with the values in the boxes (not yet stored); what
// the printing says is shown in the dialog.
TEST_F(Diyalog, AyarSayfasiKutulardakiDegerlerleBasilir) {
    YaziciAyarlari ayarlar;
    YaziciAyariDiyalogu d(istek, ayarlar);
    d.yaziciKutusu->setCurrentIndex(2);
    yaz(d.yatayKayma, "1,2");
    yaz(d.dikeyOlcek, "100,5");
    QTest::mouseClick(d.ayarSayfasiDugmesi, Qt::LeftButton);
    ASSERT_EQ(basilanlar.size(), 1);
    EXPECT_EQ(basilanlar[0].first, QStringLiteral("Ofis"));
    ayniMi(basilanlar[0].second, {1.2L, 0, 100, 100.5L});
    EXPECT_TRUE(d.durumEtiketi->text().contains(QStringLiteral("Ofis")));
    EXPECT_FALSE(ayarlar.kayitli(QStringLiteral("Ofis")));
    basmaHatasi = QStringLiteral("'Ofis' yazıcısına ulaşılamıyor; ayar sayfası gönderilmedi.");
    QTest::mouseClick(d.ayarSayfasiDugmesi, Qt::LeftButton);
    EXPECT_EQ(d.durumEtiketi->text(), basmaHatasi);
}

// Settings that cannot be written: "Tamam" says so and the dialog stays open.
TEST_F(Diyalog, KaydedilemeyenAyarSoylenir) {
    ASSERT_TRUE(QDir().mkpath(ayarDosyasi()));
    YaziciAyarlari ayarlar;
    YaziciAyariDiyalogu d(istek, ayarlar);
    yaz(d.yatayKayma, "1");
    QTest::mouseClick(d.tamamDugmesi, Qt::LeftButton);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.durumEtiketi->text(), QStringLiteral("Ayarlar kaydedilemedi."));
}

// With no printer at all, nothing but "Vazgeç" can be used.
TEST_F(Diyalog, YaziciYoksaYalnizcaVazgec) {
    istek.yazicilar.clear();
    istek.secili.clear();
    YaziciAyarlari ayarlar;
    YaziciAyariDiyalogu d(istek, ayarlar);
    EXPECT_FALSE(d.tamamDugmesi->isEnabled());
    EXPECT_FALSE(d.ayarSayfasiDugmesi->isEnabled());
    EXPECT_FALSE(d.yatayKayma->isEnabled());
    EXPECT_TRUE(d.vazgecDugmesi->isEnabled());
    EXPECT_FALSE(d.durumEtiketi->text().isEmpty());
}

// The window's "Yazıcı Ayarı" button, under the print preview, offers the print system's printers
// with the next print's printer chosen; with none, it says so.
TEST_F(Diyalog, PencereninDugmesiYazicilariSunar) {
    test::Pencere p;
    p->dikeysayfaClick();
    QToolButton* dugme = nullptr;
    for (QToolButton* b : p->findChildren<QToolButton*>())
        if (b->accessibleName() == QStringLiteral("Yazıcı Ayarı")) dugme = b;
    ASSERT_NE(dugme, nullptr);
    EXPECT_EQ(dugme->toolTip(), QStringLiteral("Yazıcı Ayarı"));
    EXPECT_TRUE(dugme->isVisible());
    EXPECT_EQ(dugme->parentWidget(), p->onizleme->parentWidget());
    EXPECT_GT(dugme->y(), p->onizleme->y());
    EXPECT_LE(dugme->geometry().bottom(), dugme->parentWidget()->height());
    QTest::mouseClick(dugme, Qt::LeftButton);
    const QStringList yazicilar = yaziciAdlari();
    if (yazicilar.isEmpty()) {
        EXPECT_EQ(p.diyaloglar.yaziciAyariSayisi, 0);
        EXPECT_EQ(p.diyaloglar.mesajlar.size(), 1);
        return;
    }
    ASSERT_EQ(p.diyaloglar.yaziciAyariSayisi, 1);
    ASSERT_TRUE(p.diyaloglar.yaziciAyariIstegi);
    EXPECT_EQ(p.diyaloglar.yaziciAyariIstegi->yazicilar, yazicilar);
    EXPECT_TRUE(yazicilar.contains(p.diyaloglar.yaziciAyariIstegi->secili) || varsayilanYazici().isEmpty());
    EXPECT_TRUE(bool(p.diyaloglar.yaziciAyariIstegi->ayarSayfasiBas));
}

namespace {

constexpr int DPI = 600;
const qreal MM = 25.4 / DPI;

// A page with one blue item over the whole sheet, printed to a PDF file with the correction and
// rendered back in gray: the sheet's rectangle in millimetres.
std::optional<test::DikdortgenMm> basilanHamur(const QString& kok, QPageLayout::Orientation yon,
                                               const BaskiDuzeltmesi& duzeltme) {
    static const Bitmap mavi(16, 16, clBlue);
    SayfaGirdisi g = test::bosSayfa(yon);
    g.ogeler = {{QRect(-5, -5, 2000, 2000), &mavi, false}};
    {
        QPrinter yazici(QPrinter::HighResolution);
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(kok + ".pdf");
        yazici.setPageSize(QPageSize(QPageSize::A4));
        if (!sayfayiBas(yazici, sayfaciz(g, 300), yon, 300, duzeltme).isEmpty()) return std::nullopt;
    }
    const QImage r = test::pdfGri(kok + ".pdf", DPI, kok);
    if (r.isNull()) return std::nullopt;
    const QRect kaba = test::koyuKutu(r, 200);
    if (kaba.isEmpty()) return std::nullopt;
    return test::doluDikdortgen(r, kaba, r.pixelColor(kaba.center()).value(), DPI);
}

} // namespace

// Printed to a PDF file with offsets (2, -1.5) mm and scales 101 % and 99 %: against the same page
// printed without, the sheet's centre moves by the offsets and its sides grow by the scales, within
// 0.1 mm. A landscape page takes the correction turned with it (the paper's right is the page's
// down), since its job reaches the paper turned.
TEST(YaziciDuzeltmesi, PdfteHamurKayarVeOlceklenir) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const BaskiDuzeltmesi d{2, -1.5L, 101, 99};
    struct Durum {
        const char* ad;
        QPageLayout::Orientation yon;
        double dx, dy, sx, sy; // expected on the page, in its own frame
    };
    const Durum durumlar[] = {
        {"dikey", QPageLayout::Portrait, 2, -1.5, 1.01, 0.99},
        {"yatay", QPageLayout::Landscape, 1.5, 2, 0.99, 1.01},
    };
    for (const Durum& du : durumlar) {
        SCOPED_TRACE(du.ad);
        const auto once = basilanHamur(dir.filePath(QStringLiteral("%1-0").arg(du.ad)), du.yon, {});
        const auto sonra = basilanHamur(dir.filePath(QStringLiteral("%1-1").arg(du.ad)), du.yon, d);
        ASSERT_TRUE(once && sonra);
        std::cout << du.ad << ": sheet " << once->en() << " x " << once->boy() << " mm at " << once->sol
                  << ", " << once->ust << "; corrected " << sonra->en() << " x " << sonra->boy() << " mm at "
                  << sonra->sol << ", " << sonra->ust << ": centre moved " << sonra->ortaX() - once->ortaX()
                  << ", " << sonra->ortaY() - once->ortaY() << " mm, scaled "
                  << sonra->en() / once->en() * 100 << " %, " << sonra->boy() / once->boy() * 100 << " %\n";
        // Without a correction, where a print has always put it.
        const QRectF yer = hamurKagittaMm(test::bosSayfa(du.yon));
        EXPECT_NEAR(once->sol, yer.left(), 0.1);
        EXPECT_NEAR(once->ust, yer.top(), 0.1);
        EXPECT_NEAR(once->en(), yer.width(), 0.1);
        EXPECT_NEAR(once->boy(), yer.height(), 0.1);
        EXPECT_NEAR(sonra->ortaX() - once->ortaX(), du.dx, 0.1);
        EXPECT_NEAR(sonra->ortaY() - once->ortaY(), du.dy, 0.1);
        EXPECT_NEAR(sonra->en(), once->en() * du.sx, 0.1);
        EXPECT_NEAR(sonra->boy(), once->boy() * du.sy, 0.1);
    }
}

// The test page at true size, through the correction: the outline's lines are where the sheet's
// edges are (0.15 mm inside them), the rulers' base lines 100 mm long, all moved and scaled as a
// print would be.
TEST(YaziciDuzeltmesi, AyarSayfasiGercekBoyuttaVeDuzeltilmis) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const AyarSayfasiDuzeni duzen = ayarSayfasiDuzeni();
    EXPECT_NEAR(duzen.hamur.left(), 6.94, 0.01);
    EXPECT_NEAR(duzen.hamur.width(), 196, 0.1);
    EXPECT_EQ(duzen.merkez, QPointF(105, 148.5));
    const BaskiDuzeltmesi durumlar[] = {{}, {2, -1.5L, 101, 99}};
    for (const BaskiDuzeltmesi& d : durumlar) {
        SCOPED_TRACE(double(d.yatayKayma));
        const QString kok = dir.filePath(QStringLiteral("ayar%1").arg(double(d.yatayKayma)));
        {
            QPrinter yazici(QPrinter::HighResolution);
            yazici.setOutputFormat(QPrinter::PdfFormat);
            yazici.setOutputFileName(kok + ".pdf");
            yazici.setPageSize(QPageSize(QPageSize::A4));
            ASSERT_EQ(ayarSayfasiBas(yazici, d), QString());
        }
        const QImage r = test::pdfGri(kok + ".pdf", DPI, kok);
        ASSERT_FALSE(r.isNull());
        const EksenDonusumu t = duzeltmeDonusumu(d, 210, 297);
        auto px = [](double mm) { return int(std::lround(mm / MM)); };
        // The outline's upright lines along rows below the rulers, its level lines along columns
        // right of them.
        const auto satirlar = test::murekkep(r, true, px(215), px(265), 0);
        const auto sutunlar = test::murekkep(r, false, px(165), px(195), 0);
        const auto sol = test::cizgiBul(satirlar, px(0), px(20));
        const auto sag = test::cizgiBul(satirlar, px(190), px(210));
        const auto ust = test::cizgiBul(sutunlar, px(0), px(13));
        const auto alt = test::cizgiBul(sutunlar, px(280), px(297));
        ASSERT_TRUE(sol && sag && ust && alt);
        const QRectF h = duzen.hamur;
        EXPECT_NEAR(sol->merkez * MM, double(t.x(h.left() + 0.15)), 0.1);
        EXPECT_NEAR(sag->merkez * MM, double(t.x(h.right() - 0.15)), 0.1);
        EXPECT_NEAR(ust->merkez * MM, double(t.y(h.top() + 0.15)), 0.1);
        EXPECT_NEAR(alt->merkez * MM, double(t.y(h.bottom() - 0.15)), 0.1);
        EXPECT_NEAR(sol->kalinlik * MM, 0.3 * double(d.yatayOlcek) / 100, 0.05);
        // The horizontal ruler's base line (0.15 mm thick), along a row through it just clear of the
        // ticks above it; the vertical one along a column just left of its ticks.
        const int satir = int(double(t.y(duzen.yatayCetvel.y() + 0.04)) / MM);
        const int x0 = px(double(t.x(duzen.yatayCetvel.x()))), y0 = px(double(t.y(duzen.dikeyCetvel.y())));
        const auto yatay =
            test::doluAralik(test::murekkep(r, true, satir, satir + 1, 0), 4, x0 - px(2), x0 + px(103));
        const int sutun = int(double(t.x(duzen.dikeyCetvel.x() - 0.04)) / MM);
        const auto dikey =
            test::doluAralik(test::murekkep(r, false, sutun, sutun + 1, 0), 4, y0 - px(2), y0 + px(103));
        ASSERT_TRUE(yatay && dikey);
        std::cout << "test page " << double(d.yatayKayma) << ": outline " << sol->merkez * MM << " .. "
                  << sag->merkez * MM << " x " << ust->merkez * MM << " .. " << alt->merkez * MM
                  << " mm, rulers " << (yatay->son - yatay->bas) * MM << " and "
                  << (dikey->son - dikey->bas) * MM << " mm\n";
        EXPECT_NEAR(yatay->bas * MM, double(t.x(duzen.yatayCetvel.x())), 0.1);
        EXPECT_NEAR((yatay->son - yatay->bas) * MM, double(d.yatayOlcek), 0.1);
        EXPECT_NEAR(dikey->bas * MM, double(t.y(duzen.dikeyCetvel.y())), 0.1);
        EXPECT_NEAR((dikey->son - dikey->bas) * MM, double(d.dikeyOlcek), 0.1);
    }
}

// Whether the printer can reach the whole sheet is asked where the correction puts it: a sheet
// that fits between margins of 6.9 and 8.4 mm no longer does when moved or grown past them.
TEST(YaziciDuzeltmesi, BasilabilirAlanDuzeltilmisHamuraBakar) {
    struct Durum {
        const char* ad;
        QPageLayout::Orientation yon;
        BaskiDuzeltmesi d;
        bool sigar;
    };
    const Durum durumlar[] = {
        {"duzeltmesiz", QPageLayout::Portrait, {}, true},
        {"sola 0,1", QPageLayout::Portrait, {-0.1L, 0, 100, 100}, false},
        {"saga 0,1", QPageLayout::Portrait, {0.1L, 0, 100, 100}, false},
        {"asagi 0,1", QPageLayout::Portrait, {0, 0.1L, 100, 100}, false},
        {"kucuk", QPageLayout::Portrait, {0.5L, -0.5L, 99, 99}, true},
        {"buyuk", QPageLayout::Portrait, {0, 0, 101, 100}, false},
        // Landscape: the paper's x is the page's down, its y the page's left.
        {"yatay duzeltmesiz", QPageLayout::Landscape, {}, true},
        {"yatay kagitta yukari", QPageLayout::Landscape, {0, -0.1L, 100, 100}, false},
        {"yatay kagitta boyuna kucuk", QPageLayout::Landscape, {0, 0.5L, 100, 99.5L}, true},
    };
    for (const Durum& du : durumlar) {
        const SayfaGirdisi g = test::bosSayfa(du.yon);
        const qreal pt = 72 / 25.4;
        const QMarginsF m = du.yon == QPageLayout::Portrait ? QMarginsF(6.9, 8.4, 6.9, 8.4) * pt
                                                            : QMarginsF(8.4, 6.9, 8.4, 6.9) * pt;
        QPageLayout yerlesim(QPageSize(QPageSize::A4), du.yon, m, QPageLayout::Point, m);
        yerlesim.setMode(QPageLayout::FullPageMode);
        EXPECT_EQ(hamurSigar(yerlesim, g, du.d), du.sigar) << du.ad;
    }
}
