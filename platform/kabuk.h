#pragma once
// What the program asks of the desktop: web pages, the user's pictures folder.
#include <QString>

namespace lokumix {

// The vendor's web site: its address and the name shown in the order link's hint.
inline const QString SATICI_SITESI = QStringLiteral("https://www.vemora.com.tr");
inline const QString SATICI_ADI = QStringLiteral("www.vemora.com.tr");
inline const QString URUNLER_YOLU = QStringLiteral("/?page=products&group=4");

// Opens the address in the desktop's default browser; a failure is not reported.
void webSayfasiAc(const QString& adres);
// The user's pictures folder, without a trailing separator; empty when the desktop has none.
QString resimlerKlasoru();

} // namespace lokumix
