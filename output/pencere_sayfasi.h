#pragma once
// The page as the window stands: paper, sheet and every item, for composing, saving and printing.
#include "output/sayfaciz.h"

namespace lokumix {

class Tanasayfa;

// Pictures drawn with their key colour get their keyed copies made here, on the window's thread, so
// that a page composed on a second thread only reads them.
SayfaGirdisi sayfaGirdisi(const Tanasayfa& w);

} // namespace lokumix
