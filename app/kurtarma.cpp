#include "app/kurtarma.h"

#include "platform/surec.h"
#include "sheet/belge.h"
#include "sheet/gecmis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include <sys/stat.h>

namespace lokumix {

QString kurtarmaKlasoru() {
    QString taban = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative state folder is no folder at all: it is ignored, as freedesktop programs ignore it.
    if (taban.isEmpty() || !QDir::isAbsolutePath(taban))
        taban = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(taban + QStringLiteral("/lokumix"));
}

QString kurtarmaAdi(qint64 pid, qint64 baslangic) {
    return QStringLiteral("kurtarma-%1-%2").arg(pid).arg(baslangic) + IS_UZANTISI;
}

std::vector<KurtarmaKopyasi> sahipsizKopyalar(const QString& klasor) {
    static const QRegularExpression ad(QStringLiteral("^kurtarma-(\\d+)-(\\d+)\\.lokumix$"));
    std::vector<KurtarmaKopyasi> kopyalar;
    const QFileInfoList dosyalar =
        QDir(klasor).entryInfoList({QStringLiteral("kurtarma-*.lokumix")}, QDir::Files);
    for (const QFileInfo& fi : dosyalar) {
        const QRegularExpressionMatch m = ad.match(fi.fileName());
        if (!m.hasMatch()) continue;
        if (surecYasiyor(m.captured(1).toLongLong(), m.captured(2).toLongLong())) continue;
        kopyalar.push_back({fi.absoluteFilePath(), fi.lastModified()});
    }
    std::sort(kopyalar.begin(), kopyalar.end(),
              [](const KurtarmaKopyasi& a, const KurtarmaKopyasi& b) { return a.zaman > b.zaman; });
    return kopyalar;
}

bool Kurtarici::buyukAdim(const QString& ad) {
    static const QStringList buyukler = {
        QStringLiteral("Dosya Aç"), QStringLiteral("Resim Ekle"), QStringLiteral("Tarayıcı"),
        QStringLiteral("Sil"),      QStringLiteral("Kırp"),       QStringLiteral("Seçilen Kısmı Sil"),
        QStringLiteral("Çoğalt"),   QStringLiteral("Sıfırla"),    QStringLiteral("Yazıyı Sil")};
    return buyukler.contains(ad);
}

Kurtarici::Kurtarici(KurtarmaBaglami baglam, const QString& klasor, QObject* ebeveyn)
    : QObject(ebeveyn), b_(std::move(baglam)) {
    QDir().mkpath(klasor);
    ::chmod(QFile::encodeName(klasor).constData(), 0700);
    dosya_ = klasor + QLatin1Char('/') + kurtarmaAdi(buSurec(), surecBaslangici(buSurec()));
    zamanlayici_.setSingleShot(true);
    connect(&zamanlayici_, &QTimer::timeout, this, &Kurtarici::yaz);
    connect(&b_.belge, &Belge::degisti, this, [this](Belge::Degisiklik ne) {
        if (ne != Belge::Degisiklik::Secim && ne != Belge::Degisiklik::Kirpma &&
            ne != Belge::Degisiklik::Panel)
            degisiklik();
    });
    connect(&b_.gecmis, &Gecmis::adimTutuldu, this, &Kurtarici::adim);
    connect(&b_.gecmis, &Gecmis::kayitDurumuDegisti, this, [this](bool kaydedilmemis) {
        if (kaydedilmemis)
            degisiklik();
        else
            sil(false);
    });
}

Kurtarici::~Kurtarici() {
    bekle();
}

void Kurtarici::bekle() {
    if (isci_.joinable()) isci_.join();
    yaziyor_ = false;
}

void Kurtarici::degisiklik() {
    // Nothing left worth a copy (undone back to an empty sheet, say): the copy goes at once.
    if (!b_.saklanacak()) {
        sil(false);
        return;
    }
    // At most one write a minute: the next one when the minute since the last is over.
    if (zamanlayici_.isActive()) return;
    const qint64 gecen = sonYazim_.isValid() ? sonYazim_.elapsed() : ARALIK_MS;
    zamanlayici_.start(int(std::max<qint64>(0, ARALIK_MS - gecen)));
}

void Kurtarici::adim(const QString& ad) {
    if (!buyukAdim(ad)) return;
    zamanlayici_.stop();
    yaz();
}

void Kurtarici::yaz() {
    if (yaziyor_) {
        bekleyen_ = true;
        return;
    }
    if (!b_.saklanacak()) {
        sil(false);
        return;
    }
    Is is;
    try {
        is = b_.is();
    } catch (const std::bad_alloc&) {
        return; // the next change tries again
    }
    yaziyor_ = true;
    const QString dosya = dosya_;
    isci_ = std::thread([this, dosya, is = std::move(is)] {
        const bool tamam = isKaydet(dosya, is).tamam();
        // Back on the window's thread; dropped if the recoverer has gone meanwhile.
        QMetaObject::invokeMethod(
            this, [this, tamam] { bitti(tamam); }, Qt::QueuedConnection);
    });
}

void Kurtarici::bitti(bool tamam) {
    if (!yaziyor_) return; // waited for already (sil, simdiYaz)
    bekle();
    ++yazilan_;
    sonYazim_.start();
    // The work was saved, or went, while the copy was being written: it is not wanted.
    if (!b_.saklanacak()) QFile::remove(dosya_);
    emit yazildi(tamam);
    if (bekleyen_) {
        bekleyen_ = false;
        degisiklik();
    }
}

bool Kurtarici::simdiYaz() {
    zamanlayici_.stop();
    bekleyen_ = false;
    bekle();
    if (!b_.saklanacak()) return QFile::exists(dosya_);
    try {
        const bool tamam = isKaydet(dosya_, b_.is()).tamam();
        ++yazilan_;
        sonYazim_.start();
        return tamam;
    } catch (const std::bad_alloc&) {
        return QFile::exists(dosya_);
    }
}

void Kurtarici::sil(bool bekleyerek) {
    zamanlayici_.stop();
    bekleyen_ = false;
    // A write in progress finds the work no longer wanting a copy and removes what it wrote.
    if (yaziyor_ && !bekleyerek) return;
    bekle();
    QFile::remove(dosya_);
}

} // namespace lokumix
