// Files the program was started with ("Open with"): a job opens as "İş Aç" opens it, choosing its
// page; pictures are imported as dropped files are, once the page has been chosen.
#include "app/isyoneticisi.h"
#include "app/komut_satiri.h"
#include "app/tanasayfa.h"
#include "jobs/isdosyasi.h"
#include "sheet/gecmis.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace lokumix {

void Tanasayfa::acilisDosyalari(const QStringList& dosyalar) {
    QStringList isler;
    for (const QString& d : dosyalar)
        if (isDosyasiMi(d)) isler << d;
    if (isler.isEmpty()) {
        bekleyenDosyalar_ << dosyalar;
        if (sayfa().sayfasecildi) bekleyenleriAc();
        return;
    }
    // The job first, then the pictures beside it added to it. They are held back while it opens:
    // the job is marked saved once it is on the sheet, and pictures let in before that would count
    // as saved with it. When it cannot be opened they wait for the page to be chosen.
    QStringList resimler;
    for (const QString& d : dosyalar)
        if (!isler.contains(d)) resimler << d;
    if (isler.size() > 1) {
        QStringList digerleri;
        for (qsizetype i = 1; i < isler.size(); ++i)
            digerleri << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(isler[i]));
        mesajGoster(QStringLiteral("Bir kerede tek iş açılır; \"%1\" açılıyor.\nŞunlar açılmadı:\n%2")
                        .arg(QDir::toNativeSeparators(isler[0]), digerleri.join(QLatin1Char('\n'))));
    }
    const QString& is = isler[0];
    const QStringList oncekiler = std::exchange(bekleyenDosyalar_, {});
    if (!QFileInfo::exists(is))
        mesajGoster(QStringLiteral("\"%1\" açılamadı.\nDosya yok.").arg(QDir::toNativeSeparators(is)));
    else
        isler_->ac(is);
    bekleyenDosyalar_ = oncekiler + bekleyenDosyalar_ + resimler;
    // Before an orientation is chosen the chooser comes first; its handlers open the files.
    if (sayfa().sayfasecildi) bekleyenleriAc();
}

void Tanasayfa::bekleyenleriAc() {
    if (bekleyenDosyalar_.isEmpty()) return;
    const QStringList dosyalar = std::exchange(bekleyenDosyalar_, {});
    if (std::none_of(dosyalar.cbegin(), dosyalar.cend(), bosKarakterli)) {
        suruklebirak(dosyalar);
        return;
    }
    // A name with a NUL in it names no file (the system would open the one named before the NUL):
    // it is refused as a file that cannot be opened, in its place among the others, within the
    // same limit.
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Resim Ekle"));
    for (const QString& dosya : dosyalar) {
        if (kayit().resimsayisi >= MAKSRESIM) {
            mesajGoster(resimSiniriMesaji(), true);
            return;
        }
        if (bosKarakterli(dosya))
            mesajGoster(QStringLiteral("Belirtilen Dosya Açılamıyor"));
        else
            suruklebirak({dosya});
    }
}

} // namespace lokumix
