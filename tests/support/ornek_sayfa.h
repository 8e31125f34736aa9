#pragma once
// A page description with no items, in either orientation, for the printing tests.
#include "output/sayfaciz.h"

#include <QPageLayout>

namespace lokumix::test {

inline SayfaGirdisi bosSayfa(QPageLayout::Orientation yon, int panelYuksekligi = 500) {
    SayfaGirdisi g;
    if (yon == QPageLayout::Landscape) {
        g.kagiten = 297;
        g.kagitboy = 210;
        g.hamuren = 280;
        g.hamurboy = 196;
    }
    g.hamurPanelYuksekligi = panelYuksekligi;
    return g;
}

} // namespace lokumix::test
