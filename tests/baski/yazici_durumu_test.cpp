// What the user is told when a print cannot happen, through the test queues of scripts/cups-pdf.sh:
// LokumixDurmus is stopped, LokumixRet turns jobs away, LokumixHata's backend fails every job and
// the job is aborted. A queue that cannot print is said before anything is sent; a job the printer
// drops is said within seconds.
#include "platform/yazicilar.h"
#include "support/pencere.h"

#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <cups/cups.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

class YaziciDurumlari : public ::testing::Test {
  protected:
    Pencere p;
    void SetUp() override {
        if (qEnvironmentVariable("LOKUMIX_CUPS_PDF_DIR").isEmpty())
            GTEST_SKIP() << "LOKUMIX_CUPS_PDF_DIR is not set: no CUPS test queues (test.sh sets them up "
                            "with scripts/cups-pdf.sh)";
        p->dikeysayfaClick();
        p.resimKoy();
        p.diyaloglar.yaziciKuruluCevabi.reset(); // the real print system
    }
    void kuyrugaYazdir(const QString& kuyruk) {
        p.diyaloglar.yaziciCevabi = true;
        p.diyaloglar.yaziciHazirla = [kuyruk](QPrinter& y) { y.setPrinterName(kuyruk); };
        p->yazdirClick();
    }
};

} // namespace

TEST_F(YaziciDurumlari, DurdurulmusKuyrukSorulur) {
    const QString kuyruk = QStringLiteral("LokumixDurmus");
    const std::optional<YaziciDurumu> d = yaziciDurumu(kuyruk);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->durdu);
    EXPECT_TRUE(d->kabulEder);
    const int once = sonIsNo(kuyruk);
    p.diyaloglar.sorCevabi = false;
    kuyrugaYazdir(kuyruk);
    ASSERT_EQ(p.diyaloglar.sorulanlar.size(), 1);
    EXPECT_TRUE(p.diyaloglar.sorulanlar[0].contains(QStringLiteral("durdurulmuş")))
        << p.diyaloglar.sorulanlar[0].toStdString();
    EXPECT_TRUE(p.diyaloglar.sorulanlar[0].contains(kuyruk));
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_EQ(sonIsNo(kuyruk), once); // nothing was sent
}

TEST_F(YaziciDurumlari, IsKabulEtmeyenKuyrukSoylenir) {
    const QString kuyruk = QStringLiteral("LokumixRet");
    const std::optional<YaziciDurumu> d = yaziciDurumu(kuyruk);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->kabulEder);
    const int once = sonIsNo(kuyruk);
    kuyrugaYazdir(kuyruk);
    EXPECT_TRUE(p.diyaloglar.sorulanlar.isEmpty());
    ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_TRUE(p.diyaloglar.mesajlar[0].metin.contains(QStringLiteral("iş kabul etmiyor")))
        << p.diyaloglar.mesajlar[0].metin.toStdString();
    EXPECT_EQ(sonIsNo(kuyruk), once);
}

TEST_F(YaziciDurumlari, YaridaKalanIsSoylenir) {
    const QString kuyruk = QStringLiteral("LokumixHata");
    const std::optional<YaziciDurumu> d = yaziciDurumu(kuyruk);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->durdu);
    EXPECT_TRUE(d->kabulEder);
    const int once = sonIsNo(kuyruk);
    kuyrugaYazdir(kuyruk);
    EXPECT_TRUE(p.diyaloglar.sorulanlar.isEmpty());
    // Sent: nothing is said yet, the job is followed while the window goes on.
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_GT(sonIsNo(kuyruk), once);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.diyaloglar.mesajlar.isEmpty(); }, 15000));
    ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_TRUE(p.diyaloglar.mesajlar[0].metin.contains(QStringLiteral("yarıda kaldı")))
        << p.diyaloglar.mesajlar[0].metin.toStdString();
    EXPECT_EQ(isDurumu(kuyruk, sonIsNo(kuyruk)), IsDurumu::Yarida);
}

// With the print system out of reach there is no printer; with the test queues there are some.
TEST_F(YaziciDurumlari, KuruluYaziciSorgusu) {
    EXPECT_TRUE(yaziciKurulu());
    const QByteArray eski = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", "/nonexistent/lokumix-cups.sock");
    cupsSetServer(nullptr);
    EXPECT_FALSE(yaziciKurulu());
    EXPECT_FALSE(yaziciDurumu(QStringLiteral("LokumixPDF")));
    if (eski.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", eski);
    cupsSetServer(nullptr);
    EXPECT_TRUE(yaziciKurulu());
}
