#pragma once
// The printer's test page, from which the user reads the correction: the sheet's outline where a
// print puts the sheet, the centre cross at the paper's centre, a 100 mm ruler each way with a tick
// every millimetre, and a few lines on how to measure them. It is drawn at true size on portrait A4
// (the paper as it leaves the printer), through the correction given, as every print would be.
#include "core/baskiduzeltme.h"

#include <QPainter>
#include <QPointF>
#include <QPrinter>
#include <QRectF>
#include <QString>

namespace lokumix {

// Where the page's parts lie on the paper, in millimetres from its top-left corner (uncorrected).
struct AyarSayfasiDuzeni {
    QRectF hamur;        // the sheet's outline: its outer edge is the sheet's edge
    QPointF merkez;      // the centre cross
    QPointF yatayCetvel; // the horizontal ruler's 0 mark, on its base line; 100 is 100 mm to the right
    QPointF dikeyCetvel; // the vertical ruler's 0 mark; 100 is 100 mm below
};
AyarSayfasiDuzeni ayarSayfasiDuzeni();

// Draws the page on a painter whose device has `cozunurluk` dots an inch and (0, 0) at the paper's
// corner; `yazici` is the printer's name shown on the page.
void ayarSayfasiCiz(QPainter& p, int cozunurluk, const BaskiDuzeltmesi& duzeltme, const QString& yazici);

// One job of the test page on `yazici` (set up by the caller: printer, A4): portrait, full page.
// An empty string, or what the user is told when it could not be printed.
QString ayarSayfasiBas(QPrinter& yazici, const BaskiDuzeltmesi& duzeltme);

} // namespace lokumix
