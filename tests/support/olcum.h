#pragma once
// Measuring what a PDF puts on paper: the page rendered in gray by pdftoppm, and the edges of a
// solid area or the centre of a thin line found to a fraction of a pixel from the ink along a
// band of rows or columns (the rendering's smoothing moves ink about an edge but keeps its amount).
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace lokumix::test {

// Page 1 of the PDF in 8-bit gray at dpi, through `kok`.pgm; a null image when it cannot be had.
inline QImage pdfGri(const QString& pdf, int dpi, const QString& kok) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) return {};
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice()); // poppler's warnings about the fonts of a PDF
    p.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                       QStringLiteral("-singlefile"), pdf, kok});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    // An A4 page at 600 dpi is beyond the reader's default limit (counted at 4 bytes a pixel).
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(std::max(limit, 512));
    QImage r = QImageReader(kok + QStringLiteral(".pgm")).read();
    QImageReader::setAllocationLimit(limit);
    return r.convertToFormat(QImage::Format_Grayscale8);
}

// The ink of every column (yatay) or row, averaged over the band of rows (or columns) [bas, son):
// 0 for the paper (255), 1 for `dolu` and darker.
inline std::vector<double> murekkep(const QImage& r, bool yatay, int bas, int son, int dolu) {
    const int n = yatay ? r.width() : r.height();
    std::vector<double> m(std::size_t(n), 0.0);
    bas = std::max(bas, 0);
    son = std::min(son, yatay ? r.height() : r.width());
    if (son <= bas) return m;
    for (int b = bas; b < son; ++b)
        for (int i = 0; i < n; ++i) {
            const int v = yatay ? r.constScanLine(b)[i] : r.constScanLine(i)[b];
            m[std::size_t(i)] += std::clamp((255.0 - v) / (255.0 - dolu), 0.0, 1.0);
        }
    for (double& v : m)
        v /= (son - bas);
    return m;
}

// A solid area's two edges along a profile, in pixels from the image's edge: the first and last
// full positions, less (and plus) the ink in the `pay` pixels outside them; only [bas, son) of the
// profile is looked at when given.
struct Aralik {
    double bas = 0, son = 0;
};
inline std::optional<Aralik> doluAralik(const std::vector<double>& m, int pay = 12, int bas = 0,
                                        int bitis = -1) {
    const int n = bitis < 0 ? int(m.size()) : std::min(bitis, int(m.size()));
    int ilk = -1, son = -1;
    for (int i = std::max(bas, 0); i < n; ++i)
        if (m[std::size_t(i)] >= 0.98) {
            if (ilk < 0) ilk = i;
            son = i;
        }
    if (ilk < 0) return std::nullopt;
    Aralik a{double(ilk), double(son + 1)};
    for (int i = std::max(std::max(bas, 0), ilk - pay); i < ilk; ++i)
        a.bas -= m[std::size_t(i)];
    for (int i = son + 1; i < std::min(n, son + 1 + pay); ++i)
        a.son += m[std::size_t(i)];
    return a;
}

// The centre of the ink of a thin line lying in [bas, son) of a profile, in pixels, and its width.
struct Cizgi {
    double merkez = 0, kalinlik = 0;
};
inline std::optional<Cizgi> cizgiBul(const std::vector<double>& m, int bas, int son) {
    double toplam = 0, agirlik = 0;
    for (int i = std::max(0, bas); i < std::min(int(m.size()), son); ++i) {
        toplam += m[std::size_t(i)];
        agirlik += m[std::size_t(i)] * (i + 0.5);
    }
    if (toplam <= 0) return std::nullopt;
    return Cizgi{agirlik / toplam, toplam};
}

// The solid area's rectangle in millimetres at dpi: its left and right edges along the rows of
// the middle of `kaba` (a rough box of it, in pixels), its top and bottom along the middle columns.
struct DikdortgenMm {
    double sol = 0, ust = 0, sag = 0, alt = 0;
    double en() const { return sag - sol; }
    double boy() const { return alt - ust; }
    double ortaX() const { return (sol + sag) / 2; }
    double ortaY() const { return (ust + alt) / 2; }
};
inline std::optional<DikdortgenMm> doluDikdortgen(const QImage& r, const QRect& kaba, int dolu, int dpi) {
    const int py = kaba.height() / 4, px = kaba.width() / 4;
    const auto yatay = doluAralik(murekkep(r, true, kaba.top() + py, kaba.bottom() - py, dolu));
    const auto dikey = doluAralik(murekkep(r, false, kaba.left() + px, kaba.right() - px, dolu));
    if (!yatay || !dikey) return std::nullopt;
    const double mm = 25.4 / dpi;
    return DikdortgenMm{yatay->bas * mm, dikey->bas * mm, yatay->son * mm, dikey->son * mm};
}

// The box of every pixel darker than `esik`, in pixels.
inline QRect koyuKutu(const QImage& r, int esik) {
    int x0 = r.width(), y0 = r.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < r.height(); ++y) {
        const uchar* s = r.constScanLine(y);
        for (int x = 0; x < r.width(); ++x)
            if (s[x] < esik) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

} // namespace lokumix::test
