#include "output/sayfaciz.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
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
SayfaCizimi::SayfaCizimi(const SayfaGirdisi& girdi, int dpi) : g_(sayfaGeometrisi(girdi, dpi)) {
    if (g_.olcek <= 0 || g_.hamur.isEmpty()) return;
    for (const CizimOgesi& oge : girdi.ogeler) {
        if (!oge.resim || oge.resim->bos()) continue;
        Oge o;
        o.hedef = hamurdanSayfaya(recct(oge.kutu, g_.olcek), g_);
        if (o.hedef.isEmpty() || !o.hedef.intersects(g_.hamurAlani)) continue;
        const QRect gorunen = o.hedef & g_.hamurAlani;
        o.ilk = gorunen.top();
        o.son = gorunen.bottom() + 1;
        o.resim = oge.resim;
        o.seffaf = oge.seffaf;
        ogeler_.push_back(o);
    }
}

bool SayfaCizimi::ciz(QImage& sayfa, int ust, int alt) {
    ust = std::max(ust, 0);
    alt = std::min(alt, g_.sayfa.height());
    if (sayfa.size() != g_.sayfa) return false;
    if (alt <= ust) return true;
    const qsizetype satir = sayfa.bytesPerLine();
    uchar* bitler = sayfa.bits();
    for (int y = ust; y < alt; ++y)
        std::fill_n(reinterpret_cast<quint32*>(bitler + qsizetype(y) * satir), g_.sayfa.width(), 0xFFFFFFFFu);
    const QRect bant = QRect(0, ust, g_.sayfa.width(), alt - ust) & g_.hamurAlani;
    if (bant.isEmpty()) return true;
    QPainter p(&sayfa);
    p.setClipRect(bant);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (Oge& o : ogeler_) {
        if (o.son <= ust || o.ilk >= alt) continue;
        if (o.ara.isNull()) o.ara = cizimIcin(*o.resim, o.hedef.size(), o.seffaf);
        if (o.ara.isNull()) return false;
        p.drawImage(o.hedef, o.ara);
        if (o.son <= alt) o.ara = QImage(); // not needed below this band
    }
    return true;
}

QImage sayfaciz(const SayfaGirdisi& girdi, int dpi) {
    SayfaCizimi cizim(girdi, dpi);
    QImage sayfa = sayfaBellegi(cizim.geometri().sayfa);
    if (sayfa.isNull()) return sayfa;
    if (!cizim.ciz(sayfa, 0, sayfa.height())) return QImage();
    return sayfa;
}

BantliSayfa::BantliSayfa(const SayfaGirdisi& girdi, int dpi) : cizim_(girdi, dpi) {
    const QSize boyut = cizim_.geometri().sayfa;
    if (boyut.isEmpty()) return;
    satirBoyu_ = qsizetype(boyut.width()) * 4;
    const std::size_t gereken = std::size_t(satirBoyu_) * std::size_t(boyut.height());
    ayrilan_ = (gereken + BUYUK_SAYFA - 1) / BUYUK_SAYFA * BUYUK_SAYFA;
    // Address space only: reserved with a huge page of slack, so that the page can start on a
    // huge-page boundary and take huge pages as it is written (see sayfaBellegi).
    const std::size_t fazla = ayrilan_ + BUYUK_SAYFA;
    void* alan =
        mmap(nullptr, fazla, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (alan == MAP_FAILED) return;
    uchar* const bas = static_cast<uchar*>(alan);
    const std::size_t kayma =
        (BUYUK_SAYFA - reinterpret_cast<std::uintptr_t>(bas) % BUYUK_SAYFA) % BUYUK_SAYFA;
    if (kayma > 0) munmap(bas, kayma);
    if (BUYUK_SAYFA - kayma > 0) munmap(bas + kayma + ayrilan_, BUYUK_SAYFA - kayma);
    bellek_ = bas + kayma;
#ifdef MADV_HUGEPAGE
    madvise(bellek_, ayrilan_, MADV_HUGEPAGE);
#endif
    yazilan_ = QImage(bellek_, boyut.width(), boyut.height(), satirBoyu_, QImage::Format_RGB32);
}

BantliSayfa::~BantliSayfa() {
    yazilan_ = QImage();
    if (bellek_) munmap(bellek_, ayrilan_);
}

bool BantliSayfa::bantCiz(int ust, int alt) {
    if (!gecerli()) return false;
    return cizim_.ciz(yazilan_, ust, alt);
}

QImage BantliSayfa::okunan() const {
    if (!gecerli()) return QImage();
    return QImage(static_cast<const uchar*>(bellek_), boyut().width(), boyut().height(), satirBoyu_,
                  QImage::Format_RGB32);
}

void BantliSayfa::birak(int kadar) {
    if (!gecerli()) return;
    kadar = std::clamp(kadar, 0, boyut().height());
    // Whole huge pages only: the rest of one may still be in use below.
    const std::size_t son = std::size_t(kadar) * std::size_t(satirBoyu_) / BUYUK_SAYFA * BUYUK_SAYFA;
    if (son <= birakilan_) return;
    madvise(bellek_ + birakilan_, son - birakilan_, MADV_DONTNEED);
    birakilan_ = son;
}

} // namespace lokumix
