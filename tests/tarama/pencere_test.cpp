// Scanning through the window with SANE's "test" backend: the real dialog, its thread, the scan
// file and the picture on the sheet. Every picture is checked against what scanimage makes of the
// same device with the same options.
#include "pictures/tarama.h"
#include "pictures/yukle.h"
#include "platform/taramadiyalogu.h"
#include "platform/tarayici.h"
#include "support/pencere.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <sane/sane.h>

using namespace lokumix;
using namespace lokumix::test;

// SANE's test backend leaks its reader's line buffer when a scan ends while that thread is still
// finishing (it is cancelled before it frees it). The backend is kept loaded, so that the leak
// checker can name it, and its own leaks are not counted against the program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libsane-test.so\n";
}

namespace {

// Loads the test backend once for the whole run: SANE's loader then finds it loaded, and its
// unloading at sane_exit leaves it in place.
[[maybe_unused]] const bool testArkaYuzuYuklu = [] {
    Dl_info bilgi{};
    if (!dladdr(reinterpret_cast<void*>(&sane_init), &bilgi) || !bilgi.dli_fname) return false;
    const QString yol =
        QFileInfo(QString::fromLocal8Bit(bilgi.dli_fname)).absolutePath() + "/sane/libsane-test.so.1";
    return dlopen(QFile::encodeName(yol).constData(), RTLD_LAZY | RTLD_NODELETE) != nullptr;
}();

// SANE reads the name of its configuration folder once per process, so this run has one folder;
// each case rewrites its dll.conf and test.conf and starts a new SANE session.
class SaneKlasoru {
  public:
    static SaneKlasoru& o() {
        static SaneKlasoru k;
        return k;
    }
    // dll.conf, and the test backend's settings on top of a fixed base.
    void kur(const QByteArray& dll, const QStringList& ayarlar) {
        saneKapat();
        yaz("dll.conf", dll);
        QByteArray test =
            "number_of_devices 1\nmode Gray\ndepth 8\nhand-scanner false\nthree-pass false\n"
            "three-pass-order RGB\nresolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n"
            "resolution 50.0\ntest-picture \"Color pattern\"\nread-limit false\nread-delay false\n"
            "read-status-code \"Default\"\nppl-loss 0\ngeometry_min 0.0\ngeometry_max 200.0\n"
            "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";
        for (const QString& a : ayarlar)
            test += a.toUtf8() + '\n';
        yaz("test.conf", test);
    }
    QString yol() const { return kok_.path() + "/sane"; }
    QString ayarYolu() const { return kok_.path() + "/ayarlar"; }

  private:
    SaneKlasoru() {
        QDir().mkpath(yol());
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(yol()));
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ayarYolu());
    }
    void yaz(const char* ad, const QByteArray& icerik) {
        QFile f(yol() + "/" + ad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
    }
    QTemporaryDir kok_;
};

// PBM, PGM and PPM as scanimage writes them (16-bit samples big-endian), to RGB32. scanimage passes
// a line's padding on as it comes: bos is the number of padding pixels at the end of each line.
QImage pnmOku(const QString& yol, int bos = 0) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    qsizetype i = 0;
    auto sayi = [&]() {
        for (;;) {
            while (i < b.size() && std::isspace(uchar(b[i])))
                ++i;
            if (i < b.size() && b[i] == '#')
                while (i < b.size() && b[i] != '\n')
                    ++i;
            else
                break;
        }
        int v = 0;
        while (i < b.size() && std::isdigit(uchar(b[i])))
            v = v * 10 + (b[i++] - '0');
        return v;
    };
    const char tur = b.size() > 2 ? b[1] : 0;
    i = 2;
    const int w = sayi(), h = sayi();
    const int azami = tur == '4' ? 1 : sayi();
    ++i; // the single white space before the samples
    QImage img(w, h, QImage::Format_RGB32);
    const int baytlar = azami > 255 ? 2 : 1;
    const int kanal = tur == '6' ? 3 : 1;
    auto ornek = [&](qsizetype k) { return uchar(b[k]); }; // 16-bit samples: the high byte comes first
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (tur == '4') {
                const qsizetype k = i + qsizetype(y) * ((w + 7) / 8) + x / 8;
                const bool siyah = (uchar(b[k]) >> (7 - x % 8)) & 1;
                img.setPixel(x, y, siyah ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                continue;
            }
            const qsizetype k = i + (qsizetype(y) * (w + bos) + x) * kanal * baytlar;
            if (kanal == 3)
                img.setPixel(x, y, qRgb(ornek(k), ornek(k + baytlar), ornek(k + 2 * baytlar)));
            else
                img.setPixel(x, y, qRgb(ornek(k), ornek(k), ornek(k)));
        }
    return img;
}

using Betik = std::function<void(TaramaDiyalogu*)>;

// A dialog that never ends fails the case instead of hanging the run.
void bekci(TaramaDiyalogu* d) {
    QTimer::singleShot(60000, d, [d] {
        ADD_FAILURE() << "the scanner dialog did not finish";
        d->kapat();
    });
}

void sec(TaramaDiyalogu* d, const QString& kip, int dpi) {
    const int k = d->kipKutusu->findData(kip), r = d->cozunurlukKutusu->findData(dpi);
    ASSERT_GE(k, 0) << kip.toStdString();
    ASSERT_GE(r, 0) << dpi;
    d->kipKutusu->setCurrentIndex(k);
    d->cozunurlukKutusu->setCurrentIndex(r);
}

// Once the device is ready: choose the mode and resolution, press "Tara"; basladiginda runs when
// the transfer has started.
Betik tarat(const QString& kip, int dpi, const Betik& basladiginda = {}) {
    return [=](TaramaDiyalogu* d) {
        bekci(d);
        QObject::connect(
            d, &TaramaDiyalogu::secenekleriHazir, d,
            [=] {
                sec(d, kip, dpi);
                if (basladiginda)
                    QObject::connect(
                        d, &TaramaDiyalogu::taramaBasladi, d, [=] { basladiginda(d); },
                        Qt::SingleShotConnection);
                QTest::mouseClick(d->taraDugmesi, Qt::LeftButton);
            },
            Qt::SingleShotConnection);
    };
}

// A device slow to list or to open (a network scanner, say): the n-th listing ("liste") or opening
// ("ac") from now on takes ms milliseconds. Its state outlives the test while a thread still waits.
struct YavasAygit {
    std::atomic<bool> girildi{false}, bitti{false};
    std::mutex kilit;
    QStringList olaylar; // "liste 1", "liste 1 bitti", ... in the order they happened

    static std::shared_ptr<YavasAygit> kur(const char* asama, int ms, int kacinci = 1) {
        auto y = std::make_shared<YavasAygit>();
        auto sayac = std::make_shared<std::atomic<int>>(0);
        detay::saneOncesiAyarla(
            [y, sayac, asama = QString::fromLatin1(asama), ms, kacinci](const char* cagri) {
                if (asama != QLatin1String(cagri)) return;
                const int n = ++*sayac;
                y->kaydet(asama + " " + QString::number(n));
                if (n != kacinci) return;
                y->girildi = true;
                QThread::msleep(ms);
                y->kaydet(asama + " " + QString::number(n) + " bitti");
                y->bitti = true;
            });
        return y;
    }
    // Runs yap once, on the window's thread, as soon as the slow call has begun; the check goes with
    // sahibi (the dialog).
    void girilince(QObject* sahibi, std::function<void()> yap) {
        auto* saat = new QTimer(sahibi);
        QObject::connect(saat, &QTimer::timeout, sahibi, [this, saat, yap = std::move(yap)] {
            if (!girildi) return;
            saat->stop();
            yap();
        });
        saat->start(10);
    }
    void kaydet(const QString& olay) {
        std::lock_guard k(kilit);
        olaylar << olay;
    }
    QStringList olaylarListesi() {
        std::lock_guard k(kilit);
        return olaylar;
    }
};

struct Tarama : ::testing::Test {
    QTemporaryDir ev;
    std::unique_ptr<Pencere> p;
    QString klasor;

    void SetUp() override {
        SaneKlasoru::o();
        QSettings(QStringLiteral("Vemora"), QStringLiteral("lokumix")).clear();
    }
    void TearDown() override {
        p.reset();
        // A slow device call a test left running ends well within this wait.
        saneKapat();
        detay::saneOncesiAyarla({});
    }
    // A window on a fresh account: the pictures folder does not exist yet.
    void ac(const QStringList& ayarlar = {}, const QByteArray& dll = "test\n") {
        SaneKlasoru::o().kur(dll, ayarlar);
        p = std::make_unique<Pencere>();
        (*p)->dikeysayfaClick();
        (*p)->resimlerim = ev.path() + "/ev/Resimler";
        klasor = (*p)->resimlerim + "/vemora";
    }
    Tanasayfa* w() { return p->w.get(); }
    void tara(const Betik& b) {
        p->diyaloglar.taramaBetigi = b;
        QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    }
    QStringList dosyalar() const { return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    // The same device and options through scanimage.
    QImage scanimage(const QString& kip, int dpi, int bos = 0) {
        const QString cikti = ev.path() + "/scanimage.pnm";
        QProcess pr;
        pr.setStandardOutputFile(cikti);
        pr.start(QStringLiteral("scanimage"),
                 {"-d", "test:0", "--mode", kip, "--resolution", QString::number(dpi), "--format=pnm"});
        if (!pr.waitForFinished(120000) || pr.exitCode() != 0) {
            ADD_FAILURE() << "scanimage: " << pr.readAllStandardError().toStdString();
            return {};
        }
        return pnmOku(cikti, bos);
    }
    // One picture from the scanner, selected, fitted and centred, its file the given picture.
    void taranmisResimVar(const QImage& beklenen) {
        EXPECT_TRUE(p->diyaloglar.mesajlar.isEmpty())
            << p->diyaloglar.mesajMetinleri().join("|").toStdString();
        ASSERT_EQ(w()->belge().kayit().resimsayisi, 1);
        const QList<Oge*> ogeler = w()->ogeler();
        ASSERT_EQ(ogeler.size(), 1);
        Oge* o = ogeler[0];
        EXPECT_EQ(seciliResimOgesi(*w()), o);
        EXPECT_EQ(seciliOge(*w()), o);
        EXPECT_TRUE(o->isVisible());
        const auto s = [&] { return w()->belge().kayit().resim(o->tag()); };
        EXPECT_EQ(s().resimkaynak, "tarayici");
        EXPECT_FALSE(s().calismaKopyasi);
        EXPECT_TRUE(s().resimbeyazfon);
        EXPECT_FALSE(o->seffaf());
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(klasor) + "/\\d{14}(-\\d+)?\\.bmp$")
                        .match(s().resimyol)
                        .hasMatch())
            << s().resimyol.toStdString();
        EXPECT_EQ(dosyalar(), QStringList{QFileInfo(s().resimyol).fileName()});

        // Fitted to the sheet and centred on it.
        const QWidget* hamur = w()->panelhamur;
        EXPECT_TRUE(o->width() == hamur->width() || o->height() == hamur->height());
        EXPECT_LE(std::abs(o->geometry().center().x() - hamur->rect().center().x()), 1);
        EXPECT_LE(std::abs(o->geometry().center().y() - hamur->rect().center().y()), 1);

        // The file holds the scan; the item holds it loaded as any opened file is.
        const QImage dosya = QImage(s().resimyol).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(beklenen.isNull());
        EXPECT_EQ(dosya.size(), beklenen.size());
        EXPECT_TRUE(dosya == beklenen) << "the scan file differs from scanimage's picture";
        EXPECT_TRUE(o->resim().goruntu() == resimyukle(s().resimyol).goruntu());
        EXPECT_TRUE(s().resimrenkli.goruntu() == o->resim().goruntu());
    }
};

} // namespace

TEST_F(Tarama, HerKareBicimiPencereyeTaraniyor) {
    struct Durum {
        const char* ad;
        QStringList ayar;
        const char* kip;
        int bos = 0; // padding pixels a line
    };
    const Durum durumlar[] = {
        {"renkli", {}, "Color"},
        {"gri", {}, "Gray"},
        {"gri 1 bit", {"depth 1", "test-picture \"Grid\""}, "Gray"},
        {"gri 16 bit", {"depth 16"}, "Gray"},
        {"renkli 16 bit", {"depth 16"}, "Color"},
        {"uc gecisli", {"three-pass true"}, "Color"},
        {"uc gecisli BGR", {"three-pass true", "three-pass-order BGR"}, "Color"},
        {"boyu bilinmeyen", {"hand-scanner true"}, "Gray"},
        {"satir sonu bos, kucuk parcalar",
         {"ppl-loss 5", "read-limit true", "read-limit-size 97"},
         "Color",
         5},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ac(d.ayar);
        tara(tarat(d.kip, 75));
        taranmisResimVar(scanimage(d.kip, 75, d.bos));
        p.reset();
        QDir(klasor).removeRecursively();
    }
}

TEST_F(Tarama, TaranmisDosyaKalirAdOnerilmez) {
    ac();
    tara(tarat("Color", 75));
    ASSERT_EQ(w()->belge().kayit().resimsayisi, 1);
    const QString dosya = w()->belge().kayit().resim(w()->belge().secim().aktifresim).resimyol;

    // The item save proposes no name for a scan.
    QTest::mouseClick(w()->farklikaydet, Qt::LeftButton);
    ASSERT_EQ(p->diyaloglar.kayitCagrilari.size(), 1);
    EXPECT_EQ(p->diyaloglar.kayitCagrilari[0].oneri, QString());

    // Deleting the picture and closing the window leave the scan file where it is.
    w()->resimsilClick();
    EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
    EXPECT_TRUE(QFileInfo::exists(dosya));
    p.reset();
    EXPECT_TRUE(QFileInfo::exists(dosya));
}

TEST_F(Tarama, IkiTaramaIkiDosya) {
    ac();
    tara(tarat("Gray", 75));
    tara(tarat("Color", 75));
    ASSERT_EQ(w()->belge().kayit().resimsayisi, 2);
    const QList<Oge*> ogeler = w()->ogeler();
    const QString a = w()->belge().kayit().resim(ogeler[0]->tag()).resimyol,
                  b = w()->belge().kayit().resim(ogeler[1]->tag()).resimyol;
    EXPECT_NE(a, b);
    EXPECT_EQ(dosyalar().size(), 2);
    EXPECT_TRUE(QImage(a).isGrayscale());
    EXPECT_FALSE(QImage(b).isGrayscale());
}

TEST_F(Tarama, VazgecmekHicbirSeyEklemezMesajVermez) {
    // Closing the dialog before scanning.
    ac();
    p->diyaloglar.taramaBetigi = [](TaramaDiyalogu* d) {
        bekci(d);
        QObject::connect(
            d, &TaramaDiyalogu::secenekleriHazir, d,
            [d] { QTest::mouseClick(d->vazgecDugmesi, Qt::LeftButton); }, Qt::SingleShotConnection);
    };
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_EQ(p->diyaloglar.taramaSayisi, 1);
    EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
    EXPECT_TRUE(p->diyaloglar.mesajlar.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(klasor));
}

TEST_F(Tarama, AktarimSirasindaVazgecAniden) {
    // A slow device: a full transfer would take many seconds.
    ac({"read-delay true", "read-delay-duration 200000", "read-limit true", "read-limit-size 4096"});
    QElapsedTimer sure;
    bool vazgecildi = false;
    tara(tarat("Color", 300, [&](TaramaDiyalogu* d) {
        QTimer::singleShot(300, d, [&, d] {
            EXPECT_TRUE(d->taraniyor());
            sure.start();
            vazgecildi = true;
            QTest::mouseClick(d->vazgecDugmesi, Qt::LeftButton);
        });
    }));
    ASSERT_TRUE(vazgecildi);
    EXPECT_LT(sure.elapsed(), 3000);
    EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
    EXPECT_TRUE(p->diyaloglar.mesajlar.isEmpty());
    EXPECT_TRUE(dosyalar().isEmpty());
}

TEST_F(Tarama, PencereKapanirkenTaramaDurupBeklenir) {
    ac({"read-delay true", "read-delay-duration 200000", "read-limit true", "read-limit-size 4096"});
    tara(tarat("Color", 300,
               [&](TaramaDiyalogu* d) { QTimer::singleShot(300, d, [this] { w()->close(); }); }));
    // The command has returned: the dialog and its thread are gone, nothing was added or written.
    EXPECT_TRUE(w()->findChildren<TaramaDiyalogu*>().isEmpty());
    EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
    EXPECT_TRUE(p->diyaloglar.mesajlar.isEmpty());
    EXPECT_TRUE(dosyalar().isEmpty());
}

TEST_F(Tarama, AygitHatasiNedeniyleBildirilir) {
    // SANE's test backend stops its reader thread by asynchronous cancellation, which can deadlock
    // inside malloc when it lands while the thread is starting. So the failing read is asked for
    // only once the small picture has been handed over and the reader is gone.
    struct Durum {
        const char* kod;
        const char* neden;
    };
    for (const Durum& d : {Durum{"SANE_STATUS_JAMMED", "Tarayıcıda kağıt sıkıştı."},
                           Durum{"SANE_STATUS_IO_ERROR", "Tarayıcıyla iletişimde hata oluştu."},
                           Durum{"SANE_STATUS_COVER_OPEN", "Tarayıcının kapağı açık."},
                           Durum{"SANE_STATUS_NO_DOCS", "Besleyicide belge yok."}}) {
        SCOPED_TRACE(d.kod);
        SaneKlasoru::o().kur(
            "test\n", {QStringLiteral("read-status-code \"%1\"").arg(d.kod), "br_x 20.0", "br_y 20.0"});
        Tarayici t(QStringLiteral("test:0"));
        t.cozunurlukSec(75);
        t.baslat();
        QThread::msleep(300);
        std::uint8_t tampon[256];
        try {
            t.oku(tampon, sizeof tampon);
            ADD_FAILURE() << "the read did not fail";
        } catch (const TarayiciHatasi& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(d.neden));
        }
        t.bitir();
    }
    saneKapat();

    // The command reports the dialog's failure with the device's reason, and the sheet is unchanged.
    ac();
    p->diyaloglar.taramaCevabi = TaramaSonucu{TaramaSonucu::Hata, {}, {}, QStringLiteral("Tarayıcı meşgul.")};
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_EQ(p->diyaloglar.mesajMetinleri(),
              QStringList{QStringLiteral("Tarayıcıya Bağlanılamadı...\nTarayıcı meşgul.")});
    EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
    EXPECT_TRUE(w()->ogeler().isEmpty());
}

TEST_F(Tarama, AygitYoksaBildirilir) {
    ac({}, "");
    p->diyaloglar.taramaBetigi = bekci;
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_EQ(p->diyaloglar.mesajMetinleri(),
              QStringList{QStringLiteral("Tarayıcıya Bağlanılamadı...\nBağlı bir tarayıcı bulunamadı.")});
    EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
}

TEST_F(Tarama, YirmiResimdeAygitaHicGidilmez) {
    ac();
    for (int i = 0; i < MAKSRESIM; ++i)
        p->resimKoy(QSize(8, 8));
    p->diyaloglar.taramaBetigi = tarat("Color", 75);
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_EQ(p->diyaloglar.taramaSayisi, 0);
    ASSERT_EQ(p->diyaloglar.mesajlar.size(), 1);
    EXPECT_EQ(p->diyaloglar.mesajlar[0].metin, "En Fazla 20 Resim Ekleyebilirsiniz...");
    EXPECT_TRUE(p->diyaloglar.mesajlar[0].ekranOrtasi);
    EXPECT_EQ(w()->belge().kayit().resimsayisi, MAKSRESIM);
}

TEST_F(Tarama, CokBuyukTaramaOkunmadanReddedilirDahaDusukCozunurlukleOlur) {
    // An A4 bed: at 1200 dpi that is 9921 x 14031 pixels, over the 100 megapixel limit.
    ac({"geometry_max 300.0", "br_x 210.0", "br_y 297.0"});
    QString durum;
    bool acikKaldi = false;
    p->diyaloglar.taramaBetigi = [&](TaramaDiyalogu* d) {
        bekci(d);
        QObject::connect(
            d, &TaramaDiyalogu::secenekleriHazir, d,
            [&, d] {
                sec(d, "Gray", 1200);
                QTest::mouseClick(d->taraDugmesi, Qt::LeftButton);
            },
            Qt::SingleShotConnection);
        QObject::connect(
            d, &TaramaDiyalogu::taramaReddedildi, d,
            [&, d] {
                durum = d->durumEtiketi->text();
                acikKaldi = d->isVisible() && d->taraDugmesi->isEnabled();
                // Nothing was written for the refused scan.
                EXPECT_FALSE(QFileInfo::exists(klasor));
                sec(d, "Gray", 75);
                QTest::mouseClick(d->taraDugmesi, Qt::LeftButton);
            },
            Qt::SingleShotConnection);
    };
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_TRUE(acikKaldi);
    EXPECT_TRUE(durum.contains("9921 × 14031")) << durum.toStdString();
    EXPECT_TRUE(durum.contains("Daha düşük bir çözünürlük seçin")) << durum.toStdString();
    taranmisResimVar(scanimage("Gray", 75));
}

TEST_F(Tarama, KatmanCokBuyukTaramayiBaslatmadanReddeder) {
    ac({"geometry_max 300.0", "br_x 210.0", "br_y 297.0"});
    const QList<TarayiciAygiti> aygitlar = tarayicilar();
    ASSERT_EQ(aygitlar.size(), 1);
    Tarayici t(aygitlar[0].ad);
    t.kipSec("Color");
    t.cozunurlukSec(1200);
    TaramaIlerlemesi il;
    EXPECT_THROW(lokumix::tara(t, &il), TaramaCokBuyuk);
    EXPECT_EQ(il.okunan.load(), 0);
    EXPECT_EQ(il.toplam.load(), 0); // never started: no frame was described
    // The device is still usable.
    t.cozunurlukSec(50);
    const QImage img = lokumix::tara(t, &il);
    EXPECT_EQ(img.size(), QSize(413, 584));
    EXPECT_EQ(il.okunan.load(), il.toplam.load());
}

TEST_F(Tarama, SecimlerHatirlanirIlkSeferGriVe150) {
    ac();
    QString kip;
    int dpi = 0;
    QStringList kipler;
    auto oku = [&](TaramaDiyalogu* d) {
        bekci(d);
        QObject::connect(
            d, &TaramaDiyalogu::secenekleriHazir, d,
            [&, d] {
                kip = d->kipKutusu->currentData().toString();
                dpi = d->cozunurlukKutusu->currentData().toInt();
                kipler.clear();
                for (int i = 0; i < d->kipKutusu->count(); ++i)
                    kipler << d->kipKutusu->itemText(i);
                d->reject();
            },
            Qt::SingleShotConnection);
    };
    p->diyaloglar.taramaBetigi = oku;
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_EQ(kip, "Gray");
    EXPECT_EQ(dpi, 150);
    EXPECT_EQ(kipler, (QStringList{"Gri", "Renkli"}));

    tara(tarat("Color", 100));
    ASSERT_EQ(w()->belge().kayit().resimsayisi, 1);
    p.reset();
    saneKapat();

    // Another run of the program.
    ac();
    p->diyaloglar.taramaBetigi = oku;
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_EQ(kip, "Color");
    EXPECT_EQ(dpi, 100);
}

TEST_F(Tarama, AyniModelIkiAygitAdlariylaAyrilirYenileListeyiTazeler) {
    ac({"number_of_devices 2"});
    QStringList ilk, sonra;
    int listeler = 0;
    p->diyaloglar.taramaBetigi = [&](TaramaDiyalogu* d) {
        bekci(d);
        QObject::connect(d, &TaramaDiyalogu::aygitlarListelendi, d, [&, d] {
            QStringList& l = ++listeler == 1 ? ilk : sonra;
            for (int i = 0; i < d->aygitKutusu->count(); ++i)
                l << d->aygitKutusu->itemText(i);
        });
        QObject::connect(d, &TaramaDiyalogu::secenekleriHazir, d, [&, d] {
            if (listeler == 1)
                QTest::mouseClick(d->yenileDugmesi, Qt::LeftButton);
            else
                d->reject();
        });
    };
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_EQ(listeler, 2);
    const QStringList beklenen = {"Noname frontend-tester (test:0)", "Noname frontend-tester (test:1)"};
    EXPECT_EQ(ilk, beklenen);
    EXPECT_EQ(sonra, beklenen);
    EXPECT_TRUE(p->diyaloglar.mesajlar.isEmpty());
}

TEST_F(Tarama, ListelerkenVeAcarkenVazgecmekDiyaloguHemenKapatir) {
    // The device call goes on for seconds; the dialog closes at once whichever way it is cancelled.
    struct Durum {
        const char* asama;
        const char* yol;
    };
    for (const Durum& d : {Durum{"liste", "Vazgeç"}, Durum{"liste", "Esc"}, Durum{"liste", "kapatma"},
                           Durum{"ac", "Vazgeç"}, Durum{"ac", "Esc"}, Durum{"ac", "kapatma"}}) {
        SCOPED_TRACE(std::string(d.asama) + " / " + d.yol);
        ac();
        auto yavas = YavasAygit::kur(d.asama, 2000);
        QElapsedTimer sure;
        QString durum;
        p->diyaloglar.taramaBetigi = [&](TaramaDiyalogu* dlg) {
            bekci(dlg);
            yavas->girilince(dlg, [&, dlg] {
                durum = dlg->durumEtiketi->text();
                sure.start();
                if (QLatin1String(d.yol) == "Vazgeç")
                    QTest::mouseClick(dlg->vazgecDugmesi, Qt::LeftButton);
                else if (QLatin1String(d.yol) == "Esc")
                    QTest::keyClick(dlg, Qt::Key_Escape);
                else
                    dlg->close();
            });
        };
        QTest::mouseClick(w()->resimtara, Qt::LeftButton);
        ASSERT_TRUE(sure.isValid());
        EXPECT_LT(sure.elapsed(), 1000);
        EXPECT_FALSE(yavas->bitti); // the device call was still under way
        EXPECT_EQ(durum,
                  QLatin1String(d.asama) == "liste" ? "Tarayıcılar aranıyor..." : "Tarayıcı hazırlanıyor...");
        EXPECT_TRUE(w()->findChildren<TaramaDiyalogu*>().isEmpty());
        EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
        EXPECT_TRUE(p->diyaloglar.mesajlar.isEmpty())
            << p->diyaloglar.mesajMetinleri().join("|").toStdString();
        // The thread finishes on its own, and its device is closed: the next session opens it again.
        EXPECT_TRUE(saneIsleriniBekle(10000));
        p.reset();
        EXPECT_TRUE(saneKapat());
        detay::saneOncesiAyarla({});
    }
    Tarayici t(QStringLiteral("test:0"));
    EXPECT_FALSE(t.kipler().isEmpty());
}

TEST_F(Tarama, YeniTarayiciEskiIsiMesgulImlecleBekler) {
    ac();
    auto yavas = YavasAygit::kur("liste", 1500);
    int diyaloglar = 0;
    QStringList sira;
    bool mesgulGoruldu = false, imlecHepMesgul = true;
    int boyamalar = 0;
    struct Sayac : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    } sayac;
    sayac.n = &boyamalar;
    w()->installEventFilter(&sayac);
    p->diyaloglar.taramaBetigi = [&](TaramaDiyalogu* d) {
        bekci(d);
        if (++diyaloglar == 1) {
            // Cancelled while the slow listing runs; "Tarayıcı" again at once.
            QObject::connect(d, &QDialog::finished, w(), [&] {
                QTimer::singleShot(0, w(), [&] {
                    // Looked at while the new command waits for the old thread.
                    auto* saat = new QTimer(w());
                    QObject::connect(saat, &QTimer::timeout, w(), [&, saat] {
                        if (yavas->bitti) {
                            saat->deleteLater();
                            saat->stop();
                            return;
                        }
                        mesgulGoruldu = true;
                        const QCursor* c = QApplication::overrideCursor();
                        if (!c || c->shape() != Qt::WaitCursor) imlecHepMesgul = false;
                        w()->update();
                    });
                    saat->start(50);
                    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
                });
            });
            yavas->girilince(d, [d] { d->reject(); });
        } else {
            // The new dialog's own listing may have begun already; the old one had ended before.
            sira = yavas->olaylarListesi().mid(0, 2);
            sira << (yavas->bitti ? "ikinci diyalog, eski bitmis" : "ikinci diyalog, eski suruyor");
            QObject::connect(
                d, &TaramaDiyalogu::secenekleriHazir, d, [d] { d->reject(); }, Qt::SingleShotConnection);
        }
    };
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    // The second command ran inside the first's aftermath; wait for it to be done.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return diyaloglar == 2 && w()->findChildren<TaramaDiyalogu*>().isEmpty(); }, 20000));
    EXPECT_EQ(diyaloglar, 2);
    // The second dialog came only once the first thread's listing had ended.
    EXPECT_EQ(sira, (QStringList{"liste 1", "liste 1 bitti", "ikinci diyalog, eski bitmis"}));
    EXPECT_TRUE(mesgulGoruldu);
    EXPECT_TRUE(imlecHepMesgul);
    EXPECT_GT(boyamalar, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(p->diyaloglar.mesajlar.isEmpty());
    w()->removeEventFilter(&sayac);
}

TEST_F(Tarama, KapanisEskiIsiEnCokBesSaniyeBekler) {
    ac();
    auto yavas = YavasAygit::kur("liste", 7000);
    p->diyaloglar.taramaBetigi = [&](TaramaDiyalogu* d) {
        bekci(d);
        yavas->girilince(d, [d] { d->reject(); });
    };
    QElapsedTimer sure;
    sure.start();
    QTest::mouseClick(w()->resimtara, Qt::LeftButton);
    EXPECT_LT(sure.elapsed(), 1500);
    // The window closes while the listing still runs: it waits for it five seconds, then ends anyway.
    sure.restart();
    w()->close();
    const qint64 kapanis = sure.elapsed();
    EXPECT_GE(kapanis, SANE_KAPANIS_BEKLEMESI_MS - 100);
    EXPECT_LT(kapanis, SANE_KAPANIS_BEKLEMESI_MS + 1500);
    EXPECT_FALSE(yavas->bitti);
}

TEST_F(Tarama, TarananResimCozulemezseNedeniSoylenirDosyaKalmaz) {
    // The decoding of the scan file fails: for want of memory it says so, as an opened picture does.
    struct Durum {
        const char* ad;
        std::function<void()> hata;
        const char* neden;
    };
    const Durum durumlar[] = {
        {"bellek", [] { throw std::bad_alloc(); }, "Resim için yeterli bellek yok."},
        {"bozuk", [] { throw YuklemeHatasi("bozuk"); }, "Taranan görüntü okunamadı."},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ac();
        TaramaIstegi istek;
        istek.kaydet = [this](const QImage& g) {
            return taramaKaydet(g, klasor, QDateTime::currentDateTime());
        };
        istek.yukle = [&d](const QString&) -> Bitmap {
            d.hata();
            return {};
        };
        const TaramaSonucu s = TaramaDiyalogu::calistir(w(), istek, tarat("Gray", 75));
        EXPECT_EQ(s.durum, TaramaSonucu::Hata);
        EXPECT_EQ(s.neden.toStdString(), std::string(d.neden));
        EXPECT_TRUE(dosyalar().isEmpty()) << dosyalar().join(' ').toStdString();
        p.reset();
    }
}

TEST_F(Tarama, TeslimEdilmeyenTaramaDiyaloglaGider) {
    // The scan is written and decoded, but the dialog goes before its report arrives (the program is
    // told to end just then): the file never reached the sheet and goes too.
    ac();
    std::atomic<bool> cozuldu{false};
    QString dosya;
    TaramaIstegi istek;
    istek.kaydet = [&](const QImage& g) {
        dosya = taramaKaydet(g, klasor, QDateTime::currentDateTime());
        return dosya;
    };
    istek.yukle = [&](const QString& yol) {
        Bitmap b = resimyukle(yol);
        cozuldu = true;
        return b;
    };
    auto* d = new TaramaDiyalogu(istek, w());
    bool hazir = false;
    QObject::connect(d, &TaramaDiyalogu::secenekleriHazir, d, [&] { hazir = true; });
    d->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hazir; }, 20000));
    sec(d, "Gray", 75);
    QTest::mouseClick(d->taraDugmesi, Qt::LeftButton);
    // No events meanwhile: the thread's report waits in the queue.
    QElapsedTimer saat;
    saat.start();
    while (!cozuldu && saat.elapsed() < 20000)
        QThread::msleep(10);
    ASSERT_TRUE(cozuldu);
    QThread::msleep(300);
    ASSERT_TRUE(QFileInfo::exists(dosya));
    delete d;
    EXPECT_TRUE(saneIsleriniBekle(10000));
    EXPECT_TRUE(dosyalar().isEmpty()) << dosyalar().join(' ').toStdString();
    EXPECT_EQ(w()->belge().kayit().resimsayisi, 0);
}
