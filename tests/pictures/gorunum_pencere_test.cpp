// How a picture looks, through the window: black and white, white background, round, and the
// reset button; what the sheet, the layer preview and the saved item show afterwards.
#include "ornekler.h"
#include "pictures/kirpmaaraci.h"
#include "support/bellek_siniri.h"
#include "support/pencere.h"

#include <QFile>
#include <QTest>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

QRgb opak(QRgb c) {
    return c | 0xFF000000u;
}

// The six colours whose gray the formula decides at its edges, one per column, and the key colour
// in the last column.
const QRgb RENKLER[] = {qRgb(254, 254, 254), qRgb(255, 255, 255), qRgb(10, 20, 30),
                        qRgb(0, 0, 50),      qRgb(0, 0, 150),     qRgb(0, 50, 0)};
const int GRILER[] = {254, 255, 18, 6, 16, 29};

using lokumix::test::BellekSiniri;

struct Gorunum : ::testing::Test {
    QTemporaryDir klasor;
    Pencere p;
    void SetUp() override { p->dikeysayfaClick(); }
    void tikla(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // A 60 x 20 picture: one 10 x 20 column per colour of RENKLER.
    Oge* renkSeridi() {
        Oge* o = p.resimKoy(QSize(60, 20));
        QImage img(60, 20, QImage::Format_RGB32);
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 20; ++y)
                img.setPixel(x, y, RENKLER[x / 10]);
        Bitmap b(img);
        b.setSeffafRenk(SEFFAFRENK);
        resimAta(*p, o, b);
        resimSlotuAta(*p, o->tag(), [&](ResimSlotu& s) { s.resimrenkli = b; });
        p->resimsecici(o);
        return o;
    }
    // A picture imported from a PNG or JPEG file through the open command.
    Oge* ice(const QString& ad, const QImage& resim) {
        const QString yol = klasor.path() + "/" + ad;
        if (ad.endsWith(".png"))
            ornek::pngYaz(yol, resim.convertToFormat(QImage::Format_ARGB32));
        else
            ornek::jpegYaz(yol, resim);
        p.diyaloglar.mesajlar.clear();
        p.diyaloglar.acilacaklar.push_back(yol);
        p->dosyaacClick();
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
        return seciliResimOgesi(*p);
    }
    // The sheet as drawn on screen, at the item's own pixel (x, y) of a box of the bitmap's size.
    QRgb ekranda(Oge* o, int x, int y) {
        const QImage hamur = p->panelhamur->grab().toImage();
        return opak(hamur.pixel(o->x() + x, o->y() + y));
    }
    // The item saved as PNG, read back.
    QImage kaydedilen(const QString& ad) {
        const QString yol = klasor.path() + "/" + ad;
        p.diyaloglar.kayitCevaplari.push_back(SahteDiyaloglar::Kayit{yol, 2});
        p->farklikaydetClick();
        return QImage(yol).convertToFormat(QImage::Format_ARGB32);
    }
    // The layer preview as drawn, at a point of the preview given in fractions of its size.
    QRgb onizlemede(qreal fx, qreal fy) {
        const QImage panel = p->tabakapanel->grab().toImage();
        const QRect t = p->tabaka->geometry();
        return opak(panel.pixel(t.x() + int(fx * t.width()), t.y() + int(fy * t.height())));
    }
};

} // namespace

TEST_F(Gorunum, SiyahBeyazDegerleriVeGeriDonus) {
    Oge* o = renkSeridi();
    const QImage renkli = o->resim().goruntu();
    tikla(p->gritonbuton);
    ASSERT_TRUE(p->gritonbuton->isChecked());
    EXPECT_TRUE(p->belge().kayit().resim(o->tag()).resimgriton);
    const QImage& gri = o->resim().goruntu();
    for (int i = 0; i < 6; ++i) {
        const int v = GRILER[i];
        EXPECT_EQ(opak(gri.pixel(i * 10 + 5, 10)), qRgb(v, v, v)) << i;
    }
    EXPECT_EQ(o->resim().kip(), SeffafKip::Sabit);
    EXPECT_EQ(o->resim().seffafRenk(), clWhite);
    // The layer preview shows the gray picture.
    EXPECT_EQ(p->tabaka->resim().goruntu(), gri);
    // The saved item is gray.
    const QImage kayit = kaydedilen("gri.png");
    ASSERT_EQ(kayit.size(), QSize(60, 20));
    EXPECT_EQ(opak(kayit.pixel(25, 10)), qRgb(18, 18, 18));
    // Off again: the exact colour pixels of before.
    tikla(p->gritonbuton);
    EXPECT_FALSE(p->belge().kayit().resim(o->tag()).resimgriton);
    EXPECT_EQ(o->resim().goruntu(), renkli);
    EXPECT_EQ(o->resim().seffafRenk(), SEFFAFRENK);
    EXPECT_EQ(p->tabaka->resim().goruntu(), renkli);
}

TEST_F(Gorunum, SeciminceKutularVeRenkliAsillarKorunur) {
    Oge* a = renkSeridi();
    const QImage aRenkli = a->resim().goruntu();
    tikla(p->gritonbuton);
    Oge* b = p.resimKoy(QSize(30, 30), qRgb(1, 120, 250));
    EXPECT_FALSE(p->gritonbuton->isChecked());
    p->resimsecici(a);
    EXPECT_TRUE(p->gritonbuton->isChecked());
    EXPECT_EQ(opak(a->resim().goruntu().pixel(25, 10)), qRgb(18, 18, 18));
    EXPECT_EQ(opak(b->resim().goruntu().pixel(5, 5)), qRgb(1, 120, 250));
    tikla(p->gritonbuton);
    EXPECT_EQ(a->resim().goruntu(), aRenkli);
}

TEST_F(Gorunum, BeyazFonKapaliykenSeffafRenk) {
    Oge* o = renkSeridi();
    // White background on: every pixel shows, the key colour included.
    EXPECT_EQ(ekranda(o, 5, 10), qRgb(254, 254, 254));
    // Off: the key colour lets the sheet (pure white) through; pure white itself is drawn.
    tikla(p->beyazfonbuton);
    EXPECT_FALSE(p->belge().kayit().resim(o->tag()).resimbeyazfon);
    EXPECT_TRUE(o->seffaf());
    EXPECT_EQ(ekranda(o, 5, 10), qRgb(255, 255, 255));
    EXPECT_EQ(ekranda(o, 15, 10), qRgb(255, 255, 255));
    EXPECT_EQ(ekranda(o, 25, 10), qRgb(10, 20, 30));
    // In grayscale the pure white goes through instead, and the former key colour (now gray 254)
    // is drawn.
    tikla(p->gritonbuton);
    const QImage hamur = p->panelhamur->grab().toImage();
    EXPECT_EQ(opak(hamur.pixel(o->x() + 5, o->y() + 10)), qRgb(254, 254, 254));
    EXPECT_EQ(opak(hamur.pixel(o->x() + 25, o->y() + 10)), qRgb(18, 18, 18));
    // The white pixels see through to what lies below: a dark picture under the strip.
    Oge* alt = p.resimKoy(QSize(200, 200), qRgb(0, 0, 0));
    konumAta(*p, alt, {0, 0});
    arkayaAl(*p, alt);
    konumAta(*p, o, {10, 10});
    const QImage ustuste = p->panelhamur->grab().toImage();
    EXPECT_EQ(opak(ustuste.pixel(10 + 15, 10 + 10)), qRgb(0, 0, 0));      // pure white: see-through
    EXPECT_EQ(opak(ustuste.pixel(10 + 5, 10 + 10)), qRgb(254, 254, 254)); // gray 254: drawn
    // Back on: opaque again.
    p->resimsecici(o);
    tikla(p->beyazfonbuton);
    EXPECT_FALSE(o->seffaf());
    EXPECT_EQ(opak(p->panelhamur->grab().toImage().pixel(10 + 15, 10 + 10)), qRgb(255, 255, 255));
}

TEST_F(Gorunum, OnizlemeBeyazFonuIzler) {
    Oge* o = p.resimKoy(QSize(90, 90), qRgb(254, 254, 254));
    EXPECT_EQ(onizlemede(0.5, 0.5), qRgb(254, 254, 254));
    tikla(p->beyazfonbuton);
    EXPECT_EQ(onizlemede(0.5, 0.5), qRgb(255, 255, 255)); // the key colour shows the panel through
    tikla(p->beyazfonbuton);
    EXPECT_EQ(onizlemede(0.5, 0.5), qRgb(254, 254, 254));
    (void)o;
}

TEST_F(Gorunum, YuvarlakKoselerBeyazVeGriIleYuvarlakKalir) {
    Oge* o = renkSeridi();
    tikla(p->gritonbuton);
    p->YuvarlakYap1->trigger();
    EXPECT_EQ(o->size(), QSize(20, 20));
    EXPECT_EQ(o->resim().boyut(), QSize(60, 20));
    EXPECT_EQ(opak(o->resim().goruntu().pixel(0, 0)), qRgb(255, 255, 255));
    EXPECT_EQ(p->tabaka->resim().goruntu(), o->resim().goruntu());
    // Grayscale off: the colour master was masked too.
    tikla(p->gritonbuton);
    const QImage& renkli = o->resim().goruntu();
    EXPECT_EQ(opak(renkli.pixel(0, 0)), qRgb(255, 255, 255));
    EXPECT_EQ(opak(renkli.pixel(59, 19)), qRgb(255, 255, 255));
    EXPECT_EQ(opak(renkli.pixel(25, 10)), qRgb(10, 20, 30));
    EXPECT_EQ(o->resim().kip(), SeffafKip::Otomatik);
    // The saved item has white corners.
    const QImage kayit = kaydedilen("yuvarlak.png");
    ASSERT_FALSE(kayit.isNull());
    EXPECT_EQ(opak(kayit.pixel(0, 0)), qRgb(255, 255, 255));
    EXPECT_EQ(opak(kayit.pixel(kayit.width() - 1, kayit.height() - 1)), qRgb(255, 255, 255));
}

TEST_F(Gorunum, SifirlaDonusYuvarlakVeEbatiGeriAlir) {
    QImage kaynak =
        ornek::dortlu(300, 200, qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0));
    Oge* o = ice("pasta.png", kaynak);
    ASSERT_TRUE(o);
    const QImage ilk = o->resim().goruntu();
    const QRect ilkKutu = o->geometry();
    EXPECT_FALSE(p->beyazfonbuton->isChecked()); // a PNG starts without white background
    tikla(p->sagacevir);
    p->YuvarlakYap1->trigger();
    tikla(p->kucult);
    tikla(p->beyazfonbuton);
    tikla(p->gritonbuton);
    // Cropped last, so that the button reads "Resim Sıfırla" when it is pressed: its caption after
    // the reset is the reset's own doing.
    tikla(p->BitBtn1);
    tikla(p->kesilenikirp);
    ASSERT_EQ(p->gerial->text(), "Resim Sıfırla");
    ASSERT_NE(o->resim().goruntu(), ilk);
    ASSERT_NE(o->geometry(), ilkKutu);
    tikla(p->gerial);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty()) << p.diyaloglar.mesajMetinleri().join('|').toStdString();
    EXPECT_EQ(o->resim().goruntu(), ilk);
    EXPECT_EQ(o->geometry(), ilkKutu);
    EXPECT_EQ(p->belge().kayit().resim(o->tag()).resimrenkli.goruntu(), ilk);
    // The boxes tell the truth: in colour, white background as at import.
    EXPECT_FALSE(p->belge().kayit().resim(o->tag()).resimgriton);
    EXPECT_FALSE(p->gritonbuton->isChecked());
    EXPECT_FALSE(p->belge().kayit().resim(o->tag()).resimbeyazfon);
    EXPECT_FALSE(p->beyazfonbuton->isChecked());
    EXPECT_TRUE(o->seffaf());
    EXPECT_EQ(p->gerial->text(), "Sıfırla");
    EXPECT_EQ(p->tabaka->resim().goruntu(), ilk);
    // Grayscale on again after the reset starts from the restored colours.
    tikla(p->gritonbuton);
    tikla(p->gritonbuton);
    EXPECT_EQ(o->resim().goruntu(), ilk);
}

TEST_F(Gorunum, SifirlaJpegBeyazFonuAcar) {
    Oge* o = ice("kek.jpg", ornek::dortlu(300, 200, qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200),
                                          qRgb(200, 200, 0)));
    ASSERT_TRUE(o);
    tikla(p->beyazfonbuton);
    ASSERT_FALSE(p->beyazfonbuton->isChecked());
    tikla(p->gerial);
    EXPECT_TRUE(p->beyazfonbuton->isChecked());
    EXPECT_TRUE(p->belge().kayit().resim(o->tag()).resimbeyazfon);
    EXPECT_FALSE(o->seffaf());
}

TEST_F(Gorunum, VazgecYalnizcaKesimdenCikar) {
    Oge* o = renkSeridi();
    tikla(p->sagacevir);
    const QImage once = o->resim().goruntu();
    tikla(p->BitBtn1); // crop mode
    ASSERT_TRUE(p->kirpmaAraci().aktif());
    ASSERT_EQ(p->gerial->text(), "Vazgeç");
    tikla(p->gerial);
    EXPECT_FALSE(p->kirpmaAraci().aktif());
    EXPECT_EQ(p->gerial->text(), "Sıfırla");
    EXPECT_EQ(o->resim().goruntu(), once);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    // Nothing selected: reset does nothing.
    secimiBosalt(*p);
    tikla(p->gerial);
    EXPECT_EQ(o->resim().goruntu(), once);
}

TEST_F(Gorunum, SifirlanamayanResimOlduguGibiKalir) {
    struct Durum {
        const char* ad;
        void (*boz)(const QString& yol);
    };
    const Durum durumlar[] = {
        {"silinmis", [](const QString& yol) { QFile::remove(yol); }},
        {"bozuk", [](const QString& yol) { ornek::dosyaYaz(yol, "bu artik bir resim degil"); }},
        {"kesik", [](const QString& yol) { QFile(yol).resize(40); }},
    };
    for (const auto& d : durumlar) {
        Oge* o =
            ice(QStringLiteral("%1.png").arg(d.ad),
                ornek::dortlu(120, 90, qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 9, 9)));
        ASSERT_TRUE(o);
        tikla(p->sagacevir);
        tikla(p->gritonbuton);
        tikla(p->beyazfonbuton);
        const ResimSlotu once = p->belge().kayit().resim(o->tag());
        const QImage resim = o->resim().goruntu();
        const QRect kutu = o->geometry();
        const QString en = p->altcubukPanel[5]->text();
        d.boz(once.resimyol);
        p.diyaloglar.mesajlar.clear();
        tikla(p->gerial);
        EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList{"Belirtilen Dosya Açılamıyor..."}) << d.ad;
        const auto s = [&] { return p->belge().kayit().resim(o->tag()); };
        EXPECT_EQ(o->resim().goruntu(), resim) << d.ad;
        EXPECT_EQ(o->geometry(), kutu) << d.ad;
        EXPECT_EQ(s().resimrenkli.goruntu(), once.resimrenkli.goruntu()) << d.ad;
        EXPECT_EQ(s().resimgriton, once.resimgriton) << d.ad;
        EXPECT_EQ(s().resimbeyazfon, once.resimbeyazfon) << d.ad;
        EXPECT_EQ(o->seffaf(), !once.resimbeyazfon) << d.ad;
        EXPECT_TRUE(p->gritonbuton->isChecked()) << d.ad;
        EXPECT_EQ(p->beyazfonbuton->isChecked(), s().resimbeyazfon) << d.ad;
        EXPECT_EQ(p->altcubukPanel[5]->text(), en) << d.ad;
        EXPECT_EQ(seciliResimOgesi(*p), o) << d.ad;
        // Grayscale off still gives the colours back.
        tikla(p->gritonbuton);
        EXPECT_EQ(o->resim().goruntu(), once.resimrenkli.goruntu()) << d.ad;
    }
}

// Limits the address space: runs in a process of its own (see tests/CMakeLists.txt), where no
// block freed by an earlier test and kept for reuse can satisfy what must fail.
class GorunumAyriSurecte : public Gorunum {};

TEST_F(GorunumAyriSurecte, BellekYetmeyinceResimDegismez) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves its own address space";
#else
    Oge* o = p.resimKoy(QSize(4000, 3000), qRgb(200, 30, 30)); // 48 MB a copy
    const auto s = [&] { return p->belge().kayit().resim(o->tag()); };
    const qint64 resim = o->resim().goruntu().cacheKey();
    const QRect kutu = o->geometry();
    {
        BellekSiniri sinir(16);
        tikla(p->gritonbuton);
        tikla(p->sagacevir);
        p->resimyuvarla();
    }
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(),
              QStringList({"Resim için yeterli bellek yok.", "Resim için yeterli bellek yok.",
                           "Resim için yeterli bellek yok."}));
    EXPECT_EQ(o->resim().goruntu().cacheKey(), resim);
    EXPECT_EQ(s().resimrenkli.goruntu().cacheKey(), resim);
    EXPECT_EQ(o->geometry(), kutu);
    EXPECT_FALSE(s().resimgriton);
    EXPECT_FALSE(p->gritonbuton->isChecked());
    // With grayscale on, a failed turn changes neither the picture nor its colour master.
    tikla(p->gritonbuton);
    ASSERT_TRUE(s().resimgriton);
    const qint64 gri = o->resim().goruntu().cacheKey();
    p.diyaloglar.mesajlar.clear();
    {
        BellekSiniri sinir(16);
        tikla(p->solacevir);
        p->resimyuvarla();
    }
    EXPECT_EQ(p.diyaloglar.mesajlar.size(), 2);
    EXPECT_EQ(o->resim().goruntu().cacheKey(), gri);
    EXPECT_EQ(s().resimrenkli.goruntu().cacheKey(), resim);
    EXPECT_EQ(o->geometry(), kutu);
    // Given the memory, the same commands work.
    tikla(p->solacevir);
    EXPECT_EQ(o->resim().boyut(), QSize(3000, 4000));
    EXPECT_EQ(s().resimrenkli.boyut(), QSize(3000, 4000));
#endif
}

TEST_F(Gorunum, KaydedilenOgeDonmusBoyutta) {
    Oge* o = p.resimKoy(QSize(120, 80), qRgb(40, 90, 160));
    tikla(p->sagacevir);
    ASSERT_EQ(o->size(), QSize(80, 120));
    const QImage kayit = kaydedilen("donmus.png");
    EXPECT_EQ(kayit.size(), QSize(80, 120));
    EXPECT_EQ(opak(kayit.pixel(40, 60)), qRgb(40, 90, 160));
}

// A reset gives back the white background the picture had when it came onto the sheet: a copy the
// one its source had when it was copied (its name "Kopya n" has no extension to go by), a scan the
// white background on; a name an item save gave ends in ".png" and decides as at import. Before
// each reset the box is set the other way, so that the reset has something to undo.
TEST_F(Gorunum, SifirlaKopyaVeTaramadaIlkBeyazFonuVerir) {
    // Half transparent (the key colour after import), half red.
    QImage seffafli(120, 80, QImage::Format_ARGB32);
    seffafli.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 80; ++y)
        for (int x = 60; x < 120; ++x)
            seffafli.setPixel(x, y, qRgb(200, 0, 0));
    const QImage kirmizi =
        ornek::dortlu(120, 80, qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 9, 9));
    enum Kaynak { Png, Jpeg, Tarama };
    struct Durum {
        const char* ad;
        Kaynak kaynak;
        bool kaynaktaTikla; // "Beyaz Fon" clicked on the source before copying
        bool kopyala;
        const char* kayitAdi; // an item save of the copy under this name, or none
        bool beklenen;
    };
    const Durum durumlar[] = {
        {"PNG'nin kopyası", Png, false, true, nullptr, false},
        {"Beyaz fonu açılmış PNG'nin kopyası", Png, true, true, nullptr, true},
        {"Beyaz fonu kapatılmış JPEG'in kopyası", Jpeg, true, true, nullptr, false},
        {"JPEG'in kopyası", Jpeg, false, true, nullptr, true},
        {"PNG olarak kaydedilmiş JPEG kopyası", Jpeg, false, true, "kopya.png", false},
        {"Beyaz fonu kapatılmış tarama", Tarama, true, false, nullptr, true},
    };
    int sira = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        p->yenidosyaClick();
        p->dikeysayfaClick();
        const QString dosya = QStringLiteral("kaynak%1").arg(++sira);
        Oge* kaynak = nullptr;
        if (d.kaynak == Tarama) {
            const QString yol = klasor.path() + "/" + dosya + ".jpg";
            ornek::jpegYaz(yol, kirmizi);
            p.diyaloglar.taramaCevabi =
                TaramaSonucu{TaramaSonucu::Tamam, yol, duzResim(QSize(120, 80), qRgb(200, 0, 0)), {}};
            p->resimtara->click();
            p.diyaloglar.taramaCevabi.reset();
            kaynak = seciliResimOgesi(*p);
        } else {
            kaynak = d.kaynak == Png ? ice(dosya + ".png", seffafli) : ice(dosya + ".jpg", kirmizi);
        }
        ASSERT_TRUE(kaynak);
        if (d.kaynaktaTikla) tikla(p->beyazfonbuton);
        Oge* o = kaynak;
        if (d.kopyala) {
            p->cogalt->trigger();
            o = seciliResimOgesi(*p);
            ASSERT_TRUE(o);
            ASSERT_NE(o, kaynak);
            ASSERT_TRUE(p->belge().kayit().resim(o->tag()).resimkaynak.startsWith("Kopya "));
        }
        if (d.kayitAdi) {
            ASSERT_FALSE(kaydedilen(d.kayitAdi).isNull());
        }
        const auto s = [&] { return p->belge().kayit().resim(o->tag()); };
        if (s().resimbeyazfon == d.beklenen) tikla(p->beyazfonbuton);
        ASSERT_NE(s().resimbeyazfon, d.beklenen);
        p.diyaloglar.mesajlar.clear();
        tikla(p->gerial);
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty()) << p.diyaloglar.mesajMetinleri().join('|').toStdString();
        EXPECT_EQ(s().resimbeyazfon, d.beklenen);
        EXPECT_EQ(p->beyazfonbuton->isChecked(), d.beklenen);
        EXPECT_EQ(o->seffaf(), !d.beklenen);
        if (d.kaynak == Png) {
            // The transparent half: the key colour drawn, or the sheet seen through it.
            const QPoint yer(o->width() / 8, o->height() / 2);
            EXPECT_EQ(ekranda(o, yer.x(), yer.y()), d.beklenen ? qRgb(254, 254, 254) : qRgb(255, 255, 255));
        }
    }
}
