#pragma once
// A printer's correction: how far, and how much larger, the page is to be printed so that it lands
// where it should on the paper. Printers, the edible-ink ones above all, move the page a little
// (1 to 3 mm) and scale it a little (up to 1 %); the user measures a printed test page and enters
// the correction, which every print to that printer then applies.
//
// The correction is given in millimetres and percent in the paper's own frame as it comes out of the
// printer, short edge first: x to the right, y downwards, seen from the printed side. A positive
// yatayKayma moves the print to the right, a positive dikeyKayma moves it down. Scales are about the
// paper's centre, where the sheet's centre lies (the sheet is centred on the paper): the centre
// cross of the test page moves by the offsets alone and a 100 mm ruler grows by the scale alone,
// so each of the four numbers is measured on its own.
#include "core/sayisal.h"

namespace lokumix {

// The ranges, and the steps as steps to the unit: 0.1 mm and 0.05 %.
inline constexpr Genis KAYMA_EN_AZ = -10, KAYMA_EN_COK = 10; // mm
inline constexpr int KAYMA_ADIMDA = 10;
inline constexpr Genis OLCEK_EN_AZ = 95, OLCEK_EN_COK = 105; // percent
inline constexpr int OLCEK_ADIMDA = 20;

struct BaskiDuzeltmesi {
    Genis yatayKayma = 0;   // mm, + to the right
    Genis dikeyKayma = 0;   // mm, + downwards
    Genis yatayOlcek = 100; // percent
    Genis dikeyOlcek = 100; // percent

    // No correction at all: the page prints as composed.
    bool bos() const { return yatayKayma == 0 && dikeyKayma == 0 && yatayOlcek == 100 && dikeyOlcek == 100; }
    bool operator==(const BaskiDuzeltmesi&) const = default;
};

// A value brought onto its range and its step (offsets to 0.1 mm, scales to 0.05 %, ties to even),
// as the dialog's boxes hold it; a value that is no number at all (NaN) is no correction.
BaskiDuzeltmesi duzeltmeSinirla(const BaskiDuzeltmesi& d);

// The correction as a map of the page in millimetres: x' = a x + e, y' = d y + f.
struct EksenDonusumu {
    Genis a = 1, d = 1, e = 0, f = 0;
    Genis x(Genis v) const { return a * v + e; }
    Genis y(Genis v) const { return d * v + f; }
};

// The map of a page `en` x `boy` mm (in the paper's frame) under the correction: scaled about the
// page's centre, then moved. With no correction, the identity.
EksenDonusumu duzeltmeDonusumu(const BaskiDuzeltmesi& d, Genis en, Genis boy);

// The correction in the frame of a landscape page. A landscape job reaches portrait paper turned
// a quarter counter-clockwise (its top edge along the paper's left edge), the way print systems
// feed it: the page's x runs up the paper and its y to the right, so the page is moved by
// (-dikeyKayma, yatayKayma) and scaled by (dikeyOlcek, yatayOlcek).
BaskiDuzeltmesi yatayaCevir(const BaskiDuzeltmesi& d);

} // namespace lokumix
