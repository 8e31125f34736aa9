// Jobs named on the command line ("Open with" a job file): the job opens, choosing its page, and the
// pictures named beside it are added to it; the thumbnailer mode of the real program, with no
// display at all.
#include "app/komut_satiri.h"
#include "jobs/isdosyasi.h"
#include "support/pencere.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace lokumix;
using namespace lokumix::test;

namespace {

struct IsAcilisi : ::testing::Test {
    QTemporaryDir klasor;
    QString yol(const QString& ad) const { return klasor.path() + "/" + ad; }

    QString resim(const QString& ad, QRgb renk) {
        QImage img(200, 120, QImage::Format_RGB32);
        img.fill(renk);
        EXPECT_TRUE(img.save(yol(ad), "PNG"));
        return yol(ad);
    }
    // A landscape job saved by a window: a picture, then a text above it.
    QString is(const QString& ad) {
        Pencere p;
        p->yataysayfaClick();
        EXPECT_TRUE(p->DosyaOku(resim(ad + ".png", qRgb(200, 30, 30))));
        p->yazieklebutton->click();
        QTest::keyClicks(p->yazi, "Pasta");
        p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{yol(ad), 1});
        p->findChild<QToolButton*>(QStringLiteral("isKaydet"))->click();
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
        EXPECT_TRUE(QFile::exists(yol(ad + IS_UZANTISI)));
        return yol(ad + IS_UZANTISI);
    }
    // The sheet from the bottom up: a picture by its source's file name, a text by its characters.
    static QStringList yigin(Pencere& p) {
        QStringList l;
        for (const OgeDurumu& o : p->belge().ogeler())
            l << (o.hint == RESIM ? QFileInfo(p->belge().kayit().resim(o.tag).resimkaynak).fileName()
                                  : QStringLiteral("yazı:") + p->belge().kayit().yazi(o.tag).yazimetni);
        return l;
    }
    void SetUp() override {
        QSettings(QStringLiteral("Vemora"), QStringLiteral("lokumix")).remove(QStringLiteral("isler/son"));
    }
};

} // namespace

// The job's extension decides, in any letter case, as the desktop's file type does.
TEST(KomutSatiri, IsDosyasiUzantisindanBilinir) {
    EXPECT_TRUE(isDosyasiMi("/tmp/pasta.lokumix"));
    EXPECT_TRUE(isDosyasiMi("/tmp/Pasta.LOKUMIX"));
    EXPECT_FALSE(isDosyasiMi("/tmp/pasta.lokumix.png"));
    EXPECT_FALSE(isDosyasiMi("/tmp/lokumix"));
    EXPECT_FALSE(isDosyasiMi(QStringLiteral("/tmp/a.lokumix") + QChar(0) + QStringLiteral(".lokumix")));
}

// At the start: the job opens on its own page with no chooser, and the picture named beside it comes
// on top of the job's pictures, the job's text above it as an import places it; nothing asked.
TEST_F(IsAcilisi, IsVeResimBirlikte) {
    const QString pasta = is("pasta");
    const QString mavi = resim("mavi.png", qRgb(20, 40, 200));
    Pencere p;
    p->acilisDosyalari(komutSatiriDosyalari({"lokumix", mavi.toUtf8(), pasta.toUtf8()}, klasor.path()));
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList());
    EXPECT_FALSE(p->sayfaturupanel->isVisible());
    EXPECT_EQ(p->belge().sayfa().yon, SayfaYonu::Yatay);
    EXPECT_EQ(yigin(p), (QStringList{"pasta.png", "mavi.png", "yazı:Pasta"}));
    EXPECT_TRUE(p->windowTitle().contains("pasta.lokumix")) << p->windowTitle().toStdString();
    // The picture is a change to the job.
    EXPECT_TRUE(p->isWindowModified());
}

// More than one job named: the first opens with the pictures, one message names those not opened
// (whether or not they are there).
TEST_F(IsAcilisi, BirdenCokIsteIlkiAcilir) {
    const QString pasta = is("pasta");
    const QString kek = is("kek");
    const QString mavi = resim("mavi.png", qRgb(20, 40, 200));
    Pencere p;
    p->acilisDosyalari({pasta, mavi, kek, yol("yok.LOKUMIX")});
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(),
              QStringList{QStringLiteral(
                              "Bir kerede tek iş açılır; \"%1\" açılıyor.\nŞunlar açılmadı:\n\"%2\"\n\"%3\"")
                              .arg(pasta, kek, yol("yok.LOKUMIX"))});
    EXPECT_EQ(yigin(p), (QStringList{"pasta.png", "mavi.png", "yazı:Pasta"}));
}

// A job that cannot be opened (cut short, or not there): its message, and the pictures wait for the
// page to be chosen, as they do without a job.
TEST_F(IsAcilisi, AcilamayanIsteResimlerSayfayiBekler) {
    const QString pasta = is("pasta");
    QFile f(pasta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() / 2));
    f.close();
    for (const QString& is : {pasta, yol("yok.lokumix")}) {
        const QString mavi = resim("mavi.png", qRgb(20, 40, 200));
        Pencere p;
        p->acilisDosyalari({is, mavi});
        ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1) << is.toStdString();
        const QString m = p.diyaloglar.mesajlar[0].metin;
        EXPECT_TRUE(m.startsWith(QStringLiteral("\"%1\" açılamadı.\n").arg(is))) << m.toStdString();
        EXPECT_TRUE(p->sayfaturupanel->isVisible());
        EXPECT_TRUE(p->belge().ogeler().empty());
        p->dikeysayfaClick();
        EXPECT_EQ(yigin(p), QStringList{"mavi.png"});
        EXPECT_EQ(p.diyaloglar.mesajlar.size(), 1);
    }
}

// The real program as a desktop runs its thumbnailer: no display and no platform named, so that any
// window or display it tried to open would fail.
TEST_F(IsAcilisi, ProgramEkransizOnizlemeYazar) {
    const QString pasta = is("pasta");
    QFile bozuk(yol("bozuk.lokumix"));
    ASSERT_TRUE(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("bir is degil");
    bozuk.close();
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    for (const char* ad : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ortam.remove(QString::fromLatin1(ad));
    struct Durum {
        QString girdi;
        const char* boy;
        int kod;
        int kenar; // the output's long side, 0 for none
    };
    const Durum durumlar[] = {
        {pasta, "128", 0, 128},
        {pasta, "1024", 0, 1024},
        {yol("bozuk.lokumix"), "128", 1, 0},
        {yol("yok.lokumix"), "128", 1, 0},
        {pasta, "0", 1, 0},
    };
    for (const Durum& d : durumlar) {
        const QString cikti = yol("onizleme.png");
        QFile::remove(cikti);
        QProcess program;
        program.setProcessEnvironment(ortam);
        program.start(QStringLiteral(LOKUMIX_PROGRAM), {"--onizleme", d.girdi, cikti, d.boy});
        ASSERT_TRUE(program.waitForFinished(30000));
        const QString hata = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), d.kod) << d.girdi.toStdString() << " " << hata.toStdString();
        if (d.kenar) {
            EXPECT_EQ(hata, QString());
            const QImage img(cikti, "PNG");
            EXPECT_EQ(std::max(img.width(), img.height()), d.kenar);
        } else {
            EXPECT_FALSE(QFile::exists(cikti)) << d.girdi.toStdString();
            EXPECT_EQ(hata.count('\n'), 1) << hata.toStdString();
            EXPECT_TRUE(hata.contains(d.girdi)) << hata.toStdString();
        }
    }
}
