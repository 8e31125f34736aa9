/*
 * Keeps one Oge widget on the panel for each document item, in step with the document. The
 * document's degisti signal drives it. A change to one item updates, creates or deletes that
 * widget. A change of order restacks the widgets. A full change rebuilds them against ogeler_,
 * which is keyed by kind and slot. Resizes of the panel are passed on to the document.
 */
#include "sheet/sayfagorunumu.h"

#include "items/oge.h"

#include <QEvent>
#include <QWidget>

namespace lokumix {

SayfaGorunumu::SayfaGorunumu(Belge& belge, QWidget* panel, std::function<void(Oge*)> yeniOge)
    : QObject(panel), belge_(belge), panel_(panel), yeniOge_(std::move(yeniOge)) {
    connect(&belge_, &Belge::degisti, this, &SayfaGorunumu::degisti);
    panel_->installEventFilter(this);
    // The size is set here as well, since the filter only sees later resizes. hepsi then builds
    // every widget.
    belge_.panelAyarla(panel_->size());
    hepsi();
}

bool SayfaGorunumu::eventFilter(QObject* nesne, QEvent* olay) {
    // The document knows the panel's size, so that boxes convert to millimetres without a widget.
    if (nesne == panel_ && olay->type() == QEvent::Resize) belge_.panelAyarla(panel_->size());
    // Returning false lets the panel handle every event as usual.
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
            // A newly created widget lands on top of the panel, so only then is the stack
            // reordered. An existing widget keeps its place.
            if (!goster(*od)) sirala();
        } else {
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
        if (yeniOge_) yeniOge_(o);
    }
    // Each property is set only when it differs, so an unchanged item is not touched.
    if (!ayniResim(o->resim(), od.resim)) o->setResim(od.resim);
    o->setSeffaf(od.seffaf);
    if (o->geometry() != od.kutu) o->setGeometry(od.kutu);
    // A new widget is always given its visibility. An existing one changes only when isHidden
    // equals gorunur, which means the two disagree.
    if (!vardi || o->isHidden() == od.gorunur) o->setVisible(od.gorunur);
    return vardi;
}

void SayfaGorunumu::kaldir(const OgeKimligi& k) {
    // take returns null for an unknown id, and deleting null does nothing.
    delete ogeler_.take(k);
}

void SayfaGorunumu::sirala() {
    // The items in the document's order; whatever else lies on the panel (the crop overlay) stays
    // above them.
    const QObjectList cocuklar = panel_->children();
    QList<QWidget*> ustte;
    for (QObject* c : cocuklar)
        if (auto* w = qobject_cast<QWidget*>(c); w && !qobject_cast<Oge*>(w)) ustte << w;
    // Already in order (the usual case after a change of one item's box): nothing is restacked.
    const QList<Oge*> sira = ogeler();
    qsizetype i = 0;
    bool sirali = true;
    for (QObject* c : cocuklar) {
        auto* o = qobject_cast<Oge*>(c);
        if (!o) continue;
        if (i >= sira.size() || sira[i] != o) {
            sirali = false;
            break;
        }
        ++i;
    }
    // The widgets are in order only when every Oge child matched and all of sira was reached.
    if (sirali && i == sira.size()) {
        // The overlays above every item.
        bool ustteler = true;
        bool ogeGoruldu = false;
        // Walking down from the top, any non-Oge widget met after an Oge lies below that item, so
        // the overlays need raising.
        for (auto it = cocuklar.crbegin(); it != cocuklar.crend(); ++it) {
            const bool ogeMi = qobject_cast<Oge*>(*it) != nullptr;
            if (ogeMi)
                ogeGoruldu = true;
            else if (ogeGoruldu && (*it)->isWidgetType())
                ustteler = false;
        }
        if (ustteler) return;
    }
    // Raising bottom first leaves the last item on top. The other widgets are then raised above
    // all the items.
    for (Oge* o : sira)
        o->raise();
    for (QWidget* w : ustte)
        w->raise();
}

void SayfaGorunumu::hepsi() {
    QHash<OgeKimligi, Oge*> eski;
    eski.swap(ogeler_);
    for (const OgeDurumu& od : belge_.ogeler()) {
        const OgeKimligi k = kimlik(od);
        // Widgets still in the document move back into ogeler_. goster creates any missing ones,
        // and whatever is left in eski is deleted.
        if (Oge* o = eski.take(k)) ogeler_.insert(k, o);
        goster(od);
    }
    for (Oge* o : std::as_const(eski))
        delete o;
    sirala();
}

} // namespace lokumix
