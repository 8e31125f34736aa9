// The duplicate command: a copy of the selected picture or text, 20 pixels right of and below it.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "sheet/gecmis.h"

namespace lokumix {

void Tanasayfa::cogaltClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Çoğalt"));
    const OgeDurumu* secili = this->secili();
    if (!secili) return;
    resimtemizle();

    if (secili->hint == RESIM && secili->tag == secim().seciliResim) {
        if (kayit().resimsayisi >= MAKSRESIM) {
            mesajGoster(resimSiniriMesaji(), true);
            return;
        }
        const OgeDurumu kaynak = *secili;
        const int k = secim().aktifresim;
        Oge* kopya = resimekle();
        const int n = kopya->tag();
        // The copy looks and behaves as its source: the same picture, flags, colour master (its own
        // copy) and working file.
        belge_->kayitDuzenle([&](Kayit& r) { r.resimCogalt(k, n); }, {RESIM, n});
        const OgeKimligi kk{RESIM, n};
        belge_->resimAyarla(kk, kaynak.resim);
        belge_->seffafAyarla(kk, kaynak.seffaf);
        belge_->kutuAyarla(kk, kaynak.kutu.translated(20, 20));
        resimsecici(kopya);
        return;
    }

    if (secili->hint == YAZI && secili->tag == secim().seciliYazi) {
        const QString t = yazi->text();
        const OgeKimligi eski = kimlik(*secili);
        const QPoint yer = secili->kutu.topLeft();
        yeniyaziekle();
        yazi->setText(t); // starts a new text from the text tools as they stand
        const OgeKimligi yeni{YAZI, secim().seciliYazi};
        if (const OgeDurumu* o = belge_->oge(yeni); o && yeni != eski && secim().aktifyazi > 0)
            belge_->kutuAyarla(yeni, QRect(yer + QPoint(20, 20), o->kutu.size()));
    }
}

} // namespace lokumix
