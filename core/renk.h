#pragma once
// Colours as the program stores them: a TColor is laid out 0x00BBGGRR (red in the lowest byte).
#include <QColor>
#include <QRgb>
#include <cstdint>

namespace lokumix {

using TColor = std::uint32_t;

constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor SEFFAFRENK = 0xFEFEFE; // key colour of imported and turned pictures

// The three low bytes of a TColor as an opaque Qt colour; the highest byte is ignored.
inline QRgb tcolorRgb(TColor c) {
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline QColor tcolorRenk(TColor c) {
    return QColor::fromRgb(tcolorRgb(c));
}
inline TColor rgbTcolor(QRgb r) {
    return TColor(qRed(r)) | (TColor(qGreen(r)) << 8) | (TColor(qBlue(r)) << 16);
}
// A TColor and an alpha byte as the 32-bit ARGB value alpha<<24 | red<<16 | green<<8 | blue.
inline std::uint32_t argbrenk(TColor c, std::uint8_t alpha) {
    return (std::uint32_t(alpha) << 24) | (std::uint32_t(c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace lokumix
