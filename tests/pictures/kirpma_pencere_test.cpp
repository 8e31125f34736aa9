// The crop tool in the window: entering over the selected picture, moving and resizing the frame
// with the mouse, cropping and erasing in colour and in gray, and everything that leaves crop mode.
#include "core/boyutlama.h"
#include "duz_silme.h"
#include "pictures/gorunum.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"
#include "support/bellek_siniri.h"
#include "support/pencere.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

using Secilen = Diyaloglar::Kayit;

QRgb desenPikseli(int x, int y) {
    return qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256);
}

// A picture whose every pixel tells where it came from.
Bitmap desenli(QSize boyut, TColor anahtar) {
    QImage img(boyut, QImage::Format_RGB32);
    for (int y = 0; y < boyut.height(); ++y)
        for (int x = 0; x < boyut.width(); ++x)
            img.setPixel(x, y, desenPikseli(x, y));
    Bitmap b(img);
    b.setSeffafRenk(anahtar);
    return b;
}

QColor dugmeRengi(QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::ButtonText);
}

struct Kirpma : ::testing::Test {
    QTemporaryDir klasor;
    Pencere p;
    Oge* o = nullptr;

    void SetUp() override {
        p->dikeysayfaClick();
        // 1500 x 1000 shown at 300 x 200, as a JPEG import leaves it (key colour seffafrenk).
        o = resim(QSize(1500, 1000), QRect(40, 60, 300, 200));
    }
    void TearDown() override {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "cursor left changed";
    }

    Oge* resim(QSize bitmap, QRect kutu, TColor anahtar = SEFFAFRENK) {
        Oge* r = p.resimKoy(QSize(4, 4));
        const Bitmap b = desenli(bitmap, anahtar);
        resimAta(*p, r, b);
        resimSlotuAta(*p, r->tag(), [&](ResimSlotu& s) { s.resimrenkli = b; });
        konumAta(*p, r, kutu.topLeft());
        hedefAta(*p, kutu.size());
        p->resimyenile();
        return r;
    }
    // Grayscale on, as the "Siyah Beyaz" switch leaves a picture.
    void griYap(Oge* r) {
        const Bitmap renkli = r->resim();
        resimAta(*p, r, gritonla(renkli));
        resimSlotuAta(*p, r->tag(), [&](ResimSlotu& s) {
            s.resimrenkli = renkli;
            s.resimgriton = true;
        });
        p->gritonbuton->setChecked(true);
    }
    KirpmaAraci& arac() { return p->kirpmaAraci(); }
    QWidget* cizgi() { return arac().kescizgi(); }
    void koseli() { QTest::mouseClick(p->BitBtn1, Qt::LeftButton); }
    void yuvarlak() { QTest::mouseClick(p->BitBtn2, Qt::LeftButton); }
    void kirp() { QTest::mouseClick(p->kesilenikirp, Qt::LeftButton); }
    void sil() { QTest::mouseClick(p->kesilenisil, Qt::LeftButton); }
    // A press on the frame at a point of the frame, a move by `fark`, and the release.
    void surukle(QPoint tutma, QPoint fark) {
        QTest::mousePress(cizgi(), Qt::LeftButton, {}, tutma);
        QTest::mouseMove(cizgi(), tutma + fark);
        QTest::mouseRelease(cizgi(), Qt::LeftButton, {}, tutma + fark);
    }
    QString yol(const QString& ad) const { return klasor.path() + "/" + ad; }
    QImage kaydet(const QString& ad, int filtre) {
        p.diyaloglar.kayitCevaplari.push_back(Secilen{yol(ad), filtre});
        p->farklikaydetClick();
        return QImage(yol(ad)).convertToFormat(QImage::Format_ARGB32);
    }
};

bool yakin(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 &&
           std::abs(qBlue(a) - qBlue(b)) <= 3;
}

} // namespace

TEST_F(Kirpma, KoseliKesKirpTamCozunurlukte) {
    koseli();
    ASSERT_TRUE(arac().aktif());
    EXPECT_TRUE(p->kespanel->isVisible());
    EXPECT_EQ(p->kespanel->geometry(), o->geometry());
    EXPECT_EQ(p->panelhamur->children().last(), p->kespanel); // above every item
    EXPECT_EQ(arac().kesbox()->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(arac().cerceve(), QRect(100, 50, 100, 100));
    EXPECT_EQ(arac().kessekli(), "kare");
    EXPECT_EQ(arac().cerceveResmi().boyut(), QSize(100, 100));
    EXPECT_EQ(p->gerial->text(), "Vazgeç");
    EXPECT_EQ(dugmeRengi(p->gerial), QColor(Qt::red));
    EXPECT_TRUE(p->kesilenikirp->isEnabled());
    EXPECT_TRUE(p->kesilenisil->isEnabled());

    kirp();
    // The frame's inside at full resolution: x 515, y 265, 465 x 465, kept in place on the sheet.
    const Bitmap& b = o->resim();
    ASSERT_EQ(b.boyut(), QSize(465, 465));
    for (QPoint q : {QPoint(0, 0), QPoint(464, 0), QPoint(0, 464), QPoint(464, 464), QPoint(123, 321)})
        EXPECT_EQ(b.goruntu().pixel(q), desenPikseli(515 + q.x(), 265 + q.y()));
    EXPECT_EQ(b.kip(), SeffafKip::Otomatik);
    EXPECT_EQ(o->geometry(), QRect(143, 113, 93, 93));
    EXPECT_EQ(p->belge().kayit().resim(o->tag()).resimrenkli.goruntu(), b.goruntu());
    EXPECT_FALSE(arac().aktif());
    EXPECT_FALSE(p->kespanel->isVisible());
    EXPECT_EQ(p->gerial->text(), "Resim Sıfırla");
    EXPECT_EQ(dugmeRengi(p->gerial), QColor(Qt::black));
    EXPECT_FALSE(p->kesilenikirp->isEnabled());
    EXPECT_FALSE(p->kesilenisil->isEnabled());
    EXPECT_EQ(p->altcubukPanel[5]->text(), cmMetni(93, p->belge().sayfa().olcek, QLocale()));
    EXPECT_EQ(p->altcubukPanel[7]->text(), cmMetni(93, p->belge().sayfa().olcek, QLocale()));
    EXPECT_EQ(p->tabaka->resim().boyut(), QSize(465, 465));

    // The saved item is the cropped picture at its own resolution.
    const QImage kayitli = kaydet("kirpik.jpg", 1);
    ASSERT_EQ(kayitli.size(), QSize(465, 465));
    EXPECT_TRUE(yakin(kayitli.pixel(232, 232), desenPikseli(515 + 232, 265 + 232)));
}

TEST_F(Kirpma, CiftTiklamaKirpar) {
    koseli();
    QTest::mouseDClick(cizgi(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(arac().aktif());
    EXPECT_EQ(o->resim().boyut(), QSize(465, 465));
    EXPECT_EQ(p->gerial->text(), "Resim Sıfırla");
}

TEST_F(Kirpma, YuvarlakKirpKoseleriBeyazVeSeffaf) {
    yuvarlak();
    EXPECT_EQ(arac().kessekli(), "yuvarlak");
    kirp();
    const Bitmap& b = o->resim();
    ASSERT_EQ(b.boyut(), QSize(465, 465));
    EXPECT_EQ(b.goruntu().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(b.goruntu().pixel(464, 464) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(b.goruntu().pixel(232, 232), desenPikseli(515 + 232, 265 + 232));
    EXPECT_EQ(b.seffafRenk(), clWhite); // automatic: the white corner

    // With the white background off the corners are see-through, in the saved PNG as well.
    resimSlotuAta(*p, o->tag(), [&](ResimSlotu& s) { s.resimbeyazfon = false; });
    seffafAta(*p, o, true);
    const QImage png = kaydet("yuvarlak.png", 2);
    ASSERT_EQ(png.size(), QSize(465, 465));
    EXPECT_EQ(qAlpha(png.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(png.pixel(462, 462)), 0);
    EXPECT_EQ(qAlpha(png.pixel(232, 232)), 255);
    EXPECT_TRUE(yakin(png.pixel(232, 232), desenPikseli(515 + 232, 265 + 232)));
}

TEST_F(Kirpma, SilmeJpegAnahtarRengiyle) {
    koseli();
    sil();
    // x 500, y 250, 500 x 500 holds seffafrenk; nothing else changed.
    const QImage& g = o->resim().goruntu();
    ASSERT_EQ(g.size(), QSize(1500, 1000));
    for (QPoint q : {QPoint(500, 250), QPoint(999, 749), QPoint(750, 500)})
        EXPECT_EQ(g.pixel(q) & 0xFFFFFF, 0xFEFEFEu);
    for (QPoint q : {QPoint(499, 250), QPoint(1000, 749), QPoint(500, 249), QPoint(999, 750), QPoint(0, 0)})
        EXPECT_EQ(g.pixel(q), desenPikseli(q.x(), q.y()));
    EXPECT_EQ(o->resim().kip(), SeffafKip::Sabit);
    EXPECT_EQ(o->resim().seffafRenk(), SEFFAFRENK);
    EXPECT_EQ(p->belge().kayit().resim(o->tag()).resimrenkli.goruntu(), g);
    EXPECT_EQ(o->geometry(), QRect(40, 60, 300, 200)); // only pixels change
    // See-through at once, and the white background says off.
    EXPECT_TRUE(o->seffaf());
    EXPECT_FALSE(p->belge().kayit().resim(o->tag()).resimbeyazfon);
    EXPECT_FALSE(p->beyazfonbuton->isChecked());
    EXPECT_FALSE(arac().aktif());
    // The caption still reads "Vazgeç", in black: the reset button's next click only cancels.
    EXPECT_EQ(p->gerial->text(), "Vazgeç");
    EXPECT_EQ(dugmeRengi(p->gerial), QColor(Qt::black));
    arac().vazgec();
    EXPECT_EQ(p->gerial->text(), "Sıfırla");
    EXPECT_EQ(o->resim().goruntu(), g);

    // The saved item shows the sheet's white through the hole.
    const QImage png = kaydet("delik.png", 2);
    ASSERT_EQ(png.size(), QSize(1500, 1000));
    EXPECT_EQ(png.pixel(750, 500), qRgba(255, 255, 255, 255));
    EXPECT_TRUE(yakin(png.pixel(300, 500), desenPikseli(300, 500)));
}

TEST_F(Kirpma, YuvarlakSilmeElips) {
    yuvarlak();
    sil();
    const QImage& g = o->resim().goruntu();
    EXPECT_EQ(g.pixel(750, 500) & 0xFFFFFF, 0xFEFEFEu);   // the middle of the region
    EXPECT_EQ(g.pixel(501, 251), desenPikseli(501, 251)); // its corner stays
    EXPECT_EQ(g.pixel(998, 748), desenPikseli(998, 748)); //
    EXPECT_EQ(g.pixel(502, 500) & 0xFFFFFF, 0xFEFEFEu);   // the ellipse reaches its sides
    EXPECT_EQ(o->resim().seffafRenk(), SEFFAFRENK);
}

TEST_F(Kirpma, OncedenKirpilmisResmiSolAltRengiyleSiler) {
    koseli();
    arac().cerceveyiKaydir(-100, 100); // to the bottom-left corner of the overlay
    EXPECT_EQ(arac().cerceve(), QRect(0, 100, 100, 100));
    kirp();
    ASSERT_EQ(o->resim().boyut(), QSize(465, 465));
    // Cropped: the key is automatic, the colour of the bottom-left pixel.
    const QRgb solAlt = o->resim().goruntu().pixel(0, 464);
    EXPECT_EQ(solAlt, desenPikseli(15, 515 + 464));
    koseli();
    sil();
    const QImage& g = o->resim().goruntu();
    EXPECT_EQ(g.pixel(232, 232), solAlt);
    EXPECT_EQ(o->resim().kip(), SeffafKip::Sabit);
    EXPECT_EQ(o->resim().seffafRenk(), rgbTcolor(solAlt));
}

TEST_F(Kirpma, GriKirpmaRenkliAnaKopyayiKirpar) {
    griYap(o);
    koseli();
    kirp();
    const auto s = [&] { return p->belge().kayit().resim(o->tag()); };
    ASSERT_EQ(s().resimrenkli.boyut(), QSize(465, 465));
    EXPECT_EQ(s().resimrenkli.goruntu().pixel(10, 20), desenPikseli(525, 285)); // colour kept
    EXPECT_EQ(o->resim().goruntu(), gritonla(s().resimrenkli).goruntu());
    EXPECT_EQ(o->resim().kip(), SeffafKip::Sabit);
    EXPECT_EQ(o->resim().seffafRenk(), clWhite);
    EXPECT_TRUE(p->gritonbuton->isChecked());
}

TEST_F(Kirpma, GriSilmeBeyazlaSiler) {
    griYap(o);
    yuvarlak();
    sil();
    const auto s = [&] { return p->belge().kayit().resim(o->tag()); };
    // The gray picture's colour is white: the colour master is erased with white too.
    EXPECT_EQ(s().resimrenkli.goruntu().pixel(750, 500) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(s().resimrenkli.goruntu().pixel(100, 100), desenPikseli(100, 100));
    EXPECT_EQ(o->resim().goruntu().pixel(750, 500) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(o->resim().goruntu(), gritonla(s().resimrenkli).goruntu());
    EXPECT_EQ(o->resim().seffafRenk(), clWhite);
    EXPECT_TRUE(o->seffaf());
}

TEST_F(Kirpma, SilmeDuzYoldakiyleAyni) {
    // The erase in the window against the plain one: the colour master erased with the shown
    // picture's key colour, and in gray the gray of the whole erased master worked out again.
    struct Durum {
        QSize bitmap;
        QRect kutu;
        QPoint kaydir; // the arrow keys' move of the frame after entering
        bool otomatik; // the key is the bottom-left pixel's colour (a picture cropped before)
        bool tutulur;  // something else keeps a copy of the colour master
    };
    const Durum durumlar[] = {
        {{1500, 1000}, {40, 60, 300, 200}, {0, 0}, false, false},
        {{1500, 1000}, {40, 60, 300, 200}, {0, 0}, false, true},
        {{1500, 1000}, {40, 60, 300, 200}, {1000, 1000}, false, false}, // the bottom-right corner: Ceil
        {{1500, 1000}, {40, 60, 300, 200}, {-1000, -1000}, true, false},
        {{1501, 999}, {40, 60, 301, 203}, {1000, -1000}, true, true},
        {{37, 23}, {20, 20, 30, 30}, {0, 0}, false, false},
        {{23, 37}, {20, 20, 31, 30}, {1000, 1000}, true, false},
        {{24, 24}, {20, 20, 20, 20}, {3, 3}, false, true},
    };
    for (const Durum& d : durumlar)
        for (bool gri : {false, true})
            for (bool yuvarlakMi : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << d.bitmap.width() << "x" << d.bitmap.height() << " moved " << d.kaydir.x()
                             << "," << d.kaydir.y() << (d.otomatik ? " automatic" : " fixed")
                             << (gri ? " gray" : " colour") << (yuvarlakMi ? " round" : " square")
                             << (d.tutulur ? " master kept" : ""));
                Oge* r = resim(d.bitmap, d.kutu);
                if (d.otomatik) {
                    Bitmap b = r->resim();
                    b.setOtomatik();
                    resimAta(*p, r, b);
                    resimSlotuAta(*p, r->tag(), [&](ResimSlotu& s) { s.resimrenkli = b; });
                }
                const auto s = [&] { return p->belge().kayit().resim(r->tag()); };
                if (gri) {
                    griYap(r);
                    if (d.otomatik) { // the gray of a round picture
                        Bitmap g = r->resim();
                        g.setOtomatik();
                        resimAta(*p, r, g);
                    }
                }
                p->TabakaGoster();
                yuvarlakMi ? yuvarlak() : koseli();
                ASSERT_TRUE(arac().aktif());
                arac().cerceveyiKaydir(d.kaydir.x(), d.kaydir.y());
                const auto bolge = silmeBolgesi(r->resim().boyut(), r->size(), arac().cerceve());
                ASSERT_TRUE(bolge.has_value());
                const TColor k = r->resim().seffafRenk();
                const QImage renkli = duzSilme(s().resimrenkli.goruntu(), *bolge, yuvarlakMi, k);
                const QImage gorunen = gri ? gritonla(Bitmap(renkli)).goruntu() : renkli;
                Bitmap tutulan;
                if (d.tutulur) tutulan = s().resimrenkli;
                const QImage tutulanOnce = tutulan.goruntu().copy();
                const uchar* anaPikseller = s().resimrenkli.goruntu().constBits();
                const QImage anaOnce = s().resimrenkli.goruntu().copy();

                sil();
                EXPECT_FALSE(arac().aktif());
                EXPECT_TRUE(ayniPikseller(s().resimrenkli.goruntu(), renkli));
                if (yuvarlakMi) {
                    EXPECT_EQ(elipsDisiPikseller(anaOnce, s().resimrenkli.goruntu(), *bolge, k), 0);
                }
                EXPECT_TRUE(ayniPikseller(r->resim().goruntu(), gorunen));
                EXPECT_EQ(s().resimrenkli.seffafRenk(), k);
                EXPECT_EQ(r->resim().kip(), SeffafKip::Sabit);
                EXPECT_EQ(r->resim().seffafRenk(), gri ? clWhite : k);
                EXPECT_TRUE(ayniPikseller(p->tabaka->resim().goruntu(), gorunen));
                // A kept copy stays as it was, and so does the master the undo step keeps: the erase
                // never works in place on pixels somebody else still holds.
                EXPECT_TRUE(ayniPikseller(tutulan.goruntu(), tutulanOnce));
                EXPECT_NE(s().resimrenkli.goruntu().constBits(), anaPikseller);
                p->gecmis().geriAl();
                EXPECT_TRUE(ayniPikseller(p->belge().kayit().resim(r->tag()).resimrenkli.goruntu(), anaOnce));
                p->gecmis().yinele();
                EXPECT_TRUE(ayniPikseller(p->belge().kayit().resim(r->tag()).resimrenkli.goruntu(), renkli));
                p->resimsilClick();
            }
}

TEST_F(Kirpma, FareIleTasimaKenardaDurur) {
    koseli();
    // Cursor positions in overlay pixels: the frame moves under them.
    const auto kaplamada = [&](int x, int y) { return cizgi()->mapFromParent(QPoint(x, y)); };
    QTest::mousePress(cizgi(), Qt::LeftButton, {}, kaplamada(150, 100));
    EXPECT_TRUE(arac().surukleniyor());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    QTest::mouseMove(cizgi(), kaplamada(170, 110));
    EXPECT_EQ(arac().cerceve(), QRect(120, 60, 100, 100));
    QTest::mouseMove(cizgi(), kaplamada(670, 110)); // far right: stops at the overlay's edge
    EXPECT_EQ(arac().cerceve(), QRect(200, 60, 100, 100));
    QTest::mouseMove(cizgi(), kaplamada(670, 130)); // still follows up and down
    EXPECT_EQ(arac().cerceve(), QRect(200, 80, 100, 100));
    QTest::mouseMove(cizgi(), kaplamada(-400, -400)); // past the top-left
    EXPECT_EQ(arac().cerceve(), QRect(0, 0, 100, 100));
    // Released far outside the window: the drag ends and the cursor comes back.
    QTest::mouseRelease(cizgi(), Qt::LeftButton, {}, cizgi()->mapFromGlobal(QPoint(-3000, -3000)));
    EXPECT_FALSE(arac().surukleniyor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(cizgi(), QPoint(30, 30));
    EXPECT_EQ(arac().cerceve(), QRect(0, 0, 100, 100));
    // A press on the frame's outermost column (not a corner) neither moves nor resizes it.
    QTest::mousePress(cizgi(), Qt::LeftButton, {}, QPoint(0, 50));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(cizgi(), QPoint(40, 80));
    QTest::mouseRelease(cizgi(), Qt::LeftButton, {}, QPoint(40, 80));
    EXPECT_EQ(arac().cerceve(), QRect(0, 0, 100, 100));
    EXPECT_TRUE(arac().aktif());
}

TEST_F(Kirpma, KoseleriBoyutlandirma) {
    struct Durum {
        const char* ad;
        QPoint tutma; // in the frame
        QPoint fark;
        bool esit;
        QRect sonuc;
        Qt::CursorShape imlec;
    };
    const Durum durumlar[] = {
        {"solust", {2, 2}, {-10, -20}, false, {90, 30, 110, 120}, Qt::SizeFDiagCursor},
        {"solust esit", {2, 2}, {-10, -20}, true, {80, 30, 120, 120}, Qt::SizeFDiagCursor},
        {"sagust", {97, 2}, {10, -20}, false, {100, 30, 110, 120}, Qt::SizeBDiagCursor},
        {"sagust esit", {97, 2}, {10, -20}, true, {100, 30, 120, 120}, Qt::SizeBDiagCursor},
        {"solalt", {2, 97}, {-10, 20}, false, {90, 50, 110, 120}, Qt::SizeBDiagCursor},
        {"solalt esit", {2, 97}, {-10, 20}, true, {80, 50, 120, 120}, Qt::SizeBDiagCursor},
        {"sagalt", {97, 97}, {30, 10}, false, {100, 50, 130, 110}, Qt::SizeFDiagCursor},
        {"sagalt esit", {97, 97}, {30, 10}, true, {100, 50, 110, 110}, Qt::SizeFDiagCursor},
        {"disari", {97, 97}, {30, 60}, false, {100, 50, 100, 100}, Qt::SizeFDiagCursor},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        p->birebir->setChecked(d.esit);
        koseli();
        ASSERT_EQ(arac().cerceve(), QRect(100, 50, 100, 100));
        QTest::mousePress(cizgi(), Qt::LeftButton, {}, d.tutma);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), d.imlec);
        QTest::mouseMove(cizgi(), d.tutma + d.fark);
        QTest::mouseRelease(cizgi(), Qt::LeftButton, {}, d.tutma + d.fark);
        EXPECT_EQ(arac().cerceve(), d.sonuc);
        EXPECT_EQ(arac().cerceveResmi().boyut(), d.sonuc.size()); // drawn again at its new size
        p->resimtemizle();
    }
    // The crop follows the resized frame: 130 x 110 -> 123 x 103 on the sheet, 615 x 515 pixels.
    p->birebir->setChecked(false);
    koseli();
    surukle({97, 97}, {30, 10});
    kirp();
    EXPECT_EQ(o->geometry(), QRect(143, 113, 123, 103));
    EXPECT_EQ(o->resim().boyut(), QSize(615, 515));
}

TEST_F(Kirpma, KucukCerceveYalnizBuyukAdimdaBuyur) {
    Oge* k = resim(QSize(80, 80), QRect(10, 10, 80, 80)); // frame 40 x 40
    koseli();
    ASSERT_EQ(arac().cerceve(), QRect(20, 20, 40, 40));
    QTest::mousePress(cizgi(), Qt::LeftButton, {}, QPoint(38, 38));
    for (int i = 1; i <= 15; ++i) // a slow drag: each step alone stays at 50 px or less
        QTest::mouseMove(cizgi(), QPoint(38 + i, 38 + i));
    EXPECT_EQ(arac().cerceve(), QRect(20, 20, 40, 40));
    QTest::mouseMove(cizgi(), QPoint(38 + 15 + 11, 38 + 15 + 11));
    EXPECT_EQ(arac().cerceve(), QRect(20, 20, 51, 51));
    QTest::mouseRelease(cizgi(), Qt::LeftButton, {}, QPoint(64, 64));
    EXPECT_EQ(k->geometry(), QRect(10, 10, 80, 80));
}

TEST_F(Kirpma, SekilDegisinceCerceveYerindeKalir) {
    koseli();
    arac().cerceveyiKaydir(10, -5);
    const QRect c = arac().cerceve();
    EXPECT_EQ(c, QRect(110, 45, 100, 100));
    yuvarlak();
    EXPECT_TRUE(arac().aktif());
    EXPECT_EQ(arac().cerceve(), c);
    EXPECT_EQ(arac().kessekli(), "yuvarlak");
    EXPECT_EQ(arac().cerceveResmi().goruntu(), kesimCizgisi(c.size(), true).goruntu());
    sil(); // the next erase is round
    const QImage& g = o->resim().goruntu();
    EXPECT_EQ(g.pixel(550 + 250, 225 + 250) & 0xFFFFFF, 0xFEFEFEu);
    EXPECT_EQ(g.pixel(552, 227), desenPikseli(552, 227));
}

TEST_F(Kirpma, OklarCerceveyiKaplamaIcindeTutar) {
    koseli();
    arac().cerceveyiKaydir(3, 0);
    EXPECT_EQ(arac().cerceve(), QRect(103, 50, 100, 100));
    arac().cerceveyiKaydir(0, 1000);
    EXPECT_EQ(arac().cerceve(), QRect(103, 100, 100, 100));
    arac().cerceveyiKaydir(-1000, 0);
    EXPECT_EQ(arac().cerceve(), QRect(0, 100, 100, 100));
    kirp();
    EXPECT_EQ(o->resim().boyut(), QSize(465, 465));
    EXPECT_EQ(o->resim().goruntu().pixel(0, 0), desenPikseli(15, 515));
    // Outside crop mode the arrows' API does nothing.
    arac().cerceveyiKaydir(5, 5);
    EXPECT_EQ(arac().cerceve(), QRect(0, 100, 100, 100));
}

TEST_F(Kirpma, VazgecVeEsc) {
    // The reset button's cancel: crop mode off, "Sıfırla", the picture untouched.
    const QImage once = o->resim().goruntu();
    koseli();
    arac().vazgec();
    EXPECT_FALSE(arac().aktif());
    EXPECT_EQ(p->gerial->text(), "Sıfırla");
    EXPECT_EQ(dugmeRengi(p->gerial), QColor(Qt::black));
    // Esc: crop mode off, "Resim Sıfırla"; outside crop mode it does nothing.
    yuvarlak();
    EXPECT_TRUE(arac().escBasildi());
    EXPECT_FALSE(arac().aktif());
    EXPECT_FALSE(p->kesilenikirp->isEnabled());
    EXPECT_EQ(p->gerial->text(), "Resim Sıfırla");
    p->resimyenile();
    EXPECT_FALSE(arac().escBasildi());
    EXPECT_EQ(p->gerial->text(), "Sıfırla");
    EXPECT_EQ(o->resim().goruntu(), once);
    EXPECT_EQ(o->geometry(), QRect(40, 60, 300, 200));
}

TEST(KirpmaSecimsiz, ResimSeciliDegil) {
    Pencere p;
    p->dikeysayfaClick();
    QTest::mouseClick(p->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList{"Resim Seçili Değil..."});
    EXPECT_FALSE(p->kirpmaAraci().aktif());
    // A text selected is no picture either.
    p.resimKoy();
    Oge* t = p.yaziKoy("Kutlu");
    p->yazisecici(t);
    QTest::mouseClick(p->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(p.diyaloglar.mesajlar.size(), 2);
    EXPECT_FALSE(p->kirpmaAraci().aktif());
    EXPECT_EQ(p->gerial->text(), "Sıfırla");
}

TEST_F(Kirpma, BaskaKomutlarKirpmayiBirakir) {
    Oge* diger = resim(QSize(200, 200), QRect(300, 300, 50, 50));
    struct Durum {
        const char* ad;
        std::function<void()> yap;
    };
    const Durum durumlar[] = {
        {"baska resim secildi",
         [&] {
             QTest::mousePress(diger, Qt::LeftButton, {}, QPoint(5, 5));
             QTest::mouseRelease(diger, Qt::LeftButton, {}, QPoint(5, 5));
         }},
        {"boyut degisti",
         [&] {
             hedefAta(*p, {200, p->belge().secim().hedefboy});
             p->resimyenile();
         }},
        {"esit", [&] { QTest::mouseClick(p->birebir, Qt::LeftButton); }},
        {"ortala", [&] { p->ortalaa(); }},
        {"hamura tiklandi", [&] { QTest::mouseClick(p->panelhamur, Qt::LeftButton, {}, QPoint(2, 2)); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        p->resimsecici(o);
        koseli();
        ASSERT_TRUE(arac().aktif());
        d.yap();
        EXPECT_FALSE(arac().aktif());
        EXPECT_FALSE(p->kesilenikirp->isEnabled());
        EXPECT_EQ(dugmeRengi(p->gerial), QColor(Qt::black));
    }
    // Deleting the picture under the overlay, and "Yeni Sayfa".
    p->resimsecici(o);
    koseli();
    p->resimsilClick();
    EXPECT_FALSE(arac().aktif());
    p->resimsecici(diger);
    koseli();
    p->yenidosyaClick();
    EXPECT_FALSE(arac().aktif());
}

TEST_F(Kirpma, KirpmaYalnizGirdigiResmeUygulanir) {
    Oge* diger = resim(QSize(200, 200), QRect(300, 300, 50, 50));
    p->resimsecici(o);
    koseli();
    const QImage onceO = o->resim().goruntu(), onceDiger = diger->resim().goruntu();
    // The selection moves without anything leaving crop mode (no command does this; the tool must
    // still never apply one picture's frame to another's bitmap).
    aktifResimAta(*p, diger);
    seciliAta(*p, diger);
    kirp();
    EXPECT_FALSE(arac().aktif());
    EXPECT_EQ(o->resim().goruntu(), onceO);
    EXPECT_EQ(diger->resim().goruntu(), onceDiger);
    EXPECT_EQ(diger->geometry(), QRect(300, 300, 50, 50));
}

TEST_F(Kirpma, SuruklemeHerZamanBiter) {
    // Losing the focus mid-drag.
    koseli();
    QTest::mousePress(cizgi(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(arac().surukleniyor());
    QEvent pasif(QEvent::WindowDeactivate);
    QApplication::sendEvent(p.w.get(), &pasif);
    EXPECT_FALSE(arac().surukleniyor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(cizgi(), QPoint(80, 80));
    EXPECT_EQ(arac().cerceve(), QRect(100, 50, 100, 100));
    QTest::mouseRelease(cizgi(), Qt::LeftButton, {}, QPoint(80, 80));

    // Leaving crop mode mid-drag (a corner grabbed).
    QTest::mousePress(cizgi(), Qt::LeftButton, {}, QPoint(98, 98));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    p->resimtemizle();
    EXPECT_FALSE(arac().surukleniyor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseRelease(cizgi(), Qt::LeftButton, {}, QPoint(98, 98));

    // An item drag running when crop mode is entered ends first.
    QTest::mousePress(o, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(o, QPoint(12, 12));
    ASSERT_TRUE(p->surukleyici().surukleniyor());
    p->BitBtn1->click(); // from the keyboard: the mouse is still held on the item
    EXPECT_FALSE(p->surukleyici().surukleniyor());
    EXPECT_TRUE(arac().aktif());
    QTest::mouseRelease(o, Qt::LeftButton, {}, QPoint(12, 12));
    p->resimtemizle();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Kirpma, KaplamaTiklamalariAlir) {
    // Another picture lies under the overlay; a text tool state that a sheet click would reset.
    Oge* alttaki = resim(QSize(100, 100), QRect(50, 70, 60, 60));
    arkayaAl(*p, alttaki);
    p->resimsecici(o);
    koseli();
    const QPoint bos(10, 10); // on the picture copy, off the frame
    QTest::mouseClick(arac().kesbox(), Qt::LeftButton, {}, bos);
    QTest::mouseClick(arac().kesbox(), Qt::RightButton, {}, bos);
    EXPECT_TRUE(arac().aktif());
    EXPECT_EQ(seciliOge(*p), o);
    EXPECT_EQ(p->belge().secim().aktifresim, o->tag());
    EXPECT_FALSE(p->surukleyici().surukleniyor());
    EXPECT_EQ(alttaki->pos(), QPoint(50, 70));
    // A click on the sheet outside the overlay leaves crop mode.
    QTest::mouseClick(p->panelhamur, Qt::LeftButton, {}, QPoint(380, 500));
    EXPECT_FALSE(arac().aktif());
}

TEST_F(Kirpma, MinikKutularCokmez) {
    for (int s = 1; s <= 20; ++s)
        for (QSize bitmap : {QSize(s, s), QSize(200, 200), QSize(1, 1)}) {
            SCOPED_TRACE(testing::Message() << s << " px box, bitmap " << bitmap.width());
            Oge* r = resim(bitmap, QRect(20, 20, s, s));
            koseli();
            ASSERT_TRUE(arac().aktif());
            const QRect c = arac().cerceve();
            EXPECT_EQ(c.size(), QSize((s + 1) / 2, (s + 1) / 2));
            EXPECT_FALSE(arac().cerceveResmi().bos());
            surukle({0, 0}, {1, 1});
            surukle({c.width() - 1, c.height() - 1}, {60, 60});
            yuvarlak();
            sil();
            koseli();
            kirp();
            EXPECT_FALSE(r->resim().bos());
            EXPECT_GT(r->width(), 0);
            EXPECT_GT(r->height(), 0);
            EXPECT_GE(r->resim().genislik(), 1);
            p->resimtemizle();
            p->resimsilClick();
        }
}

// AddressSanitizer reserves its shadow memory up front and cannot run under a capped address space.
#if defined(__SANITIZE_ADDRESS__)
#define KIRPMA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIRPMA_ASAN 1
#endif
#endif

namespace {

// Lets the process grow by at most `pay` bytes more from now on.
void bellegiSinirla(std::size_t pay) {
    QFile f(QStringLiteral("/proc/self/statm"));
    f.open(QIODevice::ReadOnly);
    const std::size_t sayfalar = f.readAll().split(' ').value(0).toULongLong();
    const rlimit r{sayfalar * std::size_t(sysconf(_SC_PAGESIZE)) + pay, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &r);
}

} // namespace

// Out of memory in the middle of a crop or an erase: a message, and the picture, its colour master,
// its box and crop mode as they were. Runs in a child process whose address space is capped.
TEST_F(Kirpma, BellekYetmezseHicbirSeyDegismez) {
    // A fresh process for the child: the heap then holds no large free blocks from earlier tests
    // that would let it allocate without growing.
#ifdef KIRPMA_ASAN
    GTEST_SKIP() << "needs a capped address space, which AddressSanitizer cannot run under";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Oge* b = resim(QSize(3000, 2000), QRect(40, 60, 300, 200)); // a crop of 930 x 930 needs 3.5 MB
    // In gray the master is held by the slot alone (the copies below are deep), so an erase would
    // change it where it lies: only after everything that can fail has been made.
    for (bool gri : {false, true})
        for (bool silme : {false, true}) {
            EXPECT_EXIT(
                {
                    if (gri) {
                        griYap(b);
                        p->TabakaGoster();
                    }
                    koseli();
                    const QImage once = b->resim().goruntu().copy();
                    const QImage onceRenkli = p->belge().kayit().resim(b->tag()).resimrenkli.goruntu().copy();
                    bellegiSinirla(2 << 20);
                    silme ? sil() : kirp();
                    const bool ayni =
                        b->resim().goruntu() == once &&
                        p->belge().kayit().resim(b->tag()).resimrenkli.goruntu() == onceRenkli &&
                        b->geometry() == QRect(40, 60, 300, 200) && !b->seffaf() &&
                        p->belge().kayit().resim(b->tag()).resimbeyazfon && arac().aktif() &&
                        p.diyaloglar.mesajMetinleri() == QStringList{"Resim için yeterli bellek yok."};
                    std::_Exit(ayni ? 0 : 1);
                },
                ::testing::ExitedWithCode(0), "")
                << (silme ? "erase" : "crop") << (gri ? " in gray" : "");
        }
}

namespace {

// Zooms the selected picture in with "Büyült", n times or until it grows no more.
void yakinlastir(Pencere& p, int n) {
    for (int i = 0; i < n; ++i) {
        const QSize once = seciliResimOgesi(*p)->size();
        QTest::mouseClick(p->buyult, Qt::LeftButton);
        if (seciliResimOgesi(*p)->size() == once) break;
    }
}

// The sheet as the window draws it.
QImage hamurda(Pencere& p) {
    QCoreApplication::processEvents();
    return p->panelhamur->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of the overlay's visible part, but for the frame's red lines and marks, that differ
// between two pictures of the sheet; and how many were compared.
std::pair<int, int> kaplamadaFark(Pencere& p, const QImage& a, const QImage& b) {
    KirpmaAraci& arac = p->kirpmaAraci();
    const QRect kaplama = arac.kespanel()->geometry() & p->panelhamur->rect();
    const QRect cerceve = arac.cerceve().translated(arac.kespanel()->pos());
    int fark = 0, sayi = 0;
    for (int y = kaplama.top(); y <= kaplama.bottom(); ++y)
        for (int x = kaplama.left(); x <= kaplama.right(); ++x) {
            if (cerceve.contains(x, y) && b.pixel(x, y) == qRgb(255, 0, 0)) continue;
            ++sayi;
            if (a.pixel(x, y) != b.pixel(x, y)) ++fark;
        }
    return {fark, sayi};
}

} // namespace

// Crop mode shows the picture exactly as the item shows it, and the copy under the frame holds no
// more than the part of the overlay that can be seen (and the picture's halvings for a box much
// smaller than it), however far the picture is zoomed past the sheet.
TEST_F(Kirpma, YakinlastirilmisResimdeKaplamaGorunenKadarTutar) {
    const int adimlar[] = {0, 40, 100, 160};
    for (int adim : adimlar) {
        SCOPED_TRACE(adim);
        o = resim(QSize(1500, 1000), QRect(40, 60, 300, 200));
        yakinlastir(p, adim);
        const QImage once = hamurda(p);
        koseli();
        ASSERT_TRUE(arac().aktif());
        ASSERT_EQ(arac().kespanel()->geometry(), o->geometry());
        const QImage sonra = hamurda(p);
        const auto [fark, sayi] = kaplamadaFark(p, once, sonra);
        EXPECT_GT(sayi, 10000);
        EXPECT_EQ(fark, 0) << "of " << sayi;
        const QRect gorunen = o->geometry() & p->panelhamur->rect();
        const qint64 sinir =
            qint64(gorunen.width()) * gorunen.height() * 4 + o->resim().goruntu().sizeInBytes() / 4;
        EXPECT_LE(arac().kesboxBellegi(), sinir) << "box " << o->width() << " x " << o->height();
        // The frame dragged across: what it uncovers is the picture as before.
        const QRect c = arac().cerceve();
        surukle(QPoint(c.width() / 2, c.height() / 2), QPoint(-c.width() / 2, 30));
        const QImage surukten = hamurda(p);
        EXPECT_EQ(kaplamadaFark(p, once, surukten).first, 0);
        p->resimtemizle();
        EXPECT_EQ(arac().kesboxBellegi(), 0);
    }
}

// At the zoom limit, a 1334 x 1000 picture's box is over 32 000 pixels wide: the overlay over it
// adds a few megabytes, not the box's gigabytes. In a process of its own, where resident memory
// tells what entering crop mode took; the address space is capped meanwhile, so that a copy of
// the whole box cannot be had at all.
class KirpmaAyriSurecte : public Kirpma {};

TEST_F(KirpmaAyriSurecte, SinirdakiYakinlastirmadaKaplamaAzBellekAlir) {
#if defined(__SANITIZE_ADDRESS__) || defined(KIRPMA_ASAN)
    GTEST_SKIP() << "the address sanitizer reserves its own address space";
#else
    o = resim(QSize(1334, 1000), QRect(40, 60, 400, 300));
    yakinlastir(p, 1000);
    ASSERT_GT(std::max(o->width(), o->height()), EN_BUYUK_KENAR * 49 / 50); // one step short of the limit
    const QImage once = hamurda(p);
    const long oncekiMb = yerlesikMb();
    {
        BellekSiniri sinir(256);
        koseli();
        QCoreApplication::processEvents();
    }
    const long sonrakiMb = yerlesikMb();
    ASSERT_TRUE(arac().aktif());
    std::printf("box %d x %d: %ld MB before crop mode, %ld MB in it; the overlay's copy holds %lld bytes\n",
                o->width(), o->height(), oncekiMb, sonrakiMb, static_cast<long long>(arac().kesboxBellegi()));
    EXPECT_LE(sonrakiMb - oncekiMb, 64);
    EXPECT_LE(arac().kesboxBellegi(), qint64(64) << 20);
    const auto [fark, sayi] = kaplamadaFark(p, once, hamurda(p));
    EXPECT_GT(sayi, 10000);
    EXPECT_EQ(fark, 0) << "of " << sayi;
#endif
}
