#include "texts/yazici.h"

#include "pictures/dondur.h"
#include "platform/paralel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LOKUMIX_YAZI_AVX2 1
#endif

namespace lokumix {

namespace {

void stilUygula(QFont& f, int stilKodu) {
    f.setBold(stilKodu == 1 || stilKodu == 3);
    f.setItalic(stilKodu == 2 || stilKodu == 3);
}

// The glyph outlines' font: E pixels, laid out typographically. Hinting would move outlines and
// advances to the pixel grid of the em size, and kerning pairs are not applied by the path builder
// we follow, so both are off.
QFont yolFontu(const YaziStili& stil, int E) {
    QFont f(stil.aile);
    f.setPixelSize(E);
    stilUygula(f, stil.stilKodu);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A character the font lacks is taken from the first fallback font that holds it, going through the
// fallback list in order: one already open is asked for the character, one not yet open is opened only
// if fontconfig lists the character for it, which it does not for every character a font holds (a NUL,
// for one). So the first layout of a NUL and then an ideograph took the NUL from the font itself and
// the ideograph from a fallback font, and every later one took both from that fallback font: the same
// string was measured two widths and drawn two ways. A layout opens no font that an earlier layout of
// the same string did not, so a string laid out once beforehand measures and draws the same on every
// call, as long as no other string opens more fallback fonts in between.
void yedekFontlariAc(const QString& metin, const QFont& font) {
    QTextLayout dizgi(metin, font);
    dizgi.beginLayout();
    dizgi.createLine();
    dizgi.endLayout();
}

QPen konturKalemi(TColor renk, int en) {
    // Miter joins, clipped at KONTURMITERSINIRI pen widths from the join so that the hairline
    // corners of serifs do not grow long spikes.
    QPen kalem(QBrush(tcolorRenk(renk)), en, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    kalem.setMiterLimit(KONTURMITERSINIRI);
    return kalem;
}

// The same outlines with their subpaths (glyph contours) in another order. The aliased scan converter
// keeps each scanline's crossings in a search tree filled in path order; glyphs laid out left to right
// fill it in ascending order, which makes it a list and a long line quadratic. Taking the contours
// middle first (sorted by their left edge, then the middle of each half, and so on) keeps the tree
// shallow. Which pixels are set does not depend on the order: the crossings are the same.
QPainterPath dengeliSira(const QPainterPath& yol) {
    struct AltYol {
        int bas, son;
        qreal sol;
    };
    std::vector<AltYol> altyollar;
    const int n = yol.elementCount();
    for (int i = 0; i < n;) {
        int j = i + 1;
        qreal sol = yol.elementAt(i).x;
        for (; j < n && yol.elementAt(j).type != QPainterPath::MoveToElement; ++j)
            sol = std::min(sol, yol.elementAt(j).x);
        altyollar.push_back({i, j, sol});
        i = j;
    }
    std::stable_sort(altyollar.begin(), altyollar.end(),
                     [](const AltYol& a, const AltYol& b) { return a.sol < b.sol; });

    QPainterPath sonuc;
    sonuc.setFillRule(yol.fillRule());
    const auto ekle = [&](const AltYol& a) {
        for (int k = a.bas; k < a.son; ++k) {
            const QPainterPath::Element e = yol.elementAt(k);
            if (e.type == QPainterPath::MoveToElement) {
                sonuc.moveTo(e.x, e.y);
            } else if (e.type == QPainterPath::LineToElement) {
                sonuc.lineTo(e.x, e.y);
            } else if (e.type == QPainterPath::CurveToElement && k + 2 < a.son) {
                const QPainterPath::Element c2 = yol.elementAt(k + 1), uc = yol.elementAt(k + 2);
                sonuc.cubicTo(e.x, e.y, c2.x, c2.y, uc.x, uc.y);
                k += 2;
            }
        }
    };
    // Breadth first over the halves [bas, son): the middle, then the middles of both halves.
    std::vector<std::pair<int, int>> araliklar{{0, int(altyollar.size())}};
    for (std::size_t q = 0; q < araliklar.size(); ++q) {
        const auto [bas, son] = araliklar[q];
        if (bas >= son) continue;
        const int orta = bas + (son - bas) / 2;
        ekle(altyollar[std::size_t(orta)]);
        araliklar.emplace_back(bas, orta);
        araliklar.emplace_back(orta + 1, son);
    }
    return sonuc;
}

// Marker colours of the glyph outlines' stroke and fill while the shadow is being laid out; neither
// is white, and no other colour is drawn at that time.
constexpr QRgb KONTURISARETI = 0xFF000001u;
constexpr QRgb DOLGUISARETI = 0xFF000002u;
constexpr QRgb BEYAZPIKSEL = 0xFFFFFFFFu;

// With a shadow, the text is the shadow's picture moved by kayma in other colours. The stroke and the
// fill are drawn once, in marker colours, where the shadow lies (the rectangle murekkep holds every
// marked pixel, and murekkep moved by kayma lies in the picture). Then each marked pixel becomes the
// shadow colour, and its marker is repeated kayma away in the outline or fill colour.
struct Kaydirma {
    QRect murekkep;
    QPoint kayma;
    QRgb golge, kontur, dolgu;
};

// Eight pixels at a time, as plain words or as one AVX2 register: whether all are white, and whether
// all are the first one's colour.
struct DuzSekiz {
    static bool beyaz(const QRgb* p) {
        quint64 w[4];
        std::memcpy(w, p, sizeof w);
        return (w[0] & w[1] & w[2] & w[3]) == ~quint64(0);
    }
    static bool tekRenk(const QRgb* p) {
        quint64 w[4];
        std::memcpy(w, p, sizeof w);
        return w[0] == w[1] && w[0] == w[2] && w[0] == w[3] && (w[0] >> 32) == (w[0] & 0xFFFFFFFFu);
    }
};

#ifdef LOKUMIX_YAZI_AVX2
struct Avx2Sekiz {
    __attribute__((target("avx2"))) static bool beyaz(const QRgb* p) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        return _mm256_testc_si256(v, _mm256_set1_epi32(-1));
    }
    __attribute__((target("avx2"))) static bool tekRenk(const QRgb* p) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        return _mm256_movemask_epi8(_mm256_cmpeq_epi32(v, _mm256_set1_epi32(int(p[0])))) == -1;
    }
};
#endif

// The marked pixels of the rectangle alan, which lies in murekkep and in the strip whose rows start at
// y0. kayma never points down and, within a row, points right: taking rows top to bottom and each row
// right to left, a pixel receives text only after its own marker has been read. A row whose text lands
// above y0 (in rows another thread may still be working on) keeps its markers in ertelenen instead, a
// row of murekkep's width for each of the strip's rows from max(y0, murekkep's top), white where
// nothing is kept; ertelenenleriYaz writes that text once every row is done. Only marked pixels are
// written. Pixels are read eight at a time: white ones are passed over, eight of one marker (inside a
// glyph or its outline) are written at once.
template <class Sekiz>
[[gnu::always_inline]] inline void golgeyiKaydir(uchar* bitler, qsizetype adim, const Kaydirma& k, int y0,
                                                 const QRect& alan, std::vector<QRgb>& ertelenen) {
    const QRect& m = k.murekkep;
    const int x0 = alan.left(), n = alan.width();
    constexpr int OBEK = 8;
    const int ust = std::max(y0, m.top());
    for (int y = alan.top(); y <= alan.bottom(); ++y) {
        QRgb* const kaynak = reinterpret_cast<QRgb*>(bitler + y * adim) + x0;
        const bool ertele = y + k.kayma.y() < y0;
        if (ertele)
            std::copy(kaynak, kaynak + n,
                      ertelenen.begin() + qsizetype(y - ust) * m.width() + (x0 - m.left()));
        QRgb* const hedef =
            ertele ? nullptr : reinterpret_cast<QRgb*>(bitler + (y + k.kayma.y()) * adim) + x0 + k.kayma.x();
        const auto isle = [&](int i) {
            const QRgb c = kaynak[i];
            if (c == BEYAZPIKSEL) return;
            kaynak[i] = k.golge;
            if (hedef) hedef[i] = c == DOLGUISARETI ? k.dolgu : k.kontur;
        };
        int i = n;
        while (i % OBEK != 0)
            isle(--i);
        while (i > 0) {
            i -= OBEK;
            if (Sekiz::beyaz(kaynak + i)) continue;
            if (Sekiz::tekRenk(kaynak + i)) {
                const QRgb c = kaynak[i];
                // Where the text comes back onto these pixels (no vertical shift), it is written last.
                std::fill(kaynak + i, kaynak + i + OBEK, k.golge);
                if (hedef) std::fill(hedef + i, hedef + i + OBEK, c == DOLGUISARETI ? k.dolgu : k.kontur);
                continue;
            }
            for (int j = OBEK - 1; j >= 0; --j)
                isle(i + j);
        }
    }
}

void golgeyiKaydirDuz(uchar* bitler, qsizetype adim, const Kaydirma& k, int y0, const QRect& alan,
                      std::vector<QRgb>& ertelenen) {
    golgeyiKaydir<DuzSekiz>(bitler, adim, k, y0, alan, ertelenen);
}

#ifdef LOKUMIX_YAZI_AVX2
__attribute__((target("avx2"))) void golgeyiKaydirAvx2(uchar* bitler, qsizetype adim, const Kaydirma& k,
                                                       int y0, const QRect& alan,
                                                       std::vector<QRgb>& ertelenen) {
    golgeyiKaydir<Avx2Sekiz>(bitler, adim, k, y0, alan, ertelenen);
}
#endif

void ertelenenleriYaz(uchar* bitler, qsizetype adim, const Kaydirma& k, int y0,
                      const std::vector<QRgb>& ertelenen) {
    const QRect& m = k.murekkep;
    const std::size_t n = std::size_t(m.width());
    int y = std::max(y0, m.top());
    for (std::size_t bas = 0; bas + n <= ertelenen.size(); bas += n, ++y) {
        QRgb* const hedef =
            reinterpret_cast<QRgb*>(bitler + (y + k.kayma.y()) * adim) + m.left() + k.kayma.x();
        for (std::size_t i = 0; i < n; ++i) {
            const QRgb c = ertelenen[bas + i];
            if (c != BEYAZPIKSEL) hedef[i] = c == DOLGUISARETI ? k.dolgu : k.kontur;
        }
    }
}

// Rows [y0, y1), columns [x0, x1) made white.
void beyazDikdortgen(uchar* bitler, qsizetype adim, int y0, int y1, int x0, int x1) {
    for (int y = y0; y < y1; ++y) {
        QRgb* const satir = reinterpret_cast<QRgb*>(bitler + y * adim);
        std::fill(satir + x0, satir + x1, BEYAZPIKSEL);
    }
}

// A large picture is made in horizontal strips, one thread each: every strip is whitened, drawn with
// the painter clipped to its rows and shifted on its own; each thread draws paths of its own, as a
// painter keeps working data inside the path it is given. The scan converter works row by row from
// the same outlines whatever the clip, so the strips join without a seam.
constexpr int ENCOKSERIT = 8;

int seritSayisi(const QImage& img, qsizetype esik, int seritler) {
    if (qsizetype(img.width()) * img.height() < esik) return 1;
    if (seritler == ic::BOS_CEKIRDEKLER) seritler = ic::bosCekirdekler();
    const int n = seritler > 0 ? std::min(seritler, ENCOKSERIT)
                               : std::clamp(QThread::idealThreadCount(), 2, ENCOKSERIT);
    return std::max(1, std::min(n, img.height()));
}

// Outline coordinates reach Qt's aliased rasterizer in 1/64 pixel fixed point after the painter's
// shift is added, so a picture drawn and then moved by whole pixels equals one drawn moved, as long
// as nothing is cut at an edge and no coordinate turns negative on the way (the conversion truncates
// toward zero). Short of that, and in pictures too large for that fixed point, each layer is drawn
// where it lands.
constexpr int KAYDIRMASINIRI = 32767;

bool kaydirilabilir(const QImage& img, const QRect& murekkep, QPoint kayma) {
    if (img.width() > KAYDIRMASINIRI || img.height() > KAYDIRMASINIRI || murekkep.isEmpty()) return false;
    return img.rect().contains(murekkep) && img.rect().contains(murekkep.translated(kayma));
}

// A glyph contour's elements [bas, son) in its path, and how far left and right its control points
// reach.
struct Kontur {
    int bas, son;
    qreal sol, sag;
};

std::vector<Kontur> konturlari(const QPainterPath& yol) {
    std::vector<Kontur> sonuc;
    const int n = yol.elementCount();
    for (int i = 0; i < n;) {
        Kontur k{i, i + 1, yol.elementAt(i).x, yol.elementAt(i).x};
        for (; k.son < n && yol.elementAt(k.son).type != QPainterPath::MoveToElement; ++k.son) {
            k.sol = std::min(k.sol, yol.elementAt(k.son).x);
            k.sag = std::max(k.sag, yol.elementAt(k.son).x);
        }
        sonuc.push_back(k);
        i = k.son;
    }
    return sonuc;
}

// The contours of yol that reach into the columns [x0, x1), with a margin of pay pixels, as a path of
// their own. Within those columns it sets the same pixels as yol: a closed contour wholly to one side
// crosses every row an even number of times there, and so changes neither the count of crossings to a
// pixel's left nor the winding.
QPainterPath sutundakiler(const QPainterPath& yol, const std::vector<Kontur>& konturlar, int x0, int x1,
                          int pay) {
    QPainterPath sonuc;
    sonuc.setFillRule(yol.fillRule());
    for (const Kontur& k : konturlar) {
        if (k.sag + pay < x0 || k.sol - pay >= x1) continue;
        for (int i = k.bas; i < k.son; ++i) {
            const QPainterPath::Element e = yol.elementAt(i);
            if (e.type == QPainterPath::MoveToElement) {
                sonuc.moveTo(e.x, e.y);
            } else if (e.type == QPainterPath::LineToElement) {
                sonuc.lineTo(e.x, e.y);
            } else if (e.type == QPainterPath::CurveToElement && i + 2 < k.son) {
                const QPainterPath::Element c2 = yol.elementAt(i + 1), uc = yol.elementAt(i + 2);
                sonuc.cubicTo(e.x, e.y, c2.x, c2.y, uc.x, uc.y);
                i += 2;
            }
        }
    }
    return sonuc;
}

// The marked columns of a strip are worked in blocks of about this many, right to left: each is
// whitened, marked and shifted while it is still in the cache, with only the contours that reach into
// it. The text of a block lands in it and in the block to its right, which is finished by then.
constexpr int SUTUNBLOGU = 1024;

// The left edges of the blocks that cover the columns [sol, sag), right to left. Each block is from
// half to one and a half SUTUNBLOGU wide, cut where the fewest outline points have to be drawn twice:
// a contour is drawn in every block it reaches (with a margin of pay pixels), so a cut through a
// glyph costs its points once more, and a cut between glyphs nothing.
std::vector<int> blokKenarlari(int sol, int sag, int pay, const std::vector<Kontur>& a,
                               const std::vector<Kontur>& b) {
    // bedel[x - sol]: the points of the contours a cut at x passes through.
    std::vector<qint64> bedel(std::size_t(sag - sol) + 2, 0);
    for (const std::vector<Kontur>* konturlar : {&a, &b})
        for (const Kontur& k : *konturlar) {
            const int ilk = std::max(sol, int(std::floor(k.sol - pay)) + 1);
            const int son = std::min(sag, int(std::floor(k.sag + pay)));
            if (ilk > son) continue;
            bedel[std::size_t(ilk - sol)] += k.son - k.bas;
            bedel[std::size_t(son - sol) + 1] -= k.son - k.bas;
        }
    for (std::size_t i = 1; i < bedel.size(); ++i)
        bedel[i] += bedel[i - 1];
    std::vector<int> kenarlar;
    for (int x1 = sag; x1 > sol;) {
        int x0 = sol;
        if (x1 - sol > SUTUNBLOGU + SUTUNBLOGU / 2) {
            const int hedef = x1 - SUTUNBLOGU;
            x0 = hedef;
            for (int x = x1 - SUTUNBLOGU / 2; x >= x1 - SUTUNBLOGU - SUTUNBLOGU / 2; --x) {
                const qint64 b0 = bedel[std::size_t(x0 - sol)], b1 = bedel[std::size_t(x - sol)];
                if (b1 < b0 || (b1 == b0 && std::abs(x - hedef) < std::abs(x0 - hedef))) x0 = x;
            }
        }
        kenarlar.push_back(x0);
        x1 = x0;
    }
    return kenarlar;
}

// The picture of a text with a shadow drawn by marking and shifting (see Kaydirma), every pixel
// written; false, with the picture left as it was, where that could differ from drawing layer by
// layer.
bool golgeyleCiz(QImage& img, const QPainterPath& yol, const YaziStili& stil, int kalem, QPoint kayma,
                 ic::OkumaYolu okuma, qsizetype seritEsigi, int seritSiniri) {
    // A pen one pixel wide is drawn as a thin line, not as a filled stroke shape.
    const bool ince = kalem == 1;
    const QPainterPath kontur = kalem > 1 ? konturSekli(yol, kalem) : QPainterPath();
    // Beyond the outlines' control points by one pixel (two for a thin line) on every side lies no
    // pixel they set.
    const int pay = ince ? 2 : 1;
    const QRect murekkep =
        (kalem > 1 ? kontur : yol).controlPointRect().toAlignedRect().adjusted(-pay, -pay, pay, pay);
    if (!kaydirilabilir(img, murekkep, kayma)) return false;

    auto* kaydir = &golgeyiKaydirDuz;
#ifdef LOKUMIX_YAZI_AVX2
    if (okuma == ic::OkumaYolu::Avx2) kaydir = &golgeyiKaydirAvx2;
#else
    (void)okuma;
#endif
    const Kaydirma k{murekkep, kayma, tcolorRgb(stil.golgeRenk), tcolorRgb(stil.konturRenk),
                     tcolorRgb(stil.renk)};
    const int seritler = ince ? 1 : seritSayisi(img, seritEsigi, seritSiniri);
    const std::vector<Kontur> yolKonturlari = konturlari(yol), konturKonturlari = konturlari(kontur);
    // A thin line is drawn whole, in one block.
    const int sol = murekkep.left(), sag = murekkep.right() + 1;
    const std::vector<int> kenarlar =
        ince ? std::vector<int>{sol} : blokKenarlari(sol, sag, 2 * pay, yolKonturlari, konturKonturlari);
    std::vector<int> ustler;
    // The rows outside the marked rectangle are only whitened: the strips share its rows evenly.
    ustler.push_back(0);
    for (int i = 1; i < seritler; ++i)
        ustler.push_back(murekkep.top() + int(qint64(murekkep.height()) * i / seritler));
    ustler.push_back(img.height());
    // The rows whose text goes to the strip above are kept whole; their room is taken here, so that
    // running short of memory falls back to drawing layer by layer instead of failing in a thread.
    // Each strip whitens its own.
    std::vector<std::vector<QRgb>> ertelenen(static_cast<std::size_t>(seritler));
    std::vector<std::size_t> ertelenenBoyu(static_cast<std::size_t>(seritler), 0);
    try {
        for (int i = 1; i < seritler; ++i) {
            const auto s = std::size_t(i);
            const int y0 = ustler[s], y1 = ustler[s + 1];
            const int satir =
                std::min({y0 - kayma.y(), y1, murekkep.bottom() + 1}) - std::max(y0, murekkep.top());
            if (satir > 0) ertelenenBoyu[s] = std::size_t(satir) * std::size_t(murekkep.width());
            ertelenen[s].reserve(ertelenenBoyu[s]);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    uchar* const bitler = img.bits();
    const qsizetype adim = img.bytesPerLine();
    const auto beyazla = [&](int y0, int y1, int x0, int x1) {
        beyazDikdortgen(bitler, adim, y0, y1, x0, x1);
    };
    const auto serit = [&](int i) {
        const auto s = std::size_t(i);
        ertelenen[s].assign(ertelenenBoyu[s], BEYAZPIKSEL); // within the room taken above
        const int y0 = ustler[s], y1 = ustler[s + 1];
        const int r0 = std::clamp(murekkep.top(), y0, y1), r1 = std::clamp(murekkep.bottom() + 1, y0, y1);
        // Everything outside the marked rectangle is white, and is so before any text lands on it.
        beyazla(y0, r0, 0, img.width());
        beyazla(r1, y1, 0, img.width());
        beyazla(r0, r1, 0, sol);
        beyazla(r0, r1, sag, img.width());
        if (r0 == r1) return;
        QImage parca(bitler, img.width(), img.height(), adim, img.format());
        QPainter p(&parca);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen inceKalem = konturKalemi(clBlack, kalem);
        inceKalem.setColor(QColor::fromRgb(KONTURISARETI));
        int x1 = sag;
        for (const int x0 : kenarlar) {
            beyazla(r0, r1, x0, x1);
            p.setClipRect(QRect(x0, r0, x1 - x0, r1 - r0));
            const QPainterPath dolgu = sutundakiler(yol, yolKonturlari, x0, x1, 2 * pay);
            const QPainterPath cizgi =
                kalem > 1 ? sutundakiler(kontur, konturKonturlari, x0, x1, 2 * pay) : QPainterPath();
            if (kalem > 1) p.fillPath(cizgi, QColor::fromRgb(KONTURISARETI));
            if (ince) p.strokePath(dolgu, inceKalem);
            p.fillPath(dolgu, QColor::fromRgb(DOLGUISARETI));
            // Only where the block's contours reach can a pixel be marked.
            const QRect alan = (dolgu.controlPointRect() | cizgi.controlPointRect())
                                   .toAlignedRect()
                                   .adjusted(-pay, -pay, pay, pay)
                                   .intersected(QRect(x0, r0, x1 - x0, r1 - r0));
            if (!alan.isEmpty()) kaydir(bitler, adim, k, y0, alan, ertelenen[s]);
            x1 = x0;
        }
    };
    paralelde(seritler, serit);
    for (int i = 1; i < seritler; ++i)
        ertelenenleriYaz(bitler, adim, k, ustler[std::size_t(i)], ertelenen[std::size_t(i)]);
    return true;
}

} // namespace

int emBoyu(int S) {
    return tavan(Genis(S) * EMKATSAYI * YAZIKAT);
}

Genis cizgiOlcegi(int S) {
    return Genis(S) / CIZGIBOLEN;
}

int kalemEni(int S, int kontur) {
    const long long k = YAZIKAT * static_cast<long long>(kontur);
    if (k <= 0) return 0;
    return tavan(std::min<Genis>(Genis(k) * cizgiOlcegi(S), ENBUYUKCIZGI));
}

QPoint golgeKaymasi(int S, int golge) {
    const long long g = YAZIKAT * static_cast<long long>(golge);
    if (g <= 0) return QPoint(0, 0);
    const Genis kayma = std::min<Genis>(Genis(g) * cizgiOlcegi(S), ENBUYUKCIZGI);
    return QPoint(tavan(kayma), tavan(-kayma));
}

int kutuEni(int S, int etiketEni) {
    return tavan(Genis(S) * PAYKATSAYI) + etiketEni;
}

QFont etiketFontu(const YaziStili& stil) {
    QFont f(stil.aile);
    f.setPointSize(std::max(stil.S, 1)); // Qt refuses sizes below one point
    stilUygula(f, stil.stilKodu);
    f.setKerning(false);
    return f;
}

YaziStili yaziStili(const YaziSlotu& s) {
    YaziStili stil;
    stil.aile = s.yazifontadi;
    stil.S = 2 * s.yazifontboyu;
    stil.stilKodu = (s.yazikalin == 1 ? 1 : 0) + (s.yaziitalik == 1 ? 2 : 0);
    stil.kontur = s.yazikonturboyu;
    stil.golge = s.yazigolgeboyu;
    stil.renk = s.yazirenk;
    stil.konturRenk = s.yazikonturrenk;
    stil.golgeRenk = s.yazigolgerenk;
    return stil;
}

QString cizilenAile(const YaziStili& stil) {
    return QFontInfo(etiketFontu(stil)).family();
}

QSize olcumEtiketi(const QString& metin, const QFont& font) {
    // Measured on the screen, so points follow its logical resolution.
    yedekFontlariAc(metin, font);
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(metin) + 2 * ETIKETPAYI, fm.height() + 2 * ETIKETPAYI);
}

namespace ic {

OkumaYolu enIyiOkumaYolu() {
#ifdef LOKUMIX_YAZI_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return OkumaYolu::Avx2;
#endif
    return OkumaYolu::Duz;
}

YaziResmi metinciz(const QString& metin, const YaziStili& stil, OkumaYolu okuma, qsizetype seritEsigi,
                   int seritler) {
    const QSize etiket = olcumEtiketi(metin, etiketFontu(stil));
    YaziResmi sonuc;
    sonuc.W = kutuEni(stil.S, etiket.width());
    sonuc.H = etiket.height();
    // Whitened below, by each strip in its own thread where the picture is drawn in strips.
    QImage img(std::max(YAZIKAT * sonuc.W, 0), std::max(YAZIKAT * sonuc.H, 0), QImage::Format_RGB32);
    const auto bitir = [&]() {
        sonuc.resim = Bitmap(img);
        sonuc.resim.setSeffafRenk(clWhite);
        return sonuc;
    };
    const int E = emBoyu(stil.S);
    if (img.isNull() || E <= 0 || metin.isEmpty()) {
        img.fill(BEYAZPIKSEL);
        return bitir();
    }

    // The path takes the baseline point; the line's top is to sit at (S, 0), so the baseline is one
    // ascent further down. Overlapping contours alternate between inside and outside.
    const QFont font = yolFontu(stil, E);
    yedekFontlariAc(metin, font);
    QPainterPath yol;
    yol.setFillRule(Qt::OddEvenFill);
    yol.addText(QPointF(stil.S, QFontMetricsF(font).ascent()), font, metin);
    yol = dengeliSira(yol);

    const int kalem = kalemEni(stil.S, stil.kontur);
    const QPoint kayma = golgeKaymasi(stil.S, stil.golge);
    if (stil.golge > 0 && golgeyleCiz(img, yol, stil, kalem, kayma, okuma, seritEsigi, seritler))
        return bitir();

    img.fill(BEYAZPIKSEL);
    QPainter p(&img);
    // White is the key colour of a text picture: any smoothing would leave a fringe of near-whites.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (stil.golge > 0) {
        if (kalem > 0) p.strokePath(yol, konturKalemi(stil.golgeRenk, kalem));
        p.fillPath(yol, QBrush(tcolorRenk(stil.golgeRenk)));
        p.translate(kayma.x(), kayma.y());
    }
    if (kalem > 0) p.strokePath(yol, konturKalemi(stil.konturRenk, kalem));
    p.fillPath(yol, QBrush(tcolorRenk(stil.renk)));
    p.end();
    return bitir();
}

YaziResmi duzyazi(const QString& metin, const YaziStili& stil, int aci, OkumaYolu okuma, qsizetype seritEsigi,
                  int seritler) {
    YaziResmi sonuc = metinciz(metin, stil, okuma, seritEsigi, seritler);
    if (aci > 0) {
        // Turned in as many parts as the picture was drawn in strips, the free cores counted afresh.
        static const DonusYolu donusYolu = enIyiDonusYolu();
        sonuc.resim = resimdondur(sonuc.resim, aci, donusYolu,
                                  seritSayisi(sonuc.resim.goruntu(), seritEsigi, seritler));
        if (aci == 90 || aci == 270) std::swap(sonuc.W, sonuc.H);
    }
    // Turning leaves the picture keyed on seffafrenk; a text picture is keyed on white.
    sonuc.resim.setSeffafRenk(clWhite);
    return sonuc;
}

int bosCekirdekler(int calisanlar, int cekirdekler) {
    return std::clamp(cekirdekler - (calisanlar - 1), 1, std::max(cekirdekler, 1));
}

int bosCekirdekler() {
    const int cekirdekler = std::max(QThread::idealThreadCount(), 1);
    // The count is the kernel's at this instant, not an average.
    std::FILE* f = std::fopen("/proc/stat", "r");
    if (!f) return cekirdekler;
    char satir[512];
    int calisanlar = -1;
    while (calisanlar < 0 && std::fgets(satir, sizeof satir, f))
        if (std::strncmp(satir, "procs_running ", 14) == 0) calisanlar = std::atoi(satir + 14);
    std::fclose(f);
    return calisanlar > 0 ? bosCekirdekler(calisanlar, cekirdekler) : cekirdekler;
}

} // namespace ic

YaziResmi metinciz(const QString& metin, const YaziStili& stil) {
    return ic::metinciz(metin, stil, ic::enIyiOkumaYolu(), ic::SERITESIGI, ic::BOS_CEKIRDEKLER);
}

YaziResmi duzyazi(const QString& metin, const YaziStili& stil, int aci) {
    return ic::duzyazi(metin, stil, aci, ic::enIyiOkumaYolu(), ic::SERITESIGI, ic::BOS_CEKIRDEKLER);
}

// Filling it draws what stroking the glyphs with konturKalemi draws; made once, it serves the shadow
// and the text alike.
QPainterPath konturSekli(const QPainterPath& yol, int en) {
    QPainterPathStroker kalem;
    kalem.setWidth(en);
    kalem.setCapStyle(Qt::FlatCap);
    kalem.setJoinStyle(Qt::MiterJoin);
    kalem.setMiterLimit(KONTURMITERSINIRI);
    return kalem.createStroke(yol);
}

} // namespace lokumix
