#pragma once
// The text rasterizer: one string in one panel style becomes a white 24-bit picture drawn at three
// times the item's box, with glyph outlines, an optional outline stroke and an optional drop shadow,
// then turned by the item's quarter turn. Widget-free; it needs a QGuiApplication for its fonts.
// A large picture is drawn in row strips on several threads, as many as there are cores free at the
// time, and turned in as many parts; all are joined before it returns.
//
// Sizes in short (S is the draw size, twice the number in the size box):
//   measured label   the string at S points on the screen's logical resolution, plus ETIKET_PAYI a side
//   box W x H        W = Ceil(S * 0.66) + label width, H = label height
//   picture          3W x 3H, white where nothing is drawn; white is its fixed key colour
//   glyphs           em size E = Ceil(S * 1.25 * 3) pixels, the line's top-left at (S, 0)
//   outline          pen Ceil(3 * outline * S / 83) pixels wide, centred on the glyph outlines
//   shadow           the text (with its outline) in the shadow colour; the text itself is drawn
//                    Ceil(3 * shadow * S / 83) right of and Floor(3 * shadow * S / 83) above it
#include "core/renk.h"
#include "core/sayisal.h"
#include "platform/bitmap.h"
#include "sheet/kayit.h"

#include <QFont>
#include <QPainterPath>
#include <QPoint>
#include <QSize>
#include <QString>

namespace lokumix {

constexpr int YAZIKAT = 3;          // the picture is drawn at three times the box
constexpr Genis PAYKATSAYI = 0.66L; // extra box width Ceil(S * 0.66) beside the measured string
constexpr Genis EMKATSAYI = 1.25L;  // em size Ceil(S * 1.25 * 3)
constexpr int CIZGIBOLEN = 83;      // stroke scale S / 83
// Miter limit of the outline pen, in pen widths from the join point: a miter length (inner to outer
// corner) of up to 10 pen widths, as outlines are measured elsewhere, reaches 5 pen widths from the
// join. Corners sharper than that (about 11.5 degrees) are cut.
constexpr qreal KONTURMITERSINIRI = 5.0;

// Border allowance of the measuring label on each side, in pixels. A self-sizing label of the
// original window system grows by its border widths around the text extent; here that is a fixed
// 2 pixels left and right and 2 above and below (4 in each direction).
constexpr int ETIKETPAYI = 2;

struct YaziStili {
    QString aile;          // font family name, as chosen in the font box
    int S = 0;             // draw size: twice the number in the size box
    int stilKodu = 0;      // 0 regular, 1 bold, 2 italic, 3 bold italic
    int kontur = 0;        // outline width as typed (0 or less: no outline)
    int golge = 0;         // shadow offset as typed (0 or less: no shadow)
    TColor renk = clBlack; // fill
    TColor konturRenk = clBlack;
    TColor golgeRenk = clBlack;
};

struct YaziResmi {
    Bitmap resim; // 3W x 3H (3H x 3W after a quarter turn), white where empty, key colour white
    int W = 0;    // box width in screen pixels
    int H = 0;    // box height in screen pixels
};

// The em size in pixels of the glyph outlines: Ceil(S * 1.25 * 3).
int emBoyu(int S);
// Stroke scale S / 83.
Genis cizgiOlcegi(int S);
// Pens and shadow shifts are held to this many pixels: far beyond any text picture (a pen this wide
// covers all of it, a shift this long takes the text right off it), so a larger number, whatever the
// box takes, draws the same picture, and the integer geometry never overflows.
constexpr int ENBUYUKCIZGI = 1 << 23;
// Width of the outline pen in pixels: Ceil(3 * kontur * S / 83), at most ENBUYUKCIZGI; 0 (no
// outline) for kontur <= 0.
int kalemEni(int S, int kontur);
// Where the text lands relative to its shadow: (Ceil(g * s), Ceil(-g * s)) with g = 3 * golge and
// s = S / 83, each at most ENBUYUKCIZGI long; (0, 0) (no shadow, no shift) for golge <= 0.
QPoint golgeKaymasi(int S, int golge);
// The box width for a measured label width: Ceil(S * 0.66) + etiketEni.
int kutuEni(int S, int etiketEni);

// The style a text slot is drawn in, as the text tools build it from the slot's data.
YaziStili yaziStili(const YaziSlotu& s);

// The family the font system really draws a style in: the one asked for, or its nearest match
// when that is not installed.
QString cizilenAile(const YaziStili& stil);

// The measuring label's font for a style: the family, S points, bold and italic from the code.
// A family that is not installed is replaced by the font system's nearest match.
QFont etiketFontu(const YaziStili& stil);
// The measuring label `resimyazisi`: the size of the string set in the font on the screen, plus
// ETIKETPAYI on each side. An empty string measures one line high and 2 * ETIKETPAYI wide.
QSize olcumEtiketi(const QString& metin, const QFont& font);

// One string in one style, unturned: the picture and the box W x H.
YaziResmi metinciz(const QString& metin, const YaziStili& stil);
// Measure, render and turn by aci (0, 90, 180 or 270, clockwise). A turn of 90 or 270 swaps W and H.
YaziResmi duzyazi(const QString& metin, const YaziStili& stil, int aci);

namespace ic {
// How a text with a shadow reads back its marked pixels: as plain words, or with AVX2 where the
// processor has it. Every way draws the same picture; the plain functions above take the best.
enum class OkumaYolu { Duz, Avx2 };
OkumaYolu enIyiOkumaYolu();
// With a shadow, a picture of at least seritEsigi pixels is drawn in horizontal strips, one thread
// each; the picture is the same either way. There are seritler strips (1: none), at most eight; with
// HER_CEKIRDEK as many as the processor has cores (at least two), with BOS_CEKIRDEKLER as many as are
// free when the picture is drawn (bosCekirdekler).
constexpr qsizetype SERITESIGI = 2'000'000;
constexpr int HER_CEKIRDEK = 0;
constexpr int BOS_CEKIRDEKLER = -1;
YaziResmi metinciz(const QString& metin, const YaziStili& stil, OkumaYolu okuma,
                   qsizetype seritEsigi = SERITESIGI, int seritler = HER_CEKIRDEK);
YaziResmi duzyazi(const QString& metin, const YaziStili& stil, int aci, OkumaYolu okuma,
                  qsizetype seritEsigi = SERITESIGI, int seritler = HER_CEKIRDEK);
// The cores free at this moment: the processor's cores less the threads running now other than the
// caller (the system's count of runnable threads, procs_running in /proc/stat), at least one; every
// core where that count cannot be read. The plain functions above draw in that many strips.
int bosCekirdekler();
// The same from the count of running threads and the cores.
int bosCekirdekler(int calisanlar, int cekirdekler);
} // namespace ic

// The outline stroke as a shape of its own: a pen `en` pixels wide centred on the glyph outlines
// `yol`, flat caps, miter joins up to KONTURMITERSINIRI.
QPainterPath konturSekli(const QPainterPath& yol, int en);

} // namespace lokumix
