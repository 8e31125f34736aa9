// Recovery copies in the window: written while there is unsaved work, gone when there is none,
// offered at start when their program has gone, and a restored sheet as it was.
#include "app/kurtarma.h"
#include "output/belge_sayfasi.h"
#include "output/sayfaciz.h"
#include "platform/surec.h"
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

void resimYaz(const QString& yol, QSize boyut, QRgb renk) {
    QImage img(boyut, QImage::Format_RGB32);
    for (int y = 0; y < boyut.height(); ++y)
        for (int x = 0; x < boyut.width(); ++x)
            img.setPixel(x, y, (x + y) % 7 == 0 ? qRgb(250, 250, 250) : renk);
    ASSERT_TRUE(img.save(yol));
}

// A state folder of the test's own for every window it makes.
struct DurumKlasoru {
    QTemporaryDir klasor;
    QByteArray eski = qgetenv("XDG_STATE_HOME");
    DurumKlasoru() { qputenv("XDG_STATE_HOME", klasor.path().toUtf8()); }
    ~DurumKlasoru() {
        if (eski.isEmpty())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", eski);
    }
    QString lokumix() const { return klasor.path() + "/lokumix"; }
};

QString bizimKopyamiz() {
    return kurtarmaKlasoru() + "/" + kurtarmaAdi(buSurec(), surecBaslangici(buSurec()));
}

// An id whose process has certainly ended.
qint64 oluSurec() {
    const pid_t p = ::fork();
    if (p == 0) ::_exit(0);
    ::waitpid(p, nullptr, 0);
    return p;
}

QImage sayfa(const Tanasayfa& w) {
    return sayfaciz(sayfaGirdisi(w.belge()), 60);
}

} // namespace

TEST(KurtarmaKlasoru, DurumKlasoruVeAdlar) {
    const QByteArray eski = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/tmp/durum");
    EXPECT_EQ(kurtarmaKlasoru(), "/var/tmp/durum/lokumix");
    qputenv("XDG_STATE_HOME", "goreli/yol"); // not absolute: ignored, as desktop programs ignore it
    EXPECT_EQ(kurtarmaKlasoru(), QDir::homePath() + "/.local/state/lokumix");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(kurtarmaKlasoru(), QDir::homePath() + "/.local/state/lokumix");
    if (!eski.isEmpty()) qputenv("XDG_STATE_HOME", eski);
    EXPECT_EQ(kurtarmaAdi(4242, 987654), "kurtarma-4242-987654.lokumix");
}

TEST(KurtarmaKlasoru, SahipsizlerEnYenisiOnce) {
    QTemporaryDir k;
    const qint64 olu = oluSurec();
    const auto yaz = [&](const QString& ad, int saniyeOnce) {
        QFile f(k.filePath(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-saniyeOnce),
                                  QFileDevice::FileModificationTime));
    };
    yaz(kurtarmaAdi(olu, 1), 300);
    yaz(kurtarmaAdi(olu, 2), 10);
    yaz(kurtarmaAdi(olu, 3), 100);
    yaz(kurtarmaAdi(buSurec(), surecBaslangici(buSurec())), 5);      // this program's own: running
    yaz(kurtarmaAdi(buSurec(), surecBaslangici(buSurec()) + 1), 50); // its id, another start: gone
    yaz("kurtarma-abc-1.lokumix", 1);
    yaz("baska.lokumix", 1);
    QStringList adlar;
    for (const KurtarmaKopyasi& c : sahipsizKopyalar(k.path()))
        adlar << QFileInfo(c.dosya).fileName();
    EXPECT_EQ(adlar, (QStringList{kurtarmaAdi(olu, 2), kurtarmaAdi(buSurec(), surecBaslangici(buSurec()) + 1),
                                  kurtarmaAdi(olu, 3), kurtarmaAdi(olu, 1)}));
}

TEST(Kurtarma, KaydedilmemisIsVarkenKopyaYokkenHicbirSey) {
    DurumKlasoru durum;
    Pencere p;
    QTemporaryDir k;
    p->kurtarmayiBaslat();
    EXPECT_TRUE(p.diyaloglar.kurtarmaSorulari.isEmpty());
    const QString kopya = bizimKopyamiz();
    EXPECT_TRUE(kopya.startsWith(durum.lokumix() + "/"));
    // The folder is the user's alone.
    EXPECT_EQ(QFileInfo(durum.lokumix()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // A page chosen, nothing on it: no work to keep.
    p->dikeysayfaClick();
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(kopya));
    // An import is written at once.
    resimYaz(k.filePath("a.png"), QSize(80, 60), qRgb(200, 30, 30));
    p->suruklebirak({k.filePath("a.png")});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopya), 20000);
    const Is is = isAc(kopya);
    EXPECT_EQ(is.ogeler.size(), 1u);
    EXPECT_TRUE(is.kaynakDosya.isEmpty());
    // Undone, the sheet is empty again: the copy goes.
    p->gecmis().geriAl();
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(kopya), 20000);
    // Back again by a redo, which is no import: the copy waits for the minute since the last write.
    p->gecmis().yinele();
    QTest::qWait(500);
    EXPECT_FALSE(QFile::exists(kopya));
    // Saved as a job: nothing unsaved, no copy.
    p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{k.filePath("pasta"), 1});
    p->findChild<QToolButton*>("isKaydet")->click();
    ASSERT_TRUE(QFile::exists(k.filePath("pasta.lokumix")));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(kopya), 20000);
    // Changed again and closed with "Kaydetme": the copy goes with the window.
    p->suruklebirak({k.filePath("a.png")});
    EXPECT_TRUE(p->isWindowModified());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopya), 20000);
    EXPECT_EQ(isAc(kopya).kaynakDosya, k.filePath("pasta.lokumix"));
    p.diyaloglar.kayitSorusuCevaplari.push_back(Diyaloglar::KayitCevabi::Kaydetme);
    p->close();
    EXPECT_FALSE(QFile::exists(kopya));
}

TEST(Kurtarma, SinyalleKapanirkenYazilirVeKalir) {
    DurumKlasoru durum;
    QTemporaryDir k;
    const QString kopya = bizimKopyamiz();
    {
        Pencere p;
        p->kurtarmayiBaslat();
        p->dikeysayfaClick();
        resimYaz(k.filePath("a.png"), QSize(80, 60), qRgb(20, 130, 30));
        p->suruklebirak({k.filePath("a.png")});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopya), 20000);
        // A change that is no import: written within the minute, or at once at a quit by signal.
        p->buyult->click();
        const QRect kutu = p->belge().ogeler().at(0).kutu;
        p->sinyalleKapaniyor();
        EXPECT_EQ(isAc(kopya).ogeler.at(0).oge.kutu, kutu);
    }
    // The window went without its clean close: the copy stays.
    EXPECT_TRUE(QFile::exists(kopya));
}

TEST(Kurtarma, GeriYukleSayfayiGeriGetirir) {
    DurumKlasoru durum;
    QTemporaryDir k;
    const QString kopya = bizimKopyamiz();
    for (const bool isli : {false, true}) {
        SCOPED_TRACE(isli ? "a job" : "no job");
        QImage once;
        {
            Pencere p;
            p->kurtarmayiBaslat();
            p->yataysayfaClick();
            resimYaz(k.filePath("a.png"), QSize(120, 90), qRgb(30, 40, 200));
            p->suruklebirak({k.filePath("a.png")});
            if (isli) {
                p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{k.filePath("kek"), 1});
                p->findChild<QToolButton*>("isKaydet")->click();
            }
            p->yazieklebutton->click();
            QTest::keyClicks(p->yazi, "Elif");
            p->sinyalleKapaniyor();
            once = sayfa(*p);
        }
        // As a killed program leaves it: named by an id that has gone.
        const QString kalan = durum.lokumix() + "/" + kurtarmaAdi(oluSurec(), 77);
        ASSERT_TRUE(QFile::rename(kopya, kalan));

        Pencere p;
        p.diyaloglar.kurtarmaCevaplari.push_back(Diyaloglar::KurtarmaCevabi::GeriYukle);
        p->kurtarmayiBaslat();
        ASSERT_EQ(p.diyaloglar.kurtarmaSorulari.size(), 1);
        const KurtarmaSorusu& s = p.diyaloglar.kurtarmaSorulari[0];
        EXPECT_EQ(std::max(s.onizleme.width(), s.onizleme.height()), ONIZLEME_KENARI);
        EXPECT_EQ(s.isAdi, isli ? k.filePath("kek.lokumix") : QString());
        EXPECT_LE(s.zaman.secsTo(QDateTime::currentDateTime()), 60);
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty())
            << p.diyaloglar.mesajMetinleri().join('\n').toStdString();
        EXPECT_TRUE(sayfa(*p) == once);
        EXPECT_EQ(p->belge().sayfa().yon, SayfaYonu::Yatay);
        EXPECT_TRUE(p->isWindowModified());
        EXPECT_EQ(p->windowTitle(), isli ? "kek.lokumix[*]" : "Adsız İş[*]");
        // The restored sheet is this program's work: its own copy replaces the old one.
        EXPECT_FALSE(QFile::exists(kalan));
        EXPECT_TRUE(QFile::exists(kopya));
        p.diyaloglar.kayitSorusuCevaplari.push_back(Diyaloglar::KayitCevabi::Kaydetme);
        p->close();
        EXPECT_FALSE(QFile::exists(kopya));
    }
}

TEST(Kurtarma, SilVeSonraCevaplari) {
    DurumKlasoru durum;
    QDir().mkpath(durum.lokumix());
    const QString a = durum.lokumix() + "/" + kurtarmaAdi(oluSurec(), 1);
    const QString b = durum.lokumix() + "/" + kurtarmaAdi(oluSurec(), 2);
    for (const QString& f : {a, b}) {
        QFile d(f);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("bozuk bir kopya");
        d.close();
        ASSERT_TRUE(d.open(QIODevice::ReadWrite));
        ASSERT_TRUE(d.setFileTime(QDateTime::currentDateTime().addSecs(f == a ? -100 : -10),
                                  QFileDevice::FileModificationTime));
    }
    Pencere p;
    p.diyaloglar.kurtarmaCevaplari = {Diyaloglar::KurtarmaCevabi::Sonra, Diyaloglar::KurtarmaCevabi::Sil};
    p->kurtarmayiBaslat();
    // Newest first: b is kept for later, a deleted; a damaged copy is offered all the same.
    ASSERT_EQ(p.diyaloglar.kurtarmaSorulari.size(), 2);
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_FALSE(QFile::exists(a));
    // Restoring a damaged copy says why and keeps it.
    Pencere q;
    q.diyaloglar.kurtarmaCevaplari = {Diyaloglar::KurtarmaCevabi::GeriYukle};
    q->kurtarmayiBaslat();
    ASSERT_EQ(q.diyaloglar.mesajlar.size(), 1);
    EXPECT_TRUE(q.diyaloglar.mesajlar[0].metin.startsWith(QStringLiteral("\"%1\" açılamadı.").arg(b)));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_TRUE(q->belge().ogeler().empty());
}
