// The thumbnailer mode: a job's thumbnail at the sizes a desktop asks for, decoded by Qt's own PNG
// reader, and the files and arguments that must fail without writing anything.
#include "jobs/isdosyasi.h"
#include "jobs/onizleme_modu.h"
#include "platform/zip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lokumix;

namespace {

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool yaz(const QString& yol, const QByteArray& veri) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size();
}

QByteArray pngBaytlari(const QImage& img) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// A portrait job with one red picture over the whole sheet panel.
Is kirmiziIs() {
    Is is;
    is.panel = QSize(392, 560);
    QImage kirmizi(196, 280, QImage::Format_RGB32);
    kirmizi.fill(qRgb(220, 0, 0));
    IsOgesi r;
    r.oge = {RESIM, 1, QRect(QPoint(0, 0), is.panel), Bitmap(kirmizi), false, true};
    r.resim.resimrenkli = r.oge.resim;
    r.resim.resimkaynak = QStringLiteral("kirmizi.png");
    is.ogeler.push_back(r);
    return is;
}

struct OnizlemeModu : ::testing::Test {
    QTemporaryDir klasor;
    QString yol(const QString& ad) const { return klasor.path() + "/" + ad; }
    QString is() {
        const QString d = yol("pasta.lokumix");
        if (!QFile::exists(d)) {
            EXPECT_TRUE(isKaydet(d, kirmiziIs()).tamam());
        }
        return d;
    }
    QStringList dosyalar() const { return QDir(klasor.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
};

} // namespace

// The long side is the size asked; the short side in proportion, rounded half up, at least 1.
TEST(OnizlemeBoyutu, UzunKenarIstenen) {
    struct Durum {
        QSize kaynak;
        int kenar;
        QSize beklenen;
    };
    const Durum durumlar[] = {
        {{181, 256}, 64, {45, 64}},    // 45.25
        {{181, 256}, 256, {181, 256}}, // as kept
        {{256, 181}, 512, {512, 362}},
        {{256, 181}, 1024, {1024, 724}},
        {{10, 3}, 5, {5, 2}}, // 1.5 rounds up
        {{2, 1}, 1, {1, 1}},  // 0.5 rounds up
        {{1000, 3}, 1, {1, 1}},
        {{3, 1000}, 10, {1, 10}}, // 0.03, kept at 1
        {{100, 100}, 4096, {4096, 4096}},
        {{0, 100}, 64, {}},
        {{100, 100}, 0, {}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(onizlemeBoyutu(d.kaynak, d.kenar), d.beklenen)
            << d.kaynak.width() << "x" << d.kaynak.height() << " " << d.kenar;
}

TEST(OnizlemeBoyutu, BoyMetni) {
    const std::pair<const char*, int> durumlar[] =
        {
            {"1", 1},     {"64", 64}, {"0256", 256}, {"4096", 4096}, {"0", 0},   {"4097", 0},
            {"99999", 0}, {"", 0},    {"abc", 0},    {"-5", 0},      {"+64", 0}, {" 64", 0},
            {"64 ", 0},   {"6.4", 0}, {"١٢", 0}, // Arabic-Indic digits are no decimal digits here
        };
    for (const auto& [metin, beklenen] : durumlar)
        EXPECT_EQ(onizlemeKenari(QString::fromUtf8(metin)), beklenen) << metin;
}

// At the sizes file managers ask for, smaller and larger than the kept thumbnail: a PNG whose long
// side is the size, the page's proportion kept, the red picture in the middle of the sheet, white
// paper at the corner, and nothing else left in the folder.
TEST_F(OnizlemeModu, IyiIsIstenenBoyda) {
    const QImage kayitli = isOnizlemesi(kirmiziIs());
    ASSERT_EQ(kayitli.height(), ONIZLEME_KENARI);
    for (const int kenar : {64, 256, 512}) {
        const QString cikti = yol(QStringLiteral("k%1.png").arg(kenar));
        ASSERT_EQ(onizlemeYaz(is(), cikti, kenar), QString()) << kenar;
        QImage img;
        ASSERT_TRUE(img.load(cikti, "PNG")) << kenar;
        EXPECT_EQ(img.height(), kenar);
        EXPECT_EQ(img.width(), (2 * kayitli.width() * kenar + ONIZLEME_KENARI) / (2 * ONIZLEME_KENARI))
            << kenar;
        const QRgb orta = img.pixel(img.width() / 2, img.height() / 2);
        EXPECT_GT(qRed(orta), 200) << kenar;
        EXPECT_LT(qGreen(orta), 30) << kenar;
        EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255)) << kenar;
    }
    EXPECT_EQ(dosyalar(), (QStringList{"k256.png", "k512.png", "k64.png", "pasta.lokumix"}));
    // Through the mode's arguments, as a desktop passes them.
    EXPECT_EQ(onizlemeModu({"--onizleme", is(), yol("m.png"), "128"}), 0);
    EXPECT_EQ(QImage(yol("m.png")).height(), 128);
}

// A file that is not a whole job with a thumbnail: the cause named with the file, nothing written,
// and an output already there left as it was.
TEST_F(OnizlemeModu, BozukIsHicbirSeyYazmaz) {
    const QByteArray iyi = oku(is());
    ASSERT_FALSE(iyi.isEmpty());
    struct Durum {
        const char* ad;
        std::function<void(const QString&)> yap;
        const char* neden;
    };
    const auto zipIle = [](std::vector<std::pair<QString, QByteArray>> girdiler) {
        return [girdiler](const QString& d) {
            ZipYazici z(d);
            for (const auto& [ad, veri] : girdiler)
                z.ekle(ad, veri, true);
            ASSERT_EQ(z.kapat(), QString());
        };
    };
    QImage uzun(2000, 4, QImage::Format_RGB32);
    uzun.fill(Qt::blue);
    const Durum durumlar[] = {
        {"metin.lokumix", [](const QString& d) { ASSERT_TRUE(yaz(d, "bir is degil")); }, "ZIP"},
        {"bos.lokumix", [](const QString& d) { ASSERT_TRUE(yaz(d, "")); }, ""},
        {"yarim.lokumix", [&](const QString& d) { ASSERT_TRUE(yaz(d, iyi.left(iyi.size() / 2))); }, ""},
        {"onizlemesiz.lokumix", zipIle({{"is.json", "{\"surum\": 1}"}}), "önizleme yok"},
        {"pngdegil.lokumix", zipIle({{"onizleme.png", "PNG degil"}}), "PNG"},
        {"yarimpng.lokumix", zipIle({{"onizleme.png", pngBaytlari(uzun.copy(0, 0, 300, 4)).left(60)}}),
         "bozuk"},
        {"buyukpng.lokumix", zipIle({{"onizleme.png", pngBaytlari(uzun)}}), "çok büyük"},
        {"yok.lokumix", [](const QString&) {}, "yok"},
    };
    const QString cikti = yol("cikti.png");
    for (const Durum& d : durumlar) {
        const QString girdi = yol(QString::fromLatin1(d.ad));
        d.yap(girdi);
        QFile::remove(cikti);
        const QString hata = onizlemeYaz(girdi, cikti, 128);
        EXPECT_TRUE(hata.contains(girdi)) << d.ad << ": " << hata.toStdString();
        EXPECT_TRUE(hata.contains(QString::fromUtf8(d.neden))) << d.ad << ": " << hata.toStdString();
        EXPECT_FALSE(hata.contains('\n')) << d.ad;
        EXPECT_FALSE(QFile::exists(cikti)) << d.ad;
        // An output there already stays.
        ASSERT_TRUE(yaz(cikti, "eski"));
        EXPECT_NE(onizlemeYaz(girdi, cikti, 128), QString()) << d.ad;
        EXPECT_EQ(oku(cikti), "eski") << d.ad;
        QFile::remove(cikti);
        QFile::remove(girdi);
    }
    EXPECT_EQ(dosyalar(), QStringList{"pasta.lokumix"});
    // A folder is no job.
    ASSERT_TRUE(QDir(klasor.path()).mkdir("klasor.lokumix"));
    EXPECT_NE(onizlemeYaz(yol("klasor.lokumix"), cikti, 128), QString());
    EXPECT_FALSE(QFile::exists(cikti));
}

// An output folder that is not there, sizes out of range and the wrong arguments: failure, nothing
// written.
TEST_F(OnizlemeModu, CiktiKlasoruVeBoyHatalari) {
    const QString hata = onizlemeYaz(is(), yol("yok/k.png"), 128);
    EXPECT_NE(hata, QString());
    EXPECT_FALSE(hata.contains('\n'));
    EXPECT_FALSE(QFile::exists(yol("yok")));
    for (const char* boy : {"0", "abc", "99999", "-1", "4097", ""})
        EXPECT_EQ(onizlemeModu({"--onizleme", is(), yol("k.png"), boy}), 1) << boy;
    EXPECT_EQ(onizlemeModu({"--onizleme", is(), yol("k.png")}), 1);
    EXPECT_EQ(onizlemeModu({"--onizleme", is(), yol("k.png"), "64", "fazla"}), 1);
    EXPECT_EQ(onizlemeModu({"--onizleme"}), 1);
    EXPECT_EQ(onizlemeYaz(is(), yol("k.png"), 0).isEmpty(), false);
    EXPECT_EQ(onizlemeYaz(is(), yol("k.png"), 4097).isEmpty(), false);
    EXPECT_EQ(dosyalar(), QStringList{"pasta.lokumix"});
}
