// Selecting with the mouse, dragging across the sheet, and arranging the stacking order.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "items/surukleyici.h"
#include "sheet/gecmis.h"

#include <QPointer>

namespace lokumix {

// The QPointer turns null if the item is destroyed during the selection calls, so the later checks
// and the drag start then see no item.
void Tanasayfa::mousedown(Oge* sender, Qt::MouseButton tus, QPoint imlec) {
    QPointer<Oge> oge(sender);
    if (tus == Qt::LeftButton) {
        // Takes the keyboard focus from the text box.
        yazi->setEnabled(false);
        yazi->setEnabled(true);
    }
    if (oge && oge->resimMi())
        resimsecici(oge);
    else if (oge && oge->yaziMi())
        yazisecici(oge);
    resimtemizle();
    // Only the left button starts a drag; the second argument tells the dragger whether the press
    // landed on an item.
    if (tus == Qt::LeftButton) surukleyici_->bas(imlec, oge != nullptr);
}

void Tanasayfa::mousemove(Oge*, QPoint p) {
    surukleyici_->tasi(p);
}

void Tanasayfa::MouseUp(Oge*, Qt::MouseButton) {
    surukleyici_->birak();
}

void Tanasayfa::arkayaGonder() {
    // Held until the method returns, so the reordering below falls inside one history step of this
    // name.
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Arkaya Gönder"));
    belge_->altaGonder(secim().secili);
}

void Tanasayfa::neGetir1Click() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Öne Getir"));
    belge_->ustteGetir(secim().secili);
}

void Tanasayfa::ortalaa() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Ortala"));
    // Nothing is centred unless a picture or a text is active (an id above zero).
    if (secim().aktifresim <= 0 && secim().aktifyazi <= 0) return;
    resimtemizle();
    if (const OgeDurumu* o = secili()) ogeyiOrtala(kimlik(*o));
}

} // namespace lokumix
