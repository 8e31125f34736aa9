#pragma once
// The page model: an A4 paper in millimetres with the sugar sheet centred on it, and how the paper
// and the sheet are fitted to scale into the work area on screen.
#include "core/sayisal.h"

#include <QRect>
#include <QString>
#include <optional>

namespace lokumix {

constexpr int A4EN = 210;
constexpr int A4BOY = 297;
constexpr int HAMUREN = 196;
constexpr int HAMURBOY = 280;

// The orientation last chosen for the page: portrait until the first choice, and a new page keeps
// it until the next one.
enum class SayfaYonu { Dikey, Yatay };

// As the status bar shows it: "Dikey" or "Yatay".
QString yonMetni(SayfaYonu yon);

struct SayfaModeli {
    int kagiten = A4EN;
    int kagitboy = A4BOY;
    int hamuren = HAMUREN;
    int hamurboy = HAMURBOY;
    Genis olcek = 0; // screen pixels of the paper per millimetre
    bool sayfasecildi = false;
    SayfaYonu yon = SayfaYonu::Dikey;

    void dikey();
    void yatay();
};

// Where the paper goes in the work area (relative to the work area) and where the sheet goes in
// the paper (relative to the paper), with the scale that results.
struct KagitYerlesimi {
    QRect kagit;
    QRect hamur;
    Genis olcek = 0;
};

// Fits the paper into a work area of masaEn x masaBoy pixels with 24 px to spare in the limiting
// direction. The scale is always taken from the side that was rounded up. A work area too small
// to hold any paper (a minimised window) has no layout.
std::optional<KagitYerlesimi> kagitYerlesimi(int masaEn, int masaBoy, const SayfaModeli& sayfa);

// The top-left corner that centres a child of the given size in a parent of the given size; the
// odd pixel goes to the left and top, a child larger than its parent gets negative coordinates.
QPoint ortaKonum(QSize ebeveyn, QSize cocuk);

} // namespace lokumix
