/*
 * Builds the page description every output draws. bosSayfaGirdisi copies the paper and sheet
 * sizes, and sayfaGirdisi adds each visible item's box, picture and transparency in document
 * order.
 */
#include "output/belge_sayfasi.h"

#include "sheet/belge.h"

namespace lokumix {

SayfaGirdisi bosSayfaGirdisi(const SayfaModeli& sayfa, int panelYuksekligi) {
    SayfaGirdisi g;
    g.kagiten = sayfa.kagiten;
    g.kagitboy = sayfa.kagitboy;
    g.hamuren = sayfa.hamuren;
    g.hamurboy = sayfa.hamurboy;
    g.hamurPanelYuksekligi = panelYuksekligi;
    return g;
}

SayfaGirdisi sayfaGirdisi(const Belge& b) {
    SayfaGirdisi g = bosSayfaGirdisi(b.sayfa(), b.panel().height());
    for (const OgeDurumu& o : b.ogeler()) {
        if (!o.gorunur) continue;
        // Called only to make the keyed copy now; its result is not used here.
        if (o.seffaf) o.resim.anahtarli();
        g.ogeler.push_back({o.kutu, &o.resim, o.seffaf});
    }
    return g;
}

} // namespace lokumix
