/*
 * Holds the sheet's whole state (page, panel size, registry, items in stacking order, selection,
 * crop slot) and changes it only through command methods, each of which emits `degisti` via
 * `haber` when it changes something. Items are found by id through a linear search in `sira`,
 * which `oge`, `bul` and every item command rely on. `sil` also clears the removed item from the
 * selection and from crop mode. `anlik` and `geriYukle` turn the state into a value and back
 * again.
 */
#include "sheet/belge.h"

#include <algorithm>

namespace lokumix {

Belge::Belge(QObject* ebeveyn) : QObject(ebeveyn) {}

const OgeDurumu* Belge::oge(const OgeKimligi& k) const {
    const int i = sira(k);
    return i < 0 ? nullptr : &ogeler_[std::size_t(i)];
}

OgeDurumu* Belge::bul(const OgeKimligi& k) {
    const int i = sira(k);
    return i < 0 ? nullptr : &ogeler_[std::size_t(i)];
}

// An invalid id returns -1 without searching. The first match wins; since `ekle` refuses an id
// already present, it is the only one.
int Belge::sira(const OgeKimligi& k) const {
    if (!k.gecerli()) return -1;
    const auto it =
        std::find_if(ogeler_.begin(), ogeler_.end(), [&](const OgeDurumu& o) { return kimlik(o) == k; });
    return it == ogeler_.end() ? -1 : int(it - ogeler_.begin());
}

QRectF Belge::mmKutu(const QRect& kutu) const {
    // Scale per axis is sheet size over panel pixels: with `sayfa_.hamuren` 210 and a panel 420 px
    // wide, sx is 0.5, so a box at x 100, width 40 becomes x 50, width 20.
    if (panel_.width() <= 0 || panel_.height() <= 0) return {};
    const qreal sx = qreal(sayfa_.hamuren) / panel_.width(), sy = qreal(sayfa_.hamurboy) / panel_.height();
    return QRectF(kutu.x() * sx, kutu.y() * sy, kutu.width() * sx, kutu.height() * sy);
}

void Belge::sayfaAyarla(const SayfaModeli& sayfa) {
    sayfa_ = sayfa;
    haber(Degisiklik::Sayfa);
}

void Belge::panelAyarla(QSize panel) {
    if (panel == panel_) return;
    panel_ = panel;
    haber(Degisiklik::Panel);
}

void Belge::kayitAyarla(const Kayit& kayit) {
    kayit_ = kayit;
    haber(Degisiklik::Kayit);
}

bool Belge::ekle(const OgeDurumu& oge, int yer) {
    const OgeKimligi k = kimlik(oge);
    if (!k.gecerli() || sira(k) >= 0) return false;
    // A negative `yer` appends on top; one past the end is clamped, so `yer` 10 with 3 items
    // inserts at index 3.
    const std::size_t i = yer < 0 ? ogeler_.size() : std::min(std::size_t(yer), ogeler_.size());
    ogeler_.insert(ogeler_.begin() + qsizetype(i), oge);
    haber(Degisiklik::Oge, k);
    return true;
}

bool Belge::sil(const OgeKimligi& k) {
    const int i = sira(k);
    if (i < 0) return false;
    ogeler_.erase(ogeler_.begin() + i);
    // Nothing refers to an item that is gone.
    BelgeSecimi s = secim_;
    if (s.secili == k) s.secili = {};
    if (k.tur == RESIM && s.seciliResim == k.slot) s.seciliResim = 0;
    if (k.tur == RESIM && s.aktifresim == k.slot) s.aktifresim = 0;
    if (k.tur == YAZI && s.seciliYazi == k.slot) s.seciliYazi = 0;
    if (k.tur == YAZI && s.aktifyazi == k.slot) s.aktifyazi = 0;
    // `kirpilan_` is cleared directly rather than through `kirpilanAyarla`, so the crop signal can
    // follow the selection's.
    const bool kirpmaBitti = k.tur == RESIM && kirpilan_ == k.slot;
    if (kirpmaBitti) kirpilan_ = 0;
    // The item's signal goes out first, then `sec` emits `Secim` only if something was cleared
    // from the selection, then `Kirpma` last.
    haber(Degisiklik::Oge, k);
    if (s != secim_) sec(s);
    if (kirpmaBitti) haber(Degisiklik::Kirpma);
    return true;
}

bool Belge::kutuAyarla(const OgeKimligi& k, const QRect& kutu) {
    OgeDurumu* o = bul(k);
    if (!o || o->kutu == kutu) return false;
    o->kutu = kutu;
    haber(Degisiklik::Oge, k);
    return true;
}

bool Belge::resimAyarla(const OgeKimligi& k, const Bitmap& resim) {
    OgeDurumu* o = bul(k);
    if (!o || ayniResim(o->resim, resim)) return false;
    o->resim = resim;
    haber(Degisiklik::Oge, k);
    return true;
}

bool Belge::seffafAyarla(const OgeKimligi& k, bool seffaf) {
    OgeDurumu* o = bul(k);
    if (!o || o->seffaf == seffaf) return false;
    o->seffaf = seffaf;
    haber(Degisiklik::Oge, k);
    return true;
}

bool Belge::gorunurAyarla(const OgeKimligi& k, bool gorunur) {
    OgeDurumu* o = bul(k);
    if (!o || o->gorunur == gorunur) return false;
    o->gorunur = gorunur;
    haber(Degisiklik::Oge, k);
    return true;
}

bool Belge::yaziAyarla(int slot, const YaziSlotu& yazi) {
    // Text slots run from 1 to MAKSYAZI; picture slots below are checked only against 1.
    if (slot < 1 || slot > MAKSYAZI) return false;
    kayit_.yazi(slot) = yazi;
    haber(Degisiklik::Kayit, OgeKimligi{YAZI, slot});
    return true;
}

bool Belge::resimSlotuAyarla(int slot, const ResimSlotu& resim) {
    if (slot < 1) return false;
    kayit_.resim(slot) = resim;
    haber(Degisiklik::Kayit, OgeKimligi{RESIM, slot});
    return true;
}

void Belge::kayitDuzenle(const std::function<void(Kayit&)>& degisiklik, const OgeKimligi& kim) {
    // No comparison is made, so `Kayit` is emitted even when the function changed nothing.
    degisiklik(kayit_);
    haber(Degisiklik::Kayit, kim);
}

bool Belge::ustteGetir(const OgeKimligi& k) {
    const int i = sira(k);
    if (i < 0 || i == int(ogeler_.size()) - 1) return false;
    // The item moves to the end and those above it shift down in order: A,B,C with A at 0 become
    // B,C,A.
    std::rotate(ogeler_.begin() + i, ogeler_.begin() + i + 1, ogeler_.end());
    haber(Degisiklik::Sira, k);
    return true;
}

bool Belge::altaGonder(const OgeKimligi& k) {
    const int i = sira(k);
    if (i <= 0) return false;
    // The item moves to index 0 and those below it shift up: A,B,C with C at 2 become C,A,B.
    std::rotate(ogeler_.begin(), ogeler_.begin() + i, ogeler_.begin() + i + 1);
    haber(Degisiklik::Sira, k);
    return true;
}

void Belge::sec(const BelgeSecimi& secim) {
    if (secim == secim_) return;
    secim_ = secim;
    haber(Degisiklik::Secim, secim.secili);
}

void Belge::kirpilanAyarla(int slot) {
    // Negative slots count as 0, meaning no crop; an unchanged slot emits nothing.
    slot = std::max(slot, 0);
    if (slot == kirpilan_) return;
    kirpilan_ = slot;
    haber(Degisiklik::Kirpma, slot > 0 ? OgeKimligi{RESIM, slot} : OgeKimligi{});
}

SayfaDurumu Belge::anlik() const {
    SayfaDurumu d;
    // Only the pixels: a kept value holds no drawing caches beside them.
    d.kayit = yalinKayit(kayit_);
    d.ogeler = ogeler_;
    for (OgeDurumu& o : d.ogeler)
        if (o.resim.onbellekli()) o.resim = yalinResim(o.resim);
    d.secim = secim_;
    d.sayfa = sayfa_;
    return d;
}

void Belge::geriYukle(const SayfaDurumu& d) {
    kayit_ = d.kayit;
    ogeler_ = d.ogeler;
    // The screen's scale stays: the value was taken at some other window size.
    const Genis olcek = sayfa_.olcek;
    sayfa_ = d.sayfa;
    sayfa_.olcek = olcek;
    secim_ = d.secim;
    // Crop mode belongs to the sheet as it was shown, not to a kept value.
    kirpilan_ = 0;
    // `Hepsi` is emitted even when the value equals the current state, and no signal for a single
    // part is sent.
    haber(Degisiklik::Hepsi);
}

} // namespace lokumix
