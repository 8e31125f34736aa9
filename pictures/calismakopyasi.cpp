/*
 * Keeps each imported picture's working copy in a private folder for this run, and clears folders
 * that killed runs left behind. calismaKlasoruAc makes the folder and writes a mark in it naming
 * this process by pid and start time. calismaKopyasiAdi picks a free time-stamped name in that
 * folder, and calismaKopyasiYap fills it, refusing to overwrite. eskiCalismaKlasorleriniSil reads
 * the marks and removes only the folders whose process is no longer running.
 */
#include "pictures/calismakopyasi.h"

#include "platform/dosya.h"
#include "platform/surec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace lokumix {

namespace {

const QString KLASOR_ONEKI = QStringLiteral("lokumix-");
// A pid alone can be reused by a later process, so the start time is written next to it and passed
// to surecYasiyor with it.
const QString ISARET = QStringLiteral(".lokumix-surec"); // "lokumix <pid> <start time>"

} // namespace

QString uzanti(const QString& yol) {
    const qsizetype nokta = yol.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder name: "/tmp/x.png" has its dot at 6 and its
    // slash at 4, giving ".png".
    if (nokta < 0 || nokta < yol.lastIndexOf(QLatin1Char('/'))) return QString();
    return yol.mid(nokta);
}

QString calismaKopyasiAdi(const QString& klasor, const QDateTime& an, const QString& kaynak) {
    const QString kok = klasor + QLatin1Char('/') + an.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString uz = uzanti(kaynak);
    QString ad = kok + uz;
    // The existence check and the creation are separate steps; if the name is taken in between,
    // the NewOnly open in calismaKopyasiYap refuses it.
    for (int n = 1; QFileInfo::exists(ad); ++n)
        ad = kok + QLatin1Char('-') + QString::number(n) + uz;
    return ad;
}

bool calismaKopyasiYap(const QString& kaynak, const QString& hedef, const std::atomic<bool>* iptal) {
    const int fd = resimDosyasiAc(kaynak);
    if (fd < 0) return false;
    QFile giris;
    // QFile owns the descriptor only once open succeeds, so on failure it is closed here by hand.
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
        // Cancellation is checked before each 64 KB chunk, so at most one more chunk is copied
        // after the flag turns true.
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
        // The limit counts the bytes actually read, not the size the file had when it was opened.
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
    // Removing is safe to do here because NewOnly guarantees the file was created by this call; a
    // failed flush counts as a failure too.
    if (!tamam) cikis.remove();
    return tamam;
}

std::unique_ptr<QTemporaryDir> calismaKlasoruAc(const QString& klasor) {
    auto d =
        std::make_unique<QTemporaryDir>(klasor + QLatin1Char('/') + KLASOR_ONEKI + QStringLiteral("XXXXXX"));
    // An invalid folder is returned as it is; the caller must check isValid.
    if (!d->isValid()) return d;
    QFile isaret(d->filePath(ISARET));
    const qint64 pid = buSurec();
    // A failed mark write is not reported; the folder then has no mark, and
    // eskiCalismaKlasorleriniSil will leave it alone.
    if (isaret.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        isaret.write(QStringLiteral("lokumix %1 %2\n").arg(pid).arg(surecBaslangici(pid)).toLatin1());
    return d;
}

int eskiCalismaKlasorleriniSil(const QString& klasor) {
    int silinen = 0;
    const QFileInfoList adaylar = QDir(klasor).entryInfoList(
        {KLASOR_ONEKI + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& aday : adaylar) {
        if (aday.isSymLink() || aday.ownerId() != ::getuid()) continue;
        QFile isaret(aday.absoluteFilePath() + QLatin1Char('/') + ISARET);
        if (!isaret.open(QIODevice::ReadOnly)) continue;
        // At most 100 bytes are read; the mark must split into exactly three fields, the first
        // "lokumix".
        const QList<QByteArray> alanlar = isaret.read(100).trimmed().split(' ');
        if (alanlar.size() != 3 || alanlar[0] != "lokumix") continue;
        bool pidTamam = false, zamanTamam = false;
        const qint64 pid = alanlar[1].toLongLong(&pidTamam), baslangic = alanlar[2].toLongLong(&zamanTamam);
        // A number that does not parse, or a process that is still running, keeps the folder.
        if (!pidTamam || !zamanTamam || surecYasiyor(pid, baslangic)) continue;
        if (QDir(aday.absoluteFilePath()).removeRecursively()) ++silinen;
    }
    return silinen;
}

} // namespace lokumix
