#include "support/pencere.h"

namespace lokumix::test {

Bitmap duzResim(QSize boyut, QRgb renk) {
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(renk);
    return Bitmap(img);
}

Oge* Pencere::resimKoy(QSize boyut, QRgb renk, const QString& kaynak) {
    Oge* oge = w->resimekle();
    ResimSlotu& s = w->kayit.resim(oge->tag());
    s.resimkaynak = kaynak.isEmpty() ? QStringLiteral("/tmp/resim%1.jpg").arg(oge->tag()) : kaynak;
    Bitmap b = duzResim(boyut, renk);
    b.setSeffafRenk(SEFFAFRENK);
    oge->setResim(b);
    s.resimrenkli = b;
    w->secim.hedefen = boyut.width();
    w->secim.hedefboy = boyut.height();
    w->resimyenile();
    return oge;
}

Oge* Pencere::yaziKoy(const QString& metin, QSize kutu) {
    Oge* oge = w->yaziekle();
    YaziSlotu& s = w->kayit.yazi(oge->tag());
    s.yazimetni = metin;
    s.yazifontboyu = 30; // the size a typed text starts with: selecting it loads a drawable size
    Bitmap b = duzResim(kutu * 3, qRgb(0, 0, 200));
    b.setSeffafRenk(clWhite);
    oge->setResim(b);
    oge->resize(kutu);
    w->secim.secili = oge;
    return oge;
}

} // namespace lokumix::test
