/*
 * Colour swatch button: a click runs sor, which asks through renkSor when one is set and otherwise
 * through the colour dialog. Only a confirmed colour reaches onayla, which stores it, repaints and
 * emits renkSecildi.
 */
#include "platform/renkdugmesi.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace lokumix {

RenkDugmesi::RenkDugmesi(QWidget* ebeveyn) : QToolButton(ebeveyn) {
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(false);
    connect(this, &QToolButton::clicked, this, &RenkDugmesi::sor);
}

void RenkDugmesi::setSymbolColor(TColor renk) {
    // Only the low 24 bits are kept, so nothing above the three colour channels reaches renk_ or
    // the painted square.
    renk_ = renk & 0xFFFFFF;
    update();
}

void RenkDugmesi::onayla(TColor renk) {
    setSymbolColor(renk);
    emit renkSecildi();
}

void RenkDugmesi::sor() {
    std::optional<QColor> c;
    if (renkSor)
        c = renkSor(tcolorRenk(renk_));
    else {
        const QColor q = QColorDialog::getColor(tcolorRenk(renk_), window(), toolTip());
        if (q.isValid()) c = q;
    }
    // A cancelled dialog, or an empty optional from renkSor, leaves the colour as it was and emits
    // nothing.
    if (c) onayla(rgbTcolor(c->rgb()));
}

void RenkDugmesi::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    // The square is inset 5 pixels on each side, and a disabled button shows it grey whatever its
    // colour.
    const QRect kare = rect().adjusted(5, 5, -5, -5);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(isEnabled() ? tcolorRenk(renk_) : QColor(220, 220, 220));
    p.drawRect(kare.adjusted(0, 0, -1, -1));
}

} // namespace lokumix
