// How the selected picture looks: black and white, white background, round, and the reset
// button that cancels cropping or reloads the picture as it was imported.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/gorunum.h"
#include "pictures/kirpmaaraci.h"
#include "pictures/resim_mesajlari.h"
#include "pictures/yukle.h"
#include "platform/mesgul.h"
#include "sheet/gecmis.h"

#include <new>

namespace lokumix {

void Tanasayfa::gritonbutonclick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Siyah Beyaz"));
    resimtemizle();
    Oge* resim = secim.seciliresim;
    if (secim.aktifresim == 0 || !resim) return;
    ResimSlotu& s = kayit.resim(secim.aktifresim);
    const bool acik = gritonbuton->isChecked();
    if (acik == s.resimgriton) return; // the box already showed the picture's state
    if (acik) {
        // The colour master becomes the picture as it is now, and the picture its gray.
        Bitmap gri;
        try {
            gri = gritonla(resim->resim());
        } catch (const std::bad_alloc&) {
            gritonbuton->setChecked(false);
            mesajGoster(bellekYetmedi());
            return;
        }
        s.resimrenkli = resim->resim();
        resim->setResim(gri);
    } else {
        resim->setResim(s.resimrenkli);
    }
    s.resimgriton = acik;
    TabakaGoster();
}

void Tanasayfa::beyazfonbutonclick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Beyaz Fon"));
    resimtemizle();
    Oge* resim = secim.seciliresim;
    if (secim.aktifresim == 0 || !resim) return;
    ResimSlotu& s = kayit.resim(secim.aktifresim);
    s.resimbeyazfon = beyazfonbuton->isChecked();
    resim->setSeffaf(!s.resimbeyazfon);
    TabakaGoster();
}

void Tanasayfa::resimyuvarla() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yuvarlak Yap"));
    Oge* secili = secim.secili;
    if (!secili || !secili->resimMi() || secili != secim.seciliresim) return;
    ResimSlotu& s = kayit.resim(secim.aktifresim);
    // Both masks are made before either is kept: when memory runs out nothing has changed.
    Bitmap yeni, renkli;
    try {
        yeni = yuvarlakkes(secili->resim());
        if (s.resimgriton) renkli = yuvarlakkes(s.resimrenkli);
    } catch (const std::bad_alloc&) {
        mesajGoster(bellekYetmedi());
        return;
    }
    secili->setResim(yeni);
    if (s.resimgriton) s.resimrenkli = renkli;
    resimyenile();
}

void Tanasayfa::gerialClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Sıfırla"));
    if (secim.aktifresim <= 0 || !secim.seciliresim) return;
    // In crop mode the button cancels it.
    if (kirpma_->aktif()) {
        kirpma_->vazgec();
        return;
    }
    // Reload from the working copy, decoded before anything changes: a failed reset leaves the
    // picture as it was.
    const QString yol = kayit.resim(secim.aktifresim).resimyol;
    Bitmap bmp;
    QString hata;
    try {
        const TColor anahtar = seffafrenk;
        bmp = mesgulIken([&] { return resimAc(yol, anahtar); });
        if (bmp.bos()) throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        hata = bellekYetmedi();
    } catch (const std::exception&) {
        hata = QStringLiteral("Belirtilen Dosya Açılamıyor...");
    }
    if (!hata.isEmpty()) {
        mesajGoster(hata);
        return;
    }
    // The white background as at import: the one the slot was made with (on for a file or a scan,
    // the source's at the moment of copying for a copy), which the loader turns off for a ".png" or
    // ".gif" source name, the name an item save gave it included.
    ResimSlotu& s = kayit.resim(secim.aktifresim);
    s.resimbeyazfon = s.ilkbeyazfon;
    resimciz(bmp);
    // The picture is in colour again, with the background it had at import: the boxes say so.
    s.resimgriton = false;
    gritonbuton->setChecked(false);
    beyazfonbuton->setChecked(s.resimbeyazfon);
}

} // namespace lokumix
