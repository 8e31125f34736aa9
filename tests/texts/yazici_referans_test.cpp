// The text rasterizer against a plain reference: the picture drawn layer by layer exactly as the
// drawing rules read (shadow stroke and fill where the shadow lies, then the outline stroke and the
// fill moved by the shadow offset), the glyph contours in the order the font gives them. Whatever the
// rasterizer does to be quick, every pixel must come out the same.
#include "texts/renkli_stil.h"
#include "texts/yazici.h"

#include "pictures/dondur.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <gtest/gtest.h>
#include <vector>

using namespace lokumix;

namespace {

QImage referans(const QString& metin, const YaziStili& stil) {
    const QSize etiket = olcumEtiketi(metin, etiketFontu(stil));
    const int W = kutuEni(stil.S, etiket.width()), H = etiket.height();
    QImage img(YAZIKAT * W, YAZIKAT * H, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    const int E = emBoyu(stil.S);
    if (img.isNull() || E <= 0 || metin.isEmpty()) return img;

    QFont font(stil.aile);
    font.setPixelSize(E);
    font.setBold(stil.stilKodu == 1 || stil.stilKodu == 3);
    font.setItalic(stil.stilKodu == 2 || stil.stilKodu == 3);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath yol;
    yol.setFillRule(Qt::OddEvenFill);
    yol.addText(QPointF(stil.S, QFontMetricsF(font).ascent()), font, metin);

    const int kalem = kalemEni(stil.S, stil.kontur);
    const auto kalemi = [&](TColor renk) {
        QPen p(QBrush(tcolorRenk(renk)), kalem, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setMiterLimit(KONTURMITERSINIRI);
        return p;
    };
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (stil.golge > 0) {
        if (kalem > 0) p.strokePath(yol, kalemi(stil.golgeRenk));
        p.fillPath(yol, QBrush(tcolorRenk(stil.golgeRenk)));
        p.translate(golgeKaymasi(stil.S, stil.golge));
    }
    if (kalem > 0) p.strokePath(yol, kalemi(stil.konturRenk));
    p.fillPath(yol, QBrush(tcolorRenk(stil.renk)));
    return img;
}

struct Durum {
    const char* metin;
    const char* aile;
    int S, stilKodu, kontur, golge, aci;
};

// Pixels that differ, and the first of them.
int farklar(const QImage& a, const QImage& b, QPoint& ilk) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* x1 = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* x2 = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((x1[x] & 0xFFFFFF) != (x2[x] & 0xFFFFFF)) {
                if (n++ == 0) ilk = QPoint(x, y);
            }
    }
    return n;
}

// Every way of reading back the marked pixels this processor can run.
std::vector<ic::OkumaYolu> okumaYollari() {
    std::vector<ic::OkumaYolu> yollar{ic::OkumaYolu::Duz};
    if (ic::enIyiOkumaYolu() != ic::OkumaYolu::Duz) yollar.push_back(ic::enIyiOkumaYolu());
    return yollar;
}

} // namespace

TEST(YaziciReferans, HerPikselAyni) {
    const char* otuz = "Doğum Günün Kutlu Olsun Ayşe!?";
    const Durum durumlar[] = {
        // the start-up style at the three sizes the benchmark types, and turned
        {otuz, "Times New Roman", 60, 2, 4, 3, 0},
        {otuz, "Times New Roman", 60, 2, 4, 3, 90},
        {otuz, "Times New Roman", 200, 2, 4, 3, 0},
        {otuz, "Times New Roman", 400, 2, 4, 3, 270},
        // every style code, outline and shadow on and off
        {"Lokum Pasta", "Arial", 60, 0, 4, 3, 0},
        {"Lokum Pasta", "Arial", 60, 1, 0, 3, 180},
        {"Lokum Pasta", "Arial", 60, 3, 4, 0, 0},
        {"Lokum Pasta", "Arial", 60, 1, 0, 0, 90},
        {"Lokum Pasta", "DejaVu Sans", 120, 3, 10, 10, 0},
        // the smallest size: a shadow that moves the text right only (no rise)
        {"Ayşe", "Times New Roman", 16, 0, 1, 1, 0},
        {"Ayşe", "Times New Roman", 16, 2, 4, 3, 0},
        // a wide pen and a long shadow at the largest size
        {"Ağ", "Arial", 400, 1, 10, 10, 0},
        {"fİjğ", "Times New Roman", 400, 3, 10, 1, 0},
        // the text moved partly out of the picture above, and crossing contours
        {"İÖÜ", "Arial", 60, 2, 0, 10, 0},
        {"İÖÜ", "Arial", 60, 2, 10, 10, 270},
        {"O\u0338O\u0338", "DejaVu Sans", 60, 0, 4, 3, 0},
        // glyphs that overlap their neighbours
        {"ffffiiii////", "Times New Roman", 100, 3, 10, 3, 0},
        {"W A V E", "DejaVu Sans", 80, 2, 2, 5, 0},
        // the same at the largest size, where a picture is tens of thousands of pixels wide and is
        // drawn piecewise: overlapping and crossing contours, and a long shadow, over every seam
        {"ffffiiii////", "Times New Roman", 400, 3, 10, 3, 0},
        {"O\u0338O\u0338O\u0338O\u0338", "DejaVu Sans", 400, 0, 4, 10, 0},
        {otuz, "Times New Roman", 200, 2, 4, 3, 90},
    };
    for (const Durum& d : durumlar) {
        const YaziStili stil = test::renkliStil(d.aile, d.S, d.stilKodu, d.kontur, d.golge);
        const QString metin = QString::fromUtf8(d.metin);
        SCOPED_TRACE(testing::Message()
                     << d.metin << " " << d.aile << " S=" << d.S << " kod=" << d.stilKodu
                     << " kontur=" << d.kontur << " golge=" << d.golge << " aci=" << d.aci);
        const QImage beklenen = resimdondur(Bitmap(referans(metin, stil)), d.aci).goruntu();
        // Every reading path; then every picture, however small, drawn in strips.
        struct Yol {
            ic::OkumaYolu okuma;
            qsizetype seritEsigi;
        };
        std::vector<Yol> yollar;
        for (const ic::OkumaYolu okuma : okumaYollari())
            yollar.push_back({okuma, ic::SERITESIGI});
        yollar.push_back({ic::enIyiOkumaYolu(), 1});
        for (const Yol& y : yollar) {
            SCOPED_TRACE(testing::Message()
                         << "reading " << int(y.okuma) << ", strips from " << y.seritEsigi << " pixels");
            const YaziResmi r = ic::duzyazi(metin, stil, d.aci, y.okuma, y.seritEsigi);
            ASSERT_EQ(r.resim.boyut(), beklenen.size());
            QPoint ilk;
            EXPECT_EQ(farklar(r.resim.goruntu(), beklenen, ilk), 0)
                << "first at " << ilk.x() << "," << ilk.y();
        }
    }
}

// Any colours, including ones equal to the values the drawing works with on the way and the
// near-white the panel puts in place of white.
TEST(YaziciReferans, RenklerNeOlursaOlsun) {
    struct Renkler {
        TColor dolgu, kontur, golge;
    };
    const Renkler renkler[] = {
        {0x020000, 0x010000, 0x010000}, // blue 2 and blue 1
        {0x010000, 0x020000, 0xFEFEFE},
        {0xFEFEFE, 0xFEFEFE, 0x000000},
        {clRed, clRed, clRed},
    };
    for (const Renkler& r : renkler) {
        YaziStili stil;
        stil.aile = "Times New Roman";
        stil.S = 60;
        stil.stilKodu = 2;
        stil.kontur = 4;
        stil.golge = 3;
        stil.renk = r.dolgu;
        stil.konturRenk = r.kontur;
        stil.golgeRenk = r.golge;
        SCOPED_TRACE(testing::Message() << std::hex << r.dolgu << " " << r.kontur << " " << r.golge);
        const QString metin = QString::fromUtf8("Ayşe Lokum");
        const QImage beklenen = referans(metin, stil);
        for (const ic::OkumaYolu okuma : okumaYollari()) {
            SCOPED_TRACE(testing::Message() << "reading " << int(okuma));
            const YaziResmi sonuc = ic::metinciz(metin, stil, okuma);
            ASSERT_EQ(sonuc.resim.boyut(), beklenen.size());
            QPoint ilk;
            EXPECT_EQ(farklar(sonuc.resim.goruntu(), beklenen, ilk), 0)
                << "first at " << ilk.x() << "," << ilk.y();
        }
    }
}
