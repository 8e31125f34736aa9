#pragma once
// Composing the page: the sugar sheet with every item on it, centred on the white paper, at a
// given resolution. One item loop (SayfaCizimi) draws every page the program puts out: the whole
// page at once for printing and the preview, band by band for the page save.
//
// The input is a plain description of the sheet, independent of the widgets: the page model in
// millimetres, the height of the sheet panel on screen and the items' boxes in sheet-panel pixels.
#include "core/sayisal.h"
#include "platform/bitmap.h"

#include <QImage>
#include <QRect>
#include <cstddef>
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

// The page's items placed at a resolution, and the one loop that draws them. Each item's picture is
// prepared by cizimIcin (platform/bitmap.h), the reduction the screen's item widgets draw from too,
// once per page, and stretched onto its box on the page.
class SayfaCizimi {
  public:
    SayfaCizimi(const SayfaGirdisi& girdi, int dpi);

    const SayfaGeometrisi& geometri() const { return g_; }

    // Draws the rows [ust, alt) of the page into `sayfa` (the page's size, 32-bit): white paper,
    // then every item reaching these rows in stacking order, clipped to the sheet. Bands are drawn
    // top to bottom; a picture is let go after the last band it reaches. False when a picture could
    // not be prepared for want of memory.
    bool ciz(QImage& sayfa, int ust, int alt);

  private:
    struct Oge {
        QRect hedef; // on the page
        int ilk = 0; // first row it shows in (clipped to the sheet)
        int son = 0; // one past the last
        const Bitmap* resim = nullptr;
        bool seffaf = false;
        QImage ara; // the picture as cizimIcin prepares it, once it is needed
    };

    SayfaGeometrisi g_;
    std::vector<Oge> ogeler_;
};

// The whole page at dpi: white paper, every item drawn in stacking order with its own
// transparency, nothing outside the sheet. Format_RGB32; null when memory ran out.
QImage sayfaciz(const SayfaGirdisi& girdi, int dpi);

// The same page composed band by band, for writing it out while it is still being composed.
//
// The page's rows are address space reserved up front; memory backs only the rows composed and
// not yet released, so a page written as it is composed never occupies a page's worth of memory.
// Every band comes out exactly as the same rows of sayfaciz's page: the same loop draws both.
//
// One thread may compose (bantCiz) while another reads the finished rows (okunan) and releases
// them (birak); the two must agree on which rows are finished.
class BantliSayfa {
  public:
    BantliSayfa(const SayfaGirdisi& girdi, int dpi);
    ~BantliSayfa();
    BantliSayfa(const BantliSayfa&) = delete;
    BantliSayfa& operator=(const BantliSayfa&) = delete;

    // False when the page's address space could not be had; nothing else works then.
    bool gecerli() const { return bellek_ != nullptr; }
    QSize boyut() const { return cizim_.geometri().sayfa; }

    // Composes the rows [ust, alt), which must follow the band composed before: white paper, then
    // every item reaching these rows, in stacking order. False when a picture could not be
    // prepared for want of memory.
    bool bantCiz(int ust, int alt);

    // A read-only view of the page for the reading thread; only finished, unreleased rows hold
    // the page's pixels.
    QImage okunan() const;

    // The rows [0, kadar) are done with: the memory under them goes back to the system.
    void birak(int kadar);

  private:
    SayfaCizimi cizim_;
    uchar* bellek_ = nullptr;
    std::size_t ayrilan_ = 0;
    qsizetype satirBoyu_ = 0;
    QImage yazilan_;            // the composing thread's view
    std::size_t birakilan_ = 0; // bytes from the start already given back
};

} // namespace lokumix
