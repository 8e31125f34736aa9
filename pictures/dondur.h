#pragma once
#include "platform/bitmap.h"

namespace lokumix {

// A new bitmap holding the source turned clockwise by the angle: 90 or -270 a quarter turn
// clockwise, 270 or -90 counter-clockwise, 180 or -180 a half turn; any other value leaves the
// picture unturned. Every pixel is moved, none resampled. The key colour is seffafrenk, fixed.
// Empty when the new bitmap cannot be allocated.
Bitmap resimdondur(const Bitmap& kaynak, int aci);

namespace ic {
// The instructions a quarter turn may use; resimdondur takes the best the processor has. Each
// gives the same pixels (the tests run them all).
enum class DonusYolu { Duz, Sse2, Avx2 };
DonusYolu enIyiDonusYolu();
// parcalar > 1 turns the picture in that many parts at once, each on a thread of its own (at most
// one part for each group of columns or rows the turn moves together); the pixels are the same.
Bitmap resimdondur(const Bitmap& kaynak, int aci, DonusYolu yol, int parcalar = 1);
} // namespace ic

} // namespace lokumix
