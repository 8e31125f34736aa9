#include "output/belge_sayfasi.h"

#include "sheet/belge.h"

namespace lokumix {

SayfaGirdisi sayfaGirdisi(const Belge& b) {
    SayfaGirdisi g;
    g.kagiten = b.sayfa().kagiten;
    g.kagitboy = b.sayfa().kagitboy;
    g.hamuren = b.sayfa().hamuren;
    g.hamurboy = b.sayfa().hamurboy;
    g.hamurPanelYuksekligi = b.panel().height();
    for (const OgeDurumu& o : b.ogeler()) {
        if (!o.gorunur) continue;
        if (o.seffaf) o.resim.anahtarli();
        g.ogeler.push_back({o.kutu, &o.resim, o.seffaf});
    }
    return g;
}

} // namespace lokumix
