#include "texts/yazici.h"

#include "pictures/dondur.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <utility>
#include <vector>

namespace lokumix {

namespace {

void stilUygula(QFont& f, int stilKodu) {
    f.setBold(stilKodu == 1 || stilKodu == 3);
    f.setItalic(stilKodu == 2 || stilKodu == 3);
}

// The glyph outlines' font: E pixels, laid out typographically. Hinting would move outlines and
// advances to the pixel grid of the em size, and kerning pairs are not applied by the path builder
// we follow, so both are off.
QFont yolFontu(const YaziStili& stil, int E) {
    QFont f(stil.aile);
    f.setPixelSize(E);
    stilUygula(f, stil.stilKodu);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPen konturKalemi(TColor renk, int en) {
    // Miter joins as the outline strokes always had, clipped at KONTURMITERSINIRI pen widths from
    // the join so that the hairline corners of serifs do not grow long spikes.
    QPen kalem(QBrush(tcolorRenk(renk)), en, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    kalem.setMiterLimit(KONTURMITERSINIRI);
    return kalem;
}

// The outline stroke as a shape of its own, the pen of konturKalemi centred on the glyph outlines.
// Filling it draws what stroking the glyphs with that pen draws; made once, it serves the shadow and
// the text alike.
QPainterPath konturSekli(const QPainterPath& yol, int en) {
    QPainterPathStroker kalem;
    kalem.setWidth(en);
    kalem.setCapStyle(Qt::FlatCap);
    kalem.setJoinStyle(Qt::MiterJoin);
    kalem.setMiterLimit(KONTURMITERSINIRI);
    return kalem.createStroke(yol);
}

// The same outlines with their subpaths (glyph contours) in another order. The aliased scan converter
// keeps each scanline's crossings in a search tree filled in path order; glyphs laid out left to right
// fill it in ascending order, which makes it a list and a long line quadratic. Taking the contours
// middle first (sorted by their left edge, then the middle of each half, and so on) keeps the tree
// shallow. Which pixels are set does not depend on the order: the crossings are the same.
QPainterPath dengeliSira(const QPainterPath& yol) {
    struct AltYol {
        int bas, son;
        qreal sol;
    };
    std::vector<AltYol> altyollar;
    const int n = yol.elementCount();
    for (int i = 0; i < n;) {
        int j = i + 1;
        qreal sol = yol.elementAt(i).x;
        for (; j < n && yol.elementAt(j).type != QPainterPath::MoveToElement; ++j)
            sol = std::min(sol, yol.elementAt(j).x);
        altyollar.push_back({i, j, sol});
        i = j;
    }
    std::stable_sort(altyollar.begin(), altyollar.end(),
                     [](const AltYol& a, const AltYol& b) { return a.sol < b.sol; });

    QPainterPath sonuc;
    sonuc.setFillRule(yol.fillRule());
    const auto ekle = [&](const AltYol& a) {
        for (int k = a.bas; k < a.son; ++k) {
            const QPainterPath::Element e = yol.elementAt(k);
            if (e.type == QPainterPath::MoveToElement) {
                sonuc.moveTo(e.x, e.y);
            } else if (e.type == QPainterPath::LineToElement) {
                sonuc.lineTo(e.x, e.y);
            } else if (e.type == QPainterPath::CurveToElement && k + 2 < a.son) {
                const QPainterPath::Element c2 = yol.elementAt(k + 1), uc = yol.elementAt(k + 2);
                sonuc.cubicTo(e.x, e.y, c2.x, c2.y, uc.x, uc.y);
                k += 2;
            }
        }
    };
    // Breadth first over the halves [bas, son): the middle, then the middles of both halves.
    std::vector<std::pair<int, int>> araliklar{{0, int(altyollar.size())}};
    for (std::size_t q = 0; q < araliklar.size(); ++q) {
        const auto [bas, son] = araliklar[q];
        if (bas >= son) continue;
        const int orta = bas + (son - bas) / 2;
        ekle(altyollar[std::size_t(orta)]);
        araliklar.emplace_back(bas, orta);
        araliklar.emplace_back(orta + 1, son);
    }
    return sonuc;
}

// Marker colours of the glyph outlines' stroke and fill while the shadow is being laid out; neither
// is white, and no other colour is drawn at that time.
constexpr QRgb KONTURISARETI = 0xFF000001u;
constexpr QRgb DOLGUISARETI = 0xFF000002u;
constexpr QRgb BEYAZPIKSEL = 0xFFFFFFFFu;

// With a shadow, the text is the shadow's picture moved by kayma in other colours. The stroke and the
// fill are drawn once, in marker colours, where the shadow lies (the rectangle murekkep holds every
// marked pixel, and murekkep moved by kayma lies in the picture). Then each marked pixel becomes the
// shadow colour, and its marker is repeated kayma away in the outline or fill colour. kayma never
// points down and, within a row, points right: taking rows top to bottom and each row right to left,
// a pixel receives text only after its own marker has been read. Only marked pixels are written;
// white runs are passed over eight pixels at a time.
void golgeyiKaydir(QImage& img, const QRect& murekkep, QPoint kayma, QRgb golge, QRgb kontur, QRgb dolgu) {
    uchar* const bitler = img.bits();
    const qsizetype adim = img.bytesPerLine();
    constexpr int OBEK = 8;
    const auto isle = [&](QRgb* kaynak, QRgb* hedef, int i) {
        const QRgb c = kaynak[i];
        if (c == BEYAZPIKSEL) return;
        kaynak[i] = golge;
        hedef[i] = c == DOLGUISARETI ? dolgu : kontur;
    };
    for (int y = murekkep.top(); y <= murekkep.bottom(); ++y) {
        QRgb* const kaynak = reinterpret_cast<QRgb*>(bitler + y * adim) + murekkep.left();
        QRgb* const hedef =
            reinterpret_cast<QRgb*>(bitler + (y + kayma.y()) * adim) + murekkep.left() + kayma.x();
        int i = murekkep.width();
        while (i % OBEK != 0)
            isle(kaynak, hedef, --i);
        while (i > 0) {
            i -= OBEK;
            QRgb ve = BEYAZPIKSEL;
            for (int k = 0; k < OBEK; ++k)
                ve &= kaynak[i + k];
            if (ve == BEYAZPIKSEL) continue;
            for (int k = OBEK - 1; k >= 0; --k)
                isle(kaynak, hedef, i + k);
        }
    }
}

// Outline coordinates reach Qt's aliased rasterizer in 1/64 pixel fixed point after the painter's
// shift is added, so a picture drawn and then moved by whole pixels equals one drawn moved, as long
// as nothing is cut at an edge and no coordinate turns negative on the way (the conversion truncates
// toward zero). Short of that, and in pictures too large for that fixed point, each layer is drawn
// where it lands.
constexpr int KAYDIRMASINIRI = 32767;

bool kaydirilabilir(const QImage& img, const QRect& murekkep, QPoint kayma) {
    if (img.width() > KAYDIRMASINIRI || img.height() > KAYDIRMASINIRI || murekkep.isEmpty()) return false;
    return img.rect().contains(murekkep) && img.rect().contains(murekkep.translated(kayma));
}

} // namespace

int emBoyu(int S) {
    return tavan(Genis(S) * EMKATSAYI * YAZIKAT);
}

Genis cizgiOlcegi(int S) {
    return Genis(S) / CIZGIBOLEN;
}

int kalemEni(int S, int kontur) {
    const int k = YAZIKAT * kontur;
    if (k <= 0) return 0;
    return tavan(k * cizgiOlcegi(S));
}

QPoint golgeKaymasi(int S, int golge) {
    const int g = YAZIKAT * golge;
    if (g <= 0) return QPoint(0, 0);
    const Genis s = cizgiOlcegi(S);
    return QPoint(tavan(g * s), tavan(-g * s));
}

int kutuEni(int S, int etiketEni) {
    return tavan(Genis(S) * PAYKATSAYI) + etiketEni;
}

QFont etiketFontu(const YaziStili& stil) {
    QFont f(stil.aile);
    f.setPointSize(std::max(stil.S, 1)); // Qt refuses sizes below one point
    stilUygula(f, stil.stilKodu);
    f.setKerning(false);
    return f;
}

QSize olcumEtiketi(const QString& metin, const QFont& font) {
    // Measured on the screen, so points follow its logical resolution.
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(metin) + 2 * ETIKETPAYI, fm.height() + 2 * ETIKETPAYI);
}

YaziResmi metinciz(const QString& metin, const YaziStili& stil) {
    const QSize etiket = olcumEtiketi(metin, etiketFontu(stil));
    YaziResmi sonuc;
    sonuc.W = kutuEni(stil.S, etiket.width());
    sonuc.H = etiket.height();
    sonuc.resim = Bitmap(std::max(YAZIKAT * sonuc.W, 0), std::max(YAZIKAT * sonuc.H, 0), clWhite);
    sonuc.resim.setSeffafRenk(clWhite);

    const int E = emBoyu(stil.S);
    QImage& img = sonuc.resim.duzenle();
    if (img.isNull() || E <= 0 || metin.isEmpty()) return sonuc;

    // The path takes the baseline point; the line's top is to sit at (S, 0), so the baseline is one
    // ascent further down. Overlapping contours alternate between inside and outside.
    const QFont font = yolFontu(stil, E);
    QPainterPath yol;
    yol.setFillRule(Qt::OddEvenFill);
    yol.addText(QPointF(stil.S, QFontMetricsF(font).ascent()), font, metin);

    const int kalem = kalemEni(stil.S, stil.kontur);
    const QPoint kayma = golgeKaymasi(stil.S, stil.golge);
    yol = dengeliSira(yol);

    QPainter p(&img);
    // White is the key colour of a text picture: any smoothing would leave a fringe of near-whites.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);

    if (stil.golge > 0) {
        // A pen one pixel wide is drawn as a thin line, not as a filled stroke shape.
        const bool ince = kalem == 1;
        const QPainterPath kontur = kalem > 1 ? konturSekli(yol, kalem) : QPainterPath();
        // Beyond the outlines' control points by one pixel (two for a thin line) on every side lies no
        // pixel they set.
        const QRect murekkep = (kalem > 1 ? kontur : yol)
                                   .controlPointRect()
                                   .toAlignedRect()
                                   .adjusted(ince ? -2 : -1, ince ? -2 : -1, ince ? 2 : 1, ince ? 2 : 1);
        if (kaydirilabilir(img, murekkep, kayma)) {
            if (kalem > 1) p.fillPath(kontur, QColor::fromRgb(KONTURISARETI));
            if (ince) {
                QPen isaret = konturKalemi(clBlack, kalem);
                isaret.setColor(QColor::fromRgb(KONTURISARETI));
                p.strokePath(yol, isaret);
            }
            p.fillPath(yol, QColor::fromRgb(DOLGUISARETI));
            p.end();
            golgeyiKaydir(img, murekkep, kayma, tcolorRgb(stil.golgeRenk), tcolorRgb(stil.konturRenk),
                          tcolorRgb(stil.renk));
            return sonuc;
        }
        const QBrush golgeFirca(tcolorRenk(stil.golgeRenk));
        if (kalem > 0) p.strokePath(yol, konturKalemi(stil.golgeRenk, kalem));
        p.fillPath(yol, golgeFirca);
        p.translate(kayma.x(), kayma.y());
    }
    if (kalem > 0) p.strokePath(yol, konturKalemi(stil.konturRenk, kalem));
    p.fillPath(yol, QBrush(tcolorRenk(stil.renk)));
    p.end();
    return sonuc;
}

YaziResmi duzyazi(const QString& metin, const YaziStili& stil, int aci) {
    YaziResmi sonuc = metinciz(metin, stil);
    if (aci > 0) {
        sonuc.resim = resimdondur(sonuc.resim, aci);
        if (aci == 90 || aci == 270) std::swap(sonuc.W, sonuc.H);
    }
    // Turning leaves the picture keyed on seffafrenk; a text picture is keyed on white.
    sonuc.resim.setSeffafRenk(clWhite);
    return sonuc;
}

} // namespace lokumix
