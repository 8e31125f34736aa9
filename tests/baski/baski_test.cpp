// Printing through a real CUPS queue: the page goes through the scheduler, its filters and the
// cups-pdf backend into a PDF file, which is rendered back at 300 dpi and measured. It shows that
// nothing on the way (Qt's CUPS engine, CUPS's fit-to-page, the PostScript round trip) moves or
// scales the sheet. The queue comes from scripts/cups-pdf.sh, which test.sh runs and whose output
// folder it passes in LOKUMIX_CUPS_PDF_DIR.
#include "output/yazdir.h"
#include "support/ornek_sayfa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTransform>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace lokumix;

namespace {

const QString kuyruk = QStringLiteral("LokumixPDF");

SayfaGirdisi girdi(QPageLayout::Orientation yon) {
    return test::bosSayfa(yon);
}

// The output of a command, or an empty string when it could not be run or failed.
QString komut(const QString& program, const QStringList& argumanlar) {
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Waits, at most a minute, until the queue has written a PDF whose name holds `iz` and has no job
// left (so the file is complete). Returns the file's path, or an empty string.
QString pdfiBekle(const QDir& klasor, const QString& iz, const QString& lpstat) {
    QElapsedTimer saat;
    saat.start();
    while (saat.elapsed() < 60000) {
        const QFileInfoList pdfler = klasor.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QFileInfo& f : pdfler) {
            if (!f.fileName().contains(iz) || f.size() == 0) continue;
            // lpstat -o lists the queue's jobs not yet completed; nothing means cups-pdf is done.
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

} // namespace

// A page with one item covering the whole sheet in blue, printed to the LokumixPDF queue on A4 in
// both orientations: the PDF the queue writes holds one A4 page on which the sheet measures
// 196 x 280 mm (280 x 196 in landscape), 7 mm from the left and right and 8.5 mm from the top and
// bottom edges (8.5 and 7 in landscape). A job shrunk to a printable area, shifted by a filter or
// turned onto the other orientation fails here.
TEST(Baski, CupsKuyrugundaHamurGercekBoyutta) {
    const QString klasorYolu = qEnvironmentVariable("LOKUMIX_CUPS_PDF_DIR");
    if (klasorYolu.isEmpty())
        GTEST_SKIP() << "LOKUMIX_CUPS_PDF_DIR is not set: no CUPS queue to print to "
                        "(test.sh sets it up with scripts/cups-pdf.sh)";
    // From here on the queue was promised: whatever is missing is a failure, not a skip.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm not installed (poppler-utils)";
    ASSERT_FALSE(pdfinfo.isEmpty()) << "pdfinfo not installed (poppler-utils)";
    ASSERT_FALSE(lpstat.isEmpty()) << "lpstat not installed (cups-client)";
    const QDir klasor(klasorYolu);
    ASSERT_TRUE(klasor.exists()) << klasorYolu.toStdString();
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kuyruk))
        << "Qt does not see the CUPS queue " << kuyruk.toStdString();
    QTemporaryDir gecici;
    ASSERT_TRUE(gecici.isValid());

    const Bitmap mavi(16, 16, clBlue);
    const Bitmap kirmizi(16, 16, clRed);
    struct Durum {
        const char* ad;
        QPageLayout::Orientation yon;
        qreal kagitEn, kagitBoy, sol, ust, en, boy; // mm
    };
    const Durum durumlar[] = {
        {"dikey", QPageLayout::Portrait, 210, 297, 7.0, 8.5, 196, 280},
        {"yatay", QPageLayout::Landscape, 297, 210, 8.5, 7.0, 280, 196},
    };
    const qreal mm = 25.4 / 300;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SayfaGirdisi g = girdi(d.yon);
        // Blue, larger than the sheet panel on every side (the sheet's edge cuts it to the sheet),
        // and a red square on it at the sheet's top-left corner, which shows how the page lies.
        const QRect isaretKutusu(0, 0, 60, 60);
        g.ogeler = {{QRect(-5, -5, 2000, 2000), &mavi, false}, {isaretKutusu, &kirmizi, false}};
        const SayfaGeometrisi geo = sayfaGeometrisi(g, 300);
        const QRect isaret = hamurdanSayfaya(recct(isaretKutusu, geo.olcek), geo);
        // The job's title, which cups-pdf puts in the file name, tells this run's file apart.
        const QString iz = QStringLiteral("lokumixbaski%1%2")
                               .arg(QString::fromLatin1(d.ad))
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        {
            QPrinter yazici(QPrinter::HighResolution);
            yazici.setPrinterName(kuyruk);
            ASSERT_TRUE(yazici.isValid());
            ASSERT_EQ(yazici.outputFormat(), QPrinter::NativeFormat) << "not printing through CUPS";
            yazici.setPageSize(QPageSize(QPageSize::A4));
            yazici.setDocName(iz);
            yaziciyiHazirla(yazici, d.yon);
            // The cups-pdf driver reports no unprintable margins, so the sheet fits.
            const QPageLayout yerlesim = yazici.pageLayout();
            const QMarginsF m = yerlesim.minimumMargins();
            const bool sigar = hamurSigar(yerlesim, g);
            std::cout << d.ad << ": queue's minimum margins " << m.left() << ' ' << m.top() << ' '
                      << m.right() << ' ' << m.bottom() << " (units " << int(yerlesim.units())
                      << "), hamurSigar " << (sigar ? "true" : "false") << '\n';
            EXPECT_TRUE(sigar);
            const QString hata = sayfayiBas(yazici, sayfaciz(g, 300), d.yon);
            ASSERT_TRUE(hata.isEmpty()) << hata.toStdString();
        }
        const QString pdf = pdfiBekle(klasor, iz, lpstat);
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within a minute in "
                                    << klasorYolu.toStdString();

        const QString bilgi = komut(pdfinfo, {pdf});
        EXPECT_TRUE(bilgi.contains(
            QRegularExpression(QStringLiteral("^Pages:\\s+1$"), QRegularExpression::MultilineOption)))
            << bilgi.toStdString();

        const QString kok = gecici.filePath(QString::fromLatin1(d.ad));
        ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "300", "-png", "-singlefile", pdf, kok}), 0);
        QImage r(kok + ".png");
        ASSERT_FALSE(r.isNull());
        QFile::remove(pdf);
        r = r.convertToFormat(QImage::Format_RGB32);
        std::cout << d.ad << ": PDF page " << r.width() * mm << " x " << r.height() * mm << " mm\n";
        // The paper is A4. A landscape job may come out on portrait paper with the page turned onto
        // it, as a printer feeding its paper portrait prints it (the driver turns it by +90 degrees,
        // counter-clockwise); it is turned back here to be measured in the job's orientation.
        if (d.yon == QPageLayout::Landscape && r.width() < r.height())
            r = r.transformed(QTransform().rotate(90));
        EXPECT_NEAR(r.width() * mm, d.kagitEn, 0.3);
        EXPECT_NEAR(r.height() * mm, d.kagitBoy, 0.3);

        // The sheet: everything not paper white. The marker: the red pixels.
        QRect hamur, kirmiziAlan;
        qint64 dolu = 0;
        for (int y = 0; y < r.height(); ++y) {
            const QRgb* satir = reinterpret_cast<const QRgb*>(r.constScanLine(y));
            for (int x = 0; x < r.width(); ++x) {
                const QRgb c = satir[x];
                const bool maviMi = qBlue(c) > 128 && qRed(c) < 128 && qGreen(c) < 128;
                const bool kirmiziMi = qRed(c) > 128 && qBlue(c) < 128 && qGreen(c) < 128;
                if (qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200) hamur |= QRect(x, y, 1, 1);
                if (maviMi || kirmiziMi) ++dolu;
                if (kirmiziMi) kirmiziAlan |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(hamur.isEmpty()) << "no sheet on the paper";
        ASSERT_FALSE(kirmiziAlan.isEmpty()) << "no marker on the sheet";
        const qreal sol = hamur.x() * mm, ust = hamur.y() * mm, en = hamur.width() * mm,
                    boy = hamur.height() * mm;
        const qreal sag = r.width() * mm - sol - en, alt = r.height() * mm - ust - boy;
        std::cout << d.ad << ": paper " << r.width() * mm << " x " << r.height() * mm << " mm, sheet " << en
                  << " x " << boy << " mm, from the left " << sol << ", top " << ust << ", right " << sag
                  << ", bottom " << alt << " mm\n";
        EXPECT_NEAR(sol, d.sol, 0.3);
        EXPECT_NEAR(ust, d.ust, 0.3);
        EXPECT_NEAR(en, d.en, 0.3);
        EXPECT_NEAR(boy, d.boy, 0.3);
        EXPECT_NEAR(sag, d.sol, 0.3);
        EXPECT_NEAR(alt, d.ust, 0.3);
        // One solid rectangle of the two colours, not pieces spread over its box.
        const qint64 kutu = qint64(hamur.width()) * hamur.height();
        EXPECT_GE(dolu, kutu * 999 / 1000) << dolu << " blue or red pixels in a box of " << kutu;
        // The marker where the composed page has it: at the sheet's top-left corner, not mirrored
        // or turned onto another corner, at its own size.
        std::cout << d.ad << ": marker " << kirmiziAlan.width() * mm << " x " << kirmiziAlan.height() * mm
                  << " mm at " << kirmiziAlan.x() * mm << ", " << kirmiziAlan.y() * mm << " mm (composed "
                  << isaret.width() * mm << " x " << isaret.height() * mm << " at " << isaret.x() * mm << ", "
                  << isaret.y() * mm << ")\n";
        EXPECT_NEAR(kirmiziAlan.x() * mm, isaret.x() * mm, 0.3);
        EXPECT_NEAR(kirmiziAlan.y() * mm, isaret.y() * mm, 0.3);
        EXPECT_NEAR(kirmiziAlan.width() * mm, isaret.width() * mm, 0.3);
        EXPECT_NEAR(kirmiziAlan.height() * mm, isaret.height() * mm, 0.3);
    }
}
