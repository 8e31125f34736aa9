#include "texts/yazici.h"

#include "pictures/dondur.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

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

    QPainter p(&img);
    // White is the key colour of a text picture: any smoothing would leave a fringe of near-whites.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);

    if (stil.golge > 0) {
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
