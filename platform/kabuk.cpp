/*
 * Thin wrappers over Qt's desktop services and standard paths.
 */
#include "platform/kabuk.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace lokumix {

void webSayfasiAc(const QString& adres) {
    QDesktopServices::openUrl(QUrl(adres));
}

QString resimlerKlasoru() {
    QString yol = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Trailing slashes go, but a lone "/" root is kept.
    while (yol.size() > 1 && yol.endsWith(QLatin1Char('/')))
        yol.chop(1);
    return yol;
}

} // namespace lokumix
