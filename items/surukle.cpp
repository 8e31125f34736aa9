// Selecting with the mouse, dragging across the sheet, and arranging the stacking order.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "sheet/gecmis.h"

#include <QGuiApplication>
#include <QPointer>

namespace lokumix {

void Tanasayfa::mousedown(Oge* sender, Qt::MouseButton tus, QPoint imlec) {
    // QPointer turns null if the widget is deleted during the calls below, so the later checks of
    // oge read no freed widget.
    QPointer<Oge> oge(sender);
    if (tus == Qt::LeftButton) {
        // The press position is the origin of the first move's offset.
        surukleme.sonimlec = imlec;
        surukleme.surukleniyor = true;
        // Takes the keyboard focus from the text box.
        yazi->setEnabled(false);
        yazi->setEnabled(true);
    }
    if (oge && oge->resimMi())
        resimsecici(oge);
    else if (oge && oge->yaziMi())
        yazisecici(oge);
    resimtemizle();
    // A drag is one step, from the press to the release.
    if (tus == Qt::LeftButton && oge) gecmis_->suruklemeBasladi();
}

void Tanasayfa::mousemove(Oge*, QPoint p) {
    if (!surukleme.surukleniyor) return;
    if (!surukleme.imlecDegisti) {
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
        surukleme.imlecDegisti = true;
    }
    const QPoint o = panelhamur->mapToGlobal(QPoint(0, 0));
    // Example: panel at screen x 100 and 400 wide, a cursor at x 650 counts as x 500, so the item
    // stops moving at the panel's edge.
    p.setX(std::clamp(p.x(), o.x(), o.x() + panelhamur->width()));
    p.setY(std::clamp(p.y(), o.y(), o.y() + panelhamur->height()));
    if (const OgeDurumu* o = secili())
        belge_->kutuAyarla(kimlik(*o), o->kutu.translated(p - surukleme.sonimlec));
    surukleme.sonimlec = p;
}

void Tanasayfa::MouseUp(Oge*, Qt::MouseButton) {
    // A release without a left press first does nothing.
    if (!surukleme.surukleniyor) return;
    if (surukleme.imlecDegisti) {
        QGuiApplication::restoreOverrideCursor();
        surukleme.imlecDegisti = false;
    }
    surukleme.surukleniyor = false;
    gecmis_->suruklemeBitti(QStringLiteral("Taşı"));
}

void Tanasayfa::arkayaGonder() {
    // The step object lives until the function returns, spanning the change below.
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Arkaya Gönder"));
    belge_->altaGonder(secim().secili);
}

void Tanasayfa::neGetir1Click() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Öne Getir"));
    belge_->ustteGetir(secim().secili);
}

void Tanasayfa::ortalaa() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Ortala"));
    // Returns when neither a picture nor a text is active, with nothing changed under the step.
    if (secim().aktifresim <= 0 && secim().aktifyazi <= 0) return;
    resimtemizle();
    if (const OgeDurumu* o = secili()) ogeyiOrtala(kimlik(*o));
}

} // namespace lokumix
