/*
 * Draws every application icon in code instead of loading image files. `simge()` wraps a `Simge`
 * value in `SimgeMotoru`, a `QIconEngine` that sends each paint or pixmap request to `ciz`. `ciz`
 * fits a square design grid into the target area, picks the palette from `renkler` (greys when the
 * icon is disabled), and draws the chosen picture with the `Cizici` helpers. Finished pixmaps go
 * into `QPixmapCache`, keyed by icon, pixel size and disabled state. The cupcake mark from
 * `isaretCiz` is used twice: with two lines of text from `yaziCiz` in `logoResmi`, and alone at
 * several sizes in `pencereSimgesi`.
 */
#include "app/simgeler.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lokumix {
namespace {

// `QColor::fromRgb(QRgb)` ignores the alpha byte, so every colour built here is fully opaque.
QColor renk(QRgb v) {
    return QColor::fromRgb(v);
}

// The colours of one rendering: the full palette, or light greys for the disabled state.
struct Renkler {
    // `renkler` fills these fields by position, so a new field must be added to both of its lists
    // in the same place.
    QColor cizgi, mavi, yesil, turuncu, kirmizi, acik, beyaz, pembe, pembeKoyu, krem, alev;
};

Renkler renkler(bool soluk) {
    // Disabled icons keep their shapes and only lose their hues: outlines and the dark pink become
    // grey, accents become light grey, and fills become the pale background.
    if (soluk) {
        const QColor gri = renk(0xB4BEC3), griAcik = renk(0xCFD6DA), zemin = renk(0xF2F4F5);
        return {gri, griAcik, griAcik, griAcik, griAcik, zemin, zemin, griAcik, gri, zemin, griAcik};
    }
    return {renk(0x37474F), renk(0x1E88E5), renk(0x43A047), renk(0xF57C00), renk(0xE53935), renk(0xE3F2FD),
            renk(0xFFFFFF), renk(0xF48FB1), renk(0xC2185B), renk(0xFFF3E0), renk(0xFFA726)};
}

// Drawing helpers in the icon's design grid (24 units, or 48 for the orientation sheets).
struct Cizici {
    // Both members are references, so a `Cizici` must not outlive the painter and palette it was
    // built from; each drawing function builds one on its own stack.
    QPainter& p;
    const Renkler& r;

    // Widths are in design-grid units, so a width of 2 grows or shrinks with the painter's scale;
    // every stroke uses round joins.
    void kalem(const QColor& c, qreal w = 2, Qt::PenCapStyle uc = Qt::RoundCap) {
        p.setPen(QPen(c, w, Qt::SolidLine, uc, Qt::RoundJoin));
    }
    void cizgi(QPointF a, QPointF b, const QColor& c, qreal w = 2) {
        kalem(c, w);
        p.drawLine(a, b);
    }
    // The brush stays set on the painter after this call; later helpers that fill set their own
    // brush, so this does not leak into them.
    void yol(const QPainterPath& y, const QColor& kenar, const QBrush& dolgu = Qt::NoBrush, qreal w = 2) {
        kalem(kenar, w);
        p.setBrush(dolgu);
        p.drawPath(y);
    }
    // With no pen, the shape covers exactly its path and nothing more, which is what small dots
    // and the cake parts need.
    void dolu(const QPainterPath& y, const QColor& c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(y);
    }
    void daire(QPointF m, qreal yc, const QColor& kenar, const QBrush& dolgu = Qt::NoBrush, qreal w = 2) {
        kalem(kenar, w);
        p.setBrush(dolgu);
        p.drawEllipse(m, yc, yc);
    }
    void nokta(QPointF m, qreal yc, const QColor& c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(m, yc, yc);
    }
    void kutu(const QRectF& k, qreal kose, const QColor& kenar, const QBrush& dolgu = Qt::NoBrush,
              qreal w = 2) {
        kalem(kenar, w);
        p.setBrush(dolgu);
        p.drawRoundedRect(k, kose, kose);
    }
    // Closed outline, so the stroke also joins the last point back to the first.
    static QPainterPath cokgen(std::initializer_list<QPointF> noktalar) {
        QPainterPath y;
        y.addPolygon(QPolygonF(QList<QPointF>(noktalar)));
        y.closeSubpath();
        return y;
    }
    // Left open, so only the given segments are stroked; callers pass no brush for these.
    static QPainterPath kirikCizgi(std::initializer_list<QPointF> noktalar) {
        QPainterPath y;
        y.addPolygon(QPolygonF(QList<QPointF>(noktalar)));
        return y;
    }
    // A filled arrow head whose tip is `uc`, pointing along `yon`.
    void okUcu(QPointF uc, QPointF yon, qreal boy, const QColor& c) {
        // `yon` is normalised, so only its direction matters and its length must not be zero.
        const qreal n = std::hypot(yon.x(), yon.y());
        const QPointF d = yon / n, dik(-d.y(), d.x());
        // The base lies `boy` back from the tip and is 1.6 × `boy` wide; the 1-unit pen smooths
        // the edges of the filled triangle.
        const QPointF taban = uc - d * boy;
        kalem(c, 1);
        p.setBrush(c);
        p.drawPolygon(QPolygonF({uc, taban + dik * boy * 0.8, taban - dik * boy * 0.8}));
    }
    // A straight arrow from a to b with a filled head at b.
    void ok(QPointF a, QPointF b, const QColor& c, qreal bas = 5, qreal w = 2) {
        const QPointF d = b - a;
        const QPointF birim = d / std::hypot(d.x(), d.y());
        // The shaft stops 0.7 × `bas` short of the tip so its round cap stays inside the head; for
        // `ok({10,10},{6,6},…,3.5)` the shaft ends about 2.45 units before (6,6).
        cizgi(a, b - birim * (bas * 0.7), c, w);
        okUcu(b, d, bas, c);
    }
    // An arc around m from angle `bas` sweeping `aci` degrees (counter-clockwise when positive, as QPainter),
    // ending in an arrow head.
    void donenOk(QPointF m, qreal yc, qreal bas, qreal aci, const QColor& c, qreal basBoy = 4.5) {
        const qreal yon = aci > 0 ? 1 : -1;
        // This converts the head's length into an angle along the arc (length / radius gives
        // radians); with `yc` 8 and `basBoy` 4.5 that is about 32°.
        const qreal basAci = basBoy / yc * 180.0 / std::numbers::pi; // the arc the head covers
        const QRectF k(m.x() - yc, m.y() - yc, 2 * yc, 2 * yc);
        QPainterPath yay;
        yay.arcMoveTo(k, bas);
        // The arc stops 0.7 of the head's angle before the end (about 22.6° in the example above)
        // so the stroke ends under the head and not past its tip.
        yay.arcTo(k, bas, aci - yon * basAci * 0.7);
        yol(yay, c);
        const auto nokta = [&](qreal derece) {
            const qreal a = derece * std::numbers::pi / 180.0;
            // Sine is negated because y grows downward, which keeps positive angles
            // counter-clockwise as `QPainter` arcs expect.
            return m + QPointF(std::cos(a), -std::sin(a)) * yc;
        };
        const QPointF uc = nokta(bas + aci);
        // The head points along the chord from a point one head-angle back on the arc to the end,
        // which stands in for the arc's tangent at the end.
        okUcu(uc, uc - nokta(bas + aci - yon * basAci), basBoy, c);
    }
    // A sheet of paper with a folded top right corner.
    void sayfa(const QRectF& k, qreal kivrim) {
        const qreal x0 = k.left(), y0 = k.top(), x1 = k.right(), y1 = k.bottom();
        // The corner is cut off by `kivrim` units; the next stroke draws the folded flap as an L
        // inside that cut.
        yol(cokgen({{x0, y0}, {x1 - kivrim, y0}, {x1, y0 + kivrim}, {x1, y1}, {x0, y1}}), r.cizgi, r.beyaz);
        yol(kirikCizgi({{x1 - kivrim, y0}, {x1 - kivrim, y0 + kivrim}, {x1, y0 + kivrim}}), r.cizgi);
    }
    // A floppy disk; the label is left for the caller to fill in.
    void disket() {
        yol(cokgen({{4, 3}, {17, 3}, {21, 7}, {21, 21}, {3, 21}, {3, 3}}), r.cizgi, r.acik);
        // This is the shutter; the lower box at (6,13,12,8) is the label, which callers paint over
        // at the same rectangle.
        kutu(QRectF(7, 3, 9, 6), 0.5, r.cizgi, r.beyaz);
        cizgi({13, 5}, {13, 7}, r.cizgi, 1.5);
        kutu(QRectF(6, 13, 12, 8), 1, r.cizgi, r.beyaz);
    }
    void buyutec(bool arti) {
        // Lens centred at (10,10) with radius 6.5, and the handle starts just outside it; the
        // green bar is a minus sign, crossed into a plus when `arti` is set.
        daire({10, 10}, 6.5, r.cizgi, r.beyaz);
        cizgi({15, 15}, {20.5, 20.5}, r.cizgi, 3);
        cizgi({7, 10}, {13, 10}, r.yesil, 2);
        if (arti) cizgi({10, 7}, {10, 13}, r.yesil, 2);
    }
    // A picture frame with a mountain and a sun.
    void resim(const QRectF& k) {
        kutu(k, 1.5, r.cizgi, r.beyaz);
        const qreal x = k.left(), y = k.top(), w = k.width(), h = k.height();
        // Every point is a fraction of the frame, so the mountain and sun keep their place at any
        // frame size.
        dolu(cokgen({{x + w * 0.12, y + h * 0.85},
                     {x + w * 0.42, y + h * 0.42},
                     {x + w * 0.62, y + h * 0.68},
                     {x + w * 0.72, y + h * 0.55},
                     {x + w * 0.9, y + h * 0.85}}),
             r.cizgi);
        nokta({x + w * 0.7, y + h * 0.3}, std::min(w, h) * 0.1, r.turuncu);
    }
    // A two tier cake with a candle, centred on m, about 24 x 26 units times `o`.
    void pasta(QPointF m, qreal o) {
        // `save` and `restore` enclose the translation and scale, so the cake's local units
        // (origin at `m`) never affect the caller's later drawing.
        p.save();
        p.translate(m);
        p.scale(o, o);
        cizgi({-11, 9}, {11, 9}, r.cizgi, 2);
        const auto kat = [&](const QRectF& k, const QColor& c) {
            QPainterPath y;
            y.addRoundedRect(k, 1.5, 1.5);
            dolu(y, c);
            QPainterPath krema;
            krema.addRect(k.left(), k.top(), k.width(), 1.6);
            // The cream is a 1.6-unit strip with a bump every 3 units along the tier's top.
            for (qreal x = k.left() + 1.5; x < k.right(); x += 3)
                krema.addEllipse(QPointF(x, k.top() + 1.6), 1.3, 1.3);
            p.save();
            // Clipping to the tier's rounded shape trims the bumps at its edges; `restore` drops
            // the clip before the next tier is drawn.
            p.setClipPath(y);
            dolu(krema, r.krem);
            p.restore();
        };
        // The lower, wider tier is drawn first so the upper tier and the candle overlap it.
        kat(QRectF(-9, 0, 18, 8), r.pembeKoyu);
        kat(QRectF(-6, -6.5, 12, 6.5), r.pembe);
        QPainterPath mum;
        mum.addRoundedRect(QRectF(-0.9, -11.5, 1.8, 5), 0.5, 0.5);
        dolu(mum, r.mavi);
        QPainterPath alev;
        alev.moveTo(0, -17);
        alev.cubicTo(1.8, -14.5, 1.6, -12.3, 0, -12.3);
        alev.cubicTo(-1.6, -12.3, -1.8, -14.5, 0, -17);
        dolu(alev, r.alev);
        p.restore();
    }
    // A bold letter T standing for a text item.
    void harfT() {
        // Square caps keep the ends of both strokes flat, like a printed letter.
        kalem(r.cizgi, 3, Qt::SquareCap);
        p.drawLine(QPointF(3.5, 4.5), QPointF(14.5, 4.5));
        p.drawLine(QPointF(9, 4.5), QPointF(9, 19.5));
    }
};

void ciz(QPainter& p, const QRectF& alan, Simge s, bool soluk) {
    const Renkler r = renkler(soluk);
    // Only the two orientation sheets use the 48-unit grid; every other icon is designed on 24
    // units.
    const bool buyuk = s == Simge::Dikey || s == Simge::Yatay;
    const qreal birim = buyuk ? 48 : 24;
    // The icon fills the largest centred square of the area; for example, 32 px gives a scale of
    // 32/24 ≈ 1.33 for most icons and 32/48 ≈ 0.67 for `Dikey` and `Yatay`.
    const qreal kenar = std::min(alan.width(), alan.height());
    // The single `restore` after the switch undoes this setup and any extra mirror or rotation a
    // case adds.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(alan.center() - QPointF(kenar / 2, kenar / 2));
    p.scale(kenar / birim, kenar / birim);
    Cizici c{p, r};
    switch (s) {
    case Simge::YeniSayfa:
        c.sayfa(QRectF(4, 2, 14, 19), 5);
        // A white-ringed blue badge with a plus over the page's lower right corner; `YaziEkle`
        // uses the same badge.
        c.daire({17.5, 17}, 5.5, r.beyaz, r.mavi, 1.5);
        c.cizgi({17.5, 14}, {17.5, 20}, r.beyaz, 2);
        c.cizgi({14.5, 17}, {20.5, 17}, r.beyaz, 2);
        break;
    case Simge::SayfaKaydet:
        c.disket();
        // Repaints the disk's label blue and adds two text lines to it.
        c.kutu(QRectF(6, 13, 12, 8), 1, r.cizgi, r.mavi);
        c.cizgi({9, 16}, {15, 16}, r.beyaz, 1.5);
        c.cizgi({9, 18.5}, {13, 18.5}, r.beyaz, 1.5);
        break;
    case Simge::Yazdir:
        c.kutu(QRectF(7, 3, 10, 6), 0.5, r.cizgi, r.beyaz);
        c.kutu(QRectF(3, 9, 18, 9), 2, r.cizgi, r.acik);
        c.kutu(QRectF(7, 14, 10, 7), 0.5, r.cizgi, r.beyaz);
        c.cizgi({9.5, 17}, {14.5, 17}, r.mavi, 1.5);
        c.cizgi({9.5, 19}, {12.5, 19}, r.mavi, 1.5);
        c.nokta({17.5, 11.75}, 1.1, r.mavi);
        break;
    case Simge::Dikey:
        c.kutu(QRectF(10, 4, 28, 40), 2, r.cizgi, r.beyaz);
        c.pasta({24, 27}, 1.0);
        break;
    case Simge::Yatay:
        c.kutu(QRectF(4, 10, 40, 28), 2, r.cizgi, r.beyaz);
        // The landscape sheet is lower than it is wide, so its cake is scaled to 0.85 to fit.
        c.pasta({24, 26.5}, 0.85);
        break;
    case Simge::DosyaAc:
        c.yol(Cizici::cokgen({{3, 19}, {3, 5}, {9, 5}, {11, 7}, {18, 7}, {18, 10}}), r.cizgi, r.beyaz);
        c.yol(Cizici::cokgen({{3, 19}, {6.5, 11}, {22, 11}, {18.5, 19}}), r.cizgi, r.mavi);
        break;
    case Simge::Tarayici:
        c.yol(Cizici::kirikCizgi({{3, 10.5}, {19, 4}}), r.cizgi, Qt::NoBrush, 2.5);
        c.kutu(QRectF(3, 12, 18, 8), 2, r.cizgi, r.acik);
        c.cizgi({6, 15}, {18, 15}, r.mavi, 2);
        c.nokta({17.5, 17.6}, 0.9, r.cizgi);
        c.nokta({14.5, 17.6}, 0.9, r.cizgi);
        break;
    case Simge::Kaydet:
        c.disket();
        c.resim(QRectF(6, 13, 12, 8));
        break;
    case Simge::Sil:
        c.cizgi({4, 6}, {20, 6}, r.kirmizi);
        c.yol(Cizici::kirikCizgi({{9.5, 6}, {9.5, 3}, {14.5, 3}, {14.5, 6}}), r.kirmizi);
        c.yol(Cizici::kirikCizgi({{6, 6}, {7, 21}, {17, 21}, {18, 6}}), r.kirmizi);
        c.cizgi({10, 10}, {10.3, 17}, r.kirmizi, 1.5);
        c.cizgi({14, 10}, {13.7, 17}, r.kirmizi, 1.5);
        break;
    case Simge::Kucult:
        c.buyutec(false);
        break;
    case Simge::Buyult:
        c.buyutec(true);
        break;
    case Simge::Sigdir:
        c.yol(Cizici::kirikCizgi({{3, 8}, {3, 3}, {8, 3}}), r.cizgi);
        c.yol(Cizici::kirikCizgi({{16, 3}, {21, 3}, {21, 8}}), r.cizgi);
        c.yol(Cizici::kirikCizgi({{21, 16}, {21, 21}, {16, 21}}), r.cizgi);
        c.yol(Cizici::kirikCizgi({{8, 21}, {3, 21}, {3, 16}}), r.cizgi);
        c.ok({10, 10}, {6, 6}, r.yesil, 3.5);
        c.ok({14, 10}, {18, 6}, r.yesil, 3.5);
        c.ok({14, 14}, {18, 18}, r.yesil, 3.5);
        c.ok({10, 14}, {6, 18}, r.yesil, 3.5);
        break;
    case Simge::Ortala:
        c.kutu(QRectF(3, 3, 18, 18), 2, r.cizgi);
        c.kutu(QRectF(9.5, 9.5, 5, 5), 1, r.yesil, r.yesil);
        c.okUcu({12, 8}, {0, 1}, 3, r.yesil);
        c.okUcu({16, 12}, {-1, 0}, 3, r.yesil);
        c.okUcu({12, 16}, {0, -1}, 3, r.yesil);
        c.okUcu({8, 12}, {1, 0}, 3, r.yesil);
        break;
    case Simge::SolaCevir:
    case Simge::SagaCevir:
        if (s == Simge::SagaCevir) {
            // Mirroring maps x to 24 − x, so rotate-right is rotate-left flipped across the grid's
            // centre.
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        c.kutu(QRectF(9.5, 10.5, 7, 7), 1, r.cizgi, r.acik);
        // Starts at −35° and sweeps 215° counter-clockwise around the small square.
        c.donenOk({13, 14}, 8, -35, 215, r.yesil);
        break;
    case Simge::KoseliKes:
        c.kutu(QRectF(5, 5, 14, 14), 0.5, r.turuncu);
        for (const QPointF k : {QPointF(5, 5), QPointF(19, 5), QPointF(19, 19), QPointF(5, 19)})
            c.kutu(QRectF(k - QPointF(2, 2), QSizeF(4, 4)), 0.5, r.cizgi, r.beyaz, 1.5);
        break;
    case Simge::YuvarlakKes:
        c.daire({12, 12}, 7.5, r.turuncu);
        for (const QPointF k : {QPointF(12, 4.5), QPointF(19.5, 12), QPointF(12, 19.5), QPointF(4.5, 12)})
            c.kutu(QRectF(k - QPointF(2, 2), QSizeF(4, 4)), 0.5, r.cizgi, r.beyaz, 1.5);
        break;
    case Simge::Kirp:
        c.cizgi({9.5, 14}, {16.5, 3}, r.cizgi, 2);
        c.cizgi({14.5, 14}, {7.5, 3}, r.cizgi, 2);
        c.daire({7.5, 18}, 3, r.turuncu, r.beyaz, 2.2);
        c.daire({16.5, 18}, 3, r.turuncu, r.beyaz, 2.2);
        c.nokta({12, 10.1}, 1.1, r.cizgi);
        break;
    case Simge::KesileniSil: {
        // `QPen` counts dash lengths in pen widths, so the pattern means a 2-width dash and a
        // 1.5-width gap at any scale.
        QPen kesik(r.cizgi, 1.6, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        kesik.setDashPattern({2, 1.5});
        p.setPen(kesik);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 4, 18, 16));
        c.cizgi({8.5, 8.5}, {15.5, 15.5}, r.kirmizi, 2.5);
        c.cizgi({15.5, 8.5}, {8.5, 15.5}, r.kirmizi, 2.5);
        break;
    }
    case Simge::Sifirla:
        c.donenOk({12, 12}, 8, 100, 290, r.turuncu);
        c.nokta({12, 12}, 2.2, r.cizgi);
        break;
    case Simge::YaziEkle:
        c.harfT();
        c.daire({17.5, 17}, 5.5, r.beyaz, r.mavi, 1.5);
        c.cizgi({17.5, 14}, {17.5, 20}, r.beyaz, 2);
        c.cizgi({14.5, 17}, {20.5, 17}, r.beyaz, 2);
        break;
    case Simge::YaziSil:
        c.harfT();
        c.daire({17.5, 17}, 5.5, r.beyaz, r.kirmizi, 1.5);
        c.cizgi({15.3, 14.8}, {19.7, 19.2}, r.beyaz, 2);
        c.cizgi({19.7, 14.8}, {15.3, 19.2}, r.beyaz, 2);
        break;
    case Simge::YonUst:
    case Simge::YonSag:
    case Simge::YonAlt:
    case Simge::YonSol: {
        // This requires `YonUst`, `YonSag`, `YonAlt` and `YonSol` to be consecutive in that order;
        // for example, `YonAlt` gives 2 and so a 180° turn.
        const int ceyrek = int(s) - int(Simge::YonUst);
        // The arrow is drawn pointing up and turned about the grid's centre (12,12); each step of
        // 90° turns it clockwise on screen because y grows downward.
        p.translate(12, 12);
        p.rotate(90.0 * ceyrek);
        p.translate(-12, -12);
        c.cizgi({12, 20.5}, {12, 10}, r.cizgi, 2.5);
        c.yol(Cizici::cokgen({{12, 3}, {18, 10.5}, {6, 10.5}}), r.cizgi, r.cizgi, 1.5);
        break;
    }
    case Simge::Onizleme:
        c.sayfa(QRectF(3, 2, 14, 19), 5);
        c.cizgi({6, 8}, {11, 8}, r.cizgi, 1.2);
        c.cizgi({6, 11}, {10, 11}, r.cizgi, 1.2);
        c.cizgi({16.5, 17.5}, {21.5, 22.5}, r.cizgi, 3);
        c.daire({13.5, 14.5}, 4.5, r.cizgi, r.acik, 1.8);
        break;
    case Simge::GeriAl:
    case Simge::Yinele:
        // An arrow turning back to the left over a line of text; redo is its mirror image.
        if (s == Simge::Yinele) {
            // The same mirror as the rotate icons: undo is drawn once, and redo is that drawing
            // flipped.
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        c.donenOk({12.5, 13}, 7, -40, 210, r.mavi);
        c.cizgi({7, 20.5}, {18, 20.5}, r.cizgi, 1.5);
        break;
    case Simge::IsKaydet: // a disk whose label holds a small cake: the whole sheet kept
        c.disket();
        // At scale 0.3 the cake spans about 7 × 8 units, small enough to sit on the label.
        c.pasta({12, 17.6}, 0.3);
        break;
    case Simge::IsAc: // an opening folder with a cake in it
        c.yol(Cizici::cokgen({{3, 19}, {3, 5}, {9, 5}, {11, 7}, {18, 7}, {18, 10}}), r.cizgi, r.beyaz);
        // The cake is drawn between the folder's back and its front flap, so the flap covers its
        // lower part.
        c.pasta({11, 8.5}, 0.32);
        c.yol(Cizici::cokgen({{3, 19}, {6.5, 11}, {22, 11}, {18.5, 19}}), r.cizgi, r.turuncu);
        break;
    case Simge::SonIsler: // a clock over a folder: the jobs of late
        c.yol(Cizici::cokgen({{3, 21}, {3, 10}, {8, 10}, {10, 12}, {16, 12}, {16, 21}}), r.cizgi, r.turuncu);
        c.daire({15, 9}, 6.5, r.cizgi, r.beyaz, 1.8);
        c.cizgi({15, 9}, {15, 5}, r.cizgi, 1.6);
        c.cizgi({15, 9}, {18, 10.5}, r.mavi, 1.6);
        break;
    case Simge::YaziciAyari: // a page with its centre cross, and a ruler laid on it
        c.sayfa(QRectF(3, 2, 14, 19), 5);
        c.cizgi({10, 6.5}, {10, 13.5}, r.mavi, 1.5);
        c.cizgi({6.5, 10}, {13.5, 10}, r.mavi, 1.5);
        c.kutu(QRectF(9, 15.5, 13, 6), 0.5, r.cizgi, r.turuncu);
        for (const qreal x : {12.0, 15.5, 19.0})
            c.cizgi({x, 15.5}, {x, 18}, r.cizgi, 1.2);
        break;
    }
    p.restore();
}

class SimgeMotoru : public QIconEngine {
  public:
    explicit SimgeMotoru(Simge s) : s_(s) {}
    void paint(QPainter* p, const QRect& alan, QIcon::Mode mode, QIcon::State) override {
        // Paints straight onto the given painter without the cache; only the Disabled mode gets
        // the grey palette, and the icon state is ignored.
        ciz(*p, alan, s_, mode == QIcon::Disabled);
    }
    QPixmap pixmap(const QSize& boy, QIcon::Mode mode, QIcon::State durum) override {
        // Treated as a request at device pixel ratio 1.
        return scaledPixmap(boy, mode, durum, 1.0);
    }
    // `boy` already counts device pixels.
    QPixmap scaledPixmap(const QSize& boy, QIcon::Mode mode, QIcon::State, qreal olcek) override {
        // An empty size returns a null pixmap and stores nothing in the cache.
        if (boy.isEmpty()) return QPixmap();
        const bool soluk = mode == QIcon::Disabled;
        // The key leaves out the state and the pixel ratio, and Normal, Active and Selected share
        // one entry, because only the disabled flag changes the picture.
        const QString anahtar = QStringLiteral("lokumix-simge-%1-%2x%3-%4")
                                    .arg(int(s_))
                                    .arg(boy.width())
                                    .arg(boy.height())
                                    .arg(soluk ? 1 : 0);
        QPixmap pm;
        if (!QPixmapCache::find(anahtar, &pm)) {
            QImage resim(boy, QImage::Format_ARGB32_Premultiplied);
            resim.fill(Qt::transparent);
            {
                // The painter lives in its own block so it finishes before the image is converted
                // to a pixmap.
                QPainter p(&resim);
                ciz(p, QRectF(QPointF(0, 0), QSizeF(boy)), s_, soluk);
            }
            pm = QPixmap::fromImage(resim);
            QPixmapCache::insert(anahtar, pm);
        }
        // The ratio is set after the cache lookup, so one cached rendering serves any ratio asked
        // for at the same pixel size.
        pm.setDevicePixelRatio(olcek);
        return pm;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        // These are only advertised sizes; `scaledPixmap` renders any non-empty size asked for.
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(72, 72), QSize(96, 96)};
    }
    // The engine's only state is the icon value, so a clone needs nothing else.
    QIconEngine* clone() const override { return new SimgeMotoru(s_); }
    QString key() const override { return QStringLiteral("lokumix-simge"); }

  private:
    Simge s_;
};

// These colours are used only by the cupcake mark and the logo text.
const QColor bordo = renk(0x800000);
const QColor bordoAcik = renk(0xA8323E);
const QColor pembeKrema = renk(0xF7B2C1);
const QColor pembeGolge = renk(0xE58BA0);
const QColor krem = renk(0xFFF1E0);

// The cupcake mark in a 100 x 100 box.
void isaretCiz(QPainter& p, const QRectF& alan) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The same centred-square fit as `ciz`, but on a 100-unit grid.
    const qreal kenar = std::min(alan.width(), alan.height());
    p.translate(alan.center() - QPointF(kenar / 2, kenar / 2));
    p.scale(kenar / 100.0, kenar / 100.0);
    Renkler r = renkler(false);
    Cizici c{p, r};

    // Paper cup with pleats.
    const QPainterPath kap = Cizici::cokgen({{19, 58}, {81, 58}, {72, 95}, {28, 95}});
    // The cup is outlined and filled in one colour, so its 4-unit stroke only rounds and slightly
    // widens the shape.
    c.yol(kap, bordo, bordo, 4);
    for (const qreal t : {-0.6, -0.2, 0.2, 0.6})
        c.cizgi({50 + t * 30, 62}, {50 + t * 21, 92}, bordoAcik, 3.5);

    // Frosting in three swirls, light on top.
    const auto kat = [&](const QRectF& k, const QColor& dolgu) {
        QPainterPath y;
        // A corner radius of half the height gives each swirl fully rounded ends; they are drawn
        // bottom to top so each upper swirl covers the one below.
        y.addRoundedRect(k, k.height() / 2, k.height() / 2);
        c.yol(y, pembeGolge, dolgu, 2.5);
    };
    kat(QRectF(12, 46, 76, 18), pembeKrema);
    kat(QRectF(20, 33, 60, 17), pembeKrema);
    kat(QRectF(30, 21, 40, 16), pembeKrema);
    QPainterPath tepe;
    tepe.moveTo(38, 24);
    tepe.cubicTo(40, 12, 54, 8, 56, 18);
    tepe.cubicTo(58, 23, 62, 23, 62, 24);
    tepe.closeSubpath();
    c.yol(tepe, pembeGolge, pembeKrema, 2.5);
    // Cream highlights on each swirl.
    for (const QLineF& l : {QLineF(20, 51, 42, 51), QLineF(28, 38, 46, 38), QLineF(37, 26, 50, 26)})
        c.cizgi(l.p1(), l.p2(), krem, 3);

    // Cherry with a stem and a shine.
    QPainterPath sap;
    sap.moveTo(62, 8);
    sap.cubicTo(64, 3, 68, 1, 73, 1);
    c.yol(sap, renk(0x5D4037), Qt::NoBrush, 2.5);
    // The cherry is drawn after the frosting tip so it sits on top, and its white shine is offset
    // up and to the left.
    c.nokta({62, 13}, 8, renk(0xB0102A));
    c.nokta({59, 10}, 2.3, renk(0xFFFFFF));
    p.restore();
}

QFont yuvarlakYazi(int kalinlik) {
    QFont f;
    // Families are tried in order, with a common sans face last as the fallback.
    f.setFamilies({QStringLiteral("Nunito"), QStringLiteral("Varela Round"),
                   QStringLiteral("Arial Rounded MT Bold"), QStringLiteral("URW Gothic"),
                   QStringLiteral("DejaVu Sans")});
    f.setWeight(QFont::Weight(kalinlik));
    // The pixel size only sets how detailed the text path is, since `yaziCiz` rescales the path to
    // its box.
    f.setPixelSize(64);
    return f;
}

// Draws `metin` as a path filling the box `kutu` (keeping its proportions), with rounded corners.
void yaziCiz(QPainter& p, const QString& metin, const QFont& f, const QRectF& kutu, const QColor& c,
             qreal yumusak) {
    QPainterPath y;
    y.addText(0, 0, f, metin);
    const QRectF s = y.boundingRect();
    // `o` is the largest scale that fits the text in the box; for a 200 × 60 path in a 144 × 40
    // box it is min(0.72, 0.667) = 0.667.
    const qreal o = std::min(kutu.width() / s.width(), kutu.height() / s.height());
    p.save();
    // The text is centred across the box and on the box's middle height; in the example above it
    // is 133.3 wide, so it starts 5.3 units in from the box's left edge.
    p.translate(kutu.left() + (kutu.width() - s.width() * o) / 2, kutu.center().y());
    p.scale(o, o);
    p.translate(-s.left(), -s.center().y());
    // The pen width is divided by `o` so the rounding stroke stays `yumusak` units wide after
    // scaling.
    p.setPen(QPen(c, yumusak / o, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(y);
    p.restore();
}

} // namespace

QIcon simge(Simge s) {
    // `QIcon` takes ownership of the engine, so it is never deleted here.
    return QIcon(new SimgeMotoru(s));
}

QImage logoResmi(int kat) {
    // Factors below 1 are raised to 1; the canvas is 240 × 90 logical units times `kat`, and the
    // scale below lets the drawing work in logical units.
    kat = std::max(kat, 1);
    QImage resim(240 * kat, 90 * kat, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kat, kat);
    // The mark fills an 84-unit square at the left, with the two text lines to its right.
    isaretCiz(p, QRectF(2, 3, 84, 84));
    yaziCiz(p, QStringLiteral("Vemora"), yuvarlakYazi(QFont::Bold), QRectF(92, 12, 144, 40), bordo, 2.0);
    yaziCiz(p, QStringLiteral("Lokumix"), yuvarlakYazi(QFont::DemiBold), QRectF(100, 58, 128, 20),
            renk(0xC8566B), 1.0);
    return resim;
}

QIcon pencereSimgesi() {
    QIcon simge;
    // Each size is drawn on its own instead of scaled from one image, so small sizes keep crisp
    // edges.
    for (const int boy : {16, 24, 32, 48, 64, 128, 256}) {
        QImage resim(boy, boy, QImage::Format_ARGB32_Premultiplied);
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        isaretCiz(p, QRectF(0, 0, boy, boy));
        // The painter must end before `fromImage` reads the image, because it is still active on
        // it.
        p.end();
        simge.addPixmap(QPixmap::fromImage(resim));
    }
    return simge;
}

} // namespace lokumix
