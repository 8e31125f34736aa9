/*
 * Carries one drag of the selected item: bas records the cursor and may open a history step, tasi
 * shifts the item's box by the clamped travel, birak restores the cursor and closes the step, and
 * unut ends the drag without closing one. The move cursor is pushed once per drag, on the first
 * move.
 */
#include "items/surukleyici.h"

#include "sheet/belge.h"
#include "sheet/gecmis.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

namespace lokumix {

Surukleyici::Surukleyici(SuruklemeBaglami baglam) : w_(baglam) {}

Surukleyici::~Surukleyici() {
    // A drag still running when the object goes leaves no move cursor behind.
    imleciBirak();
}

void Surukleyici::bas(QPoint imlec, bool adim) {
    sonimlec_ = imlec;
    surukleniyor_ = true;
    if (adim) w_.gecmis.suruklemeBasladi();
}

void Surukleyici::tasi(QPoint p) {
    if (!surukleniyor_) return;
    if (!imlecDegisti_) {
        QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
        imlecDegisti_ = true;
    }
    const QPoint o = w_.panel->mapToGlobal(QPoint(0, 0));
    p.setX(std::clamp(p.x(), o.x(), o.x() + w_.panel->width()));
    p.setY(std::clamp(p.y(), o.y(), o.y() + w_.panel->height()));
    const OgeKimligi k = w_.belge.secim().secili;
    // With no selected item only the last position is updated.
    if (const OgeDurumu* od = w_.belge.oge(k)) w_.belge.kutuAyarla(k, od->kutu.translated(p - sonimlec_));
    sonimlec_ = p;
}

void Surukleyici::birak() {
    if (!surukleniyor_) return;
    imleciBirak();
    surukleniyor_ = false;
    w_.gecmis.suruklemeBitti(QStringLiteral("Taşı"));
}

void Surukleyici::unut() {
    imleciBirak();
    surukleniyor_ = false;
}

void Surukleyici::imleciBirak() {
    // The flag keeps each restore paired with exactly one earlier setOverrideCursor on the
    // application's cursor stack.
    if (!imlecDegisti_) return;
    QGuiApplication::restoreOverrideCursor();
    imlecDegisti_ = false;
}

} // namespace lokumix
