// Recovery copies: offered at start, kept while the sheet has unsaved work, written at a quit by
// signal.
#include "app/isyoneticisi.h"
#include "app/kurtarma.h"
#include "app/tanasayfa.h"
#include "pictures/resim_mesajlari.h"
#include "platform/okuyucu.h"
#include "platform/zip.h"
#include "sheet/gecmis.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace lokumix {

namespace {

// What the question shows of a copy: its thumbnail and the job it was made of, as far as they can
// be read (a damaged copy is still offered; opening it says what is wrong).
KurtarmaSorusu soru(const KurtarmaKopyasi& k) {
    KurtarmaSorusu s;
    s.zaman = k.zaman;
    try {
        ZipOkuyucu zip(k.dosya, qint64(64) << 20);
        if (zip.var(QStringLiteral("onizleme.png")))
            s.onizleme = pngCoz(zip.oku(QStringLiteral("onizleme.png"), qint64(16) << 20));
        if (zip.var(QStringLiteral("is.json"))) {
            const QJsonObject j =
                QJsonDocument::fromJson(zip.oku(QStringLiteral("is.json"), qint64(16) << 20)).object();
            s.isAdi = j.value(QLatin1String("isDosyasi")).toString();
        }
    } catch (const std::exception&) {
    }
    return s;
}

} // namespace

void Tanasayfa::kurtarmayiBaslat() {
    if (kurtarici_) return;
    const QString klasor = kurtarmaKlasoru();
    // Offered newest first; once one is back on the sheet the others wait for the next start.
    for (const KurtarmaKopyasi& k : sahipsizKopyalar(klasor)) {
        const Diyaloglar::KurtarmaCevabi c = diyaloglar_->kurtarilsinMi(this, soru(k));
        if (c == Diyaloglar::KurtarmaCevabi::Sil) {
            QFile::remove(k.dosya);
            continue;
        }
        if (c == Diyaloglar::KurtarmaCevabi::Sonra) continue;
        Is is;
        try {
            is = isAc(k.dosya);
        } catch (const IsHatasi& e) {
            mesajGoster(e.mesaj());
            continue;
        } catch (const std::bad_alloc&) {
            mesajGoster(bellekYetmedi());
            continue;
        }
        if (!isYukle(is)) continue;
        isler_->kurtarildi(is.kaynakDosya);
        kurtariciyiKur(klasor);
        // The sheet is this program's own work now: its copy is written before the old one goes.
        if (kurtarici_->simdiYaz()) QFile::remove(k.dosya);
        return;
    }
    kurtariciyiKur(klasor);
}

void Tanasayfa::kurtariciyiKur(const QString& klasor) {
    KurtarmaBaglami b{*belge_, *gecmis_,
                      [this] {
                          Is is = isHali();
                          is.kaynakDosya = isler_->dosya();
                          return is;
                      },
                      // Unsaved work, on a sheet that holds something or is a job.
                      [this] {
                          return gecmis_->kaydedilmemis() &&
                                 (!belge_->ogeler().empty() || !isler_->dosya().isEmpty());
                      }};
    kurtarici_ = std::make_unique<Kurtarici>(std::move(b), klasor);
}

void Tanasayfa::sinyalleKapaniyor() {
    if (kurtarici_) kurtarici_->simdiYaz();
}

} // namespace lokumix
