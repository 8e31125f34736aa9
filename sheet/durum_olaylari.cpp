// The sheet read as a value (SayfaDurumu) and a value shown back: the items, the registry, the
// selection, the page and every control that shows them. The history goes through these.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"

#include <QGuiApplication>
#include <QHash>

namespace lokumix {

SayfaDurumu Tanasayfa::durum() const {
    SayfaDurumu d;
    d.kayit = yalinKayit(kayit);
    for (Oge* o : ogeler())
        d.ogeler.push_back(
            {o->hint(), o->tag(), o->geometry(), yalinResim(o->resim()), o->seffaf(), !o->isHidden()});
    if (Oge* s = secim.secili) d.secim.secili = {s->hint(), s->tag()};
    d.secim.seciliResim = secim.seciliresim ? secim.seciliresim->tag() : 0;
    d.secim.seciliYazi = secim.seciliyazi ? secim.seciliyazi->tag() : 0;
    d.secim.aktifresim = secim.aktifresim;
    d.secim.aktifyazi = secim.aktifyazi;
    d.secim.hedefen = secim.hedefen;
    d.secim.hedefboy = secim.hedefboy;
    d.yeniyazi = yaziAraclari.yeniyazi;
    d.sayfa = sayfa;

    // A box the user has just clicked shows the new value before its handler has run: the
    // selected picture's flags are read from its slot.
    const bool resimSecili = secim.seciliresim && secim.aktifresim > 0;
    const auto& tablo = kayit.resimTablosu();
    const ResimSlotu* s =
        resimSecili && secim.aktifresim < int(tablo.size()) ? &tablo[std::size_t(secim.aktifresim)] : nullptr;
    d.griEtkin = etkin_.gri;
    d.griSecili = s ? s->resimgriton : gritonbuton->isChecked();
    d.beyazEtkin = etkin_.beyaz;
    d.beyazSecili = s ? s->resimbeyazfon : beyazfonbuton->isChecked();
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
    // Crop mode and a drag belong to the sheet as it was.
    resimtemizle();
    if (surukleme.surukleniyor) {
        if (surukleme.imlecDegisti) QGuiApplication::restoreOverrideCursor();
        surukleme = Surukleme{};
    }

    kayit = d.kayit;
    const bool yeniYerlesim = sayfa.sayfasecildi != d.sayfa.sayfasecildi ||
                              sayfa.kagiten != d.sayfa.kagiten || sayfa.kagitboy != d.sayfa.kagitboy;
    const Genis olcek = sayfa.olcek;
    sayfa = d.sayfa;
    sayfa.olcek = olcek;
    altcubukPanel[2]->setText(yonMetni(sayfa.yon));
    if (yeniYerlesim) kagitboyut();

    // The items: kept where the slot is still there, made for a slot that comes back, deleted for
    // one that went; then stacked in order.
    QHash<QPair<QString, int>, Oge*> eski;
    for (Oge* o : ogeler())
        eski.insert({o->hint(), o->tag()}, o);
    std::vector<Oge*> sira;
    for (const OgeDurumu& od : d.ogeler) {
        Oge* o = eski.take({od.hint, od.tag});
        if (!o) {
            o = new Oge(od.hint, od.tag, panelhamur);
            ogeBagla(o);
        }
        if (!ayniResim(o->resim(), od.resim)) o->setResim(od.resim);
        o->setSeffaf(od.seffaf);
        o->setGeometry(od.kutu);
        o->setVisible(od.gorunur);
        sira.push_back(o);
    }
    for (Oge* o : std::as_const(eski))
        delete o;
    for (Oge* o : sira)
        o->raise();

    const auto bul = [&](const QString& hint, int tag) -> Oge* {
        if (tag <= 0) return nullptr;
        for (std::size_t i = 0; i < d.ogeler.size(); ++i)
            if (d.ogeler[i].hint == hint && d.ogeler[i].tag == tag) return sira[i];
        return nullptr;
    };
    secim.secili = bul(d.secim.secili.tur, d.secim.secili.slot);
    secim.seciliresim = bul(RESIM, d.secim.seciliResim);
    secim.seciliyazi = bul(YAZI, d.secim.seciliYazi);
    secim.aktifresim = d.secim.aktifresim;
    secim.aktifyazi = d.secim.aktifyazi;
    secim.hedefen = d.secim.hedefen;
    secim.hedefboy = d.secim.hedefboy;
    yaziAraclari.yeniyazi = d.yeniyazi;

    etkin_.gri = d.griEtkin;
    etkin_.beyaz = d.beyazEtkin;
    gritonbuton->setEnabled(d.griEtkin);
    gritonbuton->setChecked(d.griSecili);
    beyazfonbuton->setEnabled(d.beyazEtkin);
    beyazfonbuton->setChecked(d.beyazSecili);
    yaziSilEtkin(d.yaziSilEtkin);
    olcuGoster(d.en, d.boy);
    kirpma_->sifirlaBasligiYaz(d.sifirla);

    // The text tools show the selected text as it was; the text box and the bold and italic
    // toggles are as they were at that step.
    if (secim.seciliyazi && secim.aktifyazi > 0 && secim.secili == secim.seciliyazi) yaziPaneliniDoldur();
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
