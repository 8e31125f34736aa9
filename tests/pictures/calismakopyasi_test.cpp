#include "ornekler.h"
#include "pictures/calismakopyasi.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lokumix;

TEST(CalismaKopyasi, Uzanti) {
    struct {
        const char* yol;
        const char* uzanti;
    } const durumlar[] = {
        {"/ev/pasta.png", ".png"},
        {"/ev/Pasta.JPG", ".JPG"},
        {"/ev/a.b/pasta", ""},
        {"/ev/kutu.tar.GZ", ".GZ"},
        {"pasta.", "."},
        {"/ev/.gizli", ".gizli"},
        {"", ""},
        {"/ev/a.b/c.jpeg", ".jpeg"},
        {"resim", ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(uzanti(d.yol), QString(d.uzanti)) << d.yol;
}

TEST(CalismaKopyasi, AdDamgaVeUzanti) {
    QTemporaryDir dizin;
    const QDateTime an(QDate(2024, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(calismaKopyasiAdi(dizin.path(), an, "/ev/Pasta.JPG"), dizin.path() + "/20240307090502.JPG");
    EXPECT_EQ(calismaKopyasiAdi(dizin.path(), an, "/ev/a.b/tarayici"), dizin.path() + "/20240307090502");
    EXPECT_EQ(calismaKopyasiAdi(dizin.path(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "x.png"),
              dizin.path() + "/20241231235959.png");
}

// Several imports within one second: each gets a name of its own and a copy of its own source.
TEST(CalismaKopyasi, AyniSaniyedeAyriKopyalar) {
    QTemporaryDir dizin;
    const QDateTime an(QDate(2024, 3, 7), QTime(9, 5, 2));
    QStringList adlar;
    for (int i = 0; i < 3; ++i) {
        const QString kaynak = dizin.filePath(QString("kaynak%1.jpg").arg(i));
        ornek::dosyaYaz(kaynak, QByteArray("icerik ") + QByteArray::number(i));
        const QString ad = calismaKopyasiAdi(dizin.path(), an, kaynak);
        ASSERT_TRUE(calismaKopyasiYap(kaynak, ad)) << ad.toStdString();
        adlar << ad;
    }
    const QString d = dizin.path() + "/20240307090502";
    EXPECT_EQ(adlar, QStringList({d + ".jpg", d + "-1.jpg", d + "-2.jpg"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ornek::dosyaOku(adlar[i]), QByteArray("icerik ") + QByteArray::number(i));
    // Another extension is another name.
    EXPECT_EQ(calismaKopyasiAdi(dizin.path(), an, "x.png"), d + ".png");
}

TEST(CalismaKopyasi, AslaUzerineYazmaz) {
    QTemporaryDir dizin;
    const QString kaynak = dizin.filePath("kaynak.png"), hedef = dizin.filePath("hedef.png");
    ornek::dosyaYaz(kaynak, "yeni");
    ornek::dosyaYaz(hedef, "eski");
    EXPECT_FALSE(calismaKopyasiYap(kaynak, hedef));
    EXPECT_EQ(ornek::dosyaOku(hedef), QByteArray("eski"));
    // A missing source, or a folder that is not there, fails and leaves nothing behind.
    EXPECT_FALSE(calismaKopyasiYap(dizin.filePath("olmayan.png"), dizin.filePath("h2.png")));
    EXPECT_FALSE(QFileInfo::exists(dizin.filePath("h2.png")));
    EXPECT_FALSE(calismaKopyasiYap(kaynak, dizin.filePath("yok/h3.png")));
    // An empty source is no picture: refused, and no copy is made.
    ornek::dosyaYaz(dizin.filePath("bos"), "");
    EXPECT_FALSE(calismaKopyasiYap(dizin.filePath("bos"), dizin.filePath("bos2")));
    EXPECT_FALSE(QFileInfo::exists(dizin.filePath("bos2")));
}

// A copy under way stops, leaving nothing behind, when it is called off.
TEST(CalismaKopyasi, IptalEdilenKopyaIzBirakmaz) {
    QTemporaryDir dizin;
    const QString kaynak = dizin.filePath("kaynak.jpg");
    ornek::dosyaYaz(kaynak, QByteArray(1 << 20, 'x'));
    const std::atomic<bool> iptal{true};
    EXPECT_FALSE(calismaKopyasiYap(kaynak, dizin.filePath("kopya.jpg"), &iptal));
    EXPECT_FALSE(QFileInfo::exists(dizin.filePath("kopya.jpg")));
    const std::atomic<bool> devam{false};
    EXPECT_TRUE(calismaKopyasiYap(kaynak, dizin.filePath("kopya.jpg"), &devam));
    EXPECT_EQ(ornek::dosyaOku(dizin.filePath("kopya.jpg")).size(), 1 << 20);
}
