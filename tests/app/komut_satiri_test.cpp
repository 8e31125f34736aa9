// Pictures named on the command line ("Open with"): which names are files, and how the window
// opens them: as dropped files are, once the page has been chosen.
#include "app/komut_satiri.h"
#include "support/pencere.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace lokumix;
using namespace lokumix::test;

TEST(KomutSatiri, YollarVeDosyaAdresleri) {
    const QString cwd = QDir::currentPath();
    struct Durum {
        QStringList argumanlar;
        QStringList dosyalar;
    };
    const Durum durumlar[] = {
        {{"lokumix"}, {}},
        {{"lokumix", "/tmp/pasta.jpg"}, {"/tmp/pasta.jpg"}},
        {{"lokumix", "kek/Pasta.PNG"}, {cwd + "/kek/Pasta.PNG"}},
        {{"lokumix", "/tmp/a/../b/./c.gif"}, {"/tmp/b/c.gif"}},
        // A file manager's %F with URIs: percent-escapes decoded, Turkish letters kept.
        {{"lokumix", "file:///tmp/do%C4%9Fum%20g%C3%BCn%C3%BC.jpg"}, {"/tmp/doğum günü.jpg"}},
        {{"lokumix", "FILE:///tmp/x.bmp"}, {"/tmp/x.bmp"}},
        // "--" ends the options once; after it even "--" and "-x" are names.
        {{"lokumix", "--", "--", "-x.bmp"}, {cwd + "/--", cwd + "/-x.bmp"}},
        {{"lokumix", "", "/tmp/a.png", "/tmp/b.png"}, {"/tmp/a.png", "/tmp/b.png"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(komutSatiriDosyalari(d.argumanlar), d.dosyalar) << d.argumanlar.join(' ').toStdString();
}

namespace {

const QString ACILAMIYOR = QStringLiteral("Belirtilen Dosya Açılamıyor");

struct KomutSatiriAcilis : ::testing::Test {
    QTemporaryDir klasor;
    Pencere p;
    QString yol(const QString& ad) const { return klasor.filePath(ad); }
    QString resim(const QString& ad, QRgb renk, const char* bicim) {
        QImage img(80, 60, QImage::Format_RGB32);
        img.fill(renk);
        EXPECT_TRUE(img.save(yol(ad), bicim));
        return yol(ad);
    }
    QString metin(const QString& ad) {
        QFile f(yol(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resim degil\n");
        return yol(ad);
    }
    QStringList kaynaklar() {
        QStringList l;
        for (Oge* o : p->ogeler())
            if (o->resimMi()) l << p->kayit.resim(o->tag()).resimkaynak;
        return l;
    }
};

} // namespace

// Two good pictures, a damaged one, a missing one and a name the drop rule skips: before the page
// is chosen nothing opens and nothing is said; choosing it opens them in their order, each bad one
// with its message, the others as they are.
TEST_F(KomutSatiriAcilis, SayfaSecilinceDosyalarSirayla) {
    const QString iyi1 = resim("kek.png", qRgb(0, 160, 0), "PNG");
    const QString bozuk = metin("bozuk.jpg");
    const QString yok = yol("yok.gif");
    const QString yazi = metin("not.txt");
    const QString iyi2 = resim("Pasta.JPG", qRgb(30, 60, 200), "JPEG");
    p->acilisDosyalari(komutSatiriDosyalari({"lokumix", iyi1, QUrl::fromLocalFile(bozuk).toString(), yok,
                                             yazi, QUrl::fromLocalFile(iyi2).toString()}));
    EXPECT_TRUE(p->ogeler().isEmpty());
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_TRUE(p->sayfaturupanel->isVisible()); // the chooser comes first

    p->yataysayfaClick();
    EXPECT_EQ(kaynaklar(), (QStringList{iyi1, iyi2}));
    EXPECT_EQ(p->kayit.resimsayisi, 2);
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), (QStringList{ACILAMIYOR, ACILAMIYOR}));
    EXPECT_EQ(p->secim.seciliresim, p->ogeler().last()); // the last one opened is selected

    // They open once: a new page and another orientation bring nothing back.
    p->yenidosyaClick();
    p->dikeysayfaClick();
    EXPECT_TRUE(p->ogeler().isEmpty());
    EXPECT_EQ(p.diyaloglar.mesajlar.size(), 2);
}

// The same files dropped on a window with the page chosen give the same items and messages.
TEST_F(KomutSatiriAcilis, BirakilanDosyalarlaAyni) {
    const QStringList dosyalar = {resim("a.png", qRgb(0, 160, 0), "PNG"), metin("b.bmp"),
                                  resim("c.BMP", qRgb(200, 0, 0), "BMP"), yol("d.JPEG")};
    p->dikeysayfaClick();
    p->acilisDosyalari(dosyalar); // with the page chosen they open at once
    Pencere birakilan;
    birakilan->dikeysayfaClick();
    birakilan->suruklebirak(dosyalar);
    EXPECT_EQ(p->kayit.resimsayisi, 2);
    EXPECT_EQ(p->kayit.resimsayisi, birakilan->kayit.resimsayisi);
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), birakilan.diyaloglar.mesajMetinleri());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(p->ogeler()[i]->geometry(), birakilan->ogeler()[i]->geometry()) << i;
}

// The limit of 20: with 19 pictures on the sheet one more opens, then the limit is said once.
TEST_F(KomutSatiriAcilis, YirmiResimSiniri) {
    p->dikeysayfaClick();
    for (int i = 0; i < 19; ++i)
        p.resimKoy();
    p->acilisDosyalari({resim("1.png", qRgb(1, 2, 3), "PNG"), resim("2.png", qRgb(4, 5, 6), "PNG"),
                        resim("3.png", qRgb(7, 8, 9), "PNG")});
    EXPECT_EQ(p->kayit.resimsayisi, 20);
    ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_EQ(p.diyaloglar.mesajlar[0].metin, resimSiniriMesaji());
    EXPECT_TRUE(p.diyaloglar.mesajlar[0].ekranOrtasi);
}
