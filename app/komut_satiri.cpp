#include "app/komut_satiri.h"

#include <QDir>
#include <QUrl>

namespace lokumix {

QStringList komutSatiriDosyalari(const QStringList& argumanlar) {
    QStringList dosyalar;
    bool secenekSonu = false;
    for (qsizetype i = 1; i < argumanlar.size(); ++i) {
        const QString& a = argumanlar[i];
        if (a.isEmpty()) continue;
        if (!secenekSonu && a == QStringLiteral("--")) {
            secenekSonu = true;
            continue;
        }
        if (a.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
            const QUrl url(a);
            if (url.isValid() && url.isLocalFile()) {
                dosyalar << QDir::cleanPath(url.toLocalFile());
                continue;
            }
        }
        // Anything else is a name in the file system; one that is no file fails on import.
        dosyalar << QDir::cleanPath(QDir::current().absoluteFilePath(a));
    }
    return dosyalar;
}

} // namespace lokumix
