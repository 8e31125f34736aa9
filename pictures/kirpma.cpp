/*
 * Geometry and pixel work for the crop tool: the starting frame, which part of the frame a cursor
 * holds, moving or resizing the frame inside the overlay, mapping the frame from box pixels to
 * bitmap pixels for cropping and erasing, cutting and erasing regions, drawing the frame's
 * outline, and sampling part of the shown picture. Every function is free and keeps no state. The
 * crop offsets (+3, −7) keep the cut inside the red lines that kesimCizgisi draws 3 pixels in from
 * each edge.
 */
#include "pictures/kirpma.h"

#include "core/sayisal.h"
#include "pictures/gorunum.h"
#include "sheet/sayfa.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <new>

namespace lokumix {

// The starting frame is a square with a side of half the box's shorter side (by tavanBol), centred
// in the box.
QRect ilkCerceve(QSize kutu) {
    const int W = kutu.width(), H = kutu.height();
    const int s = int(W > H ? tavanBol(H, 2) : tavanBol(W, 2));
    return QRect(ortaKonum(kutu, QSize(s, s)), QSize(s, s));
}

KoseTutma tutmaBolgesi(QRect cerceve, QPoint imlec) {
    const int L = cerceve.x(), T = cerceve.y();
    const int R = L + cerceve.width(), B = T + cerceve.height();
    const int x = imlec.x(), y = imlec.y();
    KoseTutma t;
    // The interior is strict, so a cursor exactly on an edge gets the move cursor only if it is
    // inside a corner band. Each corner band is 10 pixels deep and includes the edge itself. When
    // the frame is under 20 pixels, the bands overlap, and a later test can set a second flag and
    // override the cursor.
    t.imlec = (L < x && x < R && T < y && y < B) ? KesImlec::Tasi : KesImlec::Normal;
    const bool sol = L <= x && x < L + 10, sag = R - 10 < x && x <= R;
    const bool ust = T <= y && y < T + 10, alt = B - 10 < y && y <= B;
    if (sol && ust) {
        t.imlec = KesImlec::SolUstSagAlt;
        t.kosesolust = true;
    } else if (sag && alt) {
        t.imlec = KesImlec::SolUstSagAlt;
        t.kosesagalt = true;
    }
    if (sag && ust) {
        t.imlec = KesImlec::SagUstSolAlt;
        t.kosesagust = true;
    }
    if (sol && alt) {
        t.imlec = KesImlec::SagUstSolAlt;
        t.kosesolalt = true;
    }
    return t;
}

QRect kaydirilmis(QRect cerceve, QPoint fark, QSize kaplama) {
    int L = cerceve.x() + fark.x(), T = cerceve.y() + fark.y();
    // The left or top clamp comes first and the right or bottom clamp second, so the frame is
    // pushed back fully inside the overlay.
    if (L < 0) L = 0;
    if (L + cerceve.width() > kaplama.width()) L = kaplama.width() - cerceve.width();
    if (T < 0) T = 0;
    if (T + cerceve.height() > kaplama.height()) T = kaplama.height() - cerceve.height();
    return QRect(QPoint(L, T), cerceve.size());
}

QRect cerceveAdimi(QRect cerceve, const KoseTutma& tutma, QPoint fark, QSize kaplama, bool birebir) {
    const int Left = cerceve.x(), Top = cerceve.y(), W = cerceve.width(), H = cerceve.height();
    const int dx = fark.x(), dy = fark.y();
    int L2 = Left, T2 = Top, W2 = W, H2 = H;
    // For a 1:1 frame, a landscape overlay makes the width follow the height, and any other
    // overlay makes the height follow the width.
    const auto esitle = [&] {
        if (!birebir) return;
        if (kaplama.width() > kaplama.height())
            W2 = H2;
        else
            H2 = W2;
    };
    // Only the held corner moves; L2 and T2 are worked out from the new size so that the opposite
    // corner stays put. Example: frame (50, 50, 200, 200), top-left corner, dx 10, dy 5, 1:1 in a
    // landscape overlay: W2 = H2 = 195, so L2 = T2 = 55.
    if (tutma.kosesolust) {
        W2 = W - dx;
        H2 = H - dy;
        esitle();
        L2 = Left + W - W2;
        T2 = Top + H - H2;
    } else if (tutma.kosesagust) {
        W2 = W + dx;
        H2 = H - dy;
        esitle();
        T2 = Top + H - H2;
    } else if (tutma.kosesolalt) {
        W2 = W - dx;
        H2 = H + dy;
        esitle();
        L2 = Left + W - W2;
    } else if (tutma.kosesagalt) {
        W2 = W + dx;
        H2 = H + dy;
        esitle();
    }
    QRect sonuc = cerceve;
    if (tutma.imlec == KesImlec::Tasi) sonuc = kaydirilmis(cerceve, fark, kaplama);
    // A resize that leaves either side at 50 or less, or goes past the overlay, is dropped, and
    // the frame stays as it was.
    if (tutma.koseMi() && W2 > 50 && H2 > 50 && 0 <= L2 && L2 <= kaplama.width() - W2 && 0 <= T2 &&
        T2 <= kaplama.height() - H2)
        sonuc = QRect(L2, T2, W2, H2);
    return sonuc;
}

namespace {

bool bosMu(QSize bitmap, QSize kutu) {
    return bitmap.width() <= 0 || bitmap.height() <= 0 || kutu.width() <= 0 || kutu.height() <= 0;
}

bool yeterli(QRect r) {
    return r.width() >= 10 && r.height() >= 10;
}

} // namespace

std::optional<QRect> kirpmaKaynagi(QSize bitmap, QSize kutu, QRect cerceve) {
    if (bosMu(bitmap, kutu)) return std::nullopt;
    const Genis rx = Genis(bitmap.width()) / Genis(kutu.width());
    const Genis ry = Genis(bitmap.height()) / Genis(kutu.height());
    // Example: a 1000 x 500 bitmap in a 500 x 250 box gives rx = ry = 2, so the frame (0, 0, 100,
    // 100) maps to (6, 6, 186, 186).
    const QRect r(tavan((cerceve.x() + 3) * rx), tavan((cerceve.y() + 3) * ry),
                  tavan((cerceve.width() - 7) * rx), tavan((cerceve.height() - 7) * ry));
    // The result must be at least 10 pixels each way, both before and after clipping; otherwise
    // there is nothing to crop.
    if (!yeterli(r)) return std::nullopt;
    // Rounding up both the corner and the size can reach a pixel or two past the bitmap.
    const QRect icinde = r & QRect(QPoint(0, 0), bitmap);
    if (!yeterli(icinde)) return std::nullopt;
    return icinde;
}

QRect kirpilmisKutu(QRect kutu, QRect cerceve) {
    // The same 3-pixel inset and 7-pixel shrink in box coordinates, moved by the box's own
    // position.
    return QRect(kutu.x() + cerceve.x() + 3, kutu.y() + cerceve.y() + 3, cerceve.width() - 7,
                 cerceve.height() - 7);
}

std::optional<QRect> silmeBolgesi(QSize bitmap, QSize kutu, QRect cerceve) {
    if (bosMu(bitmap, kutu)) return std::nullopt;
    const Genis r = Genis(bitmap.width()) / Genis(kutu.width());
    const Genis rv = Genis(bitmap.height()) / Genis(kutu.height());
    // The erase region is the whole frame with no inset. It is returned unclipped; only its
    // clipped size is checked.
    const QRect b(tavan(cerceve.x() * r), tavan(cerceve.y() * rv), tavan(cerceve.width() * r),
                  tavan(cerceve.height() * rv));
    if (!yeterli(b) || !yeterli(b & QRect(QPoint(0, 0), bitmap))) return std::nullopt;
    return b;
}

Bitmap parcaal(const Bitmap& kaynak, QRect r) {
    if (r.width() <= 0 || r.height() <= 0) return Bitmap();
    const QImage& src = kaynak.goruntu();
    QImage dst;
    // A rectangle that reaches past the source is filled white, and only the overlapping rows are
    // copied, 4 bytes per pixel. An empty overlap copies nothing.
    if (src.rect().contains(r)) {
        dst = src.copy(r);
        if (dst.isNull()) throw std::bad_alloc();
    } else {
        dst = QImage(r.size(), QImage::Format_RGB32);
        if (dst.isNull()) throw std::bad_alloc();
        dst.fill(Qt::white);
        const QRect ortak = r & src.rect();
        for (int y = ortak.top(); y <= ortak.bottom(); ++y)
            std::memcpy(dst.scanLine(y - r.y()) + std::size_t(ortak.x() - r.x()) * 4,
                        src.constScanLine(y) + std::size_t(ortak.x()) * 4, std::size_t(ortak.width()) * 4);
    }
    Bitmap sonuc(dst);
    sonuc.setOtomatik();
    return sonuc;
}

namespace {

// The region of img (its inscribed ellipse when yuvarlak) filled with the colour k.
void bolgeyiDoldur(QImage& img, QRect bolge, bool yuvarlak, TColor k) {
    // Going through the shared elipsDoldur means a round erase clears exactly the pixels that the
    // round mask keeps.
    if (yuvarlak) {
        QPainter p(&img);
        elipsDoldur(p, bolge, tcolorRenk(k));
        return;
    }
    const QRect icinde = bolge & img.rect();
    const QRgb piksel = tcolorRgb(k);
    for (int y = icinde.top(); y <= icinde.bottom(); ++y) {
        QRgb* satir = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(satir + icinde.left(), satir + icinde.left() + icinde.width(), piksel);
    }
}

} // namespace

Bitmap bolgeSil(const Bitmap& kaynak, QRect bolge, bool yuvarlak, TColor k) {
    QImage img = kaynak.goruntu().copy();
    // An empty source gives an empty bitmap whose transparent colour is still k.
    if (img.isNull() && !kaynak.bos()) throw std::bad_alloc();
    if (!img.isNull()) bolgeyiDoldur(img, bolge, yuvarlak, k);
    Bitmap sonuc(img);
    sonuc.setSeffafRenk(k);
    return sonuc;
}

bool tekSahipli(const Bitmap& b) {
    // isDetached is true when no other QImage shares this pixel data.
    return !b.bos() && b.goruntu().isDetached();
}

void bolgeSilYerinde(Bitmap& b, QRect bolge, bool yuvarlak, TColor k) {
    if (!b.bos()) bolgeyiDoldur(b.duzenle(), bolge, yuvarlak, k);
    b.setSeffafRenk(k);
}

Bitmap griBolgeSil(const Bitmap& gri, QRect bolge, bool yuvarlak, TColor k) {
    const QRgb c = tcolorRgb(k);
    const int v = griDegeri(qRed(c), qGreen(c), qBlue(c));
    // The gray copy is filled with the gray of k, as gritonla would make it, and its transparent
    // colour is fixed white, as gritonla sets it.
    Bitmap sonuc = bolgeSil(gri, bolge, yuvarlak, rgbTcolor(qRgb(v, v, v)));
    sonuc.setSeffafRenk(clWhite);
    return sonuc;
}

namespace {

const QRgb KIRMIZI = qRgb(255, 0, 0);

void nokta(QImage& img, int x, int y, QRgb renk) {
    // Points outside the image are skipped, so the outline of a tiny frame never writes out of
    // bounds.
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
        reinterpret_cast<QRgb*>(img.scanLine(y))[x] = renk;
}

// A horizontal or vertical line from (x1, y1) up to but not including (x2, y2).
void cizgi(QImage& img, int x1, int y1, int x2, int y2) {
    // Steps one pixel along whichever axis changes. Equal end points draw nothing.
    const int sx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0), sy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    for (int x = x1, y = y1; x != x2 || y != y2; x += sx, y += sy)
        nokta(img, x, y, KIRMIZI);
}

// The rectangle (x1, y1)-(x2, y2), right and bottom edges excluded: red outline, white inside.
void tutamac(QImage& img, int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            nokta(img, x, y,
                  (x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1) ? KIRMIZI : qRgb(255, 255, 255));
}

} // namespace

Bitmap kesimCizgisi(QSize cerceve, bool yuvarlak) {
    const int cw = cerceve.width(), ch = cerceve.height();
    // A side under 10 gets a 20-pixel canvas, but the lines and handles are still placed by cw and
    // ch. White is transparent, so only the red lines, handles and dashes show.
    const int bw = cw < 10 ? 20 : cw, bh = ch < 10 ? 20 : ch;
    QImage img(bw, bh, QImage::Format_RGB32);
    if (img.isNull()) throw std::bad_alloc();
    img.fill(Qt::white);
    cizgi(img, 7, 3, cw - 7, 3);
    cizgi(img, 3, 7, 3, ch - 7);
    cizgi(img, 7, ch - 4, cw - 7, ch - 4);
    cizgi(img, cw - 4, 7, cw - 4, ch - 7);
    tutamac(img, 0, 0, 7, 7);
    tutamac(img, cw - 7, 0, cw, 7);
    tutamac(img, cw - 7, ch - 7, cw, ch);
    tutamac(img, 0, ch - 7, 7, ch);
    if (yuvarlak && cw - 9 > 0 && ch - 9 > 0) {
        QPainter p(&img);
        QPen kalem(QColor(KIRMIZI), 1);
        kalem.setDashPattern({1, 1}); // every other pixel
        p.setPen(kalem);
        p.setBrush(Qt::white);
        // The pixels from 4 up to but not including cw - 4, as the other shapes count them.
        p.drawEllipse(QRect(4, 4, cw - 8, ch - 8));
    }
    Bitmap sonuc(img);
    sonuc.setSeffafRenk(clWhite);
    return sonuc;
}

QImage kutuParcasi(const QImage& cizilecek, QSize kutu, QRect parca) {
    if (cizilecek.isNull() || kutu.isEmpty() || parca.isEmpty()) return QImage();
    // A picture the size of the box is copied directly. Otherwise, the matching source rectangle
    // is drawn scaled with smoothing. Example: a 1000 x 500 picture in a 500 x 250 box takes (20,
    // 20, 100, 100) for the part (10, 10, 50, 50).
    if (cizilecek.size() == kutu) return cizilecek.copy(parca);
    QImage sonuc(parca.size(), QImage::Format_RGB32);
    // Unlike the functions above, a failed allocation here returns a null image instead of
    // throwing.
    if (sonuc.isNull()) return sonuc;
    // The part of the picture under the part of the box, in the picture's own pixels.
    const qreal sx = qreal(cizilecek.width()) / kutu.width(), sy = qreal(cizilecek.height()) / kutu.height();
    const QRectF kaynak(parca.x() * sx, parca.y() * sy, parca.width() * sx, parca.height() * sy);
    QPainter p(&sonuc);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(parca.size())), cizilecek, kaynak);
    return sonuc;
}

} // namespace lokumix
