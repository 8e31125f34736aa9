/*
 * Lays out and prints the printer test page. ayarSayfasiDuzeni places the sheet outline, centre
 * cross and rulers in millimetres on portrait A4, taking the sheet's place from the same page
 * description a print uses. ayarSayfasiCiz draws those parts through the correction's transform,
 * turning millimetres into device pixels. ayarSayfasiBas sets up the printer, paints the one page
 * and turns a failed start or send into a message for the user.
 */
#include "output/ayarsayfasi.h"

#include "output/yazdir.h"

#include <QLocale>
#include <QPen>

namespace lokumix {

namespace {

// Portrait A4 in millimetres.
constexpr qreal KAGIT_EN = 210, KAGIT_BOY = 297;

// The Turkish locale writes a decimal comma, so 12.5 with one decimal becomes "12,5".
QString sayi(Genis v, int ondalik) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(double(v), 'f', ondalik);
}

} // namespace

AyarSayfasiDuzeni ayarSayfasiDuzeni() {
    SayfaGirdisi g; // portrait A4 and the sheet, as a print lays them out
    g.hamurPanelYuksekligi = 1;
    AyarSayfasiDuzeni d;
    d.hamur = hamurKagittaMm(g);
    // The paper's centre, (105, 148.5).
    d.merkez = QPointF(KAGIT_EN / 2, KAGIT_BOY / 2);
    // The horizontal ruler runs from 50 mm left of the centre to 50 mm right of it, 45 mm below: 0
    // at (55, 193.5).
    d.yatayCetvel = QPointF(d.merkez.x() - 50, d.merkez.y() + 45);
    // The vertical ruler spans the centre's height ±50 mm and stands 22 mm inside the sheet's left
    // edge.
    d.dikeyCetvel = QPointF(d.hamur.left() + 22, d.merkez.y() - 50);
    return d;
}

void ayarSayfasiCiz(QPainter& p, int cozunurluk, const BaskiDuzeltmesi& duzeltme, const QString& yazici) {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    p.save();
    // Everything below is drawn in device pixels on the paper, through the same correction a print
    // goes through.
    p.setTransform(baskiDonusumu(duzeltme, a4, cozunurluk));
    p.setRenderHint(QPainter::Antialiasing, true);
    // At 600 dpi, k is about 23.6 pixels a millimetre.
    const qreal k = cozunurluk / 25.4; // device pixels a millimetre
    auto mm = [k](qreal x, qreal y) { return QPointF(x * k, y * k); };
    // Pen widths are given in millimetres. Flat caps end a line exactly at its end points, so
    // ticks keep their lengths; mitred joins keep the outline's corners square.
    auto kalem = [&](qreal kalinlik) {
        QPen kalem(Qt::black, kalinlik * k);
        kalem.setCapStyle(Qt::FlatCap);
        kalem.setJoinStyle(Qt::MiterJoin);
        p.setPen(kalem);
        p.setBrush(Qt::NoBrush);
    };
    const AyarSayfasiDuzeni d = ayarSayfasiDuzeni();

    // The outline, 0.3 mm wide, inside the sheet: its outer edge is where the sheet ends.
    kalem(0.3);
    // A stroke is centred on its path, so insetting by half the 0.3 mm width puts the stroke's
    // outer edge on the sheet's edge.
    const QRectF h = d.hamur.adjusted(0.15, 0.15, -0.15, -0.15);
    p.drawRect(QRectF(mm(h.left(), h.top()), mm(h.right(), h.bottom())));

    // The centre cross, 0.2 mm lines 30 mm long, and a circle round it to find it by.
    kalem(0.2);
    const QPointF m = d.merkez;
    p.drawLine(mm(m.x() - 15, m.y()), mm(m.x() + 15, m.y()));
    p.drawLine(mm(m.x(), m.y() - 15), mm(m.x(), m.y() + 15));
    // A circle of 5 mm radius.
    p.drawEllipse(mm(m.x(), m.y()), 5 * k, 5 * k);

    // The rulers: a base line of 100 mm and a tick every millimetre (longer at every 5 and 10),
    // the tens numbered. Ticks are 0.1 mm wide, centred on their millimetre.
    QFont yazi(QStringLiteral("DejaVu Sans"));
    // 2.5 mm type. qMax keeps the size at least 1 where truncation would give 0; at 72 dpi it is 7
    // pixels.
    yazi.setPixelSize(qMax(1, int(2.5 * k)));
    p.setFont(yazi);
    for (int yon = 0; yon < 2; ++yon) {
        const QPointF o = yon == 0 ? d.yatayCetvel : d.dikeyCetvel;
        kalem(0.15);
        if (yon == 0)
            p.drawLine(mm(o.x(), o.y()), mm(o.x() + 100, o.y()));
        else
            p.drawLine(mm(o.x(), o.y()), mm(o.x(), o.y() + 100));
        kalem(0.1);
        // 101 ticks, 0 to 100 inclusive.
        for (int i = 0; i <= 100; ++i) {
            // Tick lengths are 6 mm at each ten, 4 mm at each five and 2.5 mm otherwise; i = 0
            // counts as a ten.
            const qreal boy = i % 10 == 0 ? 6 : i % 5 == 0 ? 4 : 2.5;
            // Horizontal ticks rise above the base line; vertical ones reach to its right.
            if (yon == 0)
                p.drawLine(mm(o.x() + i, o.y()), mm(o.x() + i, o.y() - boy));
            else
                p.drawLine(mm(o.x(), o.y() + i), mm(o.x() + boy, o.y() + i));
            if (i % 10 == 0) {
                const QString s = QString::number(i);
                // Horizontal labels sit in a box 10 mm wide centred on the tick, from 10 to 6.5 mm
                // above the line, which clears the 6 mm tick by 0.5 mm. Vertical labels sit from
                // 6.5 to 16 mm to the right, 3.5 mm tall and centred on the tick.
                const QRectF kutu =
                    yon == 0 ? QRectF(mm(o.x() + i - 5, o.y() - 10), mm(o.x() + i + 5, o.y() - 6.5))
                             : QRectF(mm(o.x() + 6.5, o.y() + i - 1.75), mm(o.x() + 16, o.y() + i + 1.75));
                p.drawText(kutu, (yon == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, s);
            }
        }
    }

    // How to read it, at the top of the sheet.
    yazi.setPixelSize(qMax(1, int(3.2 * k)));
    yazi.setBold(true);
    p.setFont(yazi);
    // The text keeps 8 mm inside each side of the sheet.
    const qreal sol = d.hamur.left() + 8, genislik = d.hamur.width() - 16;
    p.drawText(QRectF(mm(sol, d.hamur.top() + 8), mm(sol + genislik, d.hamur.top() + 14)), Qt::AlignLeft,
               QStringLiteral("Yazıcı Ayarı Sayfası: %1").arg(yazici));
    yazi.setBold(false);
    yazi.setPixelSize(qMax(1, int(2.8 * k)));
    p.setFont(yazi);
    // Each %%N leaves its first % in place, so the percentage is written with the sign before the
    // number, as Turkish writes it.
    const QString aciklama =
        QStringLiteral("Çerçeve şeker hamurunun kenarıdır: kâğıdın solundan ve sağından %1 mm, üstünden ve "
                       "altından %2 mm içeride olmalıdır.\n"
                       "Orta çarpı kâğıdın sol kenarından %3 mm, üst kenarından %4 mm uzakta olmalıdır. "
                       "Çarpı olması gerekenden sağda ise yatay kaydırmayı, aşağıda ise dikey kaydırmayı "
                       "aradaki fark kadar azaltın (solda ya da yukarıda ise artırın).\n"
                       "Cetvellerde 0 ile 100 arası 100 mm olmalıdır. Ölçtüğünüz uzunluk U mm ise yeni "
                       "ölçek: şimdiki ölçek × 100 / U.\n"
                       "Bu sayfa şu ayarla basıldı: yatay kaydırma %5 mm, dikey kaydırma %6 mm, yatay ölçek "
                       "%%7, dikey ölçek %%8.")
            .arg(sayi(d.hamur.left(), 1), sayi(d.hamur.top(), 1), sayi(d.merkez.x(), 1),
                 sayi(d.merkez.y(), 1), sayi(duzeltme.yatayKayma, 1), sayi(duzeltme.dikeyKayma, 1),
                 sayi(duzeltme.yatayOlcek, 2), sayi(duzeltme.dikeyOlcek, 2));
    // A 60 mm tall box starting 15 mm below the sheet's top, wrapped to the width.
    p.drawText(QRectF(mm(sol, d.hamur.top() + 15), mm(sol + genislik, d.hamur.top() + 75)),
               Qt::AlignLeft | Qt::TextWordWrap, aciklama);
    // Undoes the transform, pen, font and hints, leaving the caller's painter as it was.
    p.restore();
}

QString ayarSayfasiBas(QPrinter& yazici, const BaskiDuzeltmesi& duzeltme) {
    yaziciyiHazirla(yazici, QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&yazici)) return QStringLiteral("Yazıcı başlatılamadı.");
    // The device's own resolution makes the millimetre conversion true for this printer.
    ayarSayfasiCiz(p, yazici.resolution(), duzeltme, yazici.printerName());
    // Ending the painter is what finishes the job, so either a failed end or the printer's error
    // state counts as not sent.
    if (!p.end() || yazici.printerState() == QPrinter::Error)
        return QStringLiteral("Ayar sayfası yazıcıya gönderilemedi.");
    return {};
}

} // namespace lokumix
