#include "app/komut_satiri.h"
#include "jobs/isdosyasi.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <optional>
#include <unistd.h>
#include <vector>

namespace lokumix {

namespace {

// The current folder's bytes (QDir::currentPath() cannot hold a folder whose name is not UTF-8).
QByteArray gecerliKlasor() {
    std::vector<char> tampon(4096);
    while (!::getcwd(tampon.data(), tampon.size())) {
        if (errno != ERANGE || tampon.size() > (1u << 20)) return QFile::encodeName(QDir::currentPath());
        tampon.resize(tampon.size() * 2);
    }
    return QByteArray(tampon.data());
}

// The local path of a file URI "file:…" (RFC 8089): "file:///p", "file://localhost/p" and "file:/p"
// name /p; a query or fragment is no part of it. Nothing when it names no local file.
std::optional<QByteArray> yerelYol(const QByteArray& uri) {
    QByteArray g = uri.mid(5); // after "file:"
    if (const qsizetype son = g.indexOf('?'); son >= 0) g.truncate(son);
    if (const qsizetype son = g.indexOf('#'); son >= 0) g.truncate(son);
    if (g.startsWith("//")) {
        const qsizetype yolBasi = g.indexOf('/', 2);
        const QByteArray makine = g.mid(2, (yolBasi < 0 ? g.size() : yolBasi) - 2);
        if (!makine.isEmpty() && makine.compare("localhost", Qt::CaseInsensitive) != 0) return std::nullopt;
        if (yolBasi < 0) return std::nullopt;
        g = g.mid(yolBasi);
    }
    if (!g.startsWith('/')) return std::nullopt;
    return QByteArray::fromPercentEncoding(g);
}

// The name's bytes as one of the toolkit's file names, the same bytes again when encoded; nothing
// when they are not UTF-8.
std::optional<QString> adOlarak(const QByteArray& ad) {
    const QString s = QFile::decodeName(ad);
    if (QFile::encodeName(s) != ad) return std::nullopt;
    return s;
}

// A link in klasor to the bytes `hedef`, named by the file's own name as far as it can be shown;
// nothing when it cannot be made.
std::optional<QString> takmaAd(const QByteArray& hedef, const QString& klasor, int sira) {
    if (klasor.isEmpty()) return std::nullopt;
    const QString yer = QDir(klasor).filePath(QStringLiteral("komut-satiri/%1").arg(sira));
    const QString ad = QFile::decodeName(hedef.mid(hedef.lastIndexOf('/') + 1));
    if (ad.isEmpty() || !QDir().mkpath(yer)) return std::nullopt;
    const QString baglanti = yer + QLatin1Char('/') + ad;
    if (::symlink(hedef.constData(), QFile::encodeName(baglanti).constData()) != 0) return std::nullopt;
    return baglanti;
}

} // namespace

QList<QByteArray> komutSatiriAdlari(const QList<QByteArray>& argumanlar, const QByteArray& klasor) {
    QList<QByteArray> adlar;
    bool secenekSonu = false;
    for (qsizetype i = 1; i < argumanlar.size(); ++i) {
        const QByteArray& a = argumanlar[i];
        if (a.isEmpty()) continue;
        if (!secenekSonu && a == "--") {
            secenekSonu = true;
            continue;
        }
        if (a.size() >= 5 && a.first(5).compare("file:", Qt::CaseInsensitive) == 0) {
            if (const std::optional<QByteArray> yol = yerelYol(a)) {
                adlar << *yol;
                continue;
            }
        }
        // Anything else is a name in the file system; one that is no file fails on import.
        adlar << (a.startsWith('/') ? a : klasor + '/' + a);
    }
    return adlar;
}

QStringList komutSatiriDosyalari(const QList<QByteArray>& argumanlar, const QString& takmaKlasor) {
    QStringList dosyalar;
    int sira = 0;
    for (const QByteArray& ad : komutSatiriAdlari(argumanlar, gecerliKlasor())) {
        if (ad.contains('\0')) {
            dosyalar << QString::fromUtf8(ad); // refused by the window, NUL and all
        } else if (const std::optional<QString> s = adOlarak(ad)) {
            dosyalar << QDir::cleanPath(*s);
        } else if (const std::optional<QString> baglanti = takmaAd(ad, takmaKlasor, ++sira)) {
            dosyalar << *baglanti;
        } else {
            dosyalar << QFile::decodeName(ad); // names no file: refused on import
        }
    }
    return dosyalar;
}

QStringList komutSatiriDosyalari(const QStringList& argumanlar) {
    QList<QByteArray> baytlar;
    for (const QString& a : argumanlar)
        baytlar << QFile::encodeName(a);
    return komutSatiriDosyalari(baytlar, QString());
}

bool isDosyasiMi(const QString& ad) {
    return !bosKarakterli(ad) && ad.endsWith(IS_UZANTISI, Qt::CaseInsensitive);
}

bool bosKarakterli(const QString& ad) {
    return ad.contains(QChar(0));
}

} // namespace lokumix
