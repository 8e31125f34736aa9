// The duplicate command: a copy of the selected picture or text, 20 pixels right of and below it.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "sheet/gecmis.h"

namespace lokumix {

void Tanasayfa::cogaltClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Çoğalt"));
    Oge* secili = secim.secili;
    if (!secili) return;
    resimtemizle();

    if (secili == secim.seciliresim) {
        if (kayit.resimsayisi >= MAKSRESIM) {
            mesajGoster(resimSiniriMesaji(), true);
            return;
        }
        const QPointer<Oge> kaynak = secili;
        const int k = secim.aktifresim;
        Oge* kopya = resimekle();
        const int n = kopya->tag();
        // The copy looks and behaves as its source: the same picture, flags, colour master (its own
        // copy) and working file.
        kayit.resimCogalt(k, n);
        kopya->setResim(kaynak->resim());
        kopya->setSeffaf(kaynak->seffaf());
        kopya->setGeometry(kaynak->x() + 20, kaynak->y() + 20, kaynak->width(), kaynak->height());
        resimsecici(kopya);
        return;
    }

    if (secili == secim.seciliyazi) {
        const QString t = yazi->text();
        const QPoint yer = secili->pos();
        yeniyaziekle();
        yazi->setText(t); // starts a new text from the text tools as they stand
        Oge* yeni = secim.seciliyazi;
        if (yeni && yeni != secili && secim.aktifyazi > 0) yeni->move(yer + QPoint(20, 20));
    }
}

} // namespace lokumix
