#include "output/kaydet.h"

#include "platform/dosya.h"
#include "platform/kodlayici.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace lokumix {

namespace {

constexpr int SAYFA_DPI = 300;
constexpr int SAYFA_KALITE = 100;
constexpr int RESIM_KALITE = 90;
constexpr int BANT = 128;      // rows composed at a time
constexpr int ONDE = 4 * BANT; // how far composing may run ahead of encoding

QString bellekYok() {
    return QStringLiteral("Sayfa için yeterli bellek yok.");
}

// Composes the page's bands in order, each once the encoder has come within ONDE rows of it, and
// hands them to the encoder. On a thread of its own when one can be had, otherwise on demand from
// the encoder's thread. Either side's failure stops the other: a composing failure makes the
// encoder's wait return false, and the encoder stopping (done or failed) ends the composing.
class BantHatti {
  public:
    explicit BantHatti(BantliSayfa& sayfa) : sayfa_(sayfa), yukseklik_(sayfa.boyut().height()) {
        try {
            cizer_ = std::thread([this] { calis(); });
        } catch (const std::system_error&) {
            // No second thread: the encoder composes each band itself when it needs it.
        }
    }
    ~BantHatti() { durdur(); }
    BantHatti(const BantHatti&) = delete;
    BantHatti& operator=(const BantHatti&) = delete;

    // Encoder's side: waits until the rows [0, kadar) are composed; false when they never will be.
    bool hazir(int kadar) {
        if (!cizer_.joinable()) {
            while (!bozuk_ && hazir_ < kadar) {
                const int alt = std::min(hazir_ + BANT, yukseklik_);
                if (sayfa_.bantCiz(hazir_, alt))
                    hazir_ = alt;
                else
                    bozuk_ = true;
            }
            return hazir_ >= kadar;
        }
        std::unique_lock kilit(m_);
        cv_.wait(kilit, [&] { return bozuk_ || hazir_ >= kadar; });
        return hazir_ >= kadar;
    }

    // Encoder's side: the rows [0, kadar) are encoded.
    void okundu(int kadar) {
        {
            const std::lock_guard kilit(m_);
            okunan_ = kadar;
        }
        cv_.notify_all();
        sayfa_.birak(kadar);
    }

    // Whether composing failed (for want of memory).
    bool bozuk() {
        const std::lock_guard kilit(m_);
        return bozuk_;
    }

    // Ends the composing and waits for its thread; the encoder calls it when it stops.
    void durdur() {
        {
            const std::lock_guard kilit(m_);
            iptal_ = true;
        }
        cv_.notify_all();
        if (cizer_.joinable()) cizer_.join();
    }

  private:
    void calis() {
        bool tamam = true;
        for (int ust = 0; ust < yukseklik_ && tamam; ust += BANT) {
            const int alt = std::min(ust + BANT, yukseklik_);
            {
                std::unique_lock kilit(m_);
                cv_.wait(kilit, [&] { return iptal_ || alt - okunan_ <= ONDE; });
                if (iptal_) return;
            }
            try {
                tamam = sayfa_.bantCiz(ust, alt);
            } catch (...) {
                tamam = false;
            }
            {
                const std::lock_guard kilit(m_);
                if (tamam)
                    hazir_ = alt;
                else
                    bozuk_ = true;
            }
            cv_.notify_all();
        }
    }

    BantliSayfa& sayfa_;
    const int yukseklik_;
    std::mutex m_;
    std::condition_variable cv_;
    int hazir_ = 0;  // rows composed
    int okunan_ = 0; // rows encoded
    bool bozuk_ = false;
    bool iptal_ = false;
    std::thread cizer_;
};

bool bantlaYaz(QIODevice& hedef, BantliSayfa& sayfa, QString* hata) {
    BantHatti hat(sayfa);
    SatirAkisi akis;
    akis.hazir = [&](int kadar) { return hat.hazir(kadar); };
    akis.okundu = [&](int kadar) { hat.okundu(kadar); };
    const bool tamam = jpegYaz(hedef, sayfa.okunan(), JpegAyari{SAYFA_KALITE, SAYFA_DPI}, akis, hata);
    hat.durdur();
    if (!tamam && hat.bozuk() && hata) *hata = bellekYok();
    return tamam;
}

// Why a file could not be created, told from what can be seen of the folder and the file.
QString acilamadi(const QFileInfo& fi) {
    const QFileInfo klasor(fi.absolutePath());
    if (!klasor.isWritable()) return QStringLiteral("Bu klasöre yazma izniniz yok.");
    if (fi.exists() && !fi.isWritable()) return QStringLiteral("Dosya yazmaya karşı korumalı.");
    return QStringLiteral("Dosya oluşturulamadı; dosya adı geçersiz olabilir.");
}

} // namespace

QString kaydedilemedi(const QString& dosya, const QString& neden) {
    return QStringLiteral("\"%1\" kaydedilemedi.\n%2").arg(QDir::toNativeSeparators(dosya), neden);
}

QString dosyaAdiKurali(const QString& n, const QString& E) {
    const qsizetype bolu = n.lastIndexOf(QLatin1Char('/'));
    const qsizetype nokta = n.lastIndexOf(QLatin1Char('.'));
    if (nokta <= bolu) return n + E;
    return n.left(nokta) + E;
}

bool uzerineYazilacakMi(const QString& secilen, const QString& E) {
    return QFileInfo::exists(dosyaAdiKurali(secilen, E));
}

QString kayitEngeli(const QString& dosya) {
    const QFileInfo fi(dosya);
    if (dosya.isEmpty() || fi.fileName().isEmpty())
        return kaydedilemedi(dosya, QStringLiteral("Dosya adı geçersiz."));
    if (!fi.absoluteDir().exists())
        return kaydedilemedi(
            dosya, QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(fi.absolutePath())));
    if (fi.isDir()) return kaydedilemedi(dosya, QStringLiteral("Bu adı taşıyan bir klasör var."));
    const int sinir = dosyaAdiSiniri(fi.absolutePath());
    if (QFile::encodeName(fi.fileName()).size() > sinir)
        return kaydedilemedi(dosya, QStringLiteral("Dosya adı çok uzun: en fazla %1 bayt olabilir (Türkçe "
                                                   "harfler ikişer bayt tutar).")
                                        .arg(sinir));
    return {};
}

Sonuc guvenliYaz(const QString& dosya, const Yazici& yazici) {
    Sonuc s{dosya, kayitEngeli(dosya)};
    if (!s.hata.isEmpty()) return s;
    const QFileInfo fi(dosya);
    const bool eskisiVar = fi.exists();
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
            // The folder may have gone while the file was written (a removed stick, a folder deleted
            // meanwhile): then there is no old file to speak of.
            if (!QFileInfo::exists(fi.absolutePath()))
                neden = QStringLiteral("Klasör kaydetme sırasında kayboldu: %1")
                            .arg(QDir::toNativeSeparators(fi.absolutePath()));
            else if (eskisiVar)
                neden =
                    QStringLiteral("Yeni dosya eskisinin yerine konamadı; eski dosya olduğu gibi duruyor.");
            else
                neden = QStringLiteral("Dosya klasöre konamadı.");
            break;
        default:
            neden = QStringLiteral("Dosya tamamlanamadı.");
            break;
        }
        s.hata = kaydedilemedi(dosya, neden);
    }
    return s;
}

bool sayfaJpegYaz(QIODevice& hedef, const SayfaGirdisi& girdi, QString* hata) {
    BantliSayfa sayfa(girdi, SAYFA_DPI);
    if (!sayfa.gecerli()) {
        if (hata) *hata = bellekYok();
        return false;
    }
    return bantlaYaz(hedef, sayfa, hata);
}

Sonuc sayfaKaydet(const SayfaGirdisi& girdi, const QString& secilen) {
    const QString dosya = dosyaAdiKurali(secilen, QStringLiteral(".jpg"));
    // The page lives only inside this call, and only a few bands of it at a time: composed,
    // encoded and released band by band.
    BantliSayfa sayfa(girdi, SAYFA_DPI);
    if (!sayfa.gecerli()) return Sonuc{dosya, kaydedilemedi(dosya, bellekYok())};
    return guvenliYaz(dosya, [&](QIODevice& hedef, QString* hata) { return bantlaYaz(hedef, sayfa, hata); });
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
