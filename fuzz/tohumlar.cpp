// The seed corpus of the fuzz targets, written by the test suite's own generators: small pictures
// of every kind the import reads (JPEG in each colour model and coding, with EXIF orientations;
// PNG of each colour type, depth and interlacing, with tRNS and eXIf; GIF; BMP), size entries as
// users type them, texts in a few styles, and job files as the program saves them, whole, cut short
// and with one byte changed.
// Usage: fuzz_tohumlar FOLDER (makes FOLDER/resim, FOLDER/sayi, FOLDER/yazi, FOLDER/is).
#include "jobs/isdosyasi.h"
#include "ornekler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>
#include <zlib.h>

namespace {

QImage desen(int w, int h) {
    QImage r =
        ornek::dortlu(w, h, qRgb(200, 30, 40), qRgb(20, 160, 60), qRgb(30, 40, 190), qRgb(240, 220, 20));
    r.setPixel(0, h - 1, qRgba(255, 255, 255, 0));
    return r;
}

void resimler(const QString& k) {
    using ornek::JpegRenk;
    const QImage kucuk = desen(16, 12).convertToFormat(QImage::Format_RGB32);
    struct J {
        const char* ad;
        ornek::JpegSecenek s;
    };
    std::vector<J> jpegler = {
        {"duz.jpg", {}},
        {"dusuk.jpg", {.kalite = 20}},
        {"ilerlemeli.jpg", {.ilerlemeli = true}},
        {"aritmetik.jpg", {.aritmetik = true}},
        {"tam.jpg", {.tamOrnekleme = true}},
        {"gri.jpg", {.renk = JpegRenk::Gri}},
        {"cmyk.jpg", {.renk = JpegRenk::CmykAdobe}},
        {"ycck.jpg", {.renk = JpegRenk::YcckAdobe}},
        {"exif6.jpg", {.app1 = ornek::exifBlogu(6)}},
        {"exif8mm.jpg", {.app1 = ornek::exifBlogu(8, true)}},
        {"exif3ilerlemeli.jpg", {.ilerlemeli = true, .app1 = ornek::exifBlogu(3)}},
    };
    for (const J& j : jpegler)
        ornek::jpegYaz(k + "/" + j.ad, kucuk, j.s);
    // A picture taller than the size rule keeps, so that the DCT scaling and the averaging run.
    ornek::jpegYaz(k + "/uzun.jpg", desen(8, 1200).convertToFormat(QImage::Format_RGB32), {.kalite = 10});
    ornek::jpegYaz(k + "/buyuk.jpg", desen(1003, 1001).convertToFormat(QImage::Format_RGB32),
                   {.kalite = 10, .renk = JpegRenk::Gri});

    const int w = 6, h = 5;
    const auto satirlar = [&](int baytSatir) {
        std::vector<unsigned char> v(std::size_t(baytSatir * h));
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<unsigned char>(i * 37 + 11);
        return v;
    };
    struct P {
        const char* ad;
        int baytSatir;
        ornek::PngSecenek s;
    };
    const QByteArray tiff = ornek::exifBlogu(6).mid(6); // eXIf holds the bare TIFF structure
    std::vector<P> pngler = {
        {"gri1.png", 1, {.renkTuru = 0, .derinlik = 1}},
        {"gri4.png", 3, {.renkTuru = 0, .derinlik = 4, .trns = {0, 3}}},
        {"gri16.png", 12, {.renkTuru = 0, .derinlik = 16}},
        {"rgb.png", 18, {.renkTuru = 2, .trns = {0, 11, 0, 48, 0, 85}}},
        {"rgb16.png", 36, {.renkTuru = 2, .derinlik = 16, .aralikli = true}},
        {"palet.png", 6, {.renkTuru = 3, .trns = {0, 128}, .palet = std::vector<unsigned char>(3 * 256, 90)}},
        {"palet2.png",
         2,
         {.renkTuru = 3, .derinlik = 2, .palet = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}}},
        {"grialfa.png", 12, {.renkTuru = 4}},
        {"rgba.png", 24, {.renkTuru = 6, .exif = tiff}},
        {"rgba_aralikli.png", 24, {.renkTuru = 6, .aralikli = true, .sikistirma = 0}},
    };
    for (const P& p : pngler)
        ornek::pngYaz(k + "/" + p.ad, w, h, satirlar(p.baytSatir), p.s);
    ornek::pngYaz(k + "/genis.png", desen(1300, 2));

    ornek::gifYaz(k + "/tek.gif", 4, 3, {qRgb(0, 0, 0), qRgb(255, 0, 0)},
                  {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1}});
    ornek::gifYaz(k + "/iki.gif", 2, 2, {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 255)},
                  {{0, 1, 2, 1}, {2, 2, 1, 0}}, 2);

    const QImage bmp = desen(7, 5);
    bmp.convertToFormat(QImage::Format_RGB32).save(k + "/rgb.bmp", "BMP");
    bmp.convertToFormat(QImage::Format_ARGB32).save(k + "/argb.bmp", "BMP");
    bmp.convertToFormat(QImage::Format_Indexed8).save(k + "/palet.bmp", "BMP");
    bmp.convertToFormat(QImage::Format_Mono).save(k + "/mono.bmp", "BMP");
}

void yaz(const QString& yol, const QByteArray& veri) {
    ornek::dosyaYaz(yol, veri);
}

void sayilar(const QString& k) {
    // The first byte chooses UTF-8 (even) or raw UTF-16 (odd) and the scale; then the text.
    const char* metinler[] = {"19,6",
                              "28",
                              "0,5",
                              "-3",
                              " +12,25 ",
                              "1.000,5",
                              "abc",
                              "",
                              "٣٫٥",
                              "99999999999999999999999999",
                              "0,00000000000000000000001",
                              "7,",
                              ",5",
                              "1e3"};
    int i = 0;
    for (const char* m : metinler) {
        yaz(k + QStringLiteral("/%1").arg(i), QByteArray(1, char(2 * i)) + m);
        const QString s = QString::fromUtf8(m);
        yaz(k + QStringLiteral("/%1u").arg(i),
            QByteArray(1, char(2 * i + 1)) +
                QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2));
        ++i;
    }
}

void yazilar(const QString& k) {
    // The header of fuzz/yazi_fuzz.cpp: size class, size (2 bytes), style, outline, shadow, family,
    // sheet, three colours, outline and shadow as raw numbers.
    struct Y {
        const char* ad;
        std::vector<unsigned char> baslik;
        const char* metin;
    };
    const std::vector<Y> yazilar = {
        {"duz", {0, 15, 0, 0x00, 2, 2, 0, 60, 0, 40, 80, 0, 0, 0, 0, 0, 0, 0, 0}, "Mutlu Yıllar"},
        {"kalin_donuk",
         {0, 9, 0, 0x05, 6, 0, 1, 60, 255, 0, 128, 0, 0, 0, 0, 0, 0, 0},
         "İyi ki doğdun Ayşe!"},
        {"italik_golge",
         {0, 20, 0, 0x0A, 0, 5, 2, 100, 0, 255, 30, 0, 0, 0, 0, 0, 0, 0},
         "Ğğ Şş Çç Öö Üü ıI"},
        {"ikisi_270", {0, 3, 0, 0x0F, 10, 10, 3, 40, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0}, "AVWM 2026"},
        {"orta", {230, 90, 0, 0x20, 3, 1, 0, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Pasta"},
        {"denetim",
         {0, 12, 0, 0x00, 1, 1, 0, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "a\tb\nc\rd\x01\u200Fשלום\u202E"},
    };
    for (const Y& y : yazilar) {
        QByteArray v(reinterpret_cast<const char*>(y.baslik.data()), qsizetype(y.baslik.size()));
        v.resize(19, '\0'); // the raw outline and shadow numbers left at 0
        yaz(k + "/" + y.ad, v + y.metin);
        const QString s = QString::fromUtf8(y.metin);
        v[3] = char(v[3] | 0x10);
        yaz(k + "/" + y.ad + "_u", v + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2));
    }
}

void ekle16(QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF));
}
void ekle32(QByteArray& b, std::uint32_t v) {
    ekle16(b, v & 0xFFFF);
    ekle16(b, v >> 16);
}

// The same archive with every entry stored (is.json included), in the same order: what the job
// target's mutator can change a JSON text of in place.
QByteArray sakliYap(const QByteArray& zip) {
    const auto okuyucu = lokumix::ZipOkuyucu::bellekten(zip);
    QByteArray yerel, merkez;
    const QStringList adlar = okuyucu->adlar();
    for (const QString& ad : adlar) {
        const QByteArray veri = okuyucu->oku(ad), ad8 = ad.toUtf8();
        const auto crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(veri.constData()), uInt(veri.size())));
        const auto konum = std::uint32_t(yerel.size());
        for (QByteArray* b : {&yerel, &merkez}) {
            ekle32(*b, b == &yerel ? 0x04034b50 : 0x02014b50);
            if (b == &merkez) ekle16(*b, 20); // made by
            ekle16(*b, 20);                   // needed: 2.0
            ekle16(*b, 0x0800);               // UTF-8 names
            ekle16(*b, 0);                    // stored
            ekle16(*b, 0);                    // time
            ekle16(*b, 0x21);                 // date: 1 January 1980
            ekle32(*b, crc);
            ekle32(*b, std::uint32_t(veri.size()));
            ekle32(*b, std::uint32_t(veri.size()));
            ekle16(*b, std::uint32_t(ad8.size()));
            ekle16(*b, 0); // extra field
            if (b == &merkez) {
                ekle16(*b, 0); // comment
                ekle16(*b, 0); // disk
                ekle16(*b, 0); // internal attributes
                ekle32(*b, 0); // external attributes
                ekle32(*b, konum);
            }
            b->append(ad8);
        }
        yerel.append(veri);
    }
    QByteArray sonu;
    ekle32(sonu, 0x06054b50);
    ekle32(sonu, 0); // disks
    ekle16(sonu, std::uint32_t(adlar.size()));
    ekle16(sonu, std::uint32_t(adlar.size()));
    ekle32(sonu, std::uint32_t(merkez.size()));
    ekle32(sonu, std::uint32_t(yerel.size()));
    ekle16(sonu, 0); // comment
    return yerel + merkez + sonu;
}

// Job files written by isKaydet: a picture whose colour master shares the shown bitmap's pixels, a
// gray picture with its colour master apart, a text, and an empty job; each also cut in half and
// with one byte of its second half flipped (inside an entry's data or the central directory), and
// whole again with every entry stored.
void isler(const QString& k) {
    using namespace lokumix;
    QTemporaryDir gecici;
    if (!gecici.isValid()) throw std::runtime_error("geçici klasör açılamadı");
    QByteArray jpeg;
    {
        QBuffer tampon(&jpeg);
        tampon.open(QIODevice::WriteOnly);
        desen(12, 9).convertToFormat(QImage::Format_RGB32).save(&tampon, "JPG", 80);
    }
    IsOgesi renkli;
    renkli.oge = {RESIM, 1, QRect(-5, 10, 60, 45), Bitmap(desen(12, 9)), true, true};
    renkli.oge.resim.setSeffafRenk(0xFEFEFE);
    renkli.resim.resimrenkli = renkli.oge.resim;
    renkli.resim.resimkaynak = QStringLiteral("/home/u/Resimler/düğün.jpg");
    renkli.resim.resimbeyazfon = true;
    renkli.sifirlaVeri = jpeg;
    renkli.sifirlaUzanti = QStringLiteral(".jpg");

    IsOgesi gri;
    gri.oge = {
        RESIM, 2,    QRect(100, 80, 40, 40), Bitmap(desen(10, 10).convertToFormat(QImage::Format_Grayscale8)),
        false, false};
    gri.resim.resimrenkli = Bitmap(desen(10, 10));
    gri.resim.resimrenkli.setSeffafRenk(0x102030);
    gri.resim.resimgriton = true;
    gri.resim.ilkbeyazfon = false;
    gri.resim.resimkaynak = QStringLiteral("tarayici");

    IsOgesi yazi;
    yazi.oge = {YAZI, 1, QRect(30, 300, 200, 40), Bitmap(), true, true};
    yazi.yazi.yazimetni = QStringLiteral("İyi ki Doğdun Şule");
    yazi.yazi.yazifontadi = QStringLiteral("DejaVu Sans");
    yazi.yazi.yazifontboyu = 36;
    yazi.yazi.yazikalin = 1;
    yazi.yazi.yazirenk = 0x0000FF;
    yazi.yazi.yazikonturrenk = 0x00FF00;
    yazi.yazi.yazigolgerenk = 0x123456;
    yazi.yazi.yazikonturboyu = 3;
    yazi.yazi.yazigolgeboyu = -1;
    yazi.yazi.yaziaci = 270;
    yazi.cizilenFont = QStringLiteral("DejaVu Sans");

    const auto is = [](SayfaYonu yon, std::vector<IsOgesi> ogeler) {
        Is i;
        i.yon = yon;
        i.panel = yon == SayfaYonu::Dikey ? QSize(400, 572) : QSize(572, 400);
        i.ogeler = std::move(ogeler);
        return i;
    };
    const std::pair<const char*, Is> isler[] = {
        {"renkli", is(SayfaYonu::Dikey, {renkli})},
        {"gri", is(SayfaYonu::Yatay, {gri})},
        {"yazi", is(SayfaYonu::Dikey, {yazi})},
        {"bos", is(SayfaYonu::Dikey, {})},
        {"hepsi", is(SayfaYonu::Yatay, {renkli, gri, yazi})},
    };
    for (const auto& [ad, i] : isler) {
        const QString dosya = gecici.filePath(QString::fromUtf8(ad) + IS_UZANTISI);
        const Sonuc s = isKaydet(dosya, i);
        if (!s) throw std::runtime_error(s.hata.toStdString());
        QFile f(dosya);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("iş dosyası okunamadı");
        const QByteArray v = f.readAll();
        const QString yol = k + "/" + QString::fromUtf8(ad);
        yaz(yol, v);
        yaz(yol + "_yarim", v.left(v.size() / 2));
        QByteArray bozuk = v;
        bozuk[bozuk.size() * 3 / 4] = char(bozuk[bozuk.size() * 3 / 4] ^ 0x01);
        yaz(yol + "_bozuk", bozuk);
        const QByteArray sakli = sakliYap(v);
        // The stored copy must open as the original does, or the seeds would test nothing.
        (void)isAcBellekten(sakli, yol);
        yaz(yol + "_sakli", sakli);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString kok = QString::fromLocal8Bit(argv[1]);
    try {
        for (const char* alt : {"resim", "sayi", "yazi", "is"})
            if (!QDir().mkpath(kok + "/" + alt)) throw std::runtime_error("klasör açılamadı");
        resimler(kok + "/resim");
        sayilar(kok + "/sayi");
        yazilar(kok + "/yazi");
        isler(kok + "/is");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_tohumlar: %s\n", e.what());
        return 1;
    }
    return 0;
}
