/*
 * Stores scans as BMP files: taramaKaydet writes the image to a temporary file whose name carries
 * this process's id and start time, then renames it to the first free time-stamped name. Before
 * that, eskiTaramaDosyalariniSil clears temporary files whose process no longer runs, reading the
 * same name pattern back. taramaKlasoru and taramaDosyasiAdi derive the folder and the names.
 */
#include "pictures/tarama.h"

#include "platform/kodlayici.h"
#include "platform/surec.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace lokumix {

namespace {

// Both the temporary name and the cleanup's filter are built from this prefix, so the two always
// agree.
const QString GECICI_ONEKI = QStringLiteral(".tarama-");

} // namespace

QString taramaKlasoru(const QString& resimlerim) {
    if (resimlerim.isEmpty()) return QString();
    return resimlerim + QStringLiteral("/vemora");
}

QString taramaDosyasiAdi(const QString& klasor, const QDateTime& an, int n) {
    // With n = 1 there is no suffix; n = 3 puts "-3" before ".bmp".
    return klasor + QLatin1Char('/') + an.toString(QStringLiteral("yyyyMMddHHmmss")) +
           (n > 1 ? QLatin1Char('-') + QString::number(n) : QString()) + QStringLiteral(".bmp");
}

QString taramaKaydet(const QImage& goruntu, const QString& klasor, const QDateTime& an) {
    if (klasor.isEmpty()) throw TaramaKayitHatasi("Resimler klasörü bulunamadı.");
    if (!QDir().mkpath(klasor))
        throw TaramaKayitHatasi(("Tarama klasörü oluşturulamadı: " + klasor).toStdString());

    eskiTaramaDosyalariniSil(klasor);
    const qint64 pid = buSurec();
    QTemporaryFile gecici(klasor + QLatin1Char('/') + GECICI_ONEKI +
                          QStringLiteral("%1-%2-XXXXXX").arg(pid).arg(surecBaslangici(pid)));
    if (!gecici.open()) throw TaramaKayitHatasi(("Tarama klasörüne yazılamıyor: " + klasor).toStdString());
    if (!bmpYaz(gecici, goruntu) || !gecici.flush())
        throw TaramaKayitHatasi("Tarama dosyası yazılamadı (disk dolu olabilir).");
    // An ordinary picture file of the user's, not the private one a temporary file starts as.
    gecici.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);

    // At most 1000 names are tried; when none can be taken, the error below is thrown and the
    // temporary file is removed with it.
    for (int n = 1; n <= 1000; ++n) {
        const QString ad = taramaDosyasiAdi(klasor, an, n);
        if (QFileInfo::exists(ad)) continue;
        // The rename refuses an existing target, so a name taken meanwhile is skipped, not replaced.
        if (gecici.rename(ad)) {
            gecici.setAutoRemove(false);
            return ad;
        }
        // The rename failed while the name is still free, so the cause is not a taken name and the
        // next names would fail too.
        if (!QFileInfo::exists(ad)) break;
    }
    throw TaramaKayitHatasi("Tarama dosyası kaydedilemedi.");
}

int eskiTaramaDosyalariniSil(const QString& klasor) {
    int silinen = 0;
    const QFileInfoList adaylar = QDir(klasor).entryInfoList({GECICI_ONEKI + QLatin1Char('*')},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& aday : adaylar) {
        if (aday.isSymLink() || !aday.isFile() || aday.ownerId() != ::getuid()) continue;
        // The name after the prefix must split into exactly three fields at '-': pid, start time
        // and the random part.
        const QStringList alanlar = aday.fileName().mid(GECICI_ONEKI.size()).split(QLatin1Char('-'));
        if (alanlar.size() != 3) continue;
        bool pidTamam = false, zamanTamam = false;
        const qint64 pid = alanlar[0].toLongLong(&pidTamam), baslangic = alanlar[1].toLongLong(&zamanTamam);
        // A file stays unless both numbers parse, the pid is positive and surecYasiyor reports
        // that process gone.
        if (!pidTamam || !zamanTamam || pid <= 0 || surecYasiyor(pid, baslangic)) continue;
        if (QFile::remove(aday.absoluteFilePath())) ++silinen;
    }
    return silinen;
}

} // namespace lokumix
