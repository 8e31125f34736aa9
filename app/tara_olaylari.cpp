// Taking a picture from the scanner.
#include "app/tanasayfa.h"
#include "pictures/tarama.h"
#include "pictures/yukle.h"
#include "sheet/gecmis.h"

#include <QPointer>

namespace lokumix {

void Tanasayfa::resimtaraClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Tarayıcı"));
    resimtemizle();
    if (kayit().resimsayisi >= MAKSRESIM) {
        mesajGoster(resimSiniriMesaji(), true);
        return;
    }

    // Everything that can fail happens in the dialog, before the sheet changes: the transfer, the
    // scan folder, the file, and the decoding of that file by the same loader an opened file goes
    // through.
    TaramaIstegi istek;
    istek.kaydet = [klasor = taramaKlasoru(resimlerim)](const QImage& goruntu) {
        return taramaKaydet(goruntu, klasor, QDateTime::currentDateTime());
    };
    istek.yukle = [renk = seffafrenk](const QString& dosya) { return resimyukle(dosya, renk); };
    QPointer<Tanasayfa> pencere(this);
    const TaramaSonucu sonuc = diyaloglar_->tara(this, istek);
    if (!pencere || kapandi_) return;
    if (sonuc.durum == TaramaSonucu::Vazgecildi) return;
    if (sonuc.durum == TaramaSonucu::Hata) {
        mesajGoster(QStringLiteral("Tarayıcıya Bağlanılamadı...") +
                    (sonuc.neden.isEmpty() ? QString() : QLatin1Char('\n') + sonuc.neden));
        return;
    }

    resimekle();
    const int slot = secim().aktifresim;
    ResimSlotu s = kayit().resim(slot);
    s.resimkaynak = TARAYICI;
    s.resimyol = sonuc.dosya;
    s.calismaKopyasi = false; // the scan file is the user's: it stays when the picture goes
    belge_->resimSlotuAyarla(slot, s);
    resimciz(sonuc.resim);
}

} // namespace lokumix
