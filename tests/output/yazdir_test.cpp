/*
 * Exercises the printing path: yaziciyiHazirla sets a printer up for the page's orientation,
 * hamurSigar decides whether a printable area holds the sheet, and sayfayiBas prints a page
 * composed by sayfaciz at 300 dpi, returning an empty string on success and a message on failure.
 * The first test prints to PDF, renders it back with pdftoppm and measures the blue sheet in
 * millimetres. The second feeds hamurSigar margins both as a rectangle in mm and as a page layout
 * in points. The last checks that an empty image is refused.
 */
#include "output/yazdir.h"
#include "support/ornek_sayfa.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lokumix;

namespace {

SayfaGirdisi girdi(QPageLayout::Orientation yon) {
    return test::bosSayfa(yon);
}

} // namespace

// Printed to a PDF and rendered back at 300 dpi: the sheet, filled by one item, lies 7 mm and
// 8.5 mm from the paper's edges and measures 196 x 280 mm (transposed in landscape).
TEST(Yazdir, PdfteHamurGercekBoyutta) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // The check needs the PDF rendered back to pixels, so without pdftoppm it cannot run.
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Bitmap mavi(16, 16, clBlue);
    struct Durum {
        const char* ad;
        QPageLayout::Orientation yon;
        qreal sol, ust, en, boy; // mm
    };
    const Durum durumlar[] = {
        {"dikey", QPageLayout::Portrait, 7.0, 8.5, 196, 280},
        {"yatay", QPageLayout::Landscape, 8.5, 7.0, 280, 196},
    };
    for (const Durum& d : durumlar) {
        SayfaGirdisi g = girdi(d.yon);
        // The item starts at (-5, -5) and reaches far past every edge, so the blue found later is
        // the whole sheet and nothing else.
        g.ogeler = {{QRect(-5, -5, 2000, 2000), &mavi, false}};
        const QString pdf = dir.filePath(QString::fromLatin1(d.ad) + ".pdf");
        {
            QPrinter yazici(QPrinter::HighResolution);
            yazici.setOutputFormat(QPrinter::PdfFormat);
            yazici.setOutputFileName(pdf);
            // A4 is set first; yaziciyiHazirla then only has to apply the orientation.
            yazici.setPageSize(QPageSize(QPageSize::A4));
            yaziciyiHazirla(yazici, d.yon);
            EXPECT_TRUE(hamurSigar(yazici.pageLayout(), g)) << d.ad;
            const QString hata = sayfayiBas(yazici, sayfaciz(g, 300), d.yon);
            ASSERT_TRUE(hata.isEmpty()) << hata.toStdString();
        }
        const QString kok = dir.filePath(QString::fromLatin1(d.ad));
        // -singlefile writes kok.png with no page suffix; -r 300 matches the composition's
        // resolution, so one pixel is 25.4 / 300 mm.
        ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "300", "-png", "-singlefile", pdf, kok}), 0) << d.ad;
        const QImage r(kok + ".png");
        ASSERT_FALSE(r.isNull()) << d.ad;
        // For example, 82 px * 0.0847 mm gives 6.94 mm, within 0.2 of the expected 7.0.
        const qreal mm = 25.4 / 300;
        // The rendered paper is A4 in the job's orientation.
        EXPECT_NEAR(r.width() * mm, d.yon == QPageLayout::Portrait ? 210 : 297, 0.2) << d.ad;
        EXPECT_NEAR(r.height() * mm, d.yon == QPageLayout::Portrait ? 297 : 210, 0.2) << d.ad;
        // The box starts inverted; if no blue pixel is found, x1 stays -1 and the assert below
        // stops the case.
        int x0 = r.width(), y0 = r.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QRgb c = r.pixel(x, y);
                // The white paper has red 255, so it is excluded; the 128 thresholds tolerate
                // blended edge pixels.
                if (qBlue(c) > 128 && qRed(c) < 128) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        ASSERT_GE(x1, 0) << d.ad << ": no sheet on the paper";
        EXPECT_NEAR(x0 * mm, d.sol, 0.2) << d.ad;
        EXPECT_NEAR(y0 * mm, d.ust, 0.2) << d.ad;
        // x1 and y1 are the last blue pixels, inclusive, hence the +1; 2316 px gives 196.1 mm.
        EXPECT_NEAR((x1 + 1 - x0) * mm, d.en, 0.2) << d.ad;
        EXPECT_NEAR((y1 + 1 - y0) * mm, d.boy, 0.2) << d.ad;
    }
}

// The sheet lies at 82 / 100 px of 300 dpi (6.94 mm, 8.47 mm) from the top-left corner and ends
// 6.97 mm and 8.46 mm before the right and bottom edges; transposed in landscape.
TEST(Yazdir, BasilabilirAlanHamuruTutarMi) {
    struct Durum {
        const char* ad;
        QPageLayout::Orientation yon;
        qreal sol, ust, sag, alt; // unprintable margins, mm
        bool sigar;
    };
    const Durum durumlar[] = {
        {"kenarsiz", QPageLayout::Portrait, 0, 0, 0, 0, true},
        {"dar kenar", QPageLayout::Portrait, 6.9, 8.4, 6.9, 8.4, true},
        {"sol 7", QPageLayout::Portrait, 7.0, 0, 0, 0, false},
        {"sag 7", QPageLayout::Portrait, 0, 0, 7.0, 0, false},
        {"ust 8.5", QPageLayout::Portrait, 0, 8.5, 0, 0, false},
        {"alt 8.5", QPageLayout::Portrait, 0, 0, 0, 8.5, false},
        {"yatay dar", QPageLayout::Landscape, 8.4, 6.9, 8.4, 6.9, true},
        {"yatay sol 7.5", QPageLayout::Landscape, 7.5, 0, 0, 0, true},
        {"yatay sol 8.5", QPageLayout::Landscape, 8.5, 0, 0, 0, false},
        {"yatay ust 7", QPageLayout::Landscape, 0, 7.0, 0, 0, false},
    };
    for (const Durum& d : durumlar) {
        const SayfaGirdisi g = girdi(d.yon);
        const qreal en = d.yon == QPageLayout::Portrait ? 210 : 297;
        const qreal boy = d.yon == QPageLayout::Portrait ? 297 : 210;
        // For "sol 7", 7.0 mm exceeds the sheet's 6.94 mm offset, so it does not fit; for "yatay
        // sol 7.5", the landscape left offset is 100 px, 8.47 mm, so it does.
        const QRectF basilabilir(d.sol, d.ust, en - d.sol - d.sag, boy - d.ust - d.alt);
        EXPECT_EQ(hamurSigar(basilabilir, g), d.sigar) << d.ad;

        // The same margins as a printer reports them, in points, in full-page mode.
        const qreal pt = 72 / 25.4;
        // 72 points per inch, so 7 mm becomes 19.84 pt; the same margins also serve as the
        // layout's minimum margins.
        const QMarginsF m(d.sol * pt, d.ust * pt, d.sag * pt, d.alt * pt);
        QPageLayout yerlesim(QPageSize(QPageSize::A4), d.yon, m, QPageLayout::Point, m);
        yerlesim.setMode(QPageLayout::FullPageMode);
        EXPECT_EQ(hamurSigar(yerlesim, g), d.sigar) << d.ad << " (layout)";
    }
    // A layout still in the other orientation is not taken for the page's.
    const QPageLayout dikeyYerlesim(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // With no margins, a portrait layout holds a portrait page but is refused for a landscape one.
    EXPECT_TRUE(hamurSigar(dikeyYerlesim, girdi(QPageLayout::Portrait)));
    EXPECT_FALSE(hamurSigar(dikeyYerlesim, girdi(QPageLayout::Landscape)));
}

TEST(Yazdir, BosSayfaYazdirilmaz) {
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    yazici.setOutputFileName(dir.filePath("bos.pdf"));
    // An empty image yields a non-empty error string instead of a printed page.
    EXPECT_FALSE(sayfayiBas(yazici, QImage(), QPageLayout::Portrait).isEmpty());
}
