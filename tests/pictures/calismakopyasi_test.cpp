#include "ornekler.h"
#include "pictures/calismakopyasi.h"
#include "platform/surec.h"

#include <QDir>

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

// Working folders left behind by killed runs go at the next start; nothing else does: not the
// folder of a running program, not one whose id now belongs to another process's predecessor
// (a reused id with another start time counts as gone), not unmarked folders, not other names.
TEST(CalismaKopyasi, OlmusSureclerinKlasorleriSilinir) {
    QTemporaryDir gecici;
    ASSERT_TRUE(gecici.isValid());
    // An id whose process has certainly ended.
    const pid_t olu = ::fork();
    ASSERT_GE(olu, 0);
    if (olu == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(olu, nullptr, 0), olu);

    const qint64 ben = ::getpid(), benBaslangic = surecBaslangici(ben);
    ASSERT_GT(benBaslangic, 0);
    struct Durum {
        const char* ad;
        QByteArray isaret; // empty: no mark
        bool kalir;
    };
    const Durum durumlar[] = {
        {"lokumix-olu111", "lokumix " + QByteArray::number(olu) + " 12345\n", false},
        {"lokumix-canli1",
         "lokumix " + QByteArray::number(ben) + " " + QByteArray::number(benBaslangic) + "\n", true},
        {"lokumix-yenid1",
         "lokumix " + QByteArray::number(ben) + " " + QByteArray::number(benBaslangic + 1) + "\n", false},
        {"lokumix-isrtsz", "", true},
        {"lokumix-bozuk1", "lokumix abc\n", true},
        {"baska-olu22222", "lokumix " + QByteArray::number(olu) + " 12345\n", true},
    };
    for (const Durum& d : durumlar) {
        const QString k = gecici.filePath(d.ad);
        ASSERT_TRUE(QDir().mkpath(k));
        ornek::dosyaYaz(k + "/20240307090502.jpg", "kopya");
        if (!d.isaret.isEmpty()) ornek::dosyaYaz(k + "/.lokumix-surec", d.isaret);
    }
    EXPECT_EQ(eskiCalismaKlasorleriniSil(gecici.path()), 2);
    for (const Durum& d : durumlar)
        EXPECT_EQ(QFileInfo::exists(gecici.filePath(d.ad)), d.kalir) << d.ad;

    // A folder this run makes bears the mark of this process, and is kept while it lives.
    auto benim = calismaKlasoruAc(gecici.path());
    ASSERT_TRUE(benim && benim->isValid());
    EXPECT_TRUE(QFileInfo(benim->path()).fileName().startsWith("lokumix-"));
    EXPECT_EQ(eskiCalismaKlasorleriniSil(gecici.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(benim->path()));
    EXPECT_EQ(ornek::dosyaOku(benim->filePath(".lokumix-surec")),
              "lokumix " + QByteArray::number(ben) + " " + QByteArray::number(benBaslangic) + "\n");
}
