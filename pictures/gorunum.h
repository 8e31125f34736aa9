#pragma once
// The two picture looks that both the appearance commands and the crop tool make: grayscale and
// the round mask. Each takes a bitmap and returns a new one of the same size; the source is never
// changed. Both throw std::bad_alloc when the new bitmap cannot be allocated.
#include "platform/bitmap.h"

class QBrush;
class QPainter;
class QRect;

namespace lokumix {

// The gray value of one colour: Round(R x 0.3 + G x 0.59 + B x 0.11) in extended precision, red
// and green products added first, ties to even.
int griDegeri(int r, int g, int b);

// Every pixel (v, v, v) with v = griDegeri of the source pixel; the transparent colour is fixed
// white.
Bitmap gritonla(const Bitmap& kaynak);

namespace ic {
// The instructions gritonla may use; it takes the best the processor has. Each gives the same
// pixels (the tests run them all).
enum class GriYolu { Duz, Sse2, Avx2 };
GriYolu enIyiGriYolu();
Bitmap gritonla(const Bitmap& kaynak, GriYolu yol);
} // namespace ic

// The source's pixels inside the ellipse inscribed in the bitmap, white outside it; the
// transparent colour is automatic, so the white corners (and pure white inside) are see-through.
Bitmap yuvarlakkes(const Bitmap& kaynak);

// The ellipse inscribed in r filled with the brush, without antialiasing, as a path: every pixel
// whose centre lies well inside the exact ellipse is painted and none well outside it. (The
// painter's own drawEllipse takes a shortcut for whole-pixel rectangles that reaches several pixels
// past the ends of a flat ellipse of odd height.) The round erase and the round mask both use it,
// so the pixels the one clears are exactly those the other keeps.
void elipsDoldur(QPainter& p, const QRect& r, const QBrush& firca);

} // namespace lokumix
