#pragma once
// A main window with scripted dialogs, laid out at a known size.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "items/surukleyici.h"
#include "support/duz_resim.h"
#include "support/sahte_diyaloglar.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lokumix::test {

struct Pencere {
    SahteDiyaloglar diyaloglar;
    std::unique_ptr<Tanasayfa> w;

    explicit Pencere(QSize boyut = QSize(1200, 800)) {
        w = std::make_unique<Tanasayfa>(&diyaloglar);
        w->resize(boyut);
        w->show();
    }
    Tanasayfa* operator->() { return w.get(); }
    Tanasayfa& operator*() { return *w; }

    // A picture item made the way an import makes it, from a plain bitmap.
    Oge* resimKoy(QSize boyut = QSize(120, 80), QRgb renk = qRgb(200, 30, 30), const QString& kaynak = {});
    // A text item with a given picture, registered like a typed text.
    Oge* yaziKoy(const QString& metin, QSize kutu = QSize(60, 20));
};

// The widgets of the selection as the document holds it: the selected item, the current picture
// and the current text; null for none.
Oge* seciliOge(const Tanasayfa& w);
Oge* seciliResimOgesi(const Tanasayfa& w);
Oge* seciliYaziOgesi(const Tanasayfa& w);

// Setting the sheet's state as a test needs it, without going through a command. Every write a
// test makes to an item or to the selection goes through these; an item must be on w's sheet.

// The item's box on the sheet panel.
void kutuAta(Tanasayfa& w, Oge* oge, QRect kutu);
// The item's top-left corner on the sheet panel, its size kept.
void konumAta(Tanasayfa& w, Oge* oge, QPoint konum);
// The item's size, its top-left corner kept.
void boyutAta(Tanasayfa& w, Oge* oge, QSize boyut);
// The picture the item shows; its slot is left as it is.
void resimAta(Tanasayfa& w, Oge* oge, const Bitmap& resim);
// Whether the item lets its picture's transparent colour through.
void seffafAta(Tanasayfa& w, Oge* oge, bool seffaf);
// Whether the item is shown on the sheet.
void gorunurAta(Tanasayfa& w, Oge* oge, bool gorunur);
// The item to the top of the stack, or to its bottom.
void oneAl(Tanasayfa& w, Oge* oge);
void arkayaAl(Tanasayfa& w, Oge* oge);
// The size the sizing commands aim the current picture at.
void hedefAta(Tanasayfa& w, QSize hedef);
// The selected item (null: none); the current picture and text stay.
void seciliAta(Tanasayfa& w, Oge* oge);
// The current picture and its slot (null: none); the selected item stays.
void aktifResimAta(Tanasayfa& w, Oge* oge);
// Nothing selected and nothing current, the size target cleared.
void secimiBosalt(Tanasayfa& w);
// Crop mode as the crop tool enters it: the document's crop picture is the current picture (slot
// 1 when there is none), and the overlay is shown above the items.
void kirpmaKipineAl(Tanasayfa& w);
// The screen's scale (panel pixels per millimetre of the sheet), as a layout would set it.
void olcekAta(Tanasayfa& w, Genis olcek);
// A picture slot's or a text slot's data changed by `degisiklik`.
void resimSlotuAta(Tanasayfa& w, int slot, const std::function<void(ResimSlotu&)>& degisiklik);
void yaziSlotuAta(Tanasayfa& w, int slot, const std::function<void(YaziSlotu&)>& degisiklik);

} // namespace lokumix::test
