// Importing through the window: the open command, dropped files, and what a failure leaves.
#include "ornekler.h"
#include "pictures/calismakopyasi.h"
#include "pictures/kirpmaaraci.h"
#include "platform/dosya.h"
#include "sheet/gecmis.h"
#include "support/bellek_siniri.h"
#include "support/pencere.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

struct Ice : ::testing::Test {
    QTemporaryDir klasor;
    Pencere p;
    void SetUp() override { p->dikeysayfaClick(); }
    QString yol(const QString& ad) const { return klasor.path() + "/" + ad; }
    QString jpeg(const QString& ad, QSize boyut = QSize(400, 300), unsigned exif = 0) {
        ornek::JpegSecenek s;
        if (exif) s.app1 = ornek::exifBlogu(exif);
        ornek::jpegYaz(yol(ad),
                       ornek::dortlu(boyut.width(), boyut.height(), qRgb(200, 0, 0), qRgb(0, 200, 0),
                                     qRgb(0, 0, 200), qRgb(200, 200, 0)),
                       s);
        return yol(ad);
    }
    QString png(const QString& ad, QSize boyut = QSize(64, 48)) {
        QImage img(boyut, QImage::Format_ARGB32);
        img.fill(qRgba(0, 0, 0, 0));
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 56; ++x)
                img.setPixel(x, y, qRgba(10, 120, 10, 255));
        ornek::pngYaz(yol(ad), img);
        return yol(ad);
    }
    QString metin(const QString& ad) {
        ornek::dosyaYaz(yol(ad), "bu bir resim degil\n");
        return yol(ad);
    }
    Oge* ac(const QString& dosya) {
        p.diyaloglar.acilacaklar.push_back(dosya);
        p->dosyaacClick();
        return seciliResimOgesi(*p);
    }
};

} // namespace

TEST_F(Ice, ExifDikTelefonFotografiDikGelirSigarOrtalanir) {
    const QString kaynak = jpeg("Telefon.JPG", QSize(400, 300), 6);
    Oge* o = ac(kaynak);
    ASSERT_TRUE(o);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_EQ(o->resim().boyut(), QSize(300, 400)); // turned a quarter clockwise
    // The top-left quadrant (red) was turned to the top-right.
    EXPECT_EQ(qRed(o->resim().goruntu().pixel(290, 10)), 200);
    const auto s = [&] { return p->belge().kayit().resim(o->tag()); };
    EXPECT_EQ(s().resimkaynak, kaynak);
    EXPECT_TRUE(s().resimyol.startsWith(p->gecicidizin));
    EXPECT_TRUE(s().resimyol.endsWith(".JPG"));
    EXPECT_TRUE(QFile::exists(s().resimyol));
    EXPECT_TRUE(s().resimbeyazfon);
    EXPECT_FALSE(o->seffaf());
    EXPECT_EQ(s().resimrenkli.goruntu(), o->resim().goruntu());
    // 0.75 >= 196/280: fitted by width, then centred.
    EXPECT_EQ(o->width(), p->panelhamur->width());
    EXPECT_EQ(o->height(), tavan(Genis(p->panelhamur->width()) / 0.75L));
    EXPECT_EQ(o->pos(), ortaKonum(p->panelhamur->size(), o->size()));
    EXPECT_EQ(seciliOge(*p), o);
    EXPECT_EQ(p->tabakaadi->text(), "Telefon.JPG");
    EXPECT_FALSE(p->altcubukPanel[5]->text().isEmpty());
    // Deleting the picture deletes its working copy once no undo can bring it back, never the source.
    const QString kopya = s().resimyol;
    p->resimsilClick();
    EXPECT_TRUE(QFile::exists(kopya));
    p->gecmis().temizle();
    EXPECT_FALSE(QFile::exists(kopya));
    EXPECT_TRUE(QFile::exists(kaynak));
}

TEST_F(Ice, BeyazFonKuraliUzantininHarfineBakar) {
    struct Durum {
        const char* ad;
        bool beyazfon;
    };
    for (const Durum& d : {Durum{"pasta.png", false}, Durum{"PASTA.PNG", true}, Durum{"kek.png.jpg", true}}) {
        Oge* o = ac(png(d.ad));
        ASSERT_TRUE(o) << d.ad;
        EXPECT_EQ(p->belge().kayit().resim(o->tag()).resimbeyazfon, d.beyazfon) << d.ad;
        EXPECT_EQ(o->seffaf(), !d.beyazfon) << d.ad;
        // Transparent pixels of the PNG are the key colour either way.
        EXPECT_EQ(o->resim().goruntu().pixel(0, 0) & 0xFFFFFF, 0xFEFEFEu) << d.ad;
        EXPECT_EQ(o->resim().seffafRenk(), SEFFAFRENK);
    }
}

TEST_F(Ice, BasarisizAlmaHicbirIzBirakmaz) {
    Oge* r = ac(jpeg("bir.jpg"));
    Oge* t = p.yaziKoy("T1");
    Oge* t2 = p.yaziKoy("T2");
    p->resimsecici(r);
    // Left cropping with Esc: the reset button reads "Resim Sıfırla".
    p->BitBtn1->click();
    ASSERT_TRUE(p->kirpmaAraci().escBasildi());
    ASSERT_EQ(p->gerial->text(), QStringLiteral("Resim Sıfırla"));
    p->beyazfonbuton->setChecked(false);
    const QList<Oge*> sira = p->ogeler();
    const int sonresim = p->belge().kayit().sonresim;
    const BelgeSecimi secim = p->belge().secim();
    const QRect kutu = r->geometry();
    QStringList durum;
    for (int i = 0; i < 8; ++i)
        durum << p->altcubukPanel[i]->text();
    const QStringList kopyalar = QDir(p->gecicidizin).entryList(QDir::Files);
    // No item comes and goes on the sheet: its slot number is never shown.
    struct CocukSayaci : QObject {
        int eklenen = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child()->isWidgetType())
                ++eklenen;
            return false;
        }
    } sayac;
    p->panelhamur->installEventFilter(&sayac);
    for (const QString& bozuk : {metin("resim.jpg"), yol("yok.jpg"), [&] {
                                     // A JPEG cut short.
                                     QByteArray b = ornek::dosyaOku(jpeg("kesik.jpg"));
                                     ornek::dosyaYaz(yol("kesik.jpg"), b.left(b.size() / 2));
                                     return yol("kesik.jpg");
                                 }()}) {
        p.diyaloglar.mesajlar.clear();
        ac(bozuk);
        EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList({"Belirtilen Dosya Açılamıyor..."}));
        EXPECT_EQ(p->ogeler(), sira);
        EXPECT_EQ(p->belge().kayit().resimsayisi, 1);
        EXPECT_EQ(p->belge().kayit().sonresim, sonresim);
        EXPECT_EQ(seciliOge(*p), r);
        EXPECT_EQ(p->belge().secim().aktifresim, r->tag());
        EXPECT_EQ(p->belge().secim().hedefen, secim.hedefen);
        EXPECT_EQ(p->belge().secim().hedefboy, secim.hedefboy);
        EXPECT_EQ(r->geometry(), kutu);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(p->altcubukPanel[i]->text(), durum[i]) << i;
        EXPECT_EQ(p->gerial->text(), "Resim Sıfırla");
        EXPECT_FALSE(p->beyazfonbuton->isChecked());
        EXPECT_EQ(p->tabakaadi->text(), "bir.jpg");
        EXPECT_EQ(sayac.eklenen, 0);
        EXPECT_EQ(QDir(p->gecicidizin).entryList(QDir::Files), kopyalar);
    }
    p->panelhamur->removeEventFilter(&sayac);
    Q_UNUSED(t);
    Q_UNUSED(t2);
    // The next good import gets the next slot number.
    EXPECT_EQ(ac(jpeg("iki.jpg"))->tag(), sonresim + 1);
}

TEST_F(Ice, ImzaAdaGoreUstun) {
    const QString sahte = yol("aslinda_png.jpg");
    QFile::copy(png("x.png"), sahte);
    Oge* o = ac(sahte);
    ASSERT_TRUE(o);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_EQ(o->resim().boyut(), QSize(64, 48));
}

TEST_F(Ice, AyniSaniyedeAyniKaynakAyriKopyalar) {
    const QString kaynak = jpeg("ayni.jpg");
    Oge* a = ac(kaynak);
    Oge* b = ac(kaynak);
    ASSERT_TRUE(a && b);
    const QString ya = p->belge().kayit().resim(a->tag()).resimyol,
                  yb = p->belge().kayit().resim(b->tag()).resimyol;
    EXPECT_NE(ya, yb);
    EXPECT_TRUE(QFile::exists(ya));
    EXPECT_TRUE(QFile::exists(yb));
}

TEST_F(Ice, IptalEdilenDiyalogHicbirSeyYapmaz) {
    p->dosyaacClick();
    EXPECT_EQ(p.diyaloglar.acmaSayisi, 1);
    EXPECT_TRUE(p->ogeler().isEmpty());
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}

TEST_F(Ice, BirakilanDosyalar) {
    // Only the four extensions, in any letter case; others are skipped without a word.
    p->suruklebirak({jpeg("a.jpg"), metin("b.txt"), jpeg("c.JPEG")});
    EXPECT_EQ(p->ogeler().size(), 1);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_EQ(p->belge().kayit().resim(p->belge().secim().aktifresim).resimkaynak, yol("a.jpg"));

    // A broken file says so without dots and the drop goes on.
    p->suruklebirak({metin("bozuk.BMP"), jpeg("d.Jpg")});
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList({"Belirtilen Dosya Açılamıyor"}));
    EXPECT_EQ(p->ogeler().size(), 2);

    // 18 on the sheet and five dropped: two are added, then the limit is said once.
    p.diyaloglar.mesajlar.clear();
    while (p->belge().kayit().resimsayisi < 18)
        p.resimKoy(QSize(8, 8));
    const QString f = jpeg("e.jpg", QSize(40, 30));
    p->suruklebirak({f, f, f, f, f});
    EXPECT_EQ(p->belge().kayit().resimsayisi, 20);
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList({"En Fazla 20 Resim Ekleyebilirsiniz..."}));
}

TEST_F(Ice, SigdirmaKurali) {
    // A 100 x 400 picture on a portrait sheet panel 500 x 714 (r = 0.25 < 0.7).
    p->panelhamur->resize(500, 714);
    Oge* o = p.resimKoy(QSize(100, 400));
    p->resimsinirla(false);
    EXPECT_EQ(p->belge().secim().hedefboy, 714);
    EXPECT_EQ(p->belge().secim().hedefen, 179);
    // The sheet's own aspect is fitted by width.
    resimAta(*p, o, duzResim(QSize(196, 280), qRgb(1, 1, 1)));
    p->resimsinirla(false);
    EXPECT_EQ(p->belge().secim().hedefen, 500);
    EXPECT_EQ(p->belge().secim().hedefboy, tavan(500.0L / (196.0L / 280.0L)));
    // With the box's aspect.
    boyutAta(*p, o, {300, 100});
    p->resimsinirla(true);
    EXPECT_EQ(p->belge().secim().hedefen, 500);
    EXPECT_EQ(p->belge().secim().hedefboy, 167);
}

TEST_F(Ice, DosyaYoneticisindenBirakma) {
    // Local files as a file manager drags them; a web address among them is no file.
    QMimeData veri;
    veri.setUrls({QUrl::fromLocalFile(jpeg("surukle.jpg")), QUrl("https://example.org/x.jpg")});
    QDragEnterEvent giris(QPoint(400, 300), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.w.get(), &giris);
    EXPECT_TRUE(giris.isAccepted());
    QDropEvent birak(QPointF(400, 300), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.w.get(), &birak);
    ASSERT_EQ(p->ogeler().size(), 1);
    EXPECT_EQ(p->belge().kayit().resim(p->belge().secim().aktifresim).resimkaynak, yol("surukle.jpg"));
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}

// Files that are no plain picture file: each is refused at once with the usual message, through the
// open command and through a drop, and leaves neither an item nor a working copy behind. The watch
// thread opens each pipe for writing after a while, so that a reader waiting on it comes free and
// the time bound, not a hang, tells.
TEST_F(Ice, DosyaOlmayanlarHemenReddedilir) {
    struct Durum {
        const char* ad;
        std::function<QString()> hazirla; // an empty path skips the case
    };
    const auto bekci = [](const QString& yol) {
        std::thread([yol] {
            QThread::msleep(8000);
            const int fd = ::open(QFile::encodeName(yol).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }).detach();
    };
    const Durum durumlar[] = {
        {"boru",
         [&] {
             const QString y = yol("boru.jpg");
             if (::mkfifo(QFile::encodeName(y).constData(), 0600) != 0) return QString();
             bekci(y);
             return y;
         }},
        {"sonsuz aygit",
         [&] {
             QFile::link("/dev/zero", yol("sifir.jpg"));
             return yol("sifir.jpg");
         }},
        {"rastgele aygit",
         [&] {
             QFile::link("/dev/urandom", yol("rastgele.jpg"));
             return yol("rastgele.jpg");
         }},
        {"8 GB seyrek dosya",
         [&] {
             // A JPEG header and then a hole: no disk space is taken.
             QFile f(yol("dev.jpg"));
             if (!f.open(QIODevice::WriteOnly)) return QString();
             f.write(ornek::dosyaOku(jpeg("kucuk.jpg")).left(200));
             if (!f.resize(qint64(8) << 30)) return QString();
             return yol("dev.jpg");
         }},
        {"bir GiB ve bir bayt",
         [&] {
             QFile f(yol("sinir.jpg"));
             if (!f.open(QIODevice::WriteOnly)) return QString();
             f.write(ornek::dosyaOku(jpeg("kucuk2.jpg")).left(200));
             if (!f.resize((qint64(1) << 30) + 1)) return QString();
             return yol("sinir.jpg");
         }},
        {"klasor",
         [&] {
             QDir(klasor.path()).mkdir("klasor.jpg");
             return yol("klasor.jpg");
         }},
        {"okunamaz",
         [&] {
             // Root reads every file whatever its mode: nothing to test then.
             if (::geteuid() == 0) return QString();
             const QString y = jpeg("gizli.jpg");
             QFile::setPermissions(y, QFileDevice::Permissions());
             return y;
         }},
        {"sifir bayt",
         [&] {
             ornek::dosyaYaz(yol("bos.jpg"), "");
             return yol("bos.jpg");
         }},
        {"kirik baglanti",
         [&] {
             QFile::link(yol("olmayan.jpg"), yol("kirik.jpg"));
             return yol("kirik.jpg");
         }},
        {"adinda NUL",
         [&] {
             // The system stops a name at its first NUL: this one would open the JPEG before it.
             return jpeg("oncesi.jpg") + QChar(0) + QStringLiteral("sonrasi.jpg");
         }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString dosya = d.hazirla();
        if (dosya.isEmpty()) continue;
        for (bool birak : {false, true}) {
            SCOPED_TRACE(birak ? "birakma" : "Dosya Ac");
            p.diyaloglar.mesajlar.clear();
            QElapsedTimer saat;
            saat.start();
            if (birak)
                p->suruklebirak({dosya});
            else
                ac(dosya);
            EXPECT_LT(saat.elapsed(), 3000);
            EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList({birak ? "Belirtilen Dosya Açılamıyor"
                                                                        : "Belirtilen Dosya Açılamıyor..."}));
            EXPECT_TRUE(p->ogeler().isEmpty());
            EXPECT_EQ(p->belge().kayit().resimsayisi, 0);
            EXPECT_TRUE(QDir(p->gecicidizin).entryList(QDir::Files | QDir::System).isEmpty());
        }
    }
    // The limit itself is no refusal: a file of exactly 1 GiB opens.
    {
        QFile f(yol("tam.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(AZAMI_RESIM_DOSYASI));
    }
    qint64 boyut = 0;
    const int fd = resimDosyasiAc(yol("tam.jpg"), &boyut);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(boyut, AZAMI_RESIM_DOSYASI);
    if (fd >= 0) ::close(fd);
}

// A long import keeps the window painting: while the copy and the decoding run, the window's
// timers still fire.
TEST_F(Ice, UzunAlmadaPencereCalisir) {
    QFile f(yol("buyuk.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ornek::dosyaOku(jpeg("kaynak.jpg", QSize(40, 30))));
    ASSERT_TRUE(f.resize(qint64(300) << 20)); // 300 MB to copy
    f.close();
    int tik = 0;
    QTimer saat;
    QObject::connect(&saat, &QTimer::timeout, [&] { ++tik; });
    saat.start(5);
    QElapsedTimer gecen;
    gecen.start();
    ASSERT_TRUE(ac(yol("buyuk.jpg")));
    const qint64 ms = gecen.elapsed();
    // At least one tick for every 100 ms the import took (a timer runs far more often than that).
    if (ms >= 200) {
        EXPECT_GE(tik, ms / 100) << ms << " ms";
    }
    p->resimsilClick();
}

// Files dropped while the orientation chooser is shown (after "Yeni Sayfa") wait for the choice:
// they are then fitted to the sheet of the chosen orientation, and the status bar gives their size
// on that sheet.
TEST_F(Ice, SayfaSecilmedenBirakilanlarSecimiBekler) {
    const QString dosya = jpeg("bekleyen.jpg", QSize(600, 300));
    QTest::mouseClick(p->yenidosya, Qt::LeftButton);
    ASSERT_FALSE(p->belge().sayfa().sayfasecildi);
    QMimeData veri;
    veri.setUrls({QUrl::fromLocalFile(dosya)});
    QDragEnterEvent giris(QPoint(400, 300), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.w.get(), &giris);
    QDropEvent birak(QPointF(400, 300), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.w.get(), &birak);
    EXPECT_EQ(p->belge().kayit().resimsayisi, 0);
    EXPECT_TRUE(p->ogeler().isEmpty());

    QTest::mouseClick(p->yataysayfa, Qt::LeftButton);
    ASSERT_EQ(p->belge().kayit().resimsayisi, 1);
    Oge* o = seciliResimOgesi(*p);
    ASSERT_TRUE(o);
    // 2:1 is wider than the landscape sheet: it takes the sheet's width.
    EXPECT_EQ(o->width(), p->panelhamur->width());
    const QLocale yerel;
    EXPECT_EQ(p->altcubukPanel[5]->text(), cmMetni(o->width(), p->belge().sayfa().olcek, yerel));
    EXPECT_EQ(p->altcubukPanel[7]->text(), cmMetni(o->height(), p->belge().sayfa().olcek, yerel));
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}

// GIF and BMP pictures are read by the toolkit, whose own allocation limit once turned away
// pictures well inside the program's limits (100 megapixels): 6000 x 6000 takes 144 MB decoded.
TEST_F(Ice, BuyukGifVeBmpAcilir) {
    const int n = 6000;
    std::vector<unsigned char> kare(std::size_t(n) * n);
    for (std::size_t i = 0; i < kare.size(); ++i)
        kare[i] = (i % n < std::size_t(n) / 2 ? 0 : 1) + (i / n < std::size_t(n) / 2 ? 0 : 2);
    ornek::gifYaz(yol("buyuk.gif"), n, n,
                  {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0)}, {kare});
    kare = {};
    ASSERT_TRUE(ornek::dortlu(n, n, qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0))
                    .save(yol("buyuk.bmp"), "BMP"));
    for (const char* ad : {"buyuk.gif", "buyuk.bmp"}) {
        Oge* o = ac(yol(ad));
        ASSERT_TRUE(o) << ad;
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty())
            << ad << ": " << p.diyaloglar.mesajMetinleri().join(' ').toStdString();
        EXPECT_EQ(o->resim().boyut(), QSize(1000, 1000)) << ad;
        const QImage& g = o->resim().goruntu();
        EXPECT_EQ(g.pixel(250, 250), qRgb(200, 0, 0)) << ad;
        EXPECT_EQ(g.pixel(750, 750), qRgb(200, 200, 0)) << ad;
    }
    EXPECT_EQ(p->belge().kayit().resimsayisi, 2);
}

// Limits the address space: runs in a process of its own (see tests/CMakeLists.txt).
class IceAyriSurecte : public Ice {};

// A picture that does not fit in memory is said to be that, not a file that cannot be opened; the
// sheet stays as it was.
TEST_F(IceAyriSurecte, BellekYetmeyinceBellekYokDer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves its own address space";
#else
    Oge* ilk = ac(jpeg("ilk.jpg"));
    ASSERT_TRUE(ilk);
    const QRect kutu = ilk->geometry();
    const qint64 resim = ilk->resim().goruntu().cacheKey();
    // Written a row at a time: no picture of that size is ever made in this process.
    {
        QFile f(yol("buyuk.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const int n = 6000;
        const QImage ornekSatir =
            ornek::dortlu(n, 2, qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0));
        QByteArray b("BM");
        auto le = [&b](quint32 v, int bayt) {
            for (int i = 0; i < bayt; ++i)
                b.append(char((v >> (8 * i)) & 0xFF));
        };
        const quint32 veri = quint32(n) * 3 * quint32(n);
        for (auto [v, bayt] : {std::pair{54 + veri, 4},
                               {0u, 4},
                               {54u, 4},
                               {40u, 4},
                               {quint32(n), 4},
                               {quint32(n), 4},
                               {1u, 2},
                               {24u, 2},
                               {0u, 4},
                               {veri, 4},
                               {2835u, 4},
                               {2835u, 4},
                               {0u, 4},
                               {0u, 4}})
            le(v, bayt);
        f.write(b);
        QByteArray satir;
        for (int x = 0; x < n; ++x) {
            const QRgb c = ornekSatir.pixel(x, 0);
            satir.append(char(qBlue(c)));
            satir.append(char(qGreen(c)));
            satir.append(char(qRed(c)));
        }
        for (int y = 0; y < n; ++y)
            f.write(satir);
    }
    const QStringList onceki = QDir(p->gecicidizin).entryList(QDir::Files);
    {
        BellekSiniri sinir(32); // the decoded picture alone takes 144 MB
        ac(yol("buyuk.bmp"));
        p->suruklebirak({yol("buyuk.bmp")});
    }
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(),
              QStringList({"Resim için yeterli bellek yok.", "Resim için yeterli bellek yok."}));
    EXPECT_EQ(p->belge().kayit().resimsayisi, 1);
    EXPECT_EQ(seciliResimOgesi(*p), ilk);
    EXPECT_EQ(ilk->geometry(), kutu);
    EXPECT_EQ(ilk->resim().goruntu().cacheKey(), resim);
    EXPECT_EQ(QDir(p->gecicidizin).entryList(QDir::Files), onceki);
    // With the memory back the same file opens, and a damaged file is still said to be one.
    EXPECT_TRUE(ac(yol("buyuk.bmp")) != ilk);
    p.diyaloglar.mesajlar.clear();
    ac(metin("bozuk.bmp"));
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList({"Belirtilen Dosya Açılamıyor..."}));
#endif
}
