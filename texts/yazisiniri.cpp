/*
 * Checks a text's size in two steps against the page's longer side and a memory cap: the em size
 * before measuring, then the measured box before drawing.
 */
#include "texts/yazisiniri.h"

#include "texts/yazici.h"

#include <algorithm>

namespace lokumix {

namespace {

int uzunKenar(QSize sayfa) {
    return std::max(sayfa.width(), sayfa.height());
}

} // namespace

bool yaziBoyuOlabilir(int fontBoyu, double emPiksel, QSize sayfa) {
    if (fontBoyu <= 0 || !(emPiksel > 0)) return false;
    // Far beyond the page, or beyond any font size at all.
    const int uzun = uzunKenar(sayfa);
    // With no page shown, the cap is a fixed 20000 pixels; a 1000 x 1400 page allows ems up to
    // 5600.
    const double tavanPiksel = uzun > 0 ? 4.0 * uzun : 20000.0;
    return emPiksel <= tavanPiksel;
}

bool yaziKutusuOlabilir(QSize kutu, QSize sayfa, bool donuk) {
    if (kutu.width() <= 0 || kutu.height() <= 0) return false;
    const int uzun = uzunKenar(sayfa);
    if (uzun > 0 && kutu.height() > uzun) return false;
    // Worked in 64 bits; a turned 500 x 100 box needs 1500*300*4*2 = 3.6 million bytes.
    const std::int64_t bayt =
        std::int64_t(YAZIKAT) * kutu.width() * YAZIKAT * kutu.height() * 4 * (donuk ? 2 : 1);
    return bayt <= YAZI_BELLEK_SINIRI;
}

} // namespace lokumix
