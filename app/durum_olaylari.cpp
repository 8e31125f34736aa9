// The sheet as a value (SayfaDurumu) and a value shown back: the document's snapshot with what the
// tools show of it, and the document restored with every control that shows it. The history goes
// through these.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "items/surukleyici.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"

namespace lokumix {

SayfaDurumu Tanasayfa::durum() const {
    SayfaDurumu d = belge_->anlik();
    d.yeniyazi = yaziAraclari.yeniyazi;

    // A box the user has just clicked shows the new value before its handler has run: the
    // selected picture's flags are read from its slot.
    const bool resimSecili = seciliResim() && secim().aktifresim > 0;
    const ResimSlotu s = resimSecili ? kayit().resim(secim().aktifresim) : ResimSlotu{};
    d.griEtkin = etkin_.gri;
    d.griSecili = resimSecili ? s.resimgriton : isaret_.gri;
    d.beyazEtkin = etkin_.beyaz;
    d.beyazSecili = resimSecili ? s.resimbeyazfon : isaret_.beyaz;
    d.yaziSilEtkin = etkin_.yaziSil;
    // In crop mode the caption reads "Vazgeç"; leaving it, it reads "Sıfırla".
    d.sifirla = kirpma_->aktif() ? QStringLiteral("Sıfırla") : kirpma_->sifirlaBasligi();
    d.en = enMetni_;
    d.boy = boyMetni_;
    d.onizleme = onizleme_;
    d.onizleme.resim = yalinResim(onizleme_.resim);
    d.yaziKutusu = yaziAraclari.kutu;
    d.kalin = yaziAraclari.kalin;
    d.italik = yaziAraclari.italik;
    return d;
}

void Tanasayfa::durumGoster(const SayfaDurumu& d) {
    // Crop mode, a drag and the size entry belong to the sheet as it was.
    resimtemizle();
    if (ebatgirpanel->acik()) ebatgirkapat();
    surukleyici_->unut();

    const SayfaModeli& once = sayfa();
    const bool yeniYerlesim = once.sayfasecildi != d.sayfa.sayfasecildi || once.kagiten != d.sayfa.kagiten ||
                              once.kagitboy != d.sayfa.kagitboy;
    // The document takes the value; its view updates the items that differ.
    belge_->geriYukle(d);
    altcubukPanel[2]->setText(yonMetni(sayfa().yon));
    if (yeniYerlesim) kagitboyut();
    yaziAraclari.yeniyazi = d.yeniyazi;

    etkin_.gri = d.griEtkin;
    etkin_.beyaz = d.beyazEtkin;
    gritonbuton->setEnabled(d.griEtkin);
    griGoster(d.griSecili);
    beyazfonbuton->setEnabled(d.beyazEtkin);
    beyazFonGoster(d.beyazSecili);
    yaziSilEtkin(d.yaziSilEtkin);
    olcuGoster(d.en, d.boy);
    kirpma_->sifirlaBasligiYaz(d.sifirla);

    // The text tools show the selected text as it was; the text box and the bold and italic
    // toggles are as they were at that step.
    const BelgeSecimi& sec = secim();
    if (sec.seciliYazi > 0 && sec.aktifyazi > 0 && sec.secili == OgeKimligi{YAZI, sec.seciliYazi} &&
        belge_->oge(sec.secili))
        yaziPaneliniDoldur();
    {
        const QSignalBlocker b(yazi);
        yazi->setText(d.yaziKutusu);
    }
    yaziAraclari.kutu = d.yaziKutusu;
    yaziAraclari.kalin = d.kalin;
    yaziAraclari.italik = d.italik;
    stilRenkleri();
    onizleme_ = d.onizleme;
    onizlemeGoster();
}

} // namespace lokumix
