// Pictures the program was started with ("Open with"): imported as dropped files are, once the
// page has been chosen.
#include "app/komut_satiri.h"
#include "app/tanasayfa.h"
#include "sheet/gecmis.h"

#include <algorithm>
#include <utility>

namespace lokumix {

void Tanasayfa::acilisDosyalari(const QStringList& dosyalar) {
    bekleyenDosyalar_ << dosyalar;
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
