#pragma once
// A solid picture, for tests that need an item's pixels and not what they show.
#include "platform/bitmap.h"

namespace lokumix::test {

Bitmap duzResim(QSize boyut, QRgb renk);

} // namespace lokumix::test
