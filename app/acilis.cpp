// Pictures the program was started with ("Open with"): imported as dropped files are, once the
// page has been chosen.
#include "app/tanasayfa.h"

#include <utility>

namespace lokumix {

void Tanasayfa::acilisDosyalari(const QStringList& dosyalar) {
    bekleyenDosyalar_ << dosyalar;
    // Before an orientation is chosen the chooser comes first; its handlers open the files.
    if (sayfa.sayfasecildi) bekleyenleriAc();
}

void Tanasayfa::bekleyenleriAc() {
    if (bekleyenDosyalar_.isEmpty()) return;
    const QStringList dosyalar = std::exchange(bekleyenDosyalar_, {});
    suruklebirak(dosyalar);
}

} // namespace lokumix
