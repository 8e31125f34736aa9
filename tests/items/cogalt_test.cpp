// "Çoğalt": duplicating a picture or a text, and the working file a copy shares with its source.
#include "pictures/yukle.h"
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// A picture imported from a real file, so that it has a working copy of its own.
Oge* dosyadanResim(Pencere& p, const QTemporaryDir& klasor, const QString& ad, QRgb renk) {
    const QString yol = klasor.path() + "/" + ad;
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(renk);
    EXPECT_TRUE(img.save(yol));
    EXPECT_TRUE(p->DosyaOku(yol));
    return seciliResimOgesi(*p);
}

Oge* cogalt(Pencere& p) {
    p->cogalt->trigger();
    return seciliOge(*p);
}

} // namespace

TEST(ResimCogaltma, KopyaSagaAsagiKaynaginUstundeYazilarinAltinda) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* r1 = p.resimKoy(QSize(200, 150), qRgb(10, 200, 30));
    Oge* t = p.yaziKoy("üstte");
    Oge* r2 = p.resimKoy();
    Oge* r3 = p.resimKoy();
    kutuAta(*p, r1, {100, 50, 200, 150});
    p->resimsecici(r1);
    ASSERT_EQ(p->ogeler(), QList<Oge*>({r1, r2, r3, t}));

    Oge* kopya = cogalt(p);
    ASSERT_TRUE(kopya);
    ASSERT_NE(kopya, r1);
    EXPECT_EQ(kopya->tag(), 4);
    EXPECT_EQ(kopya->geometry(), QRect(120, 70, 200, 150));
    EXPECT_EQ(r1->geometry(), QRect(100, 50, 200, 150));
    EXPECT_EQ(p->ogeler(), QList<Oge*>({r1, r2, r3, kopya, t}));
    EXPECT_EQ(p->belge().kayit().resimsayisi, 4);
    // Selected, with its size and name shown.
    EXPECT_EQ(seciliOge(*p), kopya);
    EXPECT_EQ(seciliResimOgesi(*p), kopya);
    EXPECT_EQ(p->belge().secim().aktifresim, 4);
    EXPECT_EQ(p->belge().kayit().resim(4).resimkaynak, "Kopya 3"); // the new slot minus one, not the source's
    EXPECT_EQ(p->tabakaadi->text(), "Kopya 3");
    EXPECT_EQ(kopya->resim().goruntu(), r1->resim().goruntu());

    // Duplicating the copy, the last slot handed out: its number is the source's.
    Oge* ikinci = cogalt(p);
    EXPECT_EQ(p->belge().kayit().resim(ikinci->tag()).resimkaynak, "Kopya 4");
    EXPECT_EQ(ikinci->pos(), QPoint(140, 90));
}

TEST(ResimCogaltma, YirmiResimdeMesajVeDegisiklikYok) {
    Pencere p;
    p->dikeysayfaClick();
    for (int i = 0; i < MAKSRESIM; ++i)
        p.resimKoy();
    Oge* secili = seciliOge(*p);
    const QList<Oge*> once = p->ogeler();
    cogalt(p);
    ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_EQ(p.diyaloglar.mesajlar[0].metin, "En Fazla 20 Resim Ekleyebilirsiniz...");
    EXPECT_TRUE(p.diyaloglar.mesajlar[0].ekranOrtasi);
    EXPECT_EQ(p->ogeler(), once);
    EXPECT_EQ(p->belge().kayit().resimsayisi, MAKSRESIM);
    EXPECT_EQ(p->belge().kayit().sonresim, MAKSRESIM);
    EXPECT_EQ(seciliOge(*p), secili);
    // One fewer: the copy is accepted.
    p->resimsilClick();
    p->resimsecici(once[0]);
    EXPECT_NE(cogalt(p), once[0]);
    EXPECT_EQ(p->belge().kayit().resimsayisi, MAKSRESIM);
    EXPECT_EQ(p->belge().secim().aktifresim, MAKSRESIM + 1);
}

TEST(ResimCogaltma, KopyaKaynagiGibiGorunurVeDavranir) {
    // A gray PNG with its white background off: the copy is gray, see-through and keeps the
    // colours to go back to.
    Pencere p;
    p->dikeysayfaClick();
    Oge* kaynak = p.resimKoy(QSize(40, 30), qRgb(200, 30, 30), "/ev/pasta.png");
    Bitmap gri = duzResim(QSize(40, 30), qRgb(80, 80, 80));
    gri.setSeffafRenk(SEFFAFRENK);
    resimAta(*p, kaynak, gri);
    seffafAta(*p, kaynak, true);
    resimSlotuAta(*p, kaynak->tag(), [](ResimSlotu& s) {
        s.resimgriton = true;
        s.resimbeyazfon = false;
    });
    p->resimsecici(kaynak);

    Oge* kopya = cogalt(p);
    const auto k = [&] { return p->belge().kayit().resim(kopya->tag()); };
    EXPECT_TRUE(k().resimgriton);
    EXPECT_FALSE(k().resimbeyazfon);
    EXPECT_TRUE(kopya->seffaf());
    EXPECT_TRUE(p->gritonbuton->isChecked());
    EXPECT_FALSE(p->beyazfonbuton->isChecked());
    EXPECT_EQ(kopya->resim().goruntu().pixel(0, 0), qRgb(80, 80, 80));    // its look
    EXPECT_EQ(k().resimrenkli.goruntu().pixel(0, 0), qRgb(200, 30, 30));  // its colours
    EXPECT_EQ(kopya->resim().seffafRenk(), kaynak->resim().seffafRenk()); // its key colour

    // And a colour picture with a white background gives a colour, opaque copy.
    Oge* renkli = p.resimKoy(QSize(40, 30), qRgb(1, 100, 200));
    Oge* renkliKopya = cogalt(p);
    ASSERT_NE(renkliKopya, renkli);
    EXPECT_FALSE(p->belge().kayit().resim(renkliKopya->tag()).resimgriton);
    EXPECT_TRUE(p->belge().kayit().resim(renkliKopya->tag()).resimbeyazfon);
    EXPECT_FALSE(renkliKopya->seffaf());
    EXPECT_FALSE(p->gritonbuton->isChecked());
    EXPECT_TRUE(p->beyazfonbuton->isChecked());
}

TEST(ResimCogaltma, GriTonKopyadaKaynagiBozmazTersiDe) {
    Pencere p;
    p->dikeysayfaClick();
    Oge* kaynak = p.resimKoy(QSize(40, 30), qRgb(200, 30, 30));
    Oge* kopya = cogalt(p);
    const QImage renkli = kaynak->resim().goruntu();
    p->gritonbuton->click();
    ASSERT_NE(kopya->resim().goruntu(), renkli);
    EXPECT_EQ(kaynak->resim().goruntu(), renkli);
    EXPECT_EQ(p->belge().kayit().resim(kaynak->tag()).resimrenkli.goruntu(), renkli);
    // The other way round, and the copy's colours come back.
    p->resimsecici(kaynak);
    p->gritonbuton->click();
    EXPECT_NE(kaynak->resim().goruntu(), renkli);
    p->resimsecici(kopya);
    p->gritonbuton->click();
    EXPECT_EQ(kopya->resim().goruntu(), renkli);
    EXPECT_NE(kaynak->resim().goruntu(), renkli);
}

TEST(ResimCogaltma, OrtakCalismaDosyasiSonKullanicisiylaGider) {
    QTemporaryDir klasor;
    struct Durum {
        const char* ad;
        bool once_kaynak; // the source is deleted first, else the copy
        bool yeniSayfa;   // both go with "Yeni Sayfa"
    };
    for (const Durum d : {Durum{"source first", true, false}, Durum{"copy first", false, false},
                          Durum{"new page", false, true}}) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        p->dikeysayfaClick();
        Oge* kaynak = dosyadanResim(p, klasor, "pasta.png", qRgb(0, 0, 255));
        Oge* baska = dosyadanResim(p, klasor, "kek.png", qRgb(0, 255, 0));
        p->resimsecici(kaynak);
        const QString dosya = p->belge().kayit().resim(kaynak->tag()).resimyol;
        ASSERT_TRUE(dosya.startsWith(p->gecicidizin));
        Oge* kopya = cogalt(p);
        EXPECT_EQ(p->belge().kayit().resim(kopya->tag()).resimyol, dosya);
        EXPECT_EQ(p->belge().kayit().calismaDosyasiKullanicisi(dosya), 2);
        if (d.yeniSayfa) {
            // The new page can be undone: the copy goes with the history.
            p->yenidosyaClick();
            EXPECT_TRUE(QFile::exists(dosya));
            p->gecmis().temizle();
            EXPECT_FALSE(QFile::exists(dosya));
            continue;
        }
        Oge* ilk = d.once_kaynak ? kaynak : kopya;
        Oge* kalan = d.once_kaynak ? kopya : kaynak;
        p->resimsecici(ilk);
        p->resimsilClick();
        ASSERT_TRUE(QFile::exists(dosya));
        // The one left can still be loaded again from it.
        const QString kalanDosya = p->belge().kayit().resim(kalan->tag()).resimyol;
        EXPECT_EQ(kalanDosya, dosya);
        EXPECT_EQ(resimyukle(kalanDosya).boyut(), QSize(60, 40));
        p->resimsecici(kalan);
        p->resimsilClick();
        EXPECT_TRUE(QFile::exists(dosya)); // an undo may still bring it back
        p->gecmis().temizle();
        EXPECT_FALSE(QFile::exists(dosya));
        // The other picture's copy is its own.
        EXPECT_TRUE(QFile::exists(p->belge().kayit().resim(baska->tag()).resimyol));
    }
}

TEST(ResimCogaltma, KaynakSilinceKopyaSifirlanabilir) {
    QTemporaryDir klasor;
    Pencere p;
    p->dikeysayfaClick();
    Oge* kaynak = dosyadanResim(p, klasor, "pasta.png", qRgb(0, 0, 255));
    Oge* kopya = cogalt(p);
    p->resimsecici(kaynak);
    p->resimsilClick();
    p->resimsecici(kopya);
    const Bitmap bos = duzResim(QSize(5, 5), qRgb(1, 1, 1));
    resimAta(*p, kopya, bos);
    p->gerial->click();
    ASSERT_NE(kopya->resim().goruntu(), bos.goruntu());
    EXPECT_EQ(kopya->resim().boyut(), QSize(60, 40));
    EXPECT_EQ(kopya->resim().goruntu().pixel(1, 1), qRgb(0, 0, 255));
}

TEST(ResimCogaltma, TaramaDosyasiSilinmez) {
    QTemporaryDir klasor;
    const QString tarama = klasor.path() + "/20261212101010.bmp";
    QImage(8, 8, QImage::Format_RGB32).save(tarama);
    Pencere p;
    p->dikeysayfaClick();
    Oge* kaynak = p.resimKoy(QSize(8, 8), qRgb(5, 5, 5), TARAYICI);
    resimSlotuAta(*p, kaynak->tag(), [&](ResimSlotu& s) { s.resimyol = tarama; });
    Oge* kopya = cogalt(p);
    EXPECT_FALSE(p->belge().kayit().resim(kopya->tag()).calismaKopyasi);
    p->resimsilClick();
    p->resimsecici(kaynak);
    p->resimsilClick();
    EXPECT_TRUE(QFile::exists(tarama));
}

TEST(YaziCogaltma, AyniYaziSagaAsagi) {
    Pencere p;
    p->dikeysayfaClick();
    p->yazi->setFocus();
    QTest::keyClicks(p->yazi, "Mutlu");
    Oge* kaynak = seciliYaziOgesi(*p);
    ASSERT_TRUE(kaynak);
    p->yazicevirclick(90);
    konumAta(*p, kaynak, {30, 40});
    p->yazisecici(kaynak);
    const QRect kutu = kaynak->geometry();

    p->MenuItem8->trigger();
    Oge* kopya = seciliYaziOgesi(*p);
    ASSERT_TRUE(kopya);
    ASSERT_NE(kopya, kaynak);
    EXPECT_EQ(seciliOge(*p), kopya);
    EXPECT_EQ(p->belge().kayit().yazisayisi, 2);
    EXPECT_EQ(kaynak->geometry(), kutu);
    EXPECT_EQ(kopya->pos(), QPoint(50, 60));
    const auto a = [&] { return p->belge().kayit().yazi(kaynak->tag()); };
    const YaziSlotu& b = p->belge().kayit().yazi(kopya->tag());
    EXPECT_EQ(b.yazimetni, "Mutlu");
    EXPECT_EQ(b.yazifontboyu, a().yazifontboyu);
    EXPECT_EQ(b.yazifontadi, a().yazifontadi);
    EXPECT_EQ(b.yaziitalik, a().yaziitalik);
    EXPECT_EQ(b.yazirenk, a().yazirenk);
    // A new text starts straight: the copy of a turned text lies across it.
    EXPECT_EQ(b.yaziaci, 0);
    EXPECT_EQ(kopya->size(), kutu.size().transposed());
    EXPECT_EQ(p->yazi->text(), "Mutlu");
}

TEST(YaziCogaltma, YaziSinirindaMesajVeHicbirSeyKaymaz) {
    Pencere p;
    p->dikeysayfaClick();
    p->yazi->setFocus();
    QTest::keyClicks(p->yazi, "a");
    Oge* kaynak = seciliYaziOgesi(*p);
    ASSERT_TRUE(kaynak);
    Oge* resim = p.resimKoy();
    for (int i = 1; i < MAKSYAZI; ++i)
        p.yaziKoy(QString::number(i));
    ASSERT_EQ(p->belge().kayit().sonyazi, MAKSYAZI);
    p->yazisecici(kaynak);
    const QList<Oge*> ogelerOnce = p->ogeler();
    const int resimSlotu = p->belge().secim().aktifresim;
    ASSERT_EQ(seciliResimOgesi(*p), resim);
    QList<QRect> once;
    for (Oge* o : p->ogeler())
        once << o->geometry();

    p->MenuItem8->trigger();
    ASSERT_EQ(p.diyaloglar.mesajMetinleri(), QStringList{"Sadece 20 adet yazı ekleyebilirsiniz..."});
    EXPECT_TRUE(p.diyaloglar.mesajlar[0].ekranOrtasi);
    QList<QRect> sonra;
    for (Oge* o : p->ogeler())
        sonra << o->geometry();
    EXPECT_EQ(sonra, once);
    EXPECT_EQ(p->belge().kayit().yazisayisi, MAKSYAZI);
    EXPECT_TRUE(p->yazi->text().isEmpty());
    // The same items in the same order, and the picture is still the current one.
    EXPECT_EQ(p->ogeler(), ogelerOnce);
    EXPECT_EQ(seciliResimOgesi(*p), resim);
    EXPECT_EQ(p->belge().secim().aktifresim, resimSlotu);
    EXPECT_EQ(p->belge().kayit().resimsayisi, 1);
}

TEST(Cogaltma, SecimYokkenHicbirSeyOlmaz) {
    Pencere p;
    p->dikeysayfaClick();
    p.resimKoy();
    p->resimsilClick();
    p.resimKoy();
    seciliAta(*p, nullptr); // the picture is current but nothing is selected
    p->cogalt->trigger();
    p->MenuItem8->trigger();
    EXPECT_EQ(p->ogeler().size(), 1);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}
