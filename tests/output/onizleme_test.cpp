// The print preview: offered beside "Yazdır", it shows the page exactly as it prints (the same
// composition, on the same paper at true size, in the chosen orientation) and prints from itself.
#include "output/belge_sayfasi.h"
#include "output/sayfaciz.h"
#include "platform/onizleme.h"
#include "support/pencere.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <iostream>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// A picture with detail in every pixel, so that a page moved or scaled by a pixel differs.
Bitmap desenliResim(QSize boyut) {
    QImage img(boyut, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    return Bitmap(img);
}

// What a PDF print job holds: the images on its pages, as pdfimages lists and extracts them.
struct PdfResmi {
    QString kodlama;        // "image" (flate, lossless), "jpeg", ...
    int xppi = 0, yppi = 0; // the resolution it is placed at on the paper
    QImage resim;
};
QList<PdfResmi> pdfResimleri(const QString& pdf) {
    QList<PdfResmi> l;
    QProcess liste;
    liste.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!liste.waitForFinished(60000) || liste.exitCode() != 0) return l;
    const QStringList satirlar = QString::fromUtf8(liste.readAllStandardOutput()).split('\n');
    for (qsizetype i = 2; i < satirlar.size(); ++i) {
        const QStringList s = satirlar[i].simplified().split(' ');
        if (s.size() < 14) continue;
        l.append({s[8], s[12].toInt(), s[13].toInt(), {}});
    }
    QTemporaryDir d;
    QProcess cikar;
    cikar.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, d.filePath("r")});
    if (!cikar.waitForFinished(60000) || cikar.exitCode() != 0) return {};
    for (qsizetype i = 0; i < l.size(); ++i)
        l[i].resim = QImage(d.filePath(QStringLiteral("r-%1.png").arg(i, 3, 10, QLatin1Char('0'))))
                         .convertToFormat(QImage::Format_RGB32);
    return l;
}

struct Fark {
    int enBuyuk = 0;
    double ortalama = 0;
    int farkliPiksel = 0;
};
// Over the area both pages cover.
Fark fark(const QImage& a, const QImage& b) {
    Fark f;
    double toplam = 0;
    const int en = std::min(a.width(), b.width()), boy = std::min(a.height(), b.height());
    for (int y = 0; y < boy; ++y) {
        const QRgb* sa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* sb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < en; ++x) {
            const int d =
                std::max({std::abs(qRed(sa[x]) - qRed(sb[x])), std::abs(qGreen(sa[x]) - qGreen(sb[x])),
                          std::abs(qBlue(sa[x]) - qBlue(sb[x]))});
            f.enBuyuk = std::max(f.enBuyuk, d);
            f.farkliPiksel += d > 0;
            toplam += d;
        }
    }
    f.ortalama = toplam / (double(en) * boy);
    return f;
}

class Onizleme : public ::testing::Test {
  protected:
    Pencere p;
    QTemporaryDir klasor;
    void SetUp() override { ASSERT_TRUE(klasor.isValid()); }
};

} // namespace

TEST_F(Onizleme, YazdirinYanindaBosSayfadaAcilmaz) {
    // Below "Yazdır" in the file strip, with the same look.
    EXPECT_EQ(p->onizleme->accessibleName(), "Baskı Önizleme");
    EXPECT_EQ(p->onizleme->toolTip(), "Baskı Önizleme");
    EXPECT_EQ(p->onizleme->parentWidget(), p->yazdir->parentWidget());
    EXPECT_EQ(p->onizleme->x(), p->yazdir->x());
    EXPECT_EQ(p->onizleme->y(), p->yazdir->geometry().bottom() + 4);
    EXPECT_TRUE(p->dosyalar->rect().contains(p->onizleme->geometry()));
    EXPECT_FALSE(p->onizleme->isEnabled()); // no page chosen yet

    p->dikeysayfaClick();
    EXPECT_TRUE(p->onizleme->isEnabled());
    EXPECT_TRUE(p->onizleme->isVisible());
    kirpmaKipineAl(*p);
    QTest::mouseClick(p->onizleme, Qt::LeftButton);
    EXPECT_EQ(p.diyaloglar.onizlemeSayisi, 0);
    EXPECT_FALSE(p->kespanel->isVisible());
    EXPECT_EQ(p->belge().kirpilan(), 0);

    p.resimKoy();
    QTest::mouseClick(p->onizleme, Qt::LeftButton);
    EXPECT_EQ(p.diyaloglar.onizlemeSayisi, 1);
    EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, 0); // previewing prints nothing
}

// The preview opens with the whole page in view; its controls carry their captions as names.
TEST_F(Onizleme, SayfaTamGorunurDenetimlerAdli) {
    p->yataysayfaClick();
    p.resimKoy();
    p.diyaloglar.onizlemede = [&](QPrinter& yazici, const std::function<void(QPrinter&)>& ciz,
                                  const std::function<void()>& yazdir) {
        BaskiOnizleme d(yazici, ciz, yazdir, p.w.get());
        d.show();
        EXPECT_EQ(d.windowTitle(), "Baskı Önizleme");
        EXPECT_EQ(d.onizleyici()->zoomMode(), QPrintPreviewWidget::FitInView);
        QStringList adlar;
        for (QToolButton* b : d.findChildren<QToolButton*>())
            if (b->isVisible()) adlar << b->accessibleName();
        for (const char* ad : {"Yazdır", "Sayfaya Sığdır", "Genişliğe Sığdır", "Gerçek Boyut", "Yakınlaştır",
                               "Uzaklaştır", "Kapat"})
            EXPECT_TRUE(adlar.contains(QString::fromUtf8(ad))) << ad;
        d.findChild<QAction*>(QStringLiteral("gercekboyut"))->trigger();
        EXPECT_DOUBLE_EQ(d.onizleyici()->zoomFactor(), 1.0);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("yakinlik"))->text(), "%100");
    };
    p->onizlemeClick();
    EXPECT_EQ(p.diyaloglar.onizlemeSayisi, 1);
}

class OnizlemeYon : public Onizleme, public ::testing::WithParamInterface<bool> {};

TEST_P(OnizlemeYon, OnizlemedekiSayfaBasilanSayfaninAynisi) {
    const bool dikey = GetParam();
    dikey ? p->dikeysayfaClick() : p->yataysayfaClick();
    Oge* r = p.resimKoy(QSize(180, 120));
    resimAta(*p, r, desenliResim(QSize(360, 240)));
    konumAta(*p, r, {25, 40});
    Oge* y = p.yaziKoy("kek", QSize(90, 30));
    konumAta(*p, y, {60, 200});
    const QString pdf = klasor.filePath("baski.pdf");
    p.diyaloglar.yaziciCevabi = true;
    p.diyaloglar.yaziciHazirla = [&](QPrinter& yazici) {
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(pdf);
    };

    QImage onizlenen;
    p.diyaloglar.onizlemede = [&](QPrinter& yazici, const std::function<void(QPrinter&)>& ciz,
                                  const std::function<void()>& yazdir) {
        // The job's paper, in the page's orientation, corner to corner.
        EXPECT_EQ(yazici.pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(yazici.pageLayout().orientation(), dikey ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_TRUE(yazici.fullPage());
        BaskiOnizleme d(yazici, ciz, yazdir, p.w.get());
        d.show();
        onizlenen = d.sayfaResmi(300);
        auto* yazdirEylemi = d.findChild<QAction*>(QStringLiteral("onizlemeyazdir"));
        ASSERT_TRUE(yazdirEylemi);
        yazdirEylemi->trigger();
    };
    p->onizlemeClick();
    ASSERT_EQ(p.diyaloglar.onizlemeSayisi, 1);
    ASSERT_FALSE(onizlenen.isNull());
    const QImage beklenen = sayfaciz(sayfaGirdisi(p->belge()), 300);
    EXPECT_LE(std::abs(onizlenen.width() - beklenen.width()), 1);
    EXPECT_LE(std::abs(onizlenen.height() - beklenen.height()), 1);
    const Fark f = fark(onizlenen.convertToFormat(QImage::Format_RGB32), beklenen);
    EXPECT_EQ(f.farkliPiksel, 0) << "largest difference " << f.enBuyuk;

    // Printed from the preview, through the print command: one job whose page holds the same
    // pixels at 300 dpi, losslessly.
    EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, 1);
    if (QStandardPaths::findExecutable("pdfimages").isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) missing";
    const QList<PdfResmi> basilan = pdfResimleri(pdf);
    ASSERT_EQ(basilan.size(), 1);
    EXPECT_EQ(basilan[0].kodlama, "image");
    EXPECT_EQ(basilan[0].xppi, 300);
    EXPECT_EQ(basilan[0].yppi, 300);
    ASSERT_EQ(basilan[0].resim.size(), beklenen.size());
    EXPECT_EQ(fark(basilan[0].resim, beklenen).farkliPiksel, 0);
}

INSTANTIATE_TEST_SUITE_P(Yonler, OnizlemeYon, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "Dikey" : "Yatay"; });
