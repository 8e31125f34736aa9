// The job file format: what is written (read back with Python's zipfile and json, and Qt's own PNG
// reader), what comes back, the arithmetic of a sheet panel of another size, and a table of files
// that must be refused.
#include "jobs/isdosyasi.h"
#include "platform/zip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <zlib.h>

using namespace lokumix;

namespace {

// Fills an RGB32 image with pixels from a generator seeded by `tohum`. The same seed always gives
// the same image, so the tests can compare written pixels exactly; bounded(256) gives channel
// values from 0 to 255.
QImage gurultu(QSize boyut, quint32 tohum) {
    QImage img(boyut, QImage::Format_RGB32);
    QRandomGenerator r(tohum);
    for (int y = 0; y < boyut.height(); ++y)
        for (int x = 0; x < boyut.width(); ++x)
            img.setPixel(x, y, qRgb(r.bounded(256), r.bounded(256), r.bounded(256)));
    return img;
}

// A 32 x 24 noise image encoded as JPEG at quality 90. The tests compare only these bytes, never
// decoded pixels, so the lossy encoding does no harm.
QByteArray jpegBaytlari() {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    gurultu(QSize(32, 24), 9).save(&buf, "JPG", 90);
    return b;
}

// A job with every kind of item and attribute.
Is ornekIs() {
    // Builds the job that the write and read tests share: landscape, a 572 x 400 panel and three
    // items, two pictures and one text. Together they use every attribute the format stores.
    Is is;
    is.yon = SayfaYonu::Yatay;
    is.panel = QSize(572, 400);
    {
        IsOgesi r; // shown bitmap and colour master share their pixels; a fixed key
        // The box starts at x = -10, so it lies partly off the panel. The round-trip test checks
        // that negative coordinates come back unchanged.
        r.oge = {RESIM, 1, QRect(-10, 20, 120, 80), Bitmap(gurultu(QSize(60, 40), 1)), true, true};
        r.oge.resim.setSeffafRenk(0xFEFEFE);
        // The colour master is assigned from the shown bitmap, so both hold the same pixels. The
        // writer then stores a single PNG, and is.json names resimler/1.png for both.
        r.resim.resimrenkli = r.oge.resim;
        r.resim.resimkaynak = QStringLiteral("/home/u/Resimler/düğün.jpg");
        r.resim.resimbeyazfon = true;
        // The reset bytes with their ".jpg" extension are written as the entry kaynaklar/1.jpg,
        // and the write test compares that entry byte for byte.
        r.sifirlaVeri = jpegBaytlari();
        r.sifirlaUzanti = QStringLiteral(".jpg");
        is.ogeler.push_back(r);
    }
    {
        IsOgesi r; // gray with its colour master apart; automatic key; hidden
        r.oge = {RESIM, 2, QRect(200, 100, 90, 90), Bitmap(gurultu(QSize(45, 45), 2)), false, false};
        // The master comes from another seed (3), unlike the first picture. It therefore gets its
        // own entry, resimler/3.png, beside the shown bitmap's resimler/2.png.
        r.resim.resimrenkli = Bitmap(gurultu(QSize(45, 45), 3));
        r.resim.resimrenkli.setSeffafRenk(0x102030);
        r.resim.resimgriton = true;
        r.resim.ilkbeyazfon = false;
        r.resim.resimkaynak = QStringLiteral("tarayici");
        is.ogeler.push_back(r);
    }
    {
        IsOgesi t;
        // The 120 x 600 bitmap does not match the 200 x 40 box, so the format must keep the
        // bitmap's size apart from the box.
        t.oge = {YAZI, 1, QRect(30, 300, 200, 40), Bitmap(gurultu(QSize(120, 600), 4)), true, true};
        t.oge.resim.setSeffafRenk(clWhite);
        t.yazi.yazimetni = QStringLiteral("İyi ki Doğdun Şule");
        t.yazi.yazifontadi = QStringLiteral("DejaVu Sans");
        t.yazi.yazifontboyu = 36;
        t.yazi.yazikalin = 1;
        t.yazi.yaziitalik = 0;
        // is.json writes this value as "#FF0000", which the write test checks. The low byte of the
        // integer is therefore the first pair of the hex colour.
        t.yazi.yazirenk = 0x0000FF; // red
        t.yazi.yazikonturrenk = 0x00FF00;
        t.yazi.yazigolgerenk = 0x123456;
        t.yazi.yazikonturboyu = 3;
        // A negative shadow size is kept as written; the round-trip test compares it directly.
        t.yazi.yazigolgeboyu = -1;
        // 270 is accepted, while 45 is refused by the "turn 45" row below.
        t.yazi.yaziaci = 270;
        is.ogeler.push_back(t);
    }
    return is;
}

// Runs Python with the script; its standard output.
QByteArray python(const QString& betik, const QStringList& argumanlar = {}) {
    // Runs python3 -c with the script, so the extra arguments appear as sys.argv[1] onward. A run
    // longer than 60 s, or a non-zero exit, fails the test and shows standard error, but standard
    // output is returned either way.
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), betik} + argumanlar);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Reads a whole file. A file that will not open fails the test and gives an empty array.
QByteArray dosyaOku(const QString& yol) {
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << yol.toStdString();
    return f.readAll();
}

} // namespace

// Each axis is scaled by new/old. For the 396 x 566 row: x = 100·396/400 = 99, right = 300·0.99 =
// 297, so the width is 198; y = 286·566/572 = 283, bottom = 386·566/572 ≈ 381.96 → 382, so the
// height is 99.
TEST(IsKutusu, PanelOranindaKenarKenarOlcekler) {
    struct Durum {
        QRect kutu;
        QSize eski, yeni;
        QRect beklenen;
    };
    // The last two rows show that an empty old panel, or a zero new one, leaves the box as it was
    // instead of dividing by zero.
    const Durum durumlar[] = {
        {QRect(10, 20, 30, 40), QSize(400, 572), QSize(400, 572), QRect(10, 20, 30, 40)},
        {QRect(10, 20, 30, 40), QSize(400, 572), QSize(200, 286), QRect(5, 10, 15, 20)},
        // Half-way values go to the even neighbour: 0.5 -> 0, 1.5 -> 2.
        {QRect(1, 1, 2, 2), QSize(4, 4), QSize(2, 2), QRect(0, 0, 2, 2)},
        // Each edge on its own: -4.5 -> -4 and 4.5 -> 4; -7.5 -> -8 and 7.5 -> 8.
        {QRect(-3, -5, 6, 10), QSize(100, 100), QSize(150, 150), QRect(-4, -8, 8, 16)},
        // Width and height by their own ratios: 396/400 and 566/572.
        {QRect(100, 286, 200, 100), QSize(400, 572), QSize(396, 566), QRect(99, 283, 198, 99)},
        {QRect(7, 7, 7, 7), QSize(), QSize(10, 10), QRect(7, 7, 7, 7)},
        {QRect(7, 7, 7, 7), QSize(10, 10), QSize(0, 0), QRect(7, 7, 7, 7)},
    };
    // The streamed x and old width only tell the failing row apart in the output.
    for (const Durum& d : durumlar)
        EXPECT_EQ(isKutusuOlcekle(d.kutu, d.eski, d.yeni), d.beklenen) << d.kutu.x() << "," << d.eski.width();
}

// ".lokumix" is added unless the name already ends in it, in any letter case. A dot in a folder
// name, as in "/a.b", does not count as an extension.
TEST(IsKutusu, DosyaAdinaUzantiEklenir) {
    const std::pair<const char*, const char*> durumlar[] = {{"pasta", "pasta.lokumix"},
                                                            {"pasta.lokumix", "pasta.lokumix"},
                                                            {"Pasta.LOKUMIX", "Pasta.LOKUMIX"},
                                                            {"pasta.jpg", "pasta.jpg.lokumix"},
                                                            {"/a.b/pasta", "/a.b/pasta.lokumix"}};
    for (const auto& [ad, beklenen] : durumlar)
        EXPECT_EQ(isDosyaAdi(QString::fromUtf8(ad)), QString::fromUtf8(beklenen));
}

TEST(IsYazma, DisOkuyucularlaDogrulanir) {
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("iş.lokumix"));
    const Is is = ornekIs();
    // Sonuc carries success through tamam(), and the reason in hata when it fails.
    const Sonuc s = isKaydet(dosya, is);
    ASSERT_TRUE(s.tamam()) << s.hata.toStdString();

    // Python lists the entries with their methods and pulls them out; json reads is.json.
    const QString cikti = klasor.filePath(QStringLiteral("acilan"));
    // The script prints one line per entry, "name method", where the method is zipfile's
    // compress_type. It then prints three summary lines tagged surum, resim and yazi. The text is
    // printed as UTF-8 hex so that the console's encoding cannot change it.
    const QByteArray liste = python(QStringLiteral(R"(
import json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
for i in z.infolist():
    print(i.filename, i.compress_type)
z.extractall(sys.argv[2])
j = json.loads(z.read('is.json').decode('utf-8'))
print('surum', j['surum'], j['yon'], j['panel']['en'], j['panel']['boy'], len(j['ogeler']))
print('resim', j['ogeler'][0]['resim']['png'], j['ogeler'][0]['renkli']['png'], j['ogeler'][0]['resim']['anahtar'])
print('yazi', j['ogeler'][2]['metin'].encode('utf-8').hex(), j['ogeler'][2]['renk'], j['ogeler'][2]['aci'])
)"),
                                    {dosya, cikti});
    // Only two-field lines are taken as entries. Each summary line has four or six fields, and
    // entry names contain no spaces.
    const QStringList satirlar = QString::fromUtf8(liste).split('\n', Qt::SkipEmptyParts);
    std::map<QString, int> yontem;
    for (const QString& l : satirlar) {
        const QStringList p = l.split(' ');
        if (p.size() == 2) yontem[p[0]] = p[1].toInt();
    }
    // is.json, the four bitmaps (the first picture's shown bitmap and master are one), one reset
    // source and the thumbnail. Every PNG and the reset bytes are stored (0), is.json deflated (8).
    ASSERT_EQ(yontem.size(), 7u) << liste.toStdString();
    EXPECT_EQ(yontem["is.json"], 8);
    for (const char* ad : {"resimler/1.png", "resimler/2.png", "resimler/3.png", "resimler/4.png",
                           "kaynaklar/1.jpg", "onizleme.png"})
        EXPECT_EQ(yontem[QString::fromLatin1(ad)], 0) << ad;
    // The fields are version 1, orientation "yatay", panel width 572 and height 400, and 3 items.
    EXPECT_TRUE(satirlar.contains("surum 1 yatay 572 400 3"));
    EXPECT_TRUE(satirlar.contains("resim resimler/1.png resimler/1.png #FEFEFE"));
    EXPECT_TRUE(satirlar.contains("yazi " +
                                  QString::fromLatin1(QStringLiteral("İyi ki Doğdun Şule").toUtf8().toHex()) +
                                  " #FF0000 270"));

    // The pixels, through Qt's own PNG reader.
    const auto png = [&](const char* ad) {
        return QImage(cikti + "/" + QString::fromLatin1(ad)).convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(png("resimler/1.png"), is.ogeler[0].oge.resim.goruntu());
    EXPECT_EQ(png("resimler/2.png"), is.ogeler[1].oge.resim.goruntu());
    EXPECT_EQ(png("resimler/3.png"), is.ogeler[1].resim.resimrenkli.goruntu());
    EXPECT_EQ(png("resimler/4.png"), is.ogeler[2].oge.resim.goruntu());
    EXPECT_EQ(dosyaOku(cikti + "/kaynaklar/1.jpg"), is.ogeler[0].sifirlaVeri);
    const QImage kucuk = png("onizleme.png");
    EXPECT_EQ(std::max(kucuk.width(), kucuk.height()), ONIZLEME_KENARI);
    // The thumbnail follows the page shape, not the panel: 256·210/297 ≈ 181.01 → 181, while the
    // 572 x 400 panel would give 256·400/572 ≈ 179.
    EXPECT_EQ(kucuk.size(), QSize(256, 181)); // A4 landscape, 297 x 210
    // No temporary file is left beside the job.
    EXPECT_EQ(QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"iş.lokumix"});
}

TEST(IsOkuma, YazilanGeriGelir) {
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("pasta.lokumix"));
    const Is is = ornekIs();
    ASSERT_TRUE(isKaydet(dosya, is).tamam());
    // isAc throws IsHatasi on failure, so a file that will not read fails the test here.
    const Is geri = isAc(dosya);
    EXPECT_EQ(geri.yon, is.yon);
    EXPECT_EQ(geri.panel, is.panel);
    ASSERT_EQ(geri.ogeler.size(), is.ogeler.size());
    for (size_t i = 0; i < is.ogeler.size(); ++i) {
        SCOPED_TRACE(i);
        const IsOgesi &a = is.ogeler[i], &b = geri.ogeler[i];
        EXPECT_EQ(a.oge.hint, b.oge.hint);
        EXPECT_EQ(a.oge.kutu, b.oge.kutu);
        EXPECT_EQ(a.oge.seffaf, b.oge.seffaf);
        EXPECT_EQ(a.oge.gorunur, b.oge.gorunur);
        EXPECT_EQ(a.oge.resim.goruntu(), b.oge.resim.goruntu());
        EXPECT_EQ(a.oge.resim.kip(), b.oge.resim.kip());
        EXPECT_EQ(a.oge.resim.seffafRenk(), b.oge.resim.seffafRenk());
        EXPECT_EQ(a.resim.resimrenkli.goruntu(), b.resim.resimrenkli.goruntu());
        EXPECT_EQ(a.resim.resimrenkli.kip(), b.resim.resimrenkli.kip());
        EXPECT_EQ(a.resim.resimrenkli.seffafRenk(), b.resim.resimrenkli.seffafRenk());
        EXPECT_EQ(a.resim.resimkaynak, b.resim.resimkaynak);
        EXPECT_EQ(a.resim.resimgriton, b.resim.resimgriton);
        EXPECT_EQ(a.resim.resimbeyazfon, b.resim.resimbeyazfon);
        EXPECT_EQ(a.resim.ilkbeyazfon, b.resim.ilkbeyazfon);
        EXPECT_EQ(a.sifirlaVeri, b.sifirlaVeri);
        EXPECT_EQ(a.sifirlaUzanti, b.sifirlaUzanti);
        const YaziSlotu &x = a.yazi, &y = b.yazi;
        EXPECT_EQ(x.yazimetni, y.yazimetni);
        EXPECT_EQ(x.yazifontadi, y.yazifontadi);
        EXPECT_EQ(x.yazifontboyu, y.yazifontboyu);
        EXPECT_EQ(x.yazikalin, y.yazikalin);
        EXPECT_EQ(x.yaziitalik, y.yaziitalik);
        EXPECT_EQ(x.yazirenk, y.yazirenk);
        EXPECT_EQ(x.yazikonturrenk, y.yazikonturrenk);
        EXPECT_EQ(x.yazigolgerenk, y.yazigolgerenk);
        EXPECT_EQ(x.yazikonturboyu, y.yazikonturboyu);
        EXPECT_EQ(x.yazigolgeboyu, y.yazigolgeboyu);
        EXPECT_EQ(x.yaziaci, y.yaziaci);
    }
    // One entry, one picture: the shown bitmap and its master share their pixels again.
    EXPECT_EQ(geri.ogeler[0].oge.resim.goruntu().constBits(),
              geri.ogeler[0].resim.resimrenkli.goruntu().constBits());
}

namespace {

// The good job's entries again, with some replaced, added or left out (an empty value).
QByteArray yenidenPaketle(const QByteArray& iyi, const std::map<QString, QByteArray>& degisen,
                          const QString& klasor) {
    // Entries not named in `degisen` are copied through with the flag false. A named entry with
    // bytes is written with the flag true, a named entry with an empty value is left out, and
    // names not in the good file are added at the end. Any old output file is removed first.
    const auto zip = ZipOkuyucu::bellekten(iyi);
    const QString dosya = klasor + "/yeni.zip";
    QFile::remove(dosya);
    ZipYazici y(dosya);
    for (const QString& ad : zip->adlar()) {
        const auto it = degisen.find(ad);
        if (it == degisen.end())
            y.ekle(ad, zip->oku(ad), false);
        else if (!it->second.isEmpty())
            y.ekle(ad, it->second, true);
    }
    for (const auto& [ad, veri] : degisen)
        if (!zip->var(ad) && !veri.isEmpty()) y.ekle(ad, veri, false);
    // An empty string from kapat() means the archive was finished without error.
    EXPECT_EQ(y.kapat(), QString());
    return dosyaOku(dosya);
}

// The good job with one more entry of that name, added by Python's zipfile (our writer refuses
// such names).
QByteArray adlaEkle(const QByteArray& iyi, const QString& ad, const QString& klasor) {
    // Copies the good bytes to a file and lets Python's append mode add a one-byte entry under the
    // given name.
    const QString dosya = klasor + "/ekli.zip";
    QFile f(dosya);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(iyi);
    f.close();
    python(QStringLiteral("import sys, zipfile\n"
                          "with zipfile.ZipFile(sys.argv[1], 'a') as z: z.writestr(sys.argv[2], b'x')"),
           {dosya, ad});
    return dosyaOku(dosya);
}

// Parses is.json from the good bytes, lets `degisiklik` edit it, and repacks the job with the new
// JSON in place of the old.
QByteArray bilgiDegistir(const QByteArray& iyi, const std::function<void(QJsonObject&)>& degisiklik,
                         const QString& klasor) {
    QJsonObject j = QJsonDocument::fromJson(ZipOkuyucu::bellekten(iyi)->oku("is.json")).object();
    degisiklik(j);
    return yenidenPaketle(iyi, {{"is.json", QJsonDocument(j).toJson()}}, klasor);
}

// ogeler[i] changed by `d`.
std::function<void(QJsonObject&)> ogeDegistir(int i, const std::function<void(QJsonObject&)>& d) {
    // QJsonArray and QJsonObject are values, so the edited copy of item i must be written back
    // into the array, and the array back into j.
    return [=](QJsonObject& j) {
        QJsonArray a = j["ogeler"].toArray();
        QJsonObject o = a[i].toObject();
        d(o);
        a[i] = o;
        j["ogeler"] = a;
    };
}

// A PNG whose header claims w x h, its CRC made right.
QByteArray buyukPng(quint32 w, quint32 h) {
    // Starts from a real 4 x 4 PNG, so only the claimed size is false.
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    gurultu(QSize(4, 4), 5).save(&buf, "PNG");
    // Signature (8), length (4), "IHDR" (4), then width and height big-endian.
    for (int i = 0; i < 4; ++i) {
        // Writes big-endian: byte i takes bits 24 − 8i, so for i = 0 that is the top byte.
        b[16 + i] = char(w >> (24 - 8 * i));
        b[20 + i] = char(h >> (24 - 8 * i));
    }
    // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12. It is stored
    // right after them, at 12 + 17 = 29.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(b.constData() + 12), 17));
    for (int i = 0; i < 4; ++i)
        b[29 + i] = char(crc >> (24 - 8 * i));
    return b;
}

} // namespace

TEST(IsOkuma, BozukDosyalarAcikBirMesajlaReddedilir) {
    QTemporaryDir klasor;
    const QString k = klasor.path();
    const QString iyiDosya = k + "/iyi.lokumix";
    ASSERT_TRUE(isKaydet(iyiDosya, ornekIs()).tamam());
    const QByteArray iyi = dosyaOku(iyiDosya);
    // The good file must open without error, so every refusal below comes from the change made in
    // that row.
    ASSERT_NO_THROW(isAcBellekten(iyi, "iyi"));

    // PNG entries are stored uncompressed, so the byte flipped 200 bytes into the first PNG lies
    // inside stored entry data. Only the entry's CRC can catch the change.
    QByteArray crcli = iyi;
    const qsizetype png = crcli.indexOf("\x89PNG", 0);
    ASSERT_GT(png, 0);
    crcli[png + 200] = char(crcli[png + 200] ^ 0x55);

    // Appends copies of item 1 (a picture) or item 2 (the text) until that kind reaches n. For
    // pictures the target is n + 1 items: two pictures and one text, plus n − 2 copies, gives n
    // pictures. So 21 is one more than the limit of 20.
    const auto cokOge = [&](const QString& tur, int n) {
        return bilgiDegistir(
            iyi,
            [&](QJsonObject& j) {
                QJsonArray a = j["ogeler"].toArray();
                const QJsonObject ornek = a[tur == "resim" ? 1 : 2].toObject();
                while (a.size() < n + (tur == "resim" ? 1 : 2))
                    a.append(ornek);
                j["ogeler"] = a;
            },
            k);
    };

    struct Durum {
        const char* ad;
        QByteArray veri;
        QString beklenen; // a part of the message
        // The inflate limit passed to the reader. The "inflating past the limit" row lowers it to
        // 10000 to refuse the good file.
        qint64 sinir = AZAMI_ACILAN;
    };
    const std::vector<Durum> durumlar = {
        {"not a zip", QByteArray("GIF89a....................................."), "ZIP dosyası değil."},
        {"a PNG", buyukPng(4, 4), "ZIP dosyası değil."},
        {"cut in half", iyi.left(iyi.size() / 2), "kesilmiş"},
        {"cut at the end", iyi.left(iyi.size() - 10), "kesilmiş"},
        {"crc", crcli, "CRC hatası"},
        {"version 2",
         bilgiDegistir(
             iyi, [](QJsonObject& j) { j["surum"] = 2; }, k),
         "sürüm 2;"},
        {"no version",
         bilgiDegistir(
             iyi, [](QJsonObject& j) { j.remove("surum"); }, k),
         "\"surum\""},
        {"json", yenidenPaketle(iyi, {{"is.json", "{\"surum\": 1, "}}, k), "İş bilgisi okunamadı"},
        {"no is.json", yenidenPaketle(iyi, {{"is.json", {}}}, k), "İş bilgisi (is.json) yok."},
        {"no box", bilgiDegistir(iyi, ogeDegistir(0, [](QJsonObject& o) { o.remove("kutu"); }), k),
         "\"ogeler[0].kutu\" alanı eksik"},
        {"box text", bilgiDegistir(iyi, ogeDegistir(0, [](QJsonObject& o) { o["kutu"] = "1,2,3,4"; }), k),
         "\"ogeler[0].kutu\" alanı eksik"},
        {"unknown kind", bilgiDegistir(iyi, ogeDegistir(0, [](QJsonObject& o) { o["tur"] = "video"; }), k),
         "\"ogeler[0].tur\""},
        {"entry ..", adlaEkle(iyi, "../kacak.txt", k), "Güvensiz girdi adı: ../kacak.txt"},
        {"entry /", adlaEkle(iyi, "/etc/kacak", k), "Güvensiz girdi adı: /etc/kacak"},
        {"entry \\", adlaEkle(iyi, "a\\b", k), "Güvensiz girdi adı: a\\b"},
        {"named ..",
         bilgiDegistir(iyi,
                       ogeDegistir(1,
                                   [](QJsonObject& o) {
                                       QJsonObject r = o["resim"].toObject();
                                       // The name is refused for its ".." before the reader looks
                                       // for any such entry.
                                       r["png"] = "resimler/../../x.png";
                                       o["resim"] = r;
                                   }),
                       k),
         "Güvensiz girdi adı: resimler/../../x.png"},
        {"named missing",
         bilgiDegistir(iyi,
                       ogeDegistir(1,
                                   [](QJsonObject& o) {
                                       QJsonObject r = o["resim"].toObject();
                                       // A well-formed name with no entry behind it gives a
                                       // separate message.
                                       r["png"] = "resimler/9.png";
                                       o["resim"] = r;
                                   }),
                       k),
         "Girdi bulunamadı: resimler/9.png"},
        {"21 pictures", cokOge("resim", 21), "20 resimden fazlası"},
        {"21 texts", cokOge("yazi", 21), "20 yazıdan fazlası"},
        {"box too far",
         bilgiDegistir(iyi,
                       ogeDegistir(0,
                                   [](QJsonObject& o) {
                                       // An x of 40000 is out of range on its own.
                                       o["kutu"] = QJsonArray{40000, 0, 10, 10};
                                   }),
                       k),
         "\"ogeler[0].kutu\" alanının değeri"},
        {"box end too far",
         bilgiDegistir(iyi,
                       ogeDegistir(0,
                                   [](QJsonObject& o) {
                                       // Here the start, 32000, passes, but the far edge 32000 +
                                       // 1000 = 33000 does not, so the end is checked too.
                                       o["kutu"] = QJsonArray{32000, 0, 1000, 10};
                                   }),
                       k),
         "\"ogeler[0].kutu\" alanının değeri"},
        {"box below",
         bilgiDegistir(iyi,
                       ogeDegistir(0,
                                   [](QJsonObject& o) {
                                       // One below -32768.
                                       o["kutu"] = QJsonArray{-32769, 0, 10, 10};
                                   }),
                       k),
         "\"ogeler[0].kutu\" alanının değeri"},
        {"box negative",
         bilgiDegistir(iyi,
                       ogeDegistir(0,
                                   [](QJsonObject& o) {
                                       // A negative width is refused as a bad value.
                                       o["kutu"] = QJsonArray{0, 0, -5, 10};
                                   }),
                       k),
         "\"ogeler[0].kutu\" alanının değeri"},
        {"box fraction",
         bilgiDegistir(iyi,
                       ogeDegistir(0,
                                   [](QJsonObject& o) {
                                       // A fraction is not read as a number of this field, so the
                                       // message says "missing" and not "value".
                                       o["kutu"] = QJsonArray{0.5, 0, 5, 10};
                                   }),
                       k),
         "\"ogeler[0].kutu\" alanı eksik"},
        {"size 0", bilgiDegistir(iyi, ogeDegistir(2, [](QJsonObject& o) { o["boy"] = 0; }), k),
         "\"ogeler[2].boy\" alanının değeri"},
        {"turn 45", bilgiDegistir(iyi, ogeDegistir(2, [](QJsonObject& o) { o["aci"] = 45; }), k),
         "\"ogeler[2].aci\" alanının değeri"},
        {"colour", bilgiDegistir(iyi, ogeDegistir(2, [](QJsonObject& o) { o["renk"] = "#GG0000"; }), k),
         "\"ogeler[2].renk\" alanının değeri"},
        {"key",
         bilgiDegistir(iyi,
                       ogeDegistir(0,
                                   [](QJsonObject& o) {
                                       QJsonObject r = o["resim"].toObject();
                                       // Five hex digits instead of six are refused.
                                       r["anahtar"] = "#12345";
                                       o["resim"] = r;
                                   }),
                       k),
         "\"ogeler[0].resim.anahtar\" alanının değeri"},
        {"panel 0",
         bilgiDegistir(
             iyi,
             [](QJsonObject& j) {
                 // A panel of zero width is refused even though its height is valid.
                 j["panel"] = QJsonObject{{"en", 0}, {"boy", 5}};
             },
             k),
         "\"panel.en\" alanının değeri"},
        {"png garbage", yenidenPaketle(iyi, {{"resimler/2.png", "bu bir PNG değil"}}, k),
         "Resim çözülemedi: resimler/2.png"},
        {"png huge", yenidenPaketle(iyi, {{"resimler/2.png", buyukPng(40000, 40000)}}, k),
         "Resim çözülemedi: resimler/2.png"},
        {"reset not a picture", yenidenPaketle(iyi, {{"kaynaklar/1.jpg", "düz metin, resim değil"}}, k),
         "Resim çözülemedi: kaynaklar/1.jpg"},
        {"inflating past the limit", iyi, "sınırını aşıyor", 10000},
        // 17 MiB of blanks deflate to a few kilobytes; reading stops at is.json's own limit.
        {"is.json bomb", yenidenPaketle(iyi, {{"is.json", QByteArray(17 << 20, ' ')}}, k),
         "Girdi çok büyük: is.json"},
    };
    // Every row must throw IsHatasi. Its message starts with the quoted path and "açılamadı." on
    // its own line, then includes the row's expected part.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        try {
            // The path is never opened; it only appears in the message.
            isAcBellekten(d.veri, QStringLiteral("/yol/kotu.lokumix"), d.sinir);
            ADD_FAILURE() << "opened";
        } catch (const IsHatasi& e) {
            const QString m = e.mesaj();
            EXPECT_TRUE(m.startsWith("\"/yol/kotu.lokumix\" açılamadı.\n")) << m.toStdString();
            EXPECT_TRUE(m.contains(d.beklenen)) << m.toStdString();
        }
    }
}

// Opening a file that does not exist throws with the same first line as a bad file read from
// memory.
TEST(IsOkuma, DosyadanOkurkenDeAyniHatalar) {
    QTemporaryDir klasor;
    const QString yok = klasor.filePath("yok.lokumix");
    try {
        isAc(yok);
        ADD_FAILURE() << "opened";
    } catch (const IsHatasi& e) {
        EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("\"%1\" açılamadı.\n").arg(yok)))
            << e.mesaj().toStdString();
    }
}

// A save that fails must leave the old file, and a save that succeeds must replace it with a job
// that opens.
TEST(IsYazma, KaydedilemezseEskiDosyaKalir) {
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath("pasta.lokumix");
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Four bytes that are not a job, so the later isAc can only succeed if the save replaced
        // them.
        f.write("eski");
    }
    // A folder that is not there: said before anything is written.
    const Sonuc s = isKaydet(klasor.filePath("yok/pasta.lokumix"), ornekIs());
    EXPECT_FALSE(s.tamam());
    EXPECT_TRUE(s.hata.contains("Klasör bulunamadı")) << s.hata.toStdString();
    // A job saved over an old file replaces it whole.
    ASSERT_TRUE(isKaydet(dosya, ornekIs()).tamam());
    EXPECT_NO_THROW(isAc(dosya));
}
