/*
 * Paints a tool button's frame through the style with its text and icon removed, then lays out the
 * caption itself. When the text fits the width on one line and the icon fits above it, the icon is
 * centred over one line of text. Otherwise the text is drawn alone, word-wrapped and centred in
 * the area, with the icon left out.
 */
#include "platform/sarmalidugme.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace lokumix {

void SarmaliDugme::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton secenek;
    initStyleOption(&secenek);
    const QString metin = secenek.text;
    const QIcon simge = secenek.icon;
    // The button's frame and its pressed and hover looks, without its contents.
    secenek.text.clear();
    secenek.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, secenek);

    const QRect alan = rect().adjusted(2, 2, -2, -2);
    const QFontMetrics fm(font());
    const QSize simgeBoyu = iconSize();
    // The icon layout needs the text within the inset width, and the icon height plus a one-pixel
    // gap plus one text line within the inset height; a null icon always takes the wrapped layout.
    const bool tekSatir = fm.horizontalAdvance(metin) <= alan.width();
    const bool simgeSigar = !simge.isNull() && simgeBoyu.height() + 1 + fm.height() <= alan.height();
    const QPalette::ColorGroup grup = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    p.setPen(palette().color(grup, QPalette::ButtonText));
    if (tekSatir && simgeSigar) {
        // Centres the icon, gap and text line as one block; e.g. an area 40 high, icon 16 and font
        // 14 give top + (40 - 16 - 1 - 14) / 2 = top + 4.
        const int ust = alan.top() + (alan.height() - simgeBoyu.height() - 1 - fm.height()) / 2;
        const QRect simgeYeri(alan.left() + (alan.width() - simgeBoyu.width()) / 2, ust, simgeBoyu.width(),
                              simgeBoyu.height());
        simge.paint(&p, simgeYeri, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawText(QRect(alan.left(), simgeYeri.bottom() + 2, alan.width(), fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, metin);
        return;
    }
    p.drawText(alan, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, metin);
}

} // namespace lokumix
