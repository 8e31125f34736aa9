#pragma once
#include "platform/bitmap.h"

namespace lokumix {

// A new bitmap holding the source turned clockwise by the angle: 90 or -270 a quarter turn
// clockwise, 270 or -90 counter-clockwise, 180 or -180 a half turn; any other value leaves the
// picture unturned. Every pixel is moved, none resampled. The key colour is seffafrenk, fixed.
Bitmap resimdondur(const Bitmap& kaynak, int aci);

} // namespace lokumix
