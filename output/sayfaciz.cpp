#include "output/sayfaciz.h"

#include <QPainter>
#include <cstdlib>
#include <sys/mman.h>

namespace lokumix {

namespace {

constexpr std::size_t BUYUK_SAYFA = std::size_t(2) << 20; // 2 MB, the size of a huge memory page

// A fresh page bitmap. Touching 35 MB of new memory one 4 KB page at a time costs more than the
// drawing on it (tens of thousands of page faults); the buffer is therefore aligned for, and
// offered as, huge pages, which the system may or may not grant. Released with the image.
QImage sayfaBellegi(QSize boyut) {
    const qsizetype satir = qsizetype(boyut.width()) * 4;
    const std::size_t gereken = std::size_t(satir) * std::size_t(boyut.height());
    if (boyut.isEmpty() || gereken < BUYUK_SAYFA) return QImage(boyut, QImage::Format_RGB32);
    const std::size_t ayrilan = (gereken + BUYUK_SAYFA - 1) / BUYUK_SAYFA * BUYUK_SAYFA;
    void* bellek = std::aligned_alloc(BUYUK_SAYFA, ayrilan);
    if (!bellek) return QImage();
#ifdef MADV_HUGEPAGE
    madvise(bellek, ayrilan, MADV_HUGEPAGE);
#endif
    return QImage(
        static_cast<uchar*>(bellek), boyut.width(), boyut.height(), satir, QImage::Format_RGB32,
        [](void* p) { std::free(p); }, bellek);
}

} // namespace

int mmPiksel(int mm, int dpi) {
    return int(yuvarla(Genis(mm) / 10 / 2.54L * dpi));
}

SayfaGeometrisi sayfaGeometrisi(const SayfaGirdisi& girdi, int dpi) {
    SayfaGeometrisi g;
    const int W = mmPiksel(girdi.hamuren, dpi);
    const int H = mmPiksel(girdi.hamurboy, dpi);
    const int PW = mmPiksel(girdi.kagiten, dpi);
    const int PH = mmPiksel(girdi.kagitboy, dpi);
    g.hamur = QSize(W, H);
    g.sayfa = QSize(PW, PH);
    const int ox = int(yuvarla(Genis(PW - W) / 2));
    const int oy = int(yuvarla(Genis(PH - H) / 2));
    // Equal margins on opposite sides: the sheet can come out a pixel larger or smaller than W x H.
    g.hamurAlani = QRect(QPoint(ox, oy), QSize(PW - 2 * ox, PH - 2 * oy));
    g.olcek = girdi.hamurPanelYuksekligi > 0 ? Genis(H) / girdi.hamurPanelYuksekligi : 0;
    return g;
}

QRect recct(const QRect& kutu, Genis o) {
    const int sol = int(yuvarla(o * kutu.x()));
    const int ust = int(yuvarla(o * kutu.y()));
    const int sag = int(yuvarla(o * (kutu.x() + kutu.width())));
    const int alt = int(yuvarla(o * (kutu.y() + kutu.height())));
    return QRect(QPoint(sol, ust), QSize(sag - sol, alt - ust));
}

QRect hamurdanSayfaya(const QRect& r, const SayfaGeometrisi& g) {
    const QRect& a = g.hamurAlani;
    const auto x = [&](int v) { return a.x() + int(yuvarla(Genis(v) * a.width() / g.hamur.width())); };
    const auto y = [&](int v) { return a.y() + int(yuvarla(Genis(v) * a.height() / g.hamur.height())); };
    const int sol = x(r.x()), sag = x(r.x() + r.width());
    const int ust = y(r.y()), alt = y(r.y() + r.height());
    return QRect(QPoint(sol, ust), QSize(sag - sol, alt - ust));
}

// The items are drawn straight into the page rather than into a sheet bitmap that is stretched
// onto the page afterwards: that would hold two bitmaps of nearly a page each, and resample every
// item twice. The geometry is the same: an item edge at sheet pixel v lies at v * SW / W on the
// stretched sheet (SW the width of hamurAlani, which differs from W by at most a pixel), so it is
// placed at ox + Round(v * SW / W), and the sheet's edge is the clip. What can differ from the
// two-step result is only which of two neighbouring columns or rows the stretch would have
// duplicated, never the position of an edge by more than that pixel.
QImage sayfaciz(const SayfaGirdisi& girdi, int dpi) {
    const SayfaGeometrisi g = sayfaGeometrisi(girdi, dpi);
    QImage sayfa = sayfaBellegi(g.sayfa);
    if (sayfa.isNull()) return sayfa;
    sayfa.fill(Qt::white);
    if (g.olcek <= 0 || g.hamur.isEmpty()) return sayfa;

    QPainter p(&sayfa);
    p.setClipRect(g.hamurAlani);
    for (const CizimOgesi& oge : girdi.ogeler) {
        if (!oge.resim || oge.resim->bos()) continue;
        const QRect hedef = hamurdanSayfaya(recct(oge.kutu, g.olcek), g);
        if (!hedef.intersects(g.hamurAlani)) continue;
        gerdir(p, hedef, *oge.resim, oge.seffaf);
    }
    return sayfa;
}

} // namespace lokumix
