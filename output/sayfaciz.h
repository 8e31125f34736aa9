#pragma once
// Composing the page: the sugar sheet with every item on it, centred on the white paper, at a
// given resolution. The one source of the program's page output (printing and page save).
//
// The input is a plain description of the sheet, independent of the widgets: the page model in
// millimetres, the height of the sheet panel on screen and the items' boxes in sheet-panel pixels.
#include "core/sayisal.h"
#include "platform/bitmap.h"

#include <QImage>
#include <QRect>
#include <vector>

namespace lokumix {

struct CizimOgesi {
    QRect kutu;          // the item's box in sheet-panel pixels (Left, Top, Width, Height)
    const Bitmap* resim; // the picture the item shows; not owned, may be null (skipped)
    bool seffaf;         // whether the item honours the picture's key colour
};

struct SayfaGirdisi {
    int kagiten = 210, kagitboy = 297; // paper, millimetres
    int hamuren = 196, hamurboy = 280; // sheet, millimetres
    int hamurPanelYuksekligi = 0;      // height of the sheet panel on screen, pixels
    std::vector<CizimOgesi> ogeler;    // in stacking order, the bottom one first
};

// Millimetres to device pixels: Round(mm / 10 / 2.54 * dpi), ties to even.
int mmPiksel(int mm, int dpi);

struct SayfaGeometrisi {
    QSize sayfa;      // PW x PH
    QSize hamur;      // W x H, the sheet's own size in device pixels
    QRect hamurAlani; // where the sheet lands on the page: (ox, oy) to (PW - ox, PH - oy)
    Genis olcek = 0;  // o = H / panel height: device pixels of the sheet per sheet-panel pixel
};

SayfaGeometrisi sayfaGeometrisi(const SayfaGirdisi& girdi, int dpi);

// An item's box scaled by o into sheet pixels, each edge scaled and rounded (half to even) on its
// own, so that items touching on screen touch on the page.
QRect recct(const QRect& kutu, Genis o);

// A rectangle in sheet pixels carried onto the page through the sheet's stretch from W x H to the
// size of hamurAlani; each edge again on its own.
QRect hamurdanSayfaya(const QRect& r, const SayfaGeometrisi& g);

// The whole page at dpi: white paper, every item drawn in stacking order with its own
// transparency, nothing outside the sheet. Format_RGB32.
QImage sayfaciz(const SayfaGirdisi& girdi, int dpi);

} // namespace lokumix
