#include "texts/yazici.h"

#include "pictures/dondur.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using namespace lokumix;

namespace {

constexpr TColor DOLGU = clRed;    // fill
constexpr TColor KONTUR = clGreen; // outline
constexpr TColor GOLGE = clBlue;   // shadow
const QRgb BEYAZ = qRgb(255, 255, 255);

// The start-up style of the text panel: size box 30, outline 4, shadow 3, italic, Times New Roman.
YaziStili baslangicStili() {
    YaziStili s;
    s.aile = "Times New Roman";
    s.S = 60;
    s.stilKodu = 2;
    s.kontur = 4;
    s.golge = 3;
    s.renk = DOLGU;
    s.konturRenk = KONTUR;
    s.golgeRenk = GOLGE;
    return s;
}

YaziStili stil(const QString& aile, int S, int stilKodu, int kontur, int golge) {
    YaziStili s = baslangicStili();
    s.aile = aile;
    s.S = S;
    s.stilKodu = stilKodu;
    s.kontur = kontur;
    s.golge = golge;
    return s;
}

const QString OTUZ = QString::fromUtf8("Doğum Günün Kutlu Olsun Ayşe!"); // 29 characters + 1 below
const QString METIN30 = OTUZ + "?";

QSet<QRgb> renkler(const QImage& img) {
    QSet<QRgb> r;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (x == 0 || satir[x] != satir[x - 1]) r.insert(satir[x]);
    }
    return r;
}

int say(const QImage& img, QRgb renk) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == renk;
    return n;
}

// Smallest rectangle holding every non-white pixel.
QRect murekkep(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != BEYAZ) r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// The size rules, worked by hand in extended precision. The S = 150 row shows why extended precision
// matters: 150 * 0.66 comes out one unit in the last place above 99, so the margin is 100.
TEST(YaziOlculeri, ElleHesaplananDegerler) {
    struct Satir {
        int S, kontur, golge;
        int E, kalem, dx, dy, pay;
    };
    const Satir satirlar[] = {
        {60, 4, 3, 225, 9, 7, -6, 40},        // start-up style
        {16, 4, 3, 60, 3, 2, -1, 11},         // size box 8
        {83, 4, 3, 312, 12, 9, -9, 55},       // s = 1: k * s is exactly 12, no rounding up
        {166, 10, 10, 623, 60, 60, -60, 110}, // s = 2, exact products
        {200, 4, 3, 750, 29, 22, -21, 132},   // size box 100
        {150, 4, 3, 563, 22, 17, -16, 100},   // size box 75
        {400, 10, 10, 1500, 145, 145, -144, 264},
        {60, 1, 1, 225, 3, 3, -2, 40},
        {60, 0, 0, 225, 0, 0, 0, 40},   // no outline, no shadow, no shift
        {60, -3, -2, 225, 0, 0, 0, 40}, // negative widths behave as 0
    };
    for (const auto& r : satirlar) {
        SCOPED_TRACE(testing::Message() << "S=" << r.S << " kontur=" << r.kontur << " golge=" << r.golge);
        EXPECT_EQ(emBoyu(r.S), r.E);
        EXPECT_EQ(kalemEni(r.S, r.kontur), r.kalem);
        EXPECT_EQ(golgeKaymasi(r.S, r.golge), QPoint(r.dx, r.dy));
        EXPECT_EQ(kutuEni(r.S, 0), r.pay);
        EXPECT_EQ(kutuEni(r.S, 123), r.pay + 123);
    }
}

TEST(YaziSeritleri, BosCekirdekSayisi) {
    // The caller is one of the running threads; whatever else runs takes a core, down to one left.
    struct Satir {
        int calisanlar, cekirdekler, bos;
    };
    const Satir satirlar[] = {
        {1, 2, 2}, {2, 2, 1}, {3, 2, 1}, {13, 2, 1}, {1, 8, 8}, {3, 8, 6}, {9, 8, 1}, {0, 2, 2}, {1, 1, 1},
    };
    for (const auto& r : satirlar)
        EXPECT_EQ(ic::bosCekirdekler(r.calisanlar, r.cekirdekler), r.bos)
            << r.calisanlar << " on " << r.cekirdekler;
    const int simdi = ic::bosCekirdekler();
    EXPECT_GE(simdi, 1);
    EXPECT_LE(simdi, std::max(QThread::idealThreadCount(), 1));
}

TEST(OlcumEtiketi, NoktaBoyuEkranCozunurlugundeVeKenarPayi) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    const QFont f = etiketFontu(stil("Times New Roman", 60, 0, 0, 0));
    // 60 points at 96 dots per inch are 80 pixels.
    QFont piksel("Times New Roman");
    piksel.setPixelSize(80);
    piksel.setKerning(false);
    const QSize ag = olcumEtiketi(QString::fromUtf8("Ağ"), f);
    EXPECT_EQ(ag.height(), QFontMetrics(piksel).height() + 2 * ETIKETPAYI);
    EXPECT_EQ(ag.width(), QFontMetrics(piksel).horizontalAdvance(QString::fromUtf8("Ağ")) + 2 * ETIKETPAYI);

    // An empty caption is one line high and only the border allowance wide.
    const QSize bos = olcumEtiketi(QString(), f);
    EXPECT_EQ(bos.width(), 2 * ETIKETPAYI);
    EXPECT_EQ(bos.height(), ag.height());
}

TEST(OlcumEtiketi, StilKoduYaziTipineUlasir) {
    const QString m = "Lokum Pasta";
    const QFont duz = etiketFontu(stil("Arial", 60, 0, 0, 0));
    const QFont kalin = etiketFontu(stil("Arial", 60, 1, 0, 0));
    const QFont italik = etiketFontu(stil("Arial", 60, 2, 0, 0));
    const QFont ikisi = etiketFontu(stil("Arial", 60, 3, 0, 0));
    EXPECT_FALSE(duz.bold() || duz.italic());
    EXPECT_TRUE(kalin.bold() && !kalin.italic());
    EXPECT_TRUE(!italik.bold() && italik.italic());
    EXPECT_TRUE(ikisi.bold() && ikisi.italic());
    EXPECT_EQ(duz.pointSize(), 60);
    EXPECT_GT(olcumEtiketi(m, kalin).width(), olcumEtiketi(m, duz).width());
}

TEST(Metinciz, BaslangicStilindeKutuVeResimBoyu) {
    ASSERT_EQ(METIN30.size(), 30);
    const YaziStili s = baslangicStili();
    const QSize etiket = olcumEtiketi(METIN30, etiketFontu(s));
    const YaziResmi r = metinciz(METIN30, s);
    EXPECT_EQ(r.W, 40 + etiket.width());
    EXPECT_EQ(r.H, etiket.height());
    EXPECT_EQ(r.resim.boyut(), QSize(3 * r.W, 3 * r.H));
    EXPECT_EQ(r.resim.kip(), SeffafKip::Sabit);
    EXPECT_EQ(r.resim.seffafRenk(), clWhite);
}

TEST(Metinciz, BosMetinBeyazResim) {
    const YaziResmi r = metinciz(QString(), baslangicStili());
    EXPECT_EQ(r.W, 40 + 2 * ETIKETPAYI);
    EXPECT_GT(r.H, 2 * ETIKETPAYI);
    EXPECT_EQ(r.resim.boyut(), QSize(3 * r.W, 3 * r.H));
    EXPECT_EQ(renkler(r.resim.goruntu()), QSet<QRgb>{BEYAZ});
}

// No smoothing: white and the colours of the parts drawn, nothing in between; a part that is not
// drawn leaves no trace of its colour.
TEST(Metinciz, YalnizcaBeyazVeStilRenkleri) {
    struct Durum {
        YaziStili s;
        bool kontur, golge;
    };
    const Durum durumlar[] = {
        {baslangicStili(), true, true},
        {stil("Times New Roman", 60, 2, 0, 0), false, false},
        {stil("Times New Roman", 60, 2, 4, 0), true, false},
        {stil("Times New Roman", 60, 2, 0, 3), false, true},
        {stil("Arial", 200, 3, 10, 10), true, true},
        {stil("Tahoma", 16, 1, 1, 1), true, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.s.aile.toStdString() << " S=" << d.s.S
                                        << " kontur=" << d.s.kontur << " golge=" << d.s.golge);
        const QImage img = metinciz(METIN30, d.s).resim.goruntu();
        QSet<QRgb> beklenen{BEYAZ, tcolorRgb(DOLGU)};
        if (d.kontur) beklenen.insert(tcolorRgb(KONTUR));
        if (d.golge) beklenen.insert(tcolorRgb(GOLGE));
        EXPECT_EQ(renkler(img), beklenen);
    }
}

// The glyphs are E pixels high on the em, the line's top at y = 0 and its left at x = S. Liberation
// Sans (what "Arial" resolves to) has 2048 units to the em, a cap height of 1409 and an ascent of
// 1854: at E = 225 a capital H stands 154.8 pixels tall on a baseline 203.7 pixels down.
TEST(Metinciz, EmBoyuVeSatirBasi) {
    const YaziStili s = stil("Arial", 60, 0, 0, 0);
    const YaziResmi r = metinciz("HHH", s);
    const QRect h = murekkep(r.resim.goruntu());
    ASSERT_FALSE(h.isEmpty());
    EXPECT_NEAR(h.height(), 154.8, 1.5);
    EXPECT_NEAR(h.bottom() + 1, 203.7, 1.5);
    EXPECT_GE(h.left(), s.S);
    EXPECT_LT(h.left(), s.S + 0.1 * 225);
    EXPECT_LT(h.right(), r.resim.genislik() - 1);
}

// The outline is a stroke of width Ceil(3 * outline * S / 83) centred on the glyph outline: the fill
// stays exactly as without outline, and a round letter grows by half the pen on every side.
TEST(Metinciz, KonturKalemiDisaYarimKalemTasar) {
    struct Durum {
        int S, kontur, kalem;
    };
    const Durum durumlar[] = {{60, 4, 9}, {60, 10, 22}, {200, 4, 29}, {16, 1, 1}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << "S=" << d.S << " kontur=" << d.kontur);
        const QImage yalin = metinciz("O", stil("Arial", d.S, 0, 0, 0)).resim.goruntu();
        const QImage cerceveli = metinciz("O", stil("Arial", d.S, 0, d.kontur, 0)).resim.goruntu();
        ASSERT_EQ(yalin.size(), cerceveli.size());
        for (int y = 0; y < yalin.height(); ++y)
            for (int x = 0; x < yalin.width(); ++x) {
                const bool dolu = yalin.pixel(x, y) != BEYAZ;
                const QRgb c = cerceveli.pixel(x, y);
                if (dolu)
                    ASSERT_EQ(c, tcolorRgb(DOLGU)) << x << "," << y;
                else
                    ASSERT_NE(c, tcolorRgb(DOLGU)) << x << "," << y;
            }
        EXPECT_GT(say(cerceveli, tcolorRgb(KONTUR)), 0);
        const QRect a = murekkep(yalin), b = murekkep(cerceveli);
        const double yarim = d.kalem / 2.0;
        EXPECT_NEAR(a.left() - b.left(), yarim, 1.0);
        EXPECT_NEAR(b.right() - a.right(), yarim, 1.0);
        EXPECT_NEAR(a.top() - b.top(), yarim, 1.0);
        EXPECT_NEAR(b.bottom() - a.bottom(), yarim, 1.0);
    }
}

// With a shadow, the picture is the shadowless one drawn twice: first entirely in the shadow colour
// where it stands, then as it is, moved (dx, dy); what moves out of the picture is cut. The moves are
// worked by hand (see the size rules).
TEST(Metinciz, GolgeKaydirilmamisMetinMetinKaydirilir) {
    struct Durum {
        QString aile;
        int S, kontur, golge, dx, dy;
        QString metin;
        bool kesilir; // part of the text moves out above the picture
    };
    const Durum durumlar[] = {
        {"Times New Roman", 60, 4, 3, 7, -6, METIN30, false}, // start-up style
        {"Times New Roman", 60, 0, 3, 7, -6, METIN30, false}, // no outline: shadow without stroke
        {"Arial", 60, 0, 10, 22, -21, QString::fromUtf8("İÖÜ"), true},
        {"Arial", 16, 2, 1, 1, 0, "Lokum", false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.aile.toStdString() << " S=" << d.S << " kontur=" << d.kontur
                                        << " golge=" << d.golge);
        YaziStili s = stil(d.aile, d.S, 2, d.kontur, 0);
        const YaziResmi golgesiz = metinciz(d.metin, s);
        s.golge = d.golge;
        const YaziResmi golgeli = metinciz(d.metin, s);
        ASSERT_EQ(golgeli.W, golgesiz.W); // the picture is not enlarged for the shadow
        ASSERT_EQ(golgeli.H, golgesiz.H);
        const QImage& a = golgesiz.resim.goruntu();
        const QImage& b = golgeli.resim.goruntu();
        ASSERT_EQ(a.size(), b.size());

        QImage beklenen(a.size(), QImage::Format_RGB32);
        beklenen.fill(BEYAZ);
        int kesilen = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != BEYAZ) beklenen.setPixel(x, y, tcolorRgb(GOLGE));
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) == BEYAZ) continue;
                const QPoint q(x + d.dx, y + d.dy);
                if (beklenen.rect().contains(q))
                    beklenen.setPixel(q, a.pixel(x, y));
                else
                    ++kesilen;
            }
        EXPECT_EQ(kesilen > 0, d.kesilir) << kesilen;
        int fark = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                fark += b.pixel(x, y) != beklenen.pixel(x, y);
        EXPECT_EQ(fark, 0);
    }
}

// Negative outline or shadow widths draw exactly what 0 draws.
TEST(Metinciz, NegatifDegerlerSifirGibi) {
    struct Durum {
        int kontur, golge, esKontur, esGolge;
    };
    const Durum durumlar[] = {{-3, 0, 0, 0}, {0, -2, 0, 0}, {-3, -2, 0, 0}, {4, -2, 4, 0}, {-10, 3, 0, 3}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << "kontur=" << d.kontur << " golge=" << d.golge);
        const YaziResmi a = metinciz("Lokum", stil("Times New Roman", 60, 2, d.kontur, d.golge));
        const YaziResmi b = metinciz("Lokum", stil("Times New Roman", 60, 2, d.esKontur, d.esGolge));
        EXPECT_EQ(a.W, b.W);
        EXPECT_EQ(a.H, b.H);
        EXPECT_EQ(a.resim.goruntu(), b.resim.goruntu());
    }
}

// Only the three low bytes of a TColor are a colour.
// Outline and shadow numbers as large as the boxes take: the pen and the shift stop at
// ENBUYUKCIZGI, far past the picture, so any larger number draws what a merely huge one does, with
// no overflow on the way (the first two rows are inputs the fuzzer found).
TEST(Metinciz, DevKonturVeGolgeTasmaz) {
    struct Durum {
        QString metin;
        int S, kontur, golge, aci, esKontur, esGolge;
    };
    const QString yildiz = QString::fromUtf8("\u2727\u2727");
    const Durum durumlar[] = {
        {"Lokum", 91, 0, 1524515584, 0, 0, 200000},
        {yildiz, 12, 656877351, 0, 180, 200000, 0},
        {"Pasta", 30, INT_MAX, INT_MAX, 90, 100000, 100000},
        {"Ay", 60, 100000000, 3, 0, 100000, 3},
        {"Ay", 60, 4, INT_MAX, 270, 4, 100000},
    };
    EXPECT_EQ(kalemEni(60, INT_MAX), ENBUYUKCIZGI);
    EXPECT_EQ(golgeKaymasi(60, INT_MAX), QPoint(ENBUYUKCIZGI, -ENBUYUKCIZGI));
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message()
                     << "S=" << d.S << " kontur=" << d.kontur << " golge=" << d.golge << " aci=" << d.aci);
        const YaziResmi a = duzyazi(d.metin, stil("DejaVu Sans", d.S, 1, d.kontur, d.golge), d.aci);
        const YaziResmi b = duzyazi(d.metin, stil("DejaVu Sans", d.S, 1, d.esKontur, d.esGolge), d.aci);
        EXPECT_EQ(a.W, b.W);
        EXPECT_EQ(a.H, b.H);
        EXPECT_EQ(a.resim.goruntu(), b.resim.goruntu());
    }
}

TEST(Metinciz, RenginEnYuksekBaytiYokSayilir) {
    const YaziStili s = baslangicStili();
    const QImage duz = metinciz("Lokum", s).resim.goruntu();
    for (TColor ust : {0x01000000u, 0x80000000u, 0xFF000000u}) {
        YaziStili t = s;
        t.renk |= ust;
        t.konturRenk |= ust;
        t.golgeRenk |= ust;
        EXPECT_EQ(metinciz("Lokum", t).resim.goruntu(), duz) << std::hex << ust;
    }
}

TEST(Metinciz, StilKodlariFarkliCizer) {
    QImage img[4];
    for (int kod = 0; kod < 4; ++kod)
        img[kod] = metinciz("Lokum", stil("Arial", 60, kod, 0, 0)).resim.goruntu();
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(img[i], img[j]) << i << " " << j;
    const QRgb dolgu = tcolorRgb(DOLGU);
    EXPECT_GT(say(img[1], dolgu), say(img[0], dolgu)); // bold is heavier
    EXPECT_GT(say(img[3], dolgu), say(img[2], dolgu));
}

// A family that is not installed is replaced by the font system's nearest match rather than leaving
// the picture empty.
TEST(Metinciz, BulunmayanAileYerineBenzeriCizilir) {
    const YaziResmi r = metinciz("Lokum", stil("Yok Boyle Bir Yazi Tipi", 60, 0, 0, 0));
    EXPECT_GT(say(r.resim.goruntu(), tcolorRgb(DOLGU)), 0);
}

// Turns are clockwise quarter turns of the unturned picture; 90 and 270 swap the box, 180 keeps it.
// The turned picture keeps white as its fixed key colour.
TEST(Duzyazi, DondurmeKutuVeResim) {
    const YaziStili s = baslangicStili();
    const YaziResmi duz = metinciz("Lokum", s);
    const QImage& k = duz.resim.goruntu();
    const int w = k.width(), h = k.height();
    struct Durum {
        int aci;
        bool takas;
        QPoint (*hedef)(int x, int y, int w, int h);
    };
    const Durum durumlar[] = {
        {0, false, [](int x, int y, int, int) { return QPoint(x, y); }},
        {90, true, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); }},
        {180, false, [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); }},
        {270, true, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); }},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.aci);
        const YaziResmi r = duzyazi("Lokum", s, d.aci);
        EXPECT_EQ(r.W, d.takas ? duz.H : duz.W);
        EXPECT_EQ(r.H, d.takas ? duz.W : duz.H);
        ASSERT_EQ(r.resim.boyut(), QSize(3 * r.W, 3 * r.H));
        EXPECT_EQ(r.resim.kip(), SeffafKip::Sabit);
        EXPECT_EQ(r.resim.seffafRenk(), clWhite);
        int fark = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                fark += r.resim.goruntu().pixel(d.hedef(x, y, w, h)) != k.pixel(x, y);
        EXPECT_EQ(fark, 0);
    }
}

// Outlines that cross alternate between inside and outside: where a combining long solidus crosses
// the ring of an O, the crossing is left white.
TEST(Metinciz, KesisenKonturlerSiraylaIcVeDis) {
    const YaziStili s = stil("DejaVu Sans", 60, 0, 0, 0);
    const QImage o = metinciz("O", s).resim.goruntu();
    const QImage cizik = metinciz(QString::fromUtf8("O\u0338"), s).resim.goruntu();
    ASSERT_EQ(o.size(), cizik.size());
    int ikisi = 0, bosluk = 0;
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x)
            if (o.pixel(x, y) != BEYAZ) {
                ++ikisi;
                bosluk += cizik.pixel(x, y) == BEYAZ;
            }
    ASSERT_GT(ikisi, 0);
    EXPECT_GT(bosluk, 100); // the two crossings of the stroke with the ring
}

// Outline joins are mitred: the square corners of a sans serif I stay square, half a pen out.
TEST(Metinciz, KonturKoseleriSivri) {
    const int kalem = 22; // S = 60, outline 10
    const QImage yalin = metinciz("I", stil("Arial", 60, 0, 0, 0)).resim.goruntu();
    const QImage cerceveli = metinciz("I", stil("Arial", 60, 0, 10, 0)).resim.goruntu();
    const QRect a = murekkep(yalin), b = murekkep(cerceveli);
    EXPECT_NEAR(a.left() - b.left(), kalem / 2, 1);
    EXPECT_NEAR(b.bottom() - a.bottom(), kalem / 2, 1);
    const QRgb kontur = tcolorRgb(KONTUR);
    // One pixel in from each corner of the outlined letter's box: still outline, not rounded off.
    for (const QPoint& k : {b.topLeft() + QPoint(1, 1), b.topRight() + QPoint(-1, 1),
                            b.bottomLeft() + QPoint(1, -1), b.bottomRight() + QPoint(-1, -1)})
        EXPECT_EQ(cerceveli.pixel(k), kontur) << k.x() << "," << k.y();
}

// The outline's corners reach as far as miter joins with a limit of 10 (miter length over pen
// width) put them: at a corner of inner angle t the tip lies (w / 2) / sin(t / 2) from the corner,
// on the outer side of the bisector, for every corner with 1 / sin(t / 2) <= 10. Sharp bold glyphs
// have corners between 4 and 10, which a limit of 2 pen widths from the join would cut.
TEST(KonturKoseleri, SivriKoselerMiterSinirinaKadarUzanir) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(300);
    font.setHintingPreference(QFont::PreferNoHinting);
    constexpr int w = 9;
    int keskin = 0; // corners whose tip lies farther than 2 pen widths from the corner
    for (const QString& harf :
         {QStringLiteral("A"), QStringLiteral("V"), QStringLiteral("W"), QStringLiteral("M")}) {
        SCOPED_TRACE(harf.toStdString());
        QPainterPath yol;
        yol.addText(QPointF(20, 320), font, harf);
        const QPainterPath kontur = konturSekli(yol, w);
        for (QPolygonF cokgen : yol.toSubpathPolygons()) {
            if (cokgen.size() > 1 && cokgen.first() == cokgen.last()) cokgen.removeLast();
            const qsizetype n = cokgen.size();
            for (qsizetype i = 0; i < n; ++i) {
                const QPointF v = cokgen[i];
                const QPointF onceki = cokgen[(i + n - 1) % n], sonraki = cokgen[(i + 1) % n];
                const QPointF a = onceki - v, b = sonraki - v;
                const qreal la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
                if (la < 2 || lb < 2) continue; // a short piece of a curve, not a corner
                const QPointF ua = a / la, ub = b / lb;
                const qreal aci = std::acos(std::clamp(QPointF::dotProduct(ua, ub), -1.0, 1.0));
                const qreal yarimSin = std::sin(aci / 2);
                if (yarimSin < 0.1) continue; // sharper than the limit: cut
                const QPointF ic = ua + ub;
                const qreal lic = std::hypot(ic.x(), ic.y());
                if (lic < 1e-6) continue; // straight on
                const qreal uzak = (w / 2.0) / yarimSin;
                if (uzak > 2.0 * w) ++keskin;
                // Just inside the tip, on the side away from the corner's inside.
                const QPointF uc = v - ic / lic * (uzak - 0.75);
                EXPECT_TRUE(kontur.contains(uc))
                    << "corner (" << v.x() << ", " << v.y() << "), " << qRadiansToDegrees(aci) << " degrees";
            }
        }
    }
    EXPECT_GT(keskin, 0);
}
