#pragma once
// The sheet as one document: the page and its orientation, the sheet panel's size in pixels, the
// registry of slots, every item as a value in stacking order, the selection by ids and the crop
// mode's picture. Every change goes through a command, which says what it changed with `degisti`;
// a command that would change nothing (an unknown item, the value it already has) says nothing.
// Widget-free: views follow the signal, the history keeps `anlik()` values and hands them back to
// `geriYukle`.
#include "sheet/kayit.h"
#include "sheet/sayfa.h"
#include "sheet/sayfadurumu.h"

#include <QObject>
#include <QRectF>
#include <QSize>
#include <functional>
#include <vector>

namespace lokumix {

class Belge : public QObject {
    Q_OBJECT
  public:
    // What a change touched; `Hepsi` after a snapshot is restored.
    enum class Degisiklik { Oge, Sira, Secim, Sayfa, Panel, Kayit, Kirpma, Hepsi };
    Q_ENUM(Degisiklik)

    explicit Belge(QObject* ebeveyn = nullptr);

    // ---- reading ----
    const SayfaModeli& sayfa() const { return sayfa_; }
    QSize panel() const { return panel_; }
    const Kayit& kayit() const { return kayit_; }
    // Bottom first.
    const std::vector<OgeDurumu>& ogeler() const { return ogeler_; }
    const OgeDurumu* oge(const OgeKimligi& k) const;
    // Its place in the stacking order (0: bottom), -1 when it is not on the sheet.
    int sira(const OgeKimligi& k) const;
    const BelgeSecimi& secim() const { return secim_; }
    // The picture slot in crop mode, 0 when none is.
    int kirpilan() const { return kirpilan_; }
    // A box of sheet-panel pixels in millimetres of the sheet, by the panel's size against the
    // sheet's; empty while the panel has no size.
    QRectF mmKutu(const QRect& kutu) const;

    // ---- commands ----
    void sayfaAyarla(const SayfaModeli& sayfa);
    void panelAyarla(QSize panel);
    void kayitAyarla(const Kayit& kayit);
    // A new item on top, or at `sira` from the bottom; false (nothing changes) when its id is
    // already on the sheet or is not valid.
    bool ekle(const OgeDurumu& oge, int sira = -1);
    // Takes the item off the sheet, out of the selection (as the selected item and as the current
    // picture or text) and out of crop mode; false when it is not there.
    bool sil(const OgeKimligi& k);
    bool kutuAyarla(const OgeKimligi& k, const QRect& kutu);
    bool resimAyarla(const OgeKimligi& k, const Bitmap& resim);
    bool seffafAyarla(const OgeKimligi& k, bool seffaf);
    bool gorunurAyarla(const OgeKimligi& k, bool gorunur);
    // A text's characters and style in its slot.
    bool yaziAyarla(int slot, const YaziSlotu& yazi);
    // A picture slot's data: its source and working file, colour master and flags.
    bool resimSlotuAyarla(int slot, const ResimSlotu& resim);
    // Any other change of the registry (counters, slots handed out or freed, a colour master
    // changed in place); `kim` names the item it concerns, if one.
    void kayitDuzenle(const std::function<void(Kayit&)>& degisiklik, const OgeKimligi& kim = {});
    // To the top of the stacking order, or to the bottom; false when it is there already or is
    // not on the sheet.
    bool ustteGetir(const OgeKimligi& k);
    bool altaGonder(const OgeKimligi& k);
    void sec(const BelgeSecimi& secim);
    void kirpilanAyarla(int slot);

    // ---- snapshots ----
    // The document as a value (the tools' part of it left as default); pictures share their
    // pixels with the document.
    SayfaDurumu anlik() const;
    // The document becomes the value's; one `degisti(Hepsi)` follows.
    void geriYukle(const SayfaDurumu& d);

  signals:
    // kim: the item touched, when one item was.
    void degisti(lokumix::Belge::Degisiklik ne, const lokumix::OgeKimligi& kim);

  private:
    OgeDurumu* bul(const OgeKimligi& k);
    void haber(Degisiklik ne, const OgeKimligi& kim = {}) { emit degisti(ne, kim); }

    SayfaModeli sayfa_;
    QSize panel_;
    Kayit kayit_;
    std::vector<OgeDurumu> ogeler_;
    BelgeSecimi secim_;
    int kirpilan_ = 0;
};

} // namespace lokumix
