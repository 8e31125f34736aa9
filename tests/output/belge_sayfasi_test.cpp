// The page described from the document: the paper, the sheet, the panel's height and every item
// shown, in stacking order; a hidden item is left out, and a see-through picture's keyed copy is
// made before the description goes to another thread.
#include "output/belge_sayfasi.h"
#include "sheet/belge.h"
#include "support/duz_resim.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace lokumix;
using lokumix::test::duzResim;

TEST(BelgeSayfasi, GorunenOgelerSiraylaGizliOlanDisarida) {
    Belge b;
    SayfaModeli s;
    s.yatay();
    s.sayfasecildi = true;
    b.sayfaAyarla(s);
    b.panelAyarla(QSize(700, 490));
    b.ekle({RESIM, 1, QRect(10, 20, 100, 80), duzResim(QSize(50, 40), qRgb(200, 0, 0)), false, true});
    b.ekle({RESIM, 2, QRect(200, 200, 60, 60), duzResim(QSize(30, 30), qRgb(0, 200, 0)), false,
            false}); // hidden
    b.ekle({YAZI, 1, QRect(-5, 300, 90, 30), duzResim(QSize(270, 90), qRgb(255, 255, 255)), true, true});

    const SayfaGirdisi g = sayfaGirdisi(b);
    EXPECT_EQ(QSize(g.kagiten, g.kagitboy), QSize(s.kagiten, s.kagitboy));
    EXPECT_EQ(QSize(g.hamuren, g.hamurboy), QSize(s.hamuren, s.hamurboy));
    EXPECT_EQ(g.hamurPanelYuksekligi, 490);
    ASSERT_EQ(g.ogeler.size(), 2u);
    EXPECT_EQ(g.ogeler[0].kutu, QRect(10, 20, 100, 80));
    EXPECT_EQ(g.ogeler[0].resim, &b.ogeler()[0].resim);
    EXPECT_FALSE(g.ogeler[0].seffaf);
    EXPECT_EQ(g.ogeler[1].kutu, QRect(-5, 300, 90, 30));
    EXPECT_EQ(g.ogeler[1].resim, &b.ogeler()[2].resim);
    EXPECT_TRUE(g.ogeler[1].seffaf);
    // The keyed copy of the see-through text is ready; the opaque picture needs none.
    EXPECT_TRUE(b.ogeler()[2].resim.onbellekli());
    EXPECT_FALSE(b.ogeler()[0].resim.onbellekli());

    // Drawn: the hidden picture leaves no trace on the page.
    const QImage sayfa = sayfaciz(g, 50);
    ASSERT_FALSE(sayfa.isNull());
    const SayfaGeometrisi geo = sayfaGeometrisi(g, 50);
    const QRect gizli = hamurdanSayfaya(recct(QRect(200, 200, 60, 60), geo.olcek), geo);
    const QRect kirmizi = hamurdanSayfaya(recct(QRect(10, 20, 100, 80), geo.olcek), geo);
    ASSERT_FALSE(kirmizi.intersects(gizli));
    EXPECT_EQ(sayfa.pixel(gizli.center()) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(sayfa.pixel(kirmizi.center()) & 0xFFFFFF, 0xC80000u);
}
