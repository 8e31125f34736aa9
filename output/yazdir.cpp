/*
 * Decides whether the sheet fits a printer's printable area, and sends a composed page image to a
 * QPrinter. hamurKagittaMm gives the sheet's place on the paper in millimetres from the 300 dpi
 * geometry. The hamurSigar overloads test that place against a printable rectangle; the second
 * first applies the print correction and the layout's minimum margins. sayfayiBas prepares the
 * printer and sets the correction from baskiDonusumu. It then draws the image scaled from its own
 * dpi to the printer's resolution.
 */
#include "output/yazdir.h"

#include <QFile>
#include <QPainter>
#include <new>

namespace lokumix {

QRectF hamurKagittaMm(const SayfaGirdisi& girdi) {
    constexpr int dpi = 300;
    const QRect a = sayfaGeometrisi(girdi, dpi).hamurAlani;
    // With the default sizes, the 210 mm paper is 2480 pixels and the 196 mm sheet 2315, so ox
    // rounds 82.5 to 82: the sheet starts 82 * 25.4 / 300, about 6.94 mm, in.
    const qreal mm = 25.4 / dpi;
    return QRectF(a.x() * mm, a.y() * mm, a.width() * mm, a.height() * mm);
}

bool hamurSigar(const QRectF& basilabilirMm, const SayfaGirdisi& girdi) {
    return basilabilirMm.contains(hamurKagittaMm(girdi));
}

bool hamurSigar(const QPageLayout& yerlesim, const SayfaGirdisi& girdi, const BaskiDuzeltmesi& duzeltme) {
    const bool yatay = girdi.kagiten > girdi.kagitboy;
    // A layout whose orientation differs from the page's shape never counts as fitting.
    if ((yerlesim.orientation() == QPageLayout::Landscape) != yatay) return false;
    const QRectF kagit = yerlesim.fullRect(QPageLayout::Millimeter);
    // The minimum margins are kept in the layout's own units.
    const qreal birim = yerlesim.fullRect().width() > 0 ? kagit.width() / yerlesim.fullRect().width() : 1;
    const QMarginsF m = yerlesim.minimumMargins() * birim;
    const QRectF h = hamurKagittaMm(girdi);
    const EksenDonusumu t =
        duzeltmeDonusumu(yatay ? yatayaCevir(duzeltme) : duzeltme, kagit.width(), kagit.height());
    // Only the two opposite corners are mapped, each axis on its own, since the correction only
    // scales and shifts.
    const QRectF duzeltilmis(QPointF(double(t.x(h.left())), double(t.y(h.top()))),
                             QPointF(double(t.x(h.right())), double(t.y(h.bottom()))));
    return kagit.marginsRemoved(m).contains(duzeltilmis);
}

void yaziciyiHazirla(QPrinter& yazici, QPageLayout::Orientation yon) {
    yazici.setPageOrientation(yon);
    yazici.setFullPage(true); // (0, 0) is the paper's corner, not the printable area's
}

QString baskiIcinBellekYok() {
    return QStringLiteral("Yeterli bellek olmadığı için sayfa yazdırılamadı.");
}

QTransform baskiDonusumu(const BaskiDuzeltmesi& duzeltme, const QPageLayout& yerlesim, int cozunurluk) {
    // No correction, or no usable resolution, gives the identity transform.
    if (duzeltme.bos() || cozunurluk <= 0) return {};
    const QRectF kagit = yerlesim.fullRect(QPageLayout::Millimeter);
    const bool yatay = yerlesim.orientation() == QPageLayout::Landscape;
    const EksenDonusumu t =
        duzeltmeDonusumu(yatay ? yatayaCevir(duzeltme) : duzeltme, kagit.width(), kagit.height());
    // Device pixels p: p / k millimetres, mapped, times k again.
    const Genis k = Genis(cozunurluk) / 25.4L;
    // Scaling is the same in any unit; only the shifts, in millimetres, are multiplied by k: at
    // 600 dpi, 1 mm becomes about 23.6 pixels.
    return QTransform(double(t.a), 0, 0, double(t.d), double(k * t.e), double(k * t.f));
}

QString sayfayiBas(QPrinter& yazici, const QImage& sayfa, QPageLayout::Orientation yon, int dpi,
                   const BaskiDuzeltmesi& duzeltme) {
    if (sayfa.isNull() || dpi <= 0) return QStringLiteral("Yazdırılacak sayfa boş.");
    yaziciyiHazirla(yazici, yon);
    QPainter p;
    if (!p.begin(&yazici)) return QStringLiteral("Yazıcı başlatılamadı.");
    // A page composed at 300 dpi on a 600 dpi printer is drawn at twice its pixel size.
    const qreal olcek = qreal(yazici.resolution()) / dpi;
    p.setTransform(baskiDonusumu(duzeltme, yazici.pageLayout(), yazici.resolution()));
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The page goes to the printer as it was composed, not through a lossy JPEG of it.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    try {
        p.drawImage(QRectF(0, 0, sayfa.width() * olcek, sayfa.height() * olcek), sayfa);
    } catch (const std::bad_alloc&) {
        // The job is cancelled, not sent; printed to a file, the file begun is no page either.
        yazici.abort();
        p.end();
        if (yazici.outputFormat() == QPrinter::PdfFormat && !yazici.outputFileName().isEmpty())
            QFile::remove(yazici.outputFileName());
        return baskiIcinBellekYok();
    }
    // A painter that fails to finish, or a printer left in its error state, means the page did not
    // get out.
    if (!p.end() || yazici.printerState() == QPrinter::Error)
        return QStringLiteral("Sayfa yazıcıya gönderilemedi.");
    return {};
}

} // namespace lokumix
