#pragma once
// Printing the composed page at its true size.
//
// The page image (from sayfaciz) is laid on the physical paper in full-page coordinates at the
// printer's own resolution, one image pixel per 1/dpi inch from the paper's top-left corner, so
// the sheet lands 196 x 280 mm large, 7 mm and 8.5 mm from the paper's edges (transposed in
// landscape) on every printer. Nothing is stretched to the printable area: a printer that cannot
// print near the edges cuts the sheet rather than shrinking it, and hamurSigar tells in advance.
#include "core/baskiduzeltme.h"
#include "output/sayfaciz.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace lokumix {

// The sheet's rectangle on the paper in millimetres, where sayfayiBas puts it: the sheet area of
// the page composed at 300 dpi, at 25.4 / 300 mm a pixel.
QRectF hamurKagittaMm(const SayfaGirdisi& girdi);

// Whether a printable area (millimetres from the paper's top-left corner, in the page's
// orientation) holds the whole sheet.
bool hamurSigar(const QRectF& basilabilirMm, const SayfaGirdisi& girdi);

// Sets the job's orientation and full-page mode ((0, 0) at the paper's corner). sayfayiBas does it
// too; call it first when the printable area is to be checked before printing.
void yaziciyiHazirla(QPrinter& yazici, QPageLayout::Orientation yon);

// The same for a printer's page layout (after yaziciyiHazirla, so that it is in the page's
// orientation): the paper less the printer's minimum (unprintable) margins. Full-page mode does not
// change what the printer can reach. A layout in the other orientation than the page never holds it.
// With the printer's correction, the sheet is taken where the correction draws it.
bool hamurSigar(const QPageLayout& yerlesim, const SayfaGirdisi& girdi, const BaskiDuzeltmesi& duzeltme = {});

// One job of one page. The printer is set up by the caller (QPrinter::HighResolution, paper
// size, output); the orientation is set here, as is full-page mode. `sayfa` is the page composed
// at `dpi`. Returns an empty string, or a Turkish message when the job could not be done; a job
// that runs out of memory half way is cancelled, not sent.
// What the user is told when the page could not be printed for want of memory.
QString baskiIcinBellekYok();

// The printer's correction (given on the paper as it leaves the printer, portrait) as a map of
// the job's device pixels at `cozunurluk` dpi, for a job on `yerlesim` (full page, in the job's
// orientation): scaled about the paper's centre, then moved; turned for a landscape job.
QTransform baskiDonusumu(const BaskiDuzeltmesi& duzeltme, const QPageLayout& yerlesim, int cozunurluk);

// `duzeltme` is the printer's correction, applied to everything drawn (no correction by default).
QString sayfayiBas(QPrinter& yazici, const QImage& sayfa, QPageLayout::Orientation yon, int dpi = 300,
                   const BaskiDuzeltmesi& duzeltme = {});

} // namespace lokumix
