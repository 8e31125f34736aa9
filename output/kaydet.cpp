#include "output/kaydet.h"

#include "platform/kodlayici.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace lokumix {

namespace {

constexpr int SAYFA_DPI = 300;
constexpr int SAYFA_KALITE = 100;
constexpr int RESIM_KALITE = 90;

QString kaydedilemedi(const QString& dosya, const QString& neden) {
    return QStringLiteral("\"%1\" kaydedilemedi.\n%2").arg(QDir::toNativeSeparators(dosya), neden);
}

// Why a file could not be created, told from what can be seen of the folder and the file.
QString acilamadi(const QFileInfo& fi) {
    const QFileInfo klasor(fi.absolutePath());
    if (!klasor.isWritable()) return QStringLiteral("Bu klasöre yazma izniniz yok.");
    if (fi.exists() && !fi.isWritable()) return QStringLiteral("Dosya yazmaya karşı korumalı.");
    return QStringLiteral("Dosya oluşturulamadı; dosya adı geçersiz olabilir.");
}

} // namespace

QString dosyaAdiKurali(const QString& n, const QString& E) {
    const qsizetype bolu = n.lastIndexOf(QLatin1Char('/'));
    const qsizetype nokta = n.lastIndexOf(QLatin1Char('.'));
    if (nokta <= bolu) return n + E;
    return n.left(nokta) + E;
}

bool uzerineYazilacakMi(const QString& secilen, const QString& E) {
    return QFileInfo::exists(dosyaAdiKurali(secilen, E));
}

Sonuc guvenliYaz(const QString& dosya, const Yazici& yazici) {
    Sonuc s{dosya, {}};
    const QFileInfo fi(dosya);
    if (dosya.isEmpty() || fi.fileName().isEmpty()) {
        s.hata = kaydedilemedi(dosya, QStringLiteral("Dosya adı geçersiz."));
        return s;
    }
    if (!fi.absoluteDir().exists()) {
        s.hata = kaydedilemedi(
            dosya, QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(fi.absolutePath())));
        return s;
    }
    if (fi.isDir()) {
        s.hata = kaydedilemedi(dosya, QStringLiteral("Bu adı taşıyan bir klasör var."));
        return s;
    }
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly)) {
        s.hata = kaydedilemedi(dosya, acilamadi(fi));
        return s;
    }
    QString neden;
    if (!yazici(f, &neden)) {
        f.cancelWriting();
        s.hata = kaydedilemedi(dosya, neden.isEmpty() ? QStringLiteral("Resim yazılamadı.") : neden);
        return s;
    }
    if (!f.commit()) {
        switch (f.error()) {
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            neden = QStringLiteral("Diske yazılamadı; disk dolu olabilir.");
            break;
        case QFileDevice::RenameError:
            neden = QStringLiteral("Yeni dosya eskisinin yerine konamadı; eski dosya olduğu gibi duruyor.");
            break;
        default:
            neden = QStringLiteral("Dosya tamamlanamadı.");
            break;
        }
        s.hata = kaydedilemedi(dosya, neden);
    }
    return s;
}

Sonuc sayfaKaydet(const SayfaGirdisi& girdi, const QString& secilen) {
    const QString dosya = dosyaAdiKurali(secilen, QStringLiteral(".jpg"));
    // The page lives only inside this call: composed, encoded row by row, released.
    const QImage sayfa = sayfaciz(girdi, SAYFA_DPI);
    if (sayfa.isNull())
        return Sonuc{dosya, kaydedilemedi(dosya, QStringLiteral("Sayfa için yeterli bellek yok."))};
    return guvenliYaz(dosya, [&](QIODevice& hedef, QString* hata) {
        return jpegYaz(hedef, sayfa, JpegAyari{SAYFA_KALITE, SAYFA_DPI}, hata);
    });
}

Bitmap ogeResmi(const Bitmap& resim, QSize kutu, bool seffaf) {
    if (resim.bos() || kutu.width() <= 0 || kutu.height() <= 0) return Bitmap();
    const int W = resim.genislik();
    const int H = int(tavanBol(static_cast<long long>(kutu.height()) * W, kutu.width()));
    Bitmap b(W, H, clWhite);
    if (b.bos()) return b;
    {
        QPainter p(&b.duzenle());
        gerdir(p, QRect(0, 0, W, H), resim, seffaf);
    }
    return b;
}

OgeBicimi ogeBicimi(bool yazi, int filtreSirasi) {
    return (yazi || filtreSirasi == 2) ? OgeBicimi::Png : OgeBicimi::Jpeg;
}

Sonuc ogeKaydet(const Bitmap& resim, QSize kutu, bool seffaf, OgeBicimi bicim, const QString& secilen) {
    const bool png = bicim == OgeBicimi::Png;
    const QString dosya = dosyaAdiKurali(secilen, png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    const Bitmap b = ogeResmi(resim, kutu, seffaf);
    if (b.bos()) return Sonuc{dosya, kaydedilemedi(dosya, QStringLiteral("Kaydedilecek resim boş."))};
    if (png) {
        const TColor anahtar = b.seffafRenk(); // automatic: the bottom-left pixel
        return guvenliYaz(dosya, [&](QIODevice& hedef, QString* hata) {
            return pngYaz(hedef, b.goruntu(), anahtar, hata);
        });
    }
    return guvenliYaz(dosya, [&](QIODevice& hedef, QString* hata) {
        return jpegYaz(hedef, b.goruntu(), JpegAyari{RESIM_KALITE, 0}, hata);
    });
}

} // namespace lokumix
