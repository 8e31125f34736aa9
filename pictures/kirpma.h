#pragma once
// The crop tool's arithmetic and pixels, free of widgets. The frame lives in picture-box pixels
// (the overlay lies exactly over the box); crops and erases map it to bitmap pixels by the ratio of
// the bitmap to the box, so a crop keeps the picture's full resolution.
#include "platform/bitmap.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace lokumix {

inline const QString KARE = QStringLiteral("kare");
inline const QString YUVARLAK = QStringLiteral("yuvarlak");

// The frame on entering crop mode: a square of half the box's shorter side, rounded up, centred in
// the box (the odd pixel to the left and top). 300 x 200 -> 100 x 100 at (100, 50).
QRect ilkCerceve(QSize kutu);

// The cursor a press on the frame shows; a drag moves the frame exactly when it is Tasi.
enum class KesImlec { Normal, Tasi, SolUstSagAlt, SagUstSolAlt };

// What a press on the frame grabbed: a corner to resize (the first flag set, in the order of the
// fields, is the one a drag uses), or the whole frame to move (imlec Tasi).
struct KoseTutma {
    bool kosesolust = false;
    bool kosesagust = false;
    bool kosesolalt = false;
    bool kosesagalt = false;
    KesImlec imlec = KesImlec::Normal;
    bool koseMi() const { return kosesolust || kosesagust || kosesolalt || kosesagalt; }
};

// The press at `imlec` on a frame occupying `cerceve` (both in the same coordinates). Strictly
// inside the frame moves it; the 10 x 10 squares at the corners (outer edge included, inner edge
// excluded) resize it; a press on the outermost row or column elsewhere does neither.
KoseTutma tutmaBolgesi(QRect cerceve, QPoint imlec);

// The frame moved by `fark` and kept inside an overlay of the given size.
QRect kaydirilmis(QRect cerceve, QPoint fark, QSize kaplama);

// One step of a drag by `fark`: a move (clamped inside the overlay) when the frame was grabbed to
// move, a resize of the grabbed corner otherwise, with the opposite corner fixed. With `birebir`
// ("Eşit") the two sides stay equal, following the overlay's shorter direction. A resize that would
// leave a side at 50 px or less, or reach outside the overlay, is dropped: the frame is returned
// unchanged.
QRect cerceveAdimi(QRect cerceve, const KoseTutma& tutma, QPoint fark, QSize kaplama, bool birebir);

// The part of the bitmap a crop keeps: the rectangle inside the frame's lines (3 px in, 7 px
// narrower), scaled to bitmap pixels and rounded up, clipped to the bitmap. None when what remains
// is under 10 px wide or high, or the box is empty.
std::optional<QRect> kirpmaKaynagi(QSize bitmap, QSize kutu, QRect cerceve);

// The box of the cropped picture: the kept region stays where it was on the sheet.
QRect kirpilmisKutu(QRect kutu, QRect cerceve);

// The region an erase clears, from the whole frame, in bitmap pixels (not clipped: a round region
// keeps its shape; only its part inside the bitmap changes). None when its part inside the bitmap
// is under 10 px wide or high, or the box is empty.
std::optional<QRect> silmeBolgesi(QSize bitmap, QSize kutu, QRect cerceve);

// A new bitmap of the rectangle r of the source, pixel for pixel (white where r lies outside it);
// its transparent colour is automatic. Throws std::bad_alloc when memory runs out.
Bitmap parcaal(const Bitmap& kaynak, QRect r);

// A copy of the source with the region (its inscribed ellipse when yuvarlak) filled with the
// colour k, which becomes the copy's fixed transparent colour. Throws std::bad_alloc.
Bitmap bolgeSil(const Bitmap& kaynak, QRect bolge, bool yuvarlak, TColor k);

// Whether the bitmap alone holds its pixels, so that they can be changed where they are without
// copying them (nothing to allocate, nothing that can fail).
bool tekSahipli(const Bitmap& b);

// bolgeSil done on the bitmap itself. Meant for a bitmap that is tekSahipli; one that shares its
// pixels gets its own copy of them first.
void bolgeSilYerinde(Bitmap& b, QRect bolge, bool yuvarlak, TColor k);

// The gray view of an erase, from the gray view of the picture before it: for gri = gritonla(renkli)
// it gives exactly gritonla(bolgeSil(renkli, bolge, yuvarlak, k)), but only the region is worked
// out (filled with the gray of k) and the rest is copied, not made gray again. Its transparent
// colour is fixed white, as gritonla's. Throws std::bad_alloc.
Bitmap griBolgeSil(const Bitmap& gri, QRect bolge, bool yuvarlak, TColor k);

// The frame's picture for a frame of the given size: red 1 px lines 3 px inside its edges, four
// 7 x 7 corner handles with white insides, and for the round shape a dotted red ellipse. Everything
// else is white, the fixed transparent colour. A side under 10 px makes a 20 px picture.
Bitmap kesimCizgisi(QSize cerceve, bool yuvarlak);

// The part `parca` of a picture stretched smoothly over a box of size `kutu`, as the item draws it
// there: `cizilecek` is what cizimIcin hands for that box (the picture, or its halvings). The
// result is the part's size alone, however large the box; null when memory ran out.
QImage kutuParcasi(const QImage& cizilecek, QSize kutu, QRect parca);

} // namespace lokumix
