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
    // The box shows the click already; the step began with what it showed before.
    const bool acik = gritonbuton->isChecked();
    isaret_.gri = acik;
    resimtemizle();
    const OgeDurumu* resim = seciliResim();
    if (secim().aktifresim == 0 || !resim) return;
    const int slot = secim().aktifresim;
    ResimSlotu s = kayit().resim(slot);
    if (acik == s.resimgriton) return; // the box already showed the picture's state
    Bitmap gorunen;
    if (acik) {
        // The colour master becomes the picture as it is now, and the picture its gray.
        try {
            gorunen = gritonla(resim->resim);
        } catch (const std::bad_alloc&) {
            griGoster(false);
            mesajGoster(bellekYetmedi());
            return;
        }
        s.resimrenkli = resim->resim;
    } else {
        gorunen = s.resimrenkli;
    }
    s.resimgriton = acik;
    belge_->resimAyarla(kimlik(*resim), gorunen);
    belge_->resimSlotuAyarla(slot, s);
    TabakaGoster();
}

void Tanasayfa::beyazfonbutonclick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Beyaz Fon"));
    isaret_.beyaz = beyazfonbuton->isChecked();
    resimtemizle();
    const OgeDurumu* resim = seciliResim();
    if (secim().aktifresim == 0 || !resim) return;
    const int slot = secim().aktifresim;
    ResimSlotu s = kayit().resim(slot);
    s.resimbeyazfon = isaret_.beyaz;
    belge_->resimSlotuAyarla(slot, s);
    belge_->seffafAyarla(kimlik(*resim), !s.resimbeyazfon);
    TabakaGoster();
}

void Tanasayfa::resimyuvarla() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yuvarlak Yap"));
    const OgeDurumu* o = secili();
    if (!o || o->hint != RESIM || o->tag != secim().seciliResim) return;
    const int slot = secim().aktifresim;
    ResimSlotu s = kayit().resim(slot);
    // Both masks are made before either is kept: when memory runs out nothing has changed.
    Bitmap yeni, renkli;
    try {
        yeni = yuvarlakkes(o->resim);
        if (s.resimgriton) renkli = yuvarlakkes(s.resimrenkli);
    } catch (const std::bad_alloc&) {
        mesajGoster(bellekYetmedi());
        return;
    }
    belge_->resimAyarla(kimlik(*o), yeni);
    if (s.resimgriton) {
        s.resimrenkli = renkli;
        belge_->resimSlotuAyarla(slot, s);
    }
    resimyenile();
}

void Tanasayfa::gerialClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Sıfırla"));
    if (secim().aktifresim <= 0 || !seciliResim()) return;
    // In crop mode the button cancels it.
    if (kirpma_->aktif()) {
        kirpma_->vazgec();
        return;
    }
    // Reload from the working copy, decoded before anything changes: a failed reset leaves the
    // picture as it was.
    const QString yol = kayit().resim(secim().aktifresim).resimyol;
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
    const int slot = secim().aktifresim;
    belge_->kayitDuzenle([&](Kayit& k) { k.resim(slot).resimbeyazfon = k.resim(slot).ilkbeyazfon; },
                         {RESIM, slot});
    resimciz(bmp);
    // The picture is in colour again, with the background it had at import: the boxes say so.
    belge_->kayitDuzenle([&](Kayit& k) { k.resim(slot).resimgriton = false; }, {RESIM, slot});
    griGoster(false);
    beyazFonGoster(kayit().resim(slot).resimbeyazfon);
}

} // namespace lokumix
