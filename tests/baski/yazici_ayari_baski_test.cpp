// The printer's correction through a real CUPS queue, from the window: a page printed on the
// LokumixPDF queue with nothing set prints as it always has; "Yazıcı Ayarı" stores offsets
// (2, -1.5) mm and scales 101 % and 99 % for the queue; after a restart of the window the same page
// prints moved and scaled by exactly that, measured on the PDF the queue writes. The test page
// from the dialog's button comes out through the queue with the same correction. The queue comes
// from scripts/cups-pdf.sh (LOKUMIX_CUPS_PDF_DIR), as for the other print test.
#include "output/ayarsayfasi.h"
#include "output/yazdir.h"
#include "platform/yaziciayaridiyalogu.h"
#include "platform/yaziciayarlari.h"
#include "support/olcum.h"
#include "support/ornek_sayfa.h"
#include "support/pencere.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <iostream>
#include <set>

using namespace lokumix;

namespace {

const QString kuyruk = QStringLiteral("LokumixPDF");
constexpr int DPI = 600;
const double MM = 25.4 / DPI;

// The queue's new PDF: a file not among `onceki` whose name holds `iz`, once the queue has no job
// left. At most a minute.
QString yeniPdf(const QDir& klasor, const QString& iz, const QSet<QString>& onceki) {
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    QElapsedTimer saat;
    saat.start();
    while (saat.elapsed() < 60000) {
        for (const QFileInfo& f : klasor.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (onceki.contains(f.fileName()) || !f.fileName().contains(iz) || f.size() == 0) continue;
            QProcess p;
            p.start(lpstat, {QStringLiteral("-o"), kuyruk});
            if (p.waitForFinished(10000) && p.exitCode() == 0 &&
                p.readAllStandardOutput().trimmed().isEmpty())
                return f.absoluteFilePath();
        }
        QThread::msleep(200);
    }
    return {};
}

QSet<QString> pdfler(const QDir& klasor) {
    QSet<QString> s;
    for (const QString& f : klasor.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        s.insert(f);
    return s;
}

class AyarliBaski : public ::testing::Test {
  protected:
    QTemporaryDir ayarKlasoru, gecici;
    QDir cikti;

    void SetUp() override {
        const QString klasorYolu = qEnvironmentVariable("LOKUMIX_CUPS_PDF_DIR");
        if (klasorYolu.isEmpty())
            GTEST_SKIP() << "LOKUMIX_CUPS_PDF_DIR is not set: no CUPS queue to print to "
                            "(test.sh sets it up with scripts/cups-pdf.sh)";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            << "pdftoppm not installed (poppler-utils)";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty())
            << "lpstat not installed (cups-client)";
        cikti = QDir(klasorYolu);
        ASSERT_TRUE(cikti.exists()) << klasorYolu.toStdString();
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kuyruk))
            << "Qt does not see the CUPS queue " << kuyruk.toStdString();
        ASSERT_TRUE(ayarKlasoru.isValid() && gecici.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ayarKlasoru.path());
    }

    // The window's print command on the queue, the page in orientation `yon` with one blue item
    // over the whole sheet; the rendered PDF page in gray.
    QImage yazdir(QPageLayout::Orientation yon, const QString& ad) {
        test::Pencere p;
        if (yon == QPageLayout::Portrait)
            p->dikeysayfaClick();
        else
            p->yataysayfaClick();
        Oge* o = p.resimKoy(QSize(64, 64), qRgb(0, 0, 255));
        test::kutuAta(*p, o, QRect(-5, -5, p->panelhamur->width() + 10, p->panelhamur->height() + 10));
        const QString iz = QStringLiteral("lokumixayar%1%2")
                               .arg(ad)
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        p.diyaloglar.yaziciCevabi = true;
        p.diyaloglar.yaziciHazirla = [&](QPrinter& y) {
            y.setPrinterName(kuyruk);
            y.setDocName(iz);
        };
        const QSet<QString> onceki = pdfler(cikti);
        p->yazdirClick();
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty())
            << p.diyaloglar.mesajMetinleri().join('\n').toStdString();
        const QString pdf = yeniPdf(cikti, iz, onceki);
        if (pdf.isEmpty()) {
            ADD_FAILURE() << "no PDF from the queue within a minute";
            return {};
        }
        const QImage r = test::pdfGri(pdf, DPI, gecici.filePath(ad));
        QFile::remove(pdf);
        return r;
    }
};

std::optional<test::DikdortgenMm> hamur(const QImage& r) {
    if (r.isNull()) return std::nullopt;
    const QRect kaba = test::koyuKutu(r, 200);
    if (kaba.isEmpty()) return std::nullopt;
    return test::doluDikdortgen(r, kaba, r.pixelColor(kaba.center()).value(), DPI);
}

// Types into a box as a user would.
void yaz(QDoubleSpinBox* k, const QString& metin) {
    k->setFocus();
    k->selectAll();
    QTest::keyClicks(k, metin);
    QTest::keyClick(k, Qt::Key_Tab);
}

} // namespace

TEST_F(AyarliBaski, KuyruktaKaymaVeOlcekUygulanir) {
    struct Durum {
        const char* ad;
        QPageLayout::Orientation yon;
    };
    const Durum durumlar[] = {{"dikey", QPageLayout::Portrait}, {"yatay", QPageLayout::Landscape}};

    // Nothing set for the queue: the page prints as it always has.
    std::map<std::string, test::DikdortgenMm> once;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QImage r = yazdir(d.yon, QStringLiteral("%1once").arg(d.ad));
        const auto h = hamur(r);
        ASSERT_TRUE(h);
        once[d.ad] = *h;
        // On the paper as it leaves the printer (a landscape job comes out turned onto portrait
        // paper here), 7 and 8.5 mm in from the edges as before.
        const bool dikeyKagit = r.height() > r.width();
        const bool dikeySayfa = d.yon == QPageLayout::Portrait;
        const QRectF yer =
            hamurKagittaMm(test::bosSayfa(dikeyKagit ? QPageLayout::Portrait : QPageLayout::Landscape));
        std::cout << d.ad << " without a correction: paper " << r.width() * MM << " x " << r.height() * MM
                  << " mm, sheet " << h->en() << " x " << h->boy() << " mm at " << h->sol << ", " << h->ust
                  << (dikeyKagit == dikeySayfa ? "" : " (turned onto the paper)") << '\n';
        EXPECT_NEAR(h->sol, yer.left(), 0.3);
        EXPECT_NEAR(h->ust, yer.top(), 0.3);
        EXPECT_NEAR(h->en(), yer.width(), 0.3);
        EXPECT_NEAR(h->boy(), yer.height(), 0.3);
    }

    // "Yazıcı Ayarı" from the window's button: the queue chosen, the values typed, the test page
    // printed with them, "Tamam".
    const QSet<QString> oncekiler = pdfler(cikti);
    {
        test::Pencere p;
        p->dikeysayfaClick();
        p.diyaloglar.yaziciAyariBetigi = [](YaziciAyariDiyalogu* d) {
            QTimer::singleShot(0, d, [d] {
                d->yaziciKutusu->setCurrentIndex(d->yaziciKutusu->findText(kuyruk));
                yaz(d->yatayKayma, QStringLiteral("2"));
                yaz(d->dikeyKayma, QStringLiteral("-1,5"));
                yaz(d->yatayOlcek, QStringLiteral("101"));
                yaz(d->dikeyOlcek, QStringLiteral("99"));
                QTest::mouseClick(d->ayarSayfasiDugmesi, Qt::LeftButton);
                QTest::mouseClick(d->tamamDugmesi, Qt::LeftButton);
            });
        };
        QToolButton* dugme = nullptr;
        for (QToolButton* b : p->findChildren<QToolButton*>())
            if (b->accessibleName() == QStringLiteral("Yazıcı Ayarı")) dugme = b;
        ASSERT_NE(dugme, nullptr);
        QTest::mouseClick(dugme, Qt::LeftButton);
        ASSERT_EQ(p.diyaloglar.yaziciAyariSayisi, 1);
    }
    // The test page (its title is in the file's name, as cups-pdf spells it).
    {
        const QString pdf = yeniPdf(cikti, QStringLiteral("Ayar"), oncekiler);
        ASSERT_FALSE(pdf.isEmpty()) << "no test page from the queue within a minute";
        const QImage r = test::pdfGri(pdf, DPI, gecici.filePath(QStringLiteral("ayar")));
        QFile::remove(pdf);
        ASSERT_FALSE(r.isNull());
        const EksenDonusumu t = duzeltmeDonusumu({2, -1.5L, 101, 99}, 210, 297);
        auto px = [](double mm) { return int(std::lround(mm / MM)); };
        const auto satirlar = test::murekkep(r, true, px(215), px(265), 0);
        const auto sutunlar = test::murekkep(r, false, px(165), px(195), 0);
        const auto sol = test::cizgiBul(satirlar, px(0), px(20));
        const auto sag = test::cizgiBul(satirlar, px(190), px(210));
        const auto ust = test::cizgiBul(sutunlar, px(0), px(13));
        const auto alt = test::cizgiBul(sutunlar, px(280), px(297));
        ASSERT_TRUE(sol && sag && ust && alt);
        const QRectF h = ayarSayfasiDuzeni().hamur;
        std::cout << "test page: outline " << sol->merkez * MM << " .. " << sag->merkez * MM << " x "
                  << ust->merkez * MM << " .. " << alt->merkez * MM << " mm (should be "
                  << double(t.x(h.left() + 0.15)) << " .. " << double(t.x(h.right() - 0.15)) << " x "
                  << double(t.y(h.top() + 0.15)) << " .. " << double(t.y(h.bottom() - 0.15)) << ")\n";
        // The queue's paper is a little off A4 (PostScript points): within 0.2 mm of where a PDF file
        // has it.
        EXPECT_NEAR(sol->merkez * MM, double(t.x(h.left() + 0.15)), 0.2);
        EXPECT_NEAR(sag->merkez * MM, double(t.x(h.right() - 0.15)), 0.2);
        EXPECT_NEAR(ust->merkez * MM, double(t.y(h.top() + 0.15)), 0.2);
        EXPECT_NEAR(alt->merkez * MM, double(t.y(h.bottom() - 0.15)), 0.2);
        EXPECT_NEAR((sag->merkez - sol->merkez) * MM, (h.width() - 0.3) * 1.01, 0.1);
        EXPECT_NEAR((alt->merkez - ust->merkez) * MM, (h.height() - 0.3) * 0.99, 0.1);
    }
    // The window is gone; the next one reads the stored correction back.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QImage r = yazdir(d.yon, QStringLiteral("%1sonra").arg(d.ad));
        const auto h = hamur(r);
        ASSERT_TRUE(h);
        const test::DikdortgenMm& o = once[d.ad];
        // Measured on the paper: a landscape job turned onto portrait paper takes the correction
        // as the paper does; one left landscape takes it turned with the page.
        const bool dikeyKagit = r.height() > r.width();
        const double dx = dikeyKagit ? 2 : 1.5, dy = dikeyKagit ? -1.5 : 2;
        const double sx = dikeyKagit ? 1.01 : 0.99, sy = dikeyKagit ? 0.99 : 1.01;
        std::cout << d.ad << " with offsets (2, -1.5) mm, scales 101 % and 99 %: centre moved "
                  << h->ortaX() - o.ortaX() << ", " << h->ortaY() - o.ortaY() << " mm, sides "
                  << h->en() / o.en() * 100 << " % and " << h->boy() / o.boy() * 100 << " % (" << h->en()
                  << " x " << h->boy() << " mm)\n";
        EXPECT_NEAR(h->ortaX() - o.ortaX(), dx, 0.1);
        EXPECT_NEAR(h->ortaY() - o.ortaY(), dy, 0.1);
        EXPECT_NEAR(h->en(), o.en() * sx, 0.1);
        EXPECT_NEAR(h->boy(), o.boy() * sy, 0.1);
    }
}

// The correction is the printer's: the same page printed to a PDF file (with the queue chosen
// before) is not changed by it.
TEST_F(AyarliBaski, DosyayaBaskiDuzeltilmez) {
    ASSERT_TRUE(YaziciAyarlari().yaz(kuyruk, {2, -1.5L, 101, 99}));
    test::Pencere p;
    p->dikeysayfaClick();
    Oge* o = p.resimKoy(QSize(64, 64), qRgb(0, 0, 255));
    test::kutuAta(*p, o, QRect(-5, -5, p->panelhamur->width() + 10, p->panelhamur->height() + 10));
    const QString pdf = gecici.filePath(QStringLiteral("dosya.pdf"));
    p.diyaloglar.yaziciCevabi = true;
    p.diyaloglar.yaziciHazirla = [&](QPrinter& y) {
        y.setPrinterName(kuyruk);
        y.setOutputFormat(QPrinter::PdfFormat);
        y.setOutputFileName(pdf);
    };
    p->yazdirClick();
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    const auto h = hamur(test::pdfGri(pdf, DPI, gecici.filePath(QStringLiteral("dosya"))));
    ASSERT_TRUE(h);
    const QRectF yer = hamurKagittaMm(test::bosSayfa(QPageLayout::Portrait));
    EXPECT_NEAR(h->sol, yer.left(), 0.1);
    EXPECT_NEAR(h->ust, yer.top(), 0.1);
    EXPECT_NEAR(h->en(), yer.width(), 0.1);
    EXPECT_NEAR(h->boy(), yer.height(), 0.1);
}
