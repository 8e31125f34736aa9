// The scanner dialog with a device whose resolutions depend on its mode (sahte_sane.cpp stands in
// for SANE here): what the device offers after a change of mode is what the dialog offers.
#include "platform/taramadiyalogu.h"
#include "sahte_sane.h"
#include "support/pencere.h"

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace lokumix;
using namespace lokumix::test;

namespace {

QList<int> cozunurlukler(const TaramaDiyalogu* d) {
    QList<int> l;
    for (int i = 0; i < d->cozunurlukKutusu->count(); ++i)
        l << d->cozunurlukKutusu->itemData(i).toInt();
    return l;
}

} // namespace

TEST(KipeBagliCozunurluk, RenkSecilinceAygitinSunduklariGosterilirVeHatirlanir) {
    QTemporaryDir kok;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, kok.path() + "/ayarlar");
    QSettings(QStringLiteral("Vemora"), QStringLiteral("lokumix")).clear();
    Pencere p;
    p->dikeysayfaClick();
    p->resimlerim = kok.path() + "/Resimler";

    QList<int> gri, renkli;
    int griSecili = 0, renkliSecili = 0;
    bool yenilendi = false, devamEdildi = false;
    p.diyaloglar.taramaBetigi = [&](TaramaDiyalogu* d) {
        QTimer::singleShot(30000, d, [d] {
            ADD_FAILURE() << "the scanner dialog did not finish";
            d->kapat();
        });
        QObject::connect(
            d, &TaramaDiyalogu::secenekleriHazir, d,
            [&, d] {
                gri = cozunurlukler(d);
                griSecili = d->cozunurlukKutusu->currentData().toInt();
                // What is offered once the device has answered the change (or, when no answer
                // comes, after a while), then 200 dpi when offered, and "Tara".
                auto devam = [&, d] {
                    if (devamEdildi) return;
                    devamEdildi = true;
                    renkli = cozunurlukler(d);
                    renkliSecili = d->cozunurlukKutusu->currentData().toInt();
                    if (const int i = d->cozunurlukKutusu->findData(200); i >= 0)
                        d->cozunurlukKutusu->setCurrentIndex(i);
                    QTest::mouseClick(d->taraDugmesi, Qt::LeftButton);
                };
                QObject::connect(
                    d, &TaramaDiyalogu::seceneklerYenilendi, d,
                    [&, devam] {
                        yenilendi = true;
                        devam();
                    },
                    Qt::SingleShotConnection);
                QTimer::singleShot(3000, d, devam);
                // The user chooses colour.
                d->kipKutusu->setCurrentIndex(d->kipKutusu->findData(QStringLiteral("Color")));
            },
            Qt::SingleShotConnection);
    };
    QTest::mouseClick(p->resimtara, Qt::LeftButton);
    EXPECT_EQ(gri, (QList<int>{75, 150, 300}));
    EXPECT_EQ(griSecili, 150);
    EXPECT_TRUE(yenilendi);
    EXPECT_EQ(renkli, (QList<int>{100, 200}));
    EXPECT_EQ(renkliSecili, 100); // the nearest to the 150 chosen before, the smaller on a tie
    EXPECT_EQ(sahte::reddedilen, 0);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty()) << p.diyaloglar.mesajMetinleri().join("|").toStdString();
    ASSERT_EQ(p->belge().kayit().resimsayisi, 1);
    const QImage tarama(p->belge().kayit().resim(p->belge().secim().aktifresim).resimyol);
    EXPECT_EQ(tarama.size(), QSize(40, 40)); // a fifth of an inch at 200 dpi
    EXPECT_FALSE(tarama.isGrayscale());

    // The next time the remembered mode's resolutions are there from the start.
    QString kip;
    QList<int> sonraki;
    int sonrakiSecili = 0;
    p.diyaloglar.taramaBetigi = [&](TaramaDiyalogu* d) {
        QObject::connect(
            d, &TaramaDiyalogu::secenekleriHazir, d,
            [&, d] {
                kip = d->kipKutusu->currentData().toString();
                sonraki = cozunurlukler(d);
                sonrakiSecili = d->cozunurlukKutusu->currentData().toInt();
                d->reject();
            },
            Qt::SingleShotConnection);
    };
    QTest::mouseClick(p->resimtara, Qt::LeftButton);
    EXPECT_EQ(kip, "Color");
    EXPECT_EQ(sonraki, (QList<int>{100, 200}));
    EXPECT_EQ(sonrakiSecili, 200);
}
