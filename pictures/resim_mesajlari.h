#pragma once
// Messages the picture commands show.
#include <QString>

namespace lokumix {

// When a picture could not be changed for want of memory; the picture stays as it was.
inline QString bellekYetmedi() {
    return QStringLiteral("Resim için yeterli bellek yok.");
}

// When a box holds no number.
inline QString sayiDegil(const QString& metin) {
    return QStringLiteral("'%1' geçerli bir sayı değil.").arg(metin);
}

} // namespace lokumix
