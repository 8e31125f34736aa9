#pragma once
// Which text sizes are drawn at all. A size typed into the size box has no upper end of its own:
// 1000 would make one text many times the page's size and take gigabytes to draw, and the system
// grants such memory until the machine swaps. Sizes are refused before anything is drawn.
#include <QSize>
#include <cstdint>

namespace lokumix {

// The most memory one text's picture may take: 3W x 3H pixels of 4 bytes, twice that when it is
// turned (the turn makes a second picture).
constexpr std::int64_t YAZI_BELLEK_SINIRI = std::int64_t(256) << 20;

// Before measuring: whether a size box number can give a text at all. Not when it is 0 or less
// (no ink), nor when one em of it, emPiksel = the number's draw size in screen pixels, is already
// several times the page's longer side (measuring fonts that large is itself a risk).
bool yaziBoyuOlabilir(int fontBoyu, double emPiksel, QSize sayfa);

// After measuring: whether a text with box W x H (screen pixels, before any turn) is drawn. Not when
// its line is higher than the page's longer side (turned either way it is larger than the page),
// nor when its picture would need more than YAZI_BELLEK_SINIRI. An empty page size (no page shown
// yet) bounds nothing but the memory.
bool yaziKutusuOlabilir(QSize kutu, QSize sayfa, bool donuk);

} // namespace lokumix
