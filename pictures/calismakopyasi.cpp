#include "pictures/calismakopyasi.h"

#include "platform/dosya.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace lokumix {

QString uzanti(const QString& yol) {
    const qsizetype nokta = yol.lastIndexOf(QLatin1Char('.'));
    if (nokta < 0 || nokta < yol.lastIndexOf(QLatin1Char('/'))) return QString();
    return yol.mid(nokta);
}

QString calismaKopyasiAdi(const QString& klasor, const QDateTime& an, const QString& kaynak) {
    const QString kok = klasor + QLatin1Char('/') + an.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString uz = uzanti(kaynak);
    QString ad = kok + uz;
    for (int n = 1; QFileInfo::exists(ad); ++n)
        ad = kok + QLatin1Char('-') + QString::number(n) + uz;
    return ad;
}

bool calismaKopyasiYap(const QString& kaynak, const QString& hedef, const std::atomic<bool>* iptal) {
    const int fd = resimDosyasiAc(kaynak);
    if (fd < 0) return false;
    QFile giris;
    if (!giris.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    QFile cikis(hedef);
    // NewOnly: created here or not at all (O_EXCL), so an existing file is never touched.
    if (!cikis.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    char tampon[1 << 16];
    bool tamam = true;
    qint64 toplam = 0;
    for (;;) {
        if (iptal && iptal->load()) {
            tamam = false;
            break;
        }
        const qint64 n = giris.read(tampon, sizeof tampon);
        if (n < 0) {
            tamam = false;
            break;
        }
        if (n == 0) break;
        // A file that grows while it is copied stops at the limit all the same.
        toplam += n;
        if (toplam > AZAMI_RESIM_DOSYASI) {
            tamam = false;
            break;
        }
        if (cikis.write(tampon, n) != n) {
            tamam = false;
            break;
        }
    }
    if (tamam) tamam = cikis.flush();
    cikis.close();
    if (!tamam) cikis.remove();
    return tamam;
}

} // namespace lokumix
