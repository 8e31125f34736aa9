/*
 * Keeps one Oge widget per document item on the sheet panel, held in a hash by the item's
 * identity, and brings the widgets in line with the document each time it signals a change. A
 * change of one item makes, updates or deletes that item's widget, a change of order restacks, and
 * a change of everything does both for all items. goster writes only the properties that differ,
 * and sirala moves widgets only when the panel's children are out of the document's order, so a
 * plain box change touches only one geometry. The document is told the panel's size at
 * construction and on every resize.
 */
#include "items/sayfagorunumu.h"

#include "items/oge.h"

#include <QEvent>
#include <QWidget>

namespace lokumix {

// The size goes to the document before hepsi runs, so the widgets of items the document already
// holds exist and are stacked from the start.
SayfaGorunumu::SayfaGorunumu(Belge& belge, QWidget* panel, std::function<void(Oge*)> yeniOge)
    : QObject(panel), belge_(belge), panel_(panel), yeniOge_(std::move(yeniOge)) {
    connect(&belge_, &Belge::degisti, this, &SayfaGorunumu::degisti);
    panel_->installEventFilter(this);
    belge_.panelAyarla(panel_->size());
    hepsi();
}

bool SayfaGorunumu::eventFilter(QObject* nesne, QEvent* olay) {
    // The document knows the panel's size, so that boxes convert to millimetres without a widget.
    if (nesne == panel_ && olay->type() == QEvent::Resize) belge_.panelAyarla(panel_->size());
    // Never consumes the event: the panel still handles its own resize.
    return false;
}

Oge* SayfaGorunumu::oge(const OgeKimligi& k) const {
    return ogeler_.value(k, nullptr);
}

QList<Oge*> SayfaGorunumu::ogeler() const {
    QList<Oge*> liste;
    liste.reserve(qsizetype(belge_.ogeler().size()));
    for (const OgeDurumu& od : belge_.ogeler())
        if (Oge* o = oge(kimlik(od))) liste << o;
    return liste;
}

void SayfaGorunumu::degisti(Belge::Degisiklik ne, const OgeKimligi& kim) {
    switch (ne) {
    case Belge::Degisiklik::Oge:
        if (const OgeDurumu* od = belge_.oge(kim)) {
            // Only a widget just made needs restacking, since a new child starts on top of the
            // panel's children.
            if (!goster(*od)) sirala();
        } else {
            // The document no longer holds this identity, so its widget goes.
            kaldir(kim);
        }
        break;
    case Belge::Degisiklik::Sira:
        sirala();
        break;
    case Belge::Degisiklik::Hepsi:
        hepsi();
        break;
    default:
        break;
    }
}

bool SayfaGorunumu::goster(const OgeDurumu& od) {
    const OgeKimligi k = kimlik(od);
    Oge* o = ogeler_.value(k, nullptr);
    const bool vardi = o != nullptr;
    if (!vardi) {
        o = new Oge(od.hint, od.tag, panel_);
        ogeler_.insert(k, o);
        // The widget is already in the hash here, so the callback can find it through oge().
        if (yeniOge_) yeniOge_(o);
    }
    // Different pixels are set anew; the same pixels in another buffer are only shared, which
    // keeps the widget's drawing cache.
    if (!ayniResim(o->resim(), od.resim))
        o->setResim(od.resim);
    else if (o->resim().goruntu().cacheKey() != od.resim.goruntu().cacheKey())
        o->ayniResmiPaylas(od.resim);
    o->setSeffaf(od.seffaf);
    if (o->geometry() != od.kutu) o->setGeometry(od.kutu);
    // isHidden() equal to gorunur means the widget shows the opposite of what the document says; a
    // new widget is always set.
    if (!vardi || o->isHidden() == od.gorunur) o->setVisible(od.gorunur);
    return vardi;
}

void SayfaGorunumu::kaldir(const OgeKimligi& k) {
    // take returns null for an unknown identity, and deleting null does nothing.
    delete ogeler_.take(k);
}

void SayfaGorunumu::sirala() {
    // The items in the document's order, and whatever else lies on the panel (the crop overlay)
    // above them. Already so (the usual case after a change of one item's box): nothing moves.
    const std::vector<OgeDurumu>& sira = belge_.ogeler();
    const QObjectList& cocuklar = panel_->children();
    std::size_t i = 0;
    bool sirali = true;
    for (QObject* c : cocuklar) {
        if (auto* o = qobject_cast<Oge*>(c)) {
            // An item widget that does not match the next document item, or any other widget met
            // before all items are seen, means the order is off; non-widget children are ignored.
            if (i >= sira.size() || o->tag() != sira[i].tag || o->hint() != sira[i].hint) {
                sirali = false;
                break;
            }
            ++i;
        } else if (c->isWidgetType() && i < sira.size()) {
            sirali = false;
            break;
        }
    }
    // Example: children item a, item b, overlay with document order a, b ends with i == 2 and
    // returns; overlay, a, b stops at the overlay.
    if (sirali && i == sira.size()) return;

    QList<QWidget*> ustte;
    for (QObject* c : cocuklar)
        if (auto* w = qobject_cast<QWidget*>(c); w && !qobject_cast<Oge*>(w)) ustte << w;
    for (const OgeDurumu& od : sira)
        if (Oge* o = oge(kimlik(od))) o->raise();
    for (QWidget* w : ustte)
        w->raise();
}

void SayfaGorunumu::hepsi() {
    for (const OgeDurumu& od : belge_.ogeler())
        goster(od);
    // Widgets of items the document no longer holds go.
    if (std::size_t(ogeler_.size()) != belge_.ogeler().size())
        for (auto it = ogeler_.begin(); it != ogeler_.end();) {
            // A negative position means the document no longer holds this identity.
            if (belge_.sira(it.key()) < 0) {
                delete it.value();
                it = ogeler_.erase(it);
            } else {
                ++it;
            }
        }
    sirala();
}

} // namespace lokumix
