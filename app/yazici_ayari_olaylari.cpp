// "Yazıcı Ayarı": each printer's correction, and its test page printed from the dialog.
#include "app/tanasayfa.h"
#include "output/ayarsayfasi.h"
#include "platform/yazicilar.h"

#include <QPrinter>

namespace lokumix {

namespace {

// The test page on the printer, with the values in the dialog's boxes.
QString ayarSayfasiGonder(const QString& ad, const BaskiDuzeltmesi& duzeltme) {
    const std::optional<YaziciDurumu> d = yaziciDurumu(ad);
    if (!d) return QStringLiteral("'%1' yazıcısına ulaşılamıyor; ayar sayfası gönderilmedi.").arg(ad);
    if (!d->kabulEder)
        return QStringLiteral("'%1' yazıcısı şu anda iş kabul etmiyor; ayar sayfası gönderilmedi.").arg(ad);
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setPrinterName(ad);
    if (yazici.outputFormat() != QPrinter::NativeFormat || yazici.printerName() != ad)
        return QStringLiteral("'%1' yazıcısı bulunamadı; ayar sayfası gönderilmedi.").arg(ad);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setDocName(QStringLiteral("Vemora Lokumix - Yazıcı Ayarı"));
    QString hata = ayarSayfasiBas(yazici, duzeltme);
    if (hata.isEmpty() && d->durdu)
        hata = QStringLiteral("Ayar sayfası gönderildi, ancak '%1' yazıcısı durdurulmuş: yazıcı yeniden "
                              "başlatılana dek kuyrukta bekler.")
                   .arg(ad);
    return hata;
}

} // namespace

void Tanasayfa::yaziciAyariClick() {
    resimtemizle();
    YaziciAyariIstegi istek;
    istek.yazicilar = yaziciAdlari();
    if (istek.yazicilar.isEmpty()) {
        mesajGoster(QStringLiteral("Bu bilgisayarda kurulu bir yazıcı yok; yazıcı ayarı yapılamaz."));
        return;
    }
    // The printer the next print goes to: the one last printed on, else the default one.
    if (yazici_ && yazici_->outputFormat() == QPrinter::NativeFormat) istek.secili = yazici_->printerName();
    if (!istek.yazicilar.contains(istek.secili)) istek.secili = varsayilanYazici();
    istek.ayarSayfasiBas = ayarSayfasiGonder;
    diyaloglar_->yaziciAyari(this, istek);
}

} // namespace lokumix
