#include "core/baskiduzeltme.h"

#include <algorithm>

namespace lokumix {

namespace {

// adimda: steps to the unit (10 for 0.1, 20 for 0.05), so that whole values stay exact.
Genis sinirla(Genis v, Genis enAz, Genis enCok, int adimda, Genis bosDeger) {
    if (std::isnan(v)) return bosDeger;
    v = std::clamp(v, enAz, enCok);
    // On the step: a whole number of steps, ties to even, as the boxes show it.
    return static_cast<Genis>(yuvarla(v * adimda)) / adimda;
}

} // namespace

BaskiDuzeltmesi duzeltmeSinirla(const BaskiDuzeltmesi& d) {
    BaskiDuzeltmesi s;
    s.yatayKayma = sinirla(d.yatayKayma, KAYMA_EN_AZ, KAYMA_EN_COK, KAYMA_ADIMDA, 0);
    s.dikeyKayma = sinirla(d.dikeyKayma, KAYMA_EN_AZ, KAYMA_EN_COK, KAYMA_ADIMDA, 0);
    s.yatayOlcek = sinirla(d.yatayOlcek, OLCEK_EN_AZ, OLCEK_EN_COK, OLCEK_ADIMDA, 100);
    s.dikeyOlcek = sinirla(d.dikeyOlcek, OLCEK_EN_AZ, OLCEK_EN_COK, OLCEK_ADIMDA, 100);
    return s;
}

EksenDonusumu duzeltmeDonusumu(const BaskiDuzeltmesi& d, Genis en, Genis boy) {
    // x' = cx + sx (x - cx) + kx = sx x + (1 - sx) cx + kx
    EksenDonusumu t;
    t.a = d.yatayOlcek / 100;
    t.d = d.dikeyOlcek / 100;
    t.e = (1 - t.a) * en / 2 + d.yatayKayma;
    t.f = (1 - t.d) * boy / 2 + d.dikeyKayma;
    return t;
}

BaskiDuzeltmesi yatayaCevir(const BaskiDuzeltmesi& d) {
    BaskiDuzeltmesi y;
    y.yatayKayma = d.dikeyKayma == 0 ? 0 : -d.dikeyKayma;
    y.dikeyKayma = d.yatayKayma;
    y.yatayOlcek = d.dikeyOlcek;
    y.dikeyOlcek = d.yatayOlcek;
    return y;
}

} // namespace lokumix
