#pragma once
// The arithmetic of sizing a picture's box on the sheet: the zoom step, quarter turns and squares
// about the box's centre, centimetres to pixels and back, the preset sizes and the limits of the
// size entry. Boxes are in sheet-panel pixels, sizes the user sees in centimetres.
#include "core/sayisal.h"

#include <QLocale>
#include <QRect>
#include <QString>
#include <optional>

namespace lokumix {

// The zoom step 0.02, held as the double nearest to it (a little above 0.02).
inline constexpr double BUYUTME_ADIMI = 0.02;
// No side of a box grows past this: beyond it a picture is many times larger than any sheet.
inline constexpr int EN_BUYUK_KENAR = 32767;
// A side under this many pixels blocks zooming in both directions.
inline constexpr int EN_KUCUK_KENAR = 10;

// The change of a side of v pixels by one zoom step in direction yon (+1 or -1):
// Ceil(v * s * yon), the products in extended precision. Growing adds v div 50 + 1, shrinking
// takes away v div 50.
int buyutmeFarki(int v, int yon);

// The box after one zoom step in direction yon (+1 grows, -1 shrinks), its centre kept by the
// new size: Left - Ceil(newWidth * s * yon / 2), the same for Top. Nothing when a side is under 10
// pixels, or when growing would take a side past EN_BUYUK_KENAR.
std::optional<QRect> buyutulmus(const QRect& kutu, int yon);

// The box after a quarter turn about its centre: Left + Ceil((W - H) / 2), Top + Ceil((H - W) / 2),
// width and height swapped.
QRect ceyrekDonmus(const QRect& kutu);

// The box made square on its shorter side, about its centre.
QRect kareKutu(const QRect& kutu);

// Centimetres to sheet-panel pixels: Ceil(cm * olcek * 10), multiplied in that order.
int cmPiksel(Genis cm, Genis olcek);
// Sheet-panel pixels to centimetres rounded to one decimal, tenths half to even.
Genis pikselCm(int piksel, Genis olcek);

// A number as the locale writes it in its shortest form, without group separators: 19,6 and 28
// with Turkish settings.
QString sayiMetni(Genis x, const QLocale& yerel);

// A number typed by the user, read with the locale's decimal separator straight into extended
// precision: an optional sign, digits, at most one decimal separator, spaces around. Nothing when
// the text is no such number (empty, letters, two separators, group separators).
std::optional<Genis> sayiOku(const QString& metin, const QLocale& yerel);

struct EbatCm {
    Genis en = 0;
    Genis boy = 0;
};

// The eight sizes of the right-hand panel, in its order: "Tam Sayfa", "2 Baton", the three round
// ones, the three square ones. The sheet's size is in millimetres for the current orientation.
enum class HazirEbat { TamSayfa, Baton2, Yuvarlak0, Yuvarlak1, Yuvarlak2, Kare0, Kare1, Kare2 };
EbatCm hazirEbat(HazirEbat hangi, int hamuren, int hamurboy);
// The round ones are masked to their inscribed circle after sizing.
bool yuvarlakMi(HazirEbat hangi);

// The largest size the size entry accepts: 28 x 19,6 in landscape, 19,6 x 28 otherwise.
EbatCm ebatSiniri(bool yatay);
// Both sides above zero and none above the limit.
bool ebatKabul(const EbatCm& ebat, bool yatay);
// "19,6 x 28 Altında 0 dan büyük bir değer girin" (Turkish settings, portrait).
QString ebatSiniriMesaji(bool yatay, const QLocale& yerel);

} // namespace lokumix
