#pragma once
// The page as the document stands: paper, sheet and every item shown on it, for composing, saving
// and printing.
#include "output/sayfaciz.h"

namespace lokumix {

class Belge;
struct SayfaModeli;

// The paper and the sheet of a page, with no item on it yet, for a sheet panel of that height.
SayfaGirdisi bosSayfaGirdisi(const SayfaModeli& sayfa, int panelYuksekligi);

// The one description of the page every output draws: the items in stacking order, a hidden item
// left out. Pictures drawn with their key colour get their keyed copies made here, on the window's
// thread, so that a page composed on a second thread only reads them. The description points into
// the document: it is used before the document changes again.
SayfaGirdisi sayfaGirdisi(const Belge& belge);

} // namespace lokumix
