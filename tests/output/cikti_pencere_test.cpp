// The output commands as the window runs them: printing, saving the page and saving one item, with
// the dialogs scripted and the files they leave behind read back.
#include "output/sayfaciz.h"
#include "support/bellek_siniri.h"
#include "support/pencere.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

using namespace lokumix;
using namespace lokumix::test;

namespace {

using Secilen = Diyaloglar::Kayit;

// Reads the whole file. A file that cannot be opened and an empty file both give an empty array,
// so callers that compare contents cannot tell the two apart.
QByteArray oku(const QString& ad) {
    QFile f(ad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A void helper because gtest's fatal assertions can only return from a void function. A failure
// here ends only this helper, not the calling test, which goes on with whatever was written.
void yaz(const QString& ad, const QByteArray& icerik) {
    QFile f(ad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ad.toStdString();
    ASSERT_EQ(f.write(icerik), icerik.size());
}

// Every file under the folder, relative and sorted.
QStringList dosyalar(const QString& klasor) {
    // Hidden files and files in subfolders are listed too, so anything a save leaves beside its
    // target, such as a dotfile or a file in a folder it made, shows up in the comparisons.
    QStringList l;
    // Paths are given relative to the folder, such as "my.photos/pasta.jpg", and sorted so
    // comparisons do not depend on the order the directory returns.
    QDirIterator it(klasor, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(klasor).relativeFilePath(it.next());
    l.sort();
    return l;
}

// The format is judged from the bytes rather than the extension, so a "pasta.jpg" holding PNG data
// reports "png". An unreadable file gives an empty name.
QByteArray bicim(const QString& ad) {
    QImageReader r(ad);
    r.setDecideFormatFromContent(true);
    return r.format();
}

// Compares per channel within the tolerance and ignores alpha, because JPEG encoding shifts
// colours slightly. For example (200,30,30) against (195,38,27) passes at the default 12.
bool yakin(QRgb a, QRgb b, int tolerans = 12) {
    return std::abs(qRed(a) - qRed(b)) <= tolerans && std::abs(qGreen(a) - qGreen(b)) <= tolerans &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerans;
}

// Formats a colour as "(r,g,b)" for failure messages.
std::string renkMetni(QRgb c) {
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).toStdString();
}

// Where a point of the sheet panel lands on the page composed at 300 dpi: scaled by
// o = H / panel height and moved by the sheet's offset on the paper.
QPoint sayfadaki(const Tanasayfa& w, QPointF panelNoktasi) {
    // Portrait when the paper is taller than it is wide. The constants below are chosen by this
    // alone.
    const bool dikey = w.belge().sayfa().kagitboy > w.belge().sayfa().kagiten;
    const double H = dikey ? 3307 : 2315;
    // Example: a panel 700 high in portrait gives o = 3307 / 700 ≈ 4.724.
    const double o = H / w.panelhamur->height();
    // The two offsets are the same pair with x and y swapped, as the sheet's margins swap when the
    // paper turns.
    const QPoint kayma = dikey ? QPoint(82, 100) : QPoint(100, 82);
    // Each coordinate is scaled and rounded to the nearest pixel. With o ≈ 4.724, panel point
    // (40,60) gives (189,283), which lands at (271,383) in portrait.
    return kayma + QPoint(qRound(panelNoktasi.x() * o), qRound(panelNoktasi.y() * o));
}

// The chunks of a PNG file by type, in file order.
struct PngParcasi {
    // tur is the four-byte chunk type such as "IHDR". veri is the chunk's data without its length
    // and CRC.
    QByteArray tur, veri;
};
QList<PngParcasi> pngParcalari(const QByteArray& d) {
    QList<PngParcasi> l;
    // Anything without the PNG signature gives an empty list, so callers that assert a non-empty
    // list also catch a file that is not a PNG.
    if (!d.startsWith("\x89PNG\r\n\x1a\n")) return l;
    // The first chunk follows the 8-byte signature.
    qsizetype i = 8;
    // Each chunk takes at least 12 bytes: a 4-byte length, a 4-byte type, the data and a 4-byte
    // CRC.
    while (i + 12 <= d.size()) {
        const quint32 uzunluk = qFromBigEndian<quint32>(d.constData() + i);
        // A chunk running past the end stops the walk. Chunks already read are kept. CRCs are
        // never checked.
        if (i + 12 + qsizetype(uzunluk) > d.size()) break;
        l.append({d.mid(i + 4, 4), d.mid(i + 8, uzunluk)});
        // Example: IHDR at offset 8 has length 13, so the next chunk starts at 8 + 12 + 13 = 33.
        i += 12 + uzunluk;
    }
    return l;
}

// Each test gets a fresh scripted window p and its own temporary folder. The folder is removed
// when the test ends.
class Cikti : public ::testing::Test {
  protected:
    Pencere p;
    QTemporaryDir klasor;
    QString yol(const QString& ad) const { return klasor.filePath(ad); }
    // An assertion failing in SetUp stops the test before its body runs, so no test writes without
    // a folder.
    void SetUp() override { ASSERT_TRUE(klasor.isValid()); }
};

} // namespace

// ---- page save ----

TEST_F(Cikti, BosSayfaKaydedilmezDiyalogDaAcilmaz) {
    p->dikeysayfaClick();
    // A remembered name is set first so the test can see whether the save touches the dialog at
    // all.
    p->kaydedici.fileName = QStringLiteral("onceki");
    p->sayfakaydetClick();
    EXPECT_TRUE(p.diyaloglar.kayitCagrilari.isEmpty());
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_EQ(p->kaydedici.fileName, "onceki"); // an empty sheet leaves the dialog alone

    // After pictures and text are placed and a new file is started, the expectations below require
    // that the sheet counts as empty again and the page save asks nothing.
    p.resimKoy();
    p.yaziKoy("kek");
    p->yenidosyaClick();
    p->dikeysayfaClick();
    p->sayfakaydetClick();
    EXPECT_TRUE(p.diyaloglar.kayitCagrilari.isEmpty());
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());
}

// The orientation to pick and the pixel size the saved JPEG must have in it.
struct YonDurumu {
    bool dikey;
    QSize sayfa;
};

class SayfaKaydiYon : public Cikti, public ::testing::WithParamInterface<YonDurumu> {};

TEST_P(SayfaKaydiYon, SayfaJpegOlarakResimYerindeYazilir) {
    const YonDurumu d = GetParam();
    d.dikey ? p->dikeysayfaClick() : p->yataysayfaClick();
    // The status bar's third panel names the orientation chosen.
    EXPECT_EQ(p->altcubukPanel[2]->text(), d.dikey ? "Dikey" : "Yatay");
    const QRgb renk = qRgb(20, 160, 60);
    Oge* r = p.resimKoy(QSize(120, 80), renk);
    // The picture is moved to panel point (40,60), where the checks below look for its colour.
    konumAta(*p, r, {40, 60});
    // The queued answer is the name without an extension and filter 1. The save must add ".jpg"
    // itself.
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("pasta"), 1});
    p->sayfakaydetClick();

    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 1);
    const auto& c = p.diyaloglar.kayitCagrilari[0];
    EXPECT_EQ(c.baslik, "Sayfayı Kaydet");
    EXPECT_EQ(c.filtre, "JPEG Resmi|*.jpg");
    EXPECT_EQ(c.oneri, "");
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty()) << p.diyaloglar.mesajMetinleri().join('|').toStdString();
    ASSERT_EQ(dosyalar(klasor.path()), QStringList{"pasta.jpg"});
    EXPECT_EQ(bicim(yol("pasta.jpg")), "jpeg");

    const QImage sayfa(yol("pasta.jpg"));
    ASSERT_EQ(sayfa.size(), d.sayfa);
    // dots per metre times 0.0254 metres per inch gives dpi. For example, 11811 × 0.0254 ≈ 300.
    EXPECT_EQ(qRound(sayfa.dotsPerMeterX() * 0.0254), 300);
    EXPECT_EQ(qRound(sayfa.dotsPerMeterY() * 0.0254), 300);

    // The centre of the picture's panel box is mapped onto the 300 dpi page to find where its
    // colour must be.
    const QPoint orta = sayfadaki(*p.w, QRectF(r->geometry()).center());
    EXPECT_TRUE(yakin(sayfa.pixel(orta), renk)) << renkMetni(sayfa.pixel(orta));
    // Beside the picture the sheet is white, and so is the paper margin.
    const QPoint yani = sayfadaki(*p.w, QPointF(r->x() + r->width() + 20, r->y() + r->height() / 2.0));
    EXPECT_TRUE(yakin(sayfa.pixel(yani), qRgb(255, 255, 255))) << renkMetni(sayfa.pixel(yani));
    // Pixel (20,20) lies above and left of the sheet's offset in either orientation, so it is
    // paper margin.
    EXPECT_TRUE(yakin(sayfa.pixel(20, 20), qRgb(255, 255, 255)));
    // The dialog forgets the name once the page is saved.
    EXPECT_EQ(p->kaydedici.fileName, "");
}

// One run per orientation. The name generator gives readable test names, "Dikey" and "Yatay".
INSTANTIATE_TEST_SUITE_P(Yonler, SayfaKaydiYon,
                         ::testing::Values(YonDurumu{true, QSize(2480, 3508)},
                                           YonDurumu{false, QSize(3508, 2480)}),
                         [](const auto& i) { return std::string(i.param.dikey ? "Dikey" : "Yatay"); });

TEST_F(Cikti, SayfaKaydiAdKurali) {
    // A folder with a dot in its name, so only the file's own name must decide the extension.
    ASSERT_TRUE(QDir(klasor.path()).mkdir("my.photos"));
    // Whatever extension is typed, and in any case, becomes ".jpg". A name without one gets ".jpg"
    // added.
    const struct {
        const char* yazilan;
        const char* yazilacak;
    } durumlar[] = {
        {"pasta", "pasta.jpg"},
        {"tart.png", "tart.jpg"},
        {"Kurabiye.JPG", "Kurabiye.jpg"},
        {"my.photos/pasta", "my.photos/pasta.jpg"},
        {"my.photos/ekler.png", "my.photos/ekler.jpg"},
    };
    p->dikeysayfaClick();
    p.resimKoy();
    QStringList beklenen;
    // Each save adds one file. The expected list grows and is sorted to match the listing's order.
    for (const auto& d : durumlar) {
        p.diyaloglar.kayitCevaplari.push_back(Secilen{yol(d.yazilan), 1});
        p->sayfakaydetClick();
        beklenen << d.yazilacak;
        beklenen.sort();
        EXPECT_EQ(dosyalar(klasor.path()), beklenen) << d.yazilan;
    }
    // Every target name is new, so no replace question may be asked.
    EXPECT_TRUE(p.diyaloglar.sorulanlar.isEmpty());
}

TEST_F(Cikti, SayfaKaydiDiyaloguAdiTemizler) {
    p->dikeysayfaClick();
    p.resimKoy();
    p->kaydedici.fileName = QStringLiteral("onceki");
    // No answer is queued, so the scripted dialog cancels.
    p->sayfakaydetClick(); // cancelled
    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 1);
    // The cancelled dialog was offered the remembered name, and it is cleared even though nothing
    // was saved.
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[0].oneri, "onceki");
    EXPECT_EQ(p->kaydedici.fileName, "");
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());

    p->sayfakaydetClick();
    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 2);
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[1].oneri, "");
}

TEST_F(Cikti, OgeKaydindanSonraSayfaKaydiOAdiOnerir) {
    p->dikeysayfaClick();
    p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.png");
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("kek.png"), 1});
    // The item save under filter 1 writes kek.jpg and remembers the path as typed.
    p->farklikaydetClick();
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("sayfa"), 1});
    p->sayfakaydetClick();
    p->sayfakaydetClick(); // cancelled
    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 3);
    // The page dialog suggests the item's full path as typed, "kek.png", not the written kek.jpg.
    // After a page save the suggestion is empty again.
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[1].oneri, yol("kek.png"));
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[2].oneri, "");
    EXPECT_EQ(dosyalar(klasor.path()), QStringList({"kek.jpg", "sayfa.jpg"}));
}

// ---- item save ----

TEST_F(Cikti, SeciliOgeYoksaUyarir) {
    p->dikeysayfaClick();
    p->farklikaydetClick();
    p.resimKoy();
    p.resimKoy();
    // Deleting the selected picture leaves one picture and no selection, so the second item save
    // warns like the first, which ran on an empty sheet.
    p->resimsilClick(); // the selected one goes, nothing is selected afterwards
    ASSERT_EQ(p->belge().kayit().resimsayisi, 1);
    p->farklikaydetClick();
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(),
              QStringList({"Önce Resmi Seçmelisiniz...", "Önce Resmi Seçmelisiniz..."}));
    EXPECT_TRUE(p.diyaloglar.kayitCagrilari.isEmpty());
}

TEST_F(Cikti, ResimJpegKaydedilirKaynagiSecilenAdOlur) {
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.png");
    // The item's tag is the slot used to read its record from the document afterwards.
    const int slot = r->tag();
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("kek.png"), 1});
    p->farklikaydetClick();

    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 1);
    const auto& c = p.diyaloglar.kayitCagrilari[0];
    EXPECT_EQ(c.baslik, "Resmi Farklı Kaydet");
    EXPECT_EQ(c.filtre, "JPEG Resmi|*.jpg|PNG Resmi|*.png");
    // The suggestion is the source's file name without its folder "/x/". Filter 1, JPEG, is
    // preselected.
    EXPECT_EQ(c.oneri, "kek.png");
    EXPECT_EQ(c.filtreSirasi, 1);
    // Filter 1 turns the typed ".png" into ".jpg".
    ASSERT_EQ(dosyalar(klasor.path()), QStringList{"kek.jpg"});
    EXPECT_EQ(bicim(yol("kek.jpg")), "jpeg");
    const QImage kayitli(yol("kek.jpg"));
    EXPECT_EQ(kayitli.size(), QSize(120, 80));
    EXPECT_TRUE(yakin(kayitli.pixel(60, 40), qRgb(200, 30, 30))) << renkMetni(kayitli.pixel(60, 40));
    EXPECT_EQ(p->belge().kayit().resim(slot).resimkaynak, yol("kek.png")); // as chosen, not as written

    p->farklikaydetClick(); // cancelled
    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 2);
    // After saving, the source is a full path in the temporary folder, but the dialog is still
    // offered only the file name.
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[1].oneri, "kek.png");
}

TEST_F(Cikti, AcilanDosyaninAdiOnerilir) {
    QImage img(90, 60, QImage::Format_RGB32);
    img.fill(qRgb(240, 200, 20));
    ASSERT_TRUE(QDir(klasor.path()).mkdir("x"));
    // A name with a space, to show it reaches the suggestion unchanged.
    ASSERT_TRUE(QImageWriter(yol("x/Kek Dilimi.png")).write(img));
    p->dikeysayfaClick();
    p.diyaloglar.acilacaklar.push_back(yol("x/Kek Dilimi.png"));
    p->dosyaacClick();
    ASSERT_EQ(p->belge().kayit().resimsayisi, 1);
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("dilim"), 1});
    p->farklikaydetClick();
    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 1);
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[0].oneri, "Kek Dilimi.png");
    const QImage kayitli(yol("dilim.jpg"));
    // The saved width must equal the width of the item's own bitmap.
    ASSERT_EQ(kayitli.width(), seciliOge(*p)->resim().goruntu().width());
    EXPECT_TRUE(yakin(kayitli.pixel(kayitli.width() / 2, kayitli.height() / 2), qRgb(240, 200, 20)));
}

TEST_F(Cikti, TaramaAdOnermezKaydedilinceOnerir) {
    p->dikeysayfaClick();
    // A picture from the scanner has no file name to suggest, so the first dialog gets an empty
    // one.
    Oge* r = p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), TARAYICI);
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("tarama"), 1});
    p->farklikaydetClick();
    p->farklikaydetClick(); // cancelled
    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 2);
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[0].oneri, "");
    // Once saved, the suggestion is the file name alone, while the record holds the full chosen
    // path.
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[1].oneri, "tarama");
    EXPECT_EQ(p->belge().kayit().resim(r->tag()).resimkaynak, yol("tarama"));
    EXPECT_EQ(dosyalar(klasor.path()), QStringList{"tarama.jpg"});
}

TEST_F(Cikti, FiltreSirasiKullanimlarArasindaKalir) {
    p->dikeysayfaClick();
    p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.jpg");
    // Filter 2, PNG, overrides the typed source's ".jpg": kek.png is written, and the next dialog
    // opens on filter 2.
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("kek"), 2});
    p->farklikaydetClick();
    p->farklikaydetClick(); // cancelled
    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 2);
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[0].filtreSirasi, 1);
    EXPECT_EQ(p.diyaloglar.kayitCagrilari[1].filtreSirasi, 2);
    ASSERT_EQ(dosyalar(klasor.path()), QStringList{"kek.png"});
    EXPECT_EQ(bicim(yol("kek.png")), "png");
}

TEST_F(Cikti, ResimGenisligiVeKutununOrani) {
    const struct {
        QSize kutu, beklenen;
    } durumlar[] = {
        {QSize(300, 400), QSize(1000, 1334)},
        {QSize(300, 300), QSize(1000, 1000)},
        {QSize(400, 300), QSize(1000, 750)},
    };
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(1000, 750), qRgb(30, 30, 200), "/x/genis.png");
    int n = 0;
    for (const auto& d : durumlar) {
        boyutAta(*p, r, d.kutu);
        const QString ad = yol(QStringLiteral("genis%1").arg(++n));
        p.diyaloglar.kayitCevaplari.push_back(Secilen{ad, 1});
        p->farklikaydetClick();
        EXPECT_EQ(QImageReader(ad + ".jpg").size(), d.beklenen) << d.kutu.width() << "x" << d.kutu.height();
    }
}

TEST_F(Cikti, PngSolAltPikselRengiSaydamdir) {
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(200, 100), qRgb(200, 30, 30), "/x/kek.png");
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(qRgb(200, 30, 30));
    // A 10 × 10 green block fills the bottom-left corner, so pixel (0,99) carries the colour the
    // PNG must make transparent.
    for (int y = 90; y < 100; ++y)
        for (int x = 0; x < 10; ++x)
            img.setPixel(x, y, qRgb(10, 220, 40));
    resimAta(*p, r, Bitmap(img));
    // Filter 2 writes a PNG even though ".jpg" was typed.
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("kek.jpg"), 2});
    p->farklikaydetClick();
    ASSERT_EQ(dosyalar(klasor.path()), QStringList{"kek.png"});

    const QByteArray veri = oku(yol("kek.png"));
    const QList<PngParcasi> parcalar = pngParcalari(veri);
    ASSERT_FALSE(parcalar.isEmpty());
    // IHDR comes first and holds 13 bytes: width, height, bit depth at offset 8, colour type at
    // offset 9, then compression, filter and interlace.
    ASSERT_EQ(parcalar[0].tur, "IHDR");
    ASSERT_EQ(parcalar[0].veri.size(), 13);
    EXPECT_EQ(quint8(parcalar[0].veri[8]), 8); // bit depth
    EXPECT_EQ(quint8(parcalar[0].veri[9]), 2); // truecolour, no alpha channel
    const auto trns =
        std::find_if(parcalar.begin(), parcalar.end(), [](const auto& c) { return c.tur == "tRNS"; });
    ASSERT_NE(trns, parcalar.end());
    // A truecolour tRNS chunk holds one 16-bit value per channel, 6 bytes in all: the key colour
    // (10,220,40).
    ASSERT_EQ(trns->veri.size(), 6);
    EXPECT_EQ(qFromBigEndian<quint16>(trns->veri.constData()), 10);
    EXPECT_EQ(qFromBigEndian<quint16>(trns->veri.constData() + 2), 220);
    EXPECT_EQ(qFromBigEndian<quint16>(trns->veri.constData() + 4), 40);

    // Converting to ARGB32 applies the tRNS key, so the green corner reads alpha 0 while the red
    // body stays opaque.
    const QImage okunan = QImage(yol("kek.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(okunan.size(), QSize(200, 100));
    EXPECT_EQ(qAlpha(okunan.pixel(0, 99)), 0);
    EXPECT_EQ(okunan.pixel(150, 50), qRgba(200, 30, 30, 255));
}

TEST_F(Cikti, YaziHepPngKaydedilirResimKaynaklariDegismez) {
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.png");
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("kek"), 1});
    p->farklikaydetClick(); // JPEG, the dialog holds filter 1 and the name kek
    // The picture's source after its save, kept to show that the text saves below leave it alone.
    const QString kaynak = p->belge().kayit().resim(r->tag()).resimkaynak;

    Oge* y = p.yaziKoy("Mutlu Yıllar", QSize(90, 30));
    p->yazisecici(y);
    // A typed ".jpg" with filter 1 is still written as PNG for text.
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("yazi.jpg"), 1});
    p->farklikaydetClick();
    // Changing the dialog's filter index beforehand does not change the text dialog's single PNG
    // filter.
    p->kaydedici.filterIndex = 2;
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("yazi2"), 2});
    p->farklikaydetClick();

    ASSERT_EQ(p.diyaloglar.kayitCagrilari.size(), 3);
    for (int i : {1, 2}) {
        const auto& c = p.diyaloglar.kayitCagrilari[i];
        EXPECT_EQ(c.baslik, "Yazıyı Resim Olarak Kaydet");
        EXPECT_EQ(c.filtre, "PNG Resmi|*.png");
        EXPECT_EQ(c.oneri, "");
    }
    EXPECT_EQ(dosyalar(klasor.path()), QStringList({"kek.jpg", "yazi.png", "yazi2.png"}));
    EXPECT_EQ(bicim(yol("yazi.png")), "png");
    // The text PNG is 270 × 90, three times its 90 × 30 box in each direction.
    EXPECT_EQ(QImageReader(yol("yazi.png")).size(), QSize(270, 90));
    EXPECT_EQ(p->belge().kayit().resim(r->tag()).resimkaynak, kaynak);
}

TEST_F(Cikti, IptalEdilenKayitHicbirSeyYazmaz) {
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.png");
    // An empty answer is a cancelled dialog. Nothing may be written, asked or told, and the source
    // must keep its value.
    p.diyaloglar.kayitCevaplari.push_back(std::nullopt);
    p->farklikaydetClick();
    EXPECT_EQ(p.diyaloglar.kayitCagrilari.size(), 1);
    EXPECT_EQ(p->belge().kayit().resim(r->tag()).resimkaynak, "/x/kek.png");
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());
}

// ---- replacing an existing file ----

struct UzerineYazma {
    bool sayfa; // page save, else item save as PNG
    const char* yazilan;
    const char* yazilacak;
};

class VarOlanDosya : public Cikti, public ::testing::WithParamInterface<UzerineYazma> {
  protected:
    // Queues the chosen name, with filter 1 for the page and filter 2, PNG, for the item, then
    // runs the matching command.
    void kaydet() {
        const UzerineYazma d = GetParam();
        p.diyaloglar.kayitCevaplari.push_back(Secilen{yol(d.yazilan), d.sayfa ? 1 : 2});
        d.sayfa ? p->sayfakaydetClick() : p->farklikaydetClick();
    }
};

TEST_P(VarOlanDosya, YazilacakDosyaVarsaSorulur) {
    const UzerineYazma d = GetParam();
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.png");
    const QByteArray eski("eski dosya");
    // The old file carries the final name, so the question is about the name after the extension
    // rule, not the typed one.
    yaz(yol(d.yazilacak), eski);

    // Declining keeps the old bytes and the item's source. Accepting replaces the file with data
    // of the expected format.
    p.diyaloglar.sorCevabi = false;
    kaydet();
    ASSERT_EQ(p.diyaloglar.sorulanlar.size(), 1);
    EXPECT_TRUE(p.diyaloglar.sorulanlar[0].contains(d.yazilacak)) << p.diyaloglar.sorulanlar[0].toStdString();
    EXPECT_EQ(oku(yol(d.yazilacak)), eski);
    EXPECT_EQ(dosyalar(klasor.path()), QStringList{d.yazilacak});
    EXPECT_EQ(p->belge().kayit().resim(r->tag()).resimkaynak, "/x/kek.png");

    p.diyaloglar.sorCevabi = true;
    kaydet();
    EXPECT_EQ(p.diyaloglar.sorulanlar.size(), 2);
    EXPECT_EQ(bicim(yol(d.yazilacak)), d.sayfa ? "jpeg" : "png");
    EXPECT_EQ(dosyalar(klasor.path()), QStringList{d.yazilacak});
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}

// Names carry the index, for example "Sayfa0" and "Oge2", so the two cases of each command stay
// apart.
INSTANTIATE_TEST_SUITE_P(
    Komutlar, VarOlanDosya,
    ::testing::Values(UzerineYazma{true, "pasta", "pasta.jpg"}, UzerineYazma{true, "pasta.png", "pasta.jpg"},
                      UzerineYazma{false, "kek", "kek.png"}, UzerineYazma{false, "kek.jpg", "kek.png"}),
    [](const auto& i) { return std::string(i.param.sayfa ? "Sayfa" : "Oge") + std::to_string(i.index); });

TEST_F(Cikti, YazilanAdVarYazilacakYoksaSorulmaz) {
    p->dikeysayfaClick();
    p.resimKoy();
    const QByteArray eski("baska bir resim");
    // The typed name exists but the page is written as pasta.jpg, so no question is asked and
    // pasta.png keeps its bytes.
    yaz(yol("pasta.png"), eski);
    p.diyaloglar.sorCevabi = false;
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("pasta.png"), 1});
    p->sayfakaydetClick();
    EXPECT_TRUE(p.diyaloglar.sorulanlar.isEmpty());
    EXPECT_EQ(oku(yol("pasta.png")), eski);
    EXPECT_EQ(dosyalar(klasor.path()), QStringList({"pasta.jpg", "pasta.png"}));
}

// ---- write errors ----

TEST_F(Cikti, YazilamayanKlasorMesajVerir) {
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.png");
    // The folder "yok" does not exist.
    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("yok/kek.png"), 2});
    p->farklikaydetClick();
    ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_FALSE(p.diyaloglar.mesajlar[0].metin.isEmpty());
    EXPECT_EQ(p->belge().kayit().resim(r->tag()).resimkaynak, "/x/kek.png");

    p.diyaloglar.kayitCevaplari.push_back(Secilen{yol("yok/sayfa"), 1});
    p->sayfakaydetClick();
    EXPECT_EQ(p.diyaloglar.mesajlar.size(), 2);
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());
    // A failed save leaves the missing folder uncreated.
    EXPECT_FALSE(QDir(yol("yok")).exists());
}

// ---- printing ----

namespace {

// pdfinfo's account of a PDF: the number of pages and the first page's size in points.
struct PdfBilgisi {
    int sayfalar = -1;
    QSizeF boyut;
};

// Runs pdfinfo for up to 30 seconds. A failure or timeout leaves pages at -1 and an empty size, so
// the checks fail instead of reading garbage.
PdfBilgisi pdfBilgisi(const QString& ad) {
    PdfBilgisi b;
    QProcess pr;
    pr.start(QStringLiteral("pdfinfo"), {ad});
    if (!pr.waitForFinished(30000) || pr.exitCode() != 0) return b;
    for (const QString& satir : QString::fromUtf8(pr.readAllStandardOutput()).split('\n')) {
        // "Pages:" is 6 characters long, so the count starts right after it.
        if (satir.startsWith("Pages:")) b.sayfalar = satir.mid(6).trimmed().toInt();
        if (satir.startsWith("Page size:")) {
            // The size line splits into width, a separator and height. The middle token is
            // skipped.
            const QStringList p = satir.mid(10).simplified().split(' ');
            if (p.size() >= 3) b.boyut = QSizeF(p[0].toDouble(), p[2].toDouble());
        }
    }
    return b;
}

// The first page rendered at the given resolution.
QImage pdfResmi(const QString& ad, int dpi) {
    // Renders into a temporary folder that is removed on return, after QImage has read the file.
    QTemporaryDir d;
    QProcess pr;
    // -singlefile keeps a page number out of the output name, so the file is sayfa.png. A failure
    // or a timeout after 60 seconds gives a null image.
    pr.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), ad, d.filePath("sayfa")});
    if (!pr.waitForFinished(60000) || pr.exitCode() != 0) return {};
    return QImage(d.filePath("sayfa.png"));
}

// Both tools must be found on the path. Tests that render PDFs skip otherwise.
bool araclarVar() {
    return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
           !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

} // namespace

class Baski : public Cikti {
  protected:
    QString pdf() const { return yol("baski.pdf"); }
    // Accepts the print dialog and turns the printer into PDF output to the test folder.
    void pdfYazici(QMarginsF enAzKenar = {}) {
        p.diyaloglar.yaziciCevabi = true;
        p.diyaloglar.yaziciHazirla = [this, enAzKenar](QPrinter& y) {
            y.setOutputFormat(QPrinter::PdfFormat);
            y.setOutputFileName(pdf());
            // Non-zero margins set an A4 portrait layout whose margins and minimum margins are
            // both enAzKenar, so the printer cannot reach closer to the edge. All-zero margins
            // keep the printer's own layout.
            if (!enAzKenar.isNull())
                y.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, enAzKenar,
                                            QPageLayout::Millimeter, enAzKenar));
        };
    }
};

TEST_F(Baski, BosSayfaBasilmazKesmeKipindenCikilir) {
    p->dikeysayfaClick();
    // With crop mode on and an empty sheet, printing must leave crop mode, crop nothing and never
    // show the printer dialog.
    kirpmaKipineAl(*p);
    p.diyaloglar.yaziciCevabi = true;
    p->yazdirClick();
    EXPECT_FALSE(p->kespanel->isVisible());
    EXPECT_EQ(p->belge().kirpilan(), 0);
    EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, 0);
}

TEST_F(Baski, IptalEdilenDiyalogHicbirSeyBasmaz) {
    p->dikeysayfaClick();
    p.resimKoy();
    bool hazirlandi = false;
    p.diyaloglar.yaziciCevabi = false;
    // The expectations show that the preparing callback does not run when the dialog is declined.
    p.diyaloglar.yaziciHazirla = [&](QPrinter&) { hazirlandi = true; };
    p->yazdirClick();
    EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, 1);
    EXPECT_FALSE(hazirlandi);
    EXPECT_TRUE(p.diyaloglar.sorulanlar.isEmpty());
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());
}

class BaskiYon : public Baski, public ::testing::WithParamInterface<bool> {};

TEST_P(BaskiYon, TekA4SayfaDurumCubugununYonunde) {
    if (!araclarVar()) GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    const bool dikey = GetParam();
    dikey ? p->dikeysayfaClick() : p->yataysayfaClick();
    const QRgb renk = qRgb(20, 160, 60);
    Oge* r = p.resimKoy(QSize(160, 120), renk);
    konumAta(*p, r, {30, 50});
    pdfYazici();
    p->yazdirClick();
    EXPECT_TRUE(p.diyaloglar.sorulanlar.isEmpty()); // a PDF reaches every edge of the paper
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty()) << p.diyaloglar.mesajMetinleri().join('|').toStdString();
    ASSERT_EQ(dosyalar(klasor.path()), QStringList{"baski.pdf"});

    const PdfBilgisi b = pdfBilgisi(pdf());
    EXPECT_EQ(b.sayfalar, 1);
    // A4 in points: 210 × 297 mm at 72 points per inch gives 595.28 × 841.89, swapped for
    // landscape.
    const QSizeF a4 = dikey ? QSizeF(595.28, 841.89) : QSizeF(841.89, 595.28);
    EXPECT_NEAR(b.boyut.width(), a4.width(), 1.0);
    EXPECT_NEAR(b.boyut.height(), a4.height(), 1.0);

    // The picture lies where it lies on the page composed at 300 dpi, here rendered at 50 dpi.
    const QImage resim = pdfResmi(pdf(), 50);
    ASSERT_FALSE(resim.isNull());
    // The 300 dpi page point is divided by 6 to land on the 50 dpi rendering. QPoint division
    // rounds each coordinate.
    const QPoint orta = sayfadaki(*p.w, QRectF(r->geometry()).center()) / 6;
    // The looser tolerance of 20 allows for colour shifts between the PDF and its rendering.
    EXPECT_TRUE(yakin(resim.pixel(orta), renk, 20)) << renkMetni(resim.pixel(orta));
    const QPoint yani = sayfadaki(*p.w, QPointF(r->x() + r->width() + 30, r->y() + r->height() / 2.0)) / 6;
    EXPECT_TRUE(yakin(resim.pixel(yani), qRgb(255, 255, 255), 20)) << renkMetni(resim.pixel(yani));
}

INSTANTIATE_TEST_SUITE_P(Yonler, BaskiYon, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "Dikey" : "Yatay"); });

TEST_F(Baski, HamuruTutmayanYaziciIcinSorulur) {
    p->dikeysayfaClick();
    p.resimKoy();
    // 20 mm the printer cannot reach on every side: the sheet starts 7 mm from the left edge.
    pdfYazici(QMarginsF(20, 20, 20, 20));

    // Declining the question prints nothing. Accepting prints anyway.
    p.diyaloglar.sorCevabi = false;
    p->yazdirClick();
    ASSERT_EQ(p.diyaloglar.sorulanlar.size(), 1);
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());

    p.diyaloglar.sorCevabi = true;
    p->yazdirClick();
    EXPECT_EQ(p.diyaloglar.sorulanlar.size(), 2);
    EXPECT_EQ(dosyalar(klasor.path()), QStringList{"baski.pdf"});
}

// Where the printer stops short of the paper's edges decides: the sheet lies 7 mm from the left and
// right edges and 8.5 mm from the top and bottom.
struct KenarDurumu {
    QMarginsF enAz; // left, top, right, bottom in millimetres
    bool sorulur;
};

class BaskiKenari : public Baski, public ::testing::WithParamInterface<KenarDurumu> {};

TEST_P(BaskiKenari, SigmazsaSorulur) {
    const KenarDurumu d = GetParam();
    p->dikeysayfaClick();
    p.resimKoy();
    pdfYazici(d.enAz);
    p.diyaloglar.sorCevabi = false;
    p->yazdirClick();
    EXPECT_EQ(p.diyaloglar.sorulanlar.size(), d.sorulur ? 1 : 0);
    EXPECT_EQ(dosyalar(klasor.path()), d.sorulur ? QStringList() : QStringList{"baski.pdf"});
}

// 6.9 and 8.4 mm fit just inside the sheet's 7 and 8.5 mm. 7.5 mm on the left or right, or 9 mm at
// the top or bottom, does not.
INSTANTIATE_TEST_SUITE_P(Kenarlar, BaskiKenari,
                         ::testing::Values(KenarDurumu{QMarginsF(5, 5, 5, 5), false},
                                           KenarDurumu{QMarginsF(6.9, 8.4, 6.9, 8.4), false},
                                           KenarDurumu{QMarginsF(7.5, 5, 5, 5), true},
                                           KenarDurumu{QMarginsF(5, 9, 5, 5), true},
                                           KenarDurumu{QMarginsF(5, 5, 7.5, 5), true},
                                           KenarDurumu{QMarginsF(5, 5, 5, 9), true}),
                         [](const auto& i) {
                             const QMarginsF m = i.param.enAz;
                             // Dots become underscores, because gtest parameter names take only
                             // letters, digits and underscores. For example:
                             // Sol6_9Ust8_4Sag6_9Alt8_4.
                             return QStringLiteral("Sol%1Ust%2Sag%3Alt%4")
                                 .arg(m.left())
                                 .arg(m.top())
                                 .arg(m.right())
                                 .arg(m.bottom())
                                 .replace('.', '_')
                                 .toStdString();
                         });

TEST_F(Baski, BaslatilamayanYaziciMesajVerir) {
    p->dikeysayfaClick();
    p.resimKoy();
    p.diyaloglar.yaziciCevabi = true;
    p.diyaloglar.yaziciHazirla = [this](QPrinter& y) {
        y.setOutputFormat(QPrinter::PdfFormat);
        // The output file lies in a folder that does not exist, so printing cannot start. One
        // message is expected and nothing is written.
        y.setOutputFileName(yol("yok/baski.pdf"));
    };
    p->yazdirClick();
    EXPECT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());
}

// A name that cannot be written is said at once, in place of the question about replacing a file:
// a folder that has the name, a name longer than the file system takes.
TEST_F(Cikti, YazilamayacakAdHemenSoylenir) {
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(120, 80), qRgb(200, 30, 30), "/x/kek.png");
    // A folder named pasta.jpg blocks both the page save of "pasta" and the item save of
    // "pasta.png" under filter 1, since both become pasta.jpg.
    ASSERT_TRUE(QDir(klasor.path()).mkdir("pasta.jpg"));
    struct Durum {
        bool sayfa;
        QString secilen;
        const char* parca;
    };
    const Durum durumlar[] = {
        {true, yol("pasta"), "Bu adı taşıyan bir klasör var."},
        {false, yol("pasta.png"), "Bu adı taşıyan bir klasör var."},
        {true, yol(QString(200, QChar(0x011F))), "Dosya adı çok uzun"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.secilen.toStdString());
        // Cleared per case, so each case must give exactly its own single message.
        p.diyaloglar.mesajlar.clear();
        p.diyaloglar.sorulanlar.clear();
        p.diyaloglar.kayitCevaplari.push_back(Secilen{d.secilen, 1});
        d.sayfa ? p->sayfakaydetClick() : p->farklikaydetClick();
        EXPECT_TRUE(p.diyaloglar.sorulanlar.isEmpty());
        ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
        EXPECT_TRUE(p.diyaloglar.mesajlar[0].metin.contains(QString::fromUtf8(d.parca)))
            << p.diyaloglar.mesajlar[0].metin.toStdString();
        EXPECT_TRUE(dosyalar(klasor.path()).isEmpty()); // nothing written beside the folder
        EXPECT_EQ(p->belge().kayit().resim(r->tag()).resimkaynak, "/x/kek.png");
    }
}

// With no printer set up the user is told so before any dialog; printing to a PDF file stays
// there when the user asks for it.
TEST_F(Baski, YaziciYoksaSoylenir) {
    p->dikeysayfaClick();
    p.resimKoy();
    pdfYazici();
    // With no printer installed, the question comes before the dialog. Declining shows no dialog.
    // Accepting goes on to print to the PDF.
    p.diyaloglar.yaziciKuruluCevabi = false;
    p.diyaloglar.sorCevabi = false;
    p->yazdirClick();
    ASSERT_EQ(p.diyaloglar.sorulanlar.size(), 1);
    EXPECT_TRUE(p.diyaloglar.sorulanlar[0].contains(QStringLiteral("kurulu bir yazıcı yok")))
        << p.diyaloglar.sorulanlar[0].toStdString();
    EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, 0);
    EXPECT_TRUE(dosyalar(klasor.path()).isEmpty());

    p.diyaloglar.sorCevabi = true;
    p->yazdirClick();
    EXPECT_EQ(p.diyaloglar.sorulanlar.size(), 2);
    EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, 1);
    EXPECT_EQ(dosyalar(klasor.path()), QStringList{"baski.pdf"});
}

// The print dialog opens on what was chosen at the last print: the same printer, with its output,
// copies and options; a cancelled dialog changes nothing of it.
TEST_F(Baski, YaziciSecimleriBaskilarArasindaKalir) {
    p->dikeysayfaClick();
    p.resimKoy();
    p.diyaloglar.yaziciCevabi = true;
    p.diyaloglar.yaziciHazirla = [this](QPrinter& y) {
        y.setOutputFormat(QPrinter::PdfFormat);
        y.setOutputFileName(pdf());
        // The first print sets three uncollated copies. The loop checks that the next dialog opens
        // with them.
        y.setCopyCount(3);
        y.setCollateCopies(false);
    };
    p->yazdirClick();
    ASSERT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    // Removing the PDF lets each run below show whether a new file was written.
    ASSERT_TRUE(QFile::remove(pdf()));

    for (const bool cevap : {false, true}) {
        SCOPED_TRACE(cevap);
        p.diyaloglar.yaziciCevabi = cevap;
        struct Gorulen {
            QPrinter::OutputFormat bicim;
            QString dosya;
            int kopya;
            bool harmanla;
            QString belge;
        };
        std::optional<Gorulen> gorulen;
        // Records the printer's state as the dialog is shown. In the declined run it is not
        // checked.
        p.diyaloglar.yaziciHazirla = [&](QPrinter& y) {
            gorulen =
                Gorulen{y.outputFormat(), y.outputFileName(), y.copyCount(), y.collateCopies(), y.docName()};
        };
        const int once = p.diyaloglar.yaziciSecmeSayisi;
        p->yazdirClick();
        EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, once + 1);
        EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
        EXPECT_EQ(QFile::exists(pdf()), cevap);
        if (!cevap) continue;
        ASSERT_TRUE(gorulen);
        EXPECT_EQ(gorulen->bicim, QPrinter::PdfFormat);
        EXPECT_EQ(gorulen->dosya, pdf());
        EXPECT_EQ(gorulen->kopya, 3);
        EXPECT_FALSE(gorulen->harmanla);
        EXPECT_EQ(gorulen->belge, "Vemora Lokumix");
    }
}

using lokumix::test::BellekSiniri;

class BaskiAyriSurecte : public Baski {};

// Without the memory for the page the user is told so in Turkish and no job is sent; the sheet
// stays as it was, and the next print with memory enough goes through.
TEST_F(BaskiAyriSurecte, BellekYetmeyinceSayfaGonderilmez) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves its own address space";
#else
    p->dikeysayfaClick();
    Oge* r = p.resimKoy(QSize(160, 120), qRgb(20, 160, 60));
    pdfYazici();
    // A first print starts the threads that drawing and composing use, which keep their memory.
    p->yazdirClick();
    ASSERT_TRUE(QFile::remove(pdf()));
    {
        // The limit lives only in this block, so the print after the braces runs once the object
        // is gone.
        BellekSiniri sinir(24); // the 300 dpi page alone takes 35 MB
        p->yazdirClick();
    }
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(),
              QStringList({"Yeterli bellek olmadığı için sayfa yazdırılamadı."}));
    EXPECT_FALSE(QFile::exists(pdf()));
    // The sheet still holds exactly the same picture.
    EXPECT_EQ(p->ogeler(), QList<Oge*>({r}));
    p.diyaloglar.mesajlar.clear();
    // Printing again once the limit object is gone must succeed and write the PDF.
    p->yazdirClick();
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
    EXPECT_TRUE(QFile::exists(pdf()));
#endif
}
