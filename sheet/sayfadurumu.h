#pragma once
// The sheet as a value: the registry of slots, every item in stacking order with its box, picture,
// transparency and visibility, the selection, the page, and what the tools around the sheet show of
// it. The document hands one out and takes one back, the window adds the tools' part, and the
// history keeps them. Pictures are Bitmaps and the registry's tables are shared, so a copy of the
// state shares every picture's pixels with the sheet.
#include "sheet/kayit.h"
#include "sheet/sayfa.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <unordered_map>
#include <vector>

namespace lokumix {

struct OgeDurumu {
    QString hint; // "resim" or "yazi"
    int tag = 0;  // the slot
    QRect kutu;   // the box on the sheet panel
    Bitmap resim;
    bool seffaf = false;
    bool gorunur = true;
};

// An item's stable id: its kind ("resim" or "yazi") and its slot.
struct OgeKimligi {
    QString tur;
    int slot = 0;

    bool gecerli() const { return slot > 0 && !tur.isEmpty(); }
    bool operator==(const OgeKimligi&) const = default;
};

inline OgeKimligi kimlik(const OgeDurumu& o) {
    return {o.hint, o.tag};
}

inline size_t qHash(const OgeKimligi& k, size_t tohum = 0) {
    return qHashMulti(tohum, k.tur, k.slot);
}

// What the commands act on: the item selected for moving, stacking and deleting, the current
// picture and text (by slot, 0: none) and the size a picture command has worked out.
struct BelgeSecimi {
    OgeKimligi secili;
    int seciliResim = 0;
    int seciliYazi = 0;
    int aktifresim = 0;
    int aktifyazi = 0;
    int hedefen = 0;
    int hedefboy = 0;

    bool operator==(const BelgeSecimi&) const = default;
};

// What the layer preview shows: the picture last shown there, at the size shown, and the name over
// it. It stays when its item goes (a new page keeps it).
struct OnizlemeDurumu {
    Bitmap resim;
    bool seffaf = false;
    QSize boyut{90, 90};
    QString ad = QStringLiteral("Aktif Tabaka");
};

struct SayfaDurumu {
    Kayit kayit;
    std::vector<OgeDurumu> ogeler; // bottom first

    BelgeSecimi secim;
    bool yeniyazi = true; // the next change of the text box starts a new text

    SayfaModeli sayfa; // its scale is the screen's, not the sheet's

    // What the tools show.
    bool griEtkin = false, griSecili = false;
    bool beyazEtkin = false, beyazSecili = true;
    bool yaziSilEtkin = false;
    QString sifirla; // the reset button's caption
    QString en, boy; // the status bar's size read-out
    OnizlemeDurumu onizleme;
    // The text tools: the text box and the bold and italic toggles.
    QString yaziKutusu;
    bool kalin = false, italik = false;
};

// The same picture, sharing its pixels, without the keyed copy drawing caches beside them: what a
// kept state holds, so that the history holds no pixels it does not count.
Bitmap yalinResim(const Bitmap& b);

// The registry with every colour master reduced to yalinResim: what a kept state holds of it.
Kayit yalinKayit(const Kayit& kayit);

// Two pictures with the same pixels and the same transparent colour (shared pixels compare at once).
bool ayniResim(const Bitmap& a, const Bitmap& b);

// Whether the sheet itself differs: the registry, the items or the page. A change of the selection
// or of the tools alone is none.
bool sayfaFarkli(const SayfaDurumu& a, const SayfaDurumu& b);

// Everything equal, the selection and the tools too.
bool operator==(const SayfaDurumu& a, const SayfaDurumu& b);

// The pixel buffers the state holds, each once: its cache key and its size in bytes.
void pikselTamponlari(const SayfaDurumu& d, std::unordered_map<qint64, qint64>& tamponlar);

// The working copies the state's pictures are loaded from (not scans, not the user's files).
void calismaDosyalari(const SayfaDurumu& d, QSet<QString>& dosyalar);

} // namespace lokumix

Q_DECLARE_METATYPE(lokumix::OgeKimligi)
