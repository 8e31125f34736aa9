// The ZIP layer: archives written by ZipYazici checked by Python's zipfile and `unzip -t`,
// archives made by Python read back, and a table of damaged, hostile and lying archives.
#include "platform/zip.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lokumix;

namespace {

// Runs a Python script with the arguments; its standard output, or a failed assertion.
QByteArray python(const QString& betik, const QStringList& argumanlar = {}) {
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), betik} + argumanlar);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QByteArray dosyaOku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void dosyaYaz(const QString& yol, const QByteArray& veri) {
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(veri), veri.size());
}

QByteArray rastgele(qsizetype boy, quint32 tohum) {
    QByteArray b(boy, '\0');
    QRandomGenerator r(tohum);
    for (char& c : b)
        c = char(r.bounded(256));
    return b;
}

// Every name in the folder, hidden ones too.
QStringList icerik(const QString& klasor) {
    return QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QString md5(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

// The message a reader gives when opening `veri` (empty when it opens).
QString acmaHatasi(const QByteArray& veri, qint64 sinir = AZAMI_ACILAN) {
    try {
        ZipOkuyucu::bellekten(veri, sinir);
    } catch (const ZipHatasi& e) {
        return e.neden();
    }
    return {};
}

struct Girdi {
    QString ad;
    QByteArray veri;
    bool sikistir;
};

std::vector<Girdi> ornekGirdiler() {
    QByteArray json = "{\"surum\": 1, \"ogeler\": [";
    for (int i = 0; i < 200; ++i)
        json += "{\"tur\": \"resim\", \"x\": 10, \"y\": 20},";
    json += "{}]}";
    return {
        {QStringLiteral("is.json"), json, true},
        {QStringLiteral("resimler/1.png"), rastgele(70000, 1), false},
        {QStringLiteral("ış.json"), QStringLiteral("{\"ad\": \"çiçekli pasta\"}").toUtf8(), true},
        {QStringLiteral("bos"), QByteArray(), false},
        {QStringLiteral("bos-sikisik"), QByteArray(), true},
        {QStringLiteral("resimler/2.png"), QByteArray(50000, 'a'), true},
    };
}

struct ZipTest : ::testing::Test {
    QTemporaryDir dizin;
    QString yol(const QString& ad) const { return dizin.filePath(ad); }

    // An archive made by Python's zipfile from (name, method, bytes) triples, as bytes.
    QByteArray pythonArsivi(const QString& kurulum) {
        const QString hedef = yol(QStringLiteral("py.zip"));
        python(QStringLiteral("import sys, zipfile, zlib\n"
                              "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                              "def ekle(ad, veri, yontem=zipfile.ZIP_STORED):\n"
                              "    i = zipfile.ZipInfo(ad)\n"
                              "    i.compress_type = yontem\n"
                              "    z.writestr(i, veri)\n") +
                   kurulum + QStringLiteral("\nz.close()\n"),
               {hedef});
        return dosyaOku(hedef);
    }
};

// Written archives, read by us and by two outside readers: names (UTF-8 flagged), bytes,
// methods as stored, CRCs.
TEST_F(ZipTest, YazilanArsivDisOkuyucularlaDogrulanir) {
    const auto girdiler = ornekGirdiler();
    const QString hedef = yol(QStringLiteral("iş.lokumix"));
    {
        ZipYazici yazici(hedef);
        for (const Girdi& g : girdiler)
            yazici.ekle(g.ad, g.veri, g.sikistir);
        ASSERT_EQ(yazici.kapat(), QString());
    }
    EXPECT_EQ(icerik(dizin.path()), QStringList{QStringLiteral("iş.lokumix")});

    // Python's zipfile: every entry's name, method, size, UTF-8 flag and bytes; testzip checks
    // every CRC.
    const QByteArray cikti =
        python(QStringLiteral("import sys, zipfile, json, hashlib\n"
                              "z = zipfile.ZipFile(sys.argv[1])\n"
                              "assert z.testzip() is None\n"
                              "print(json.dumps([[i.filename, i.compress_type, i.file_size,"
                              " bool(i.flag_bits & 0x800), hashlib.md5(z.read(i)).hexdigest()]"
                              " for i in z.infolist()]))\n"),
               {hedef});
    const QJsonArray liste = QJsonDocument::fromJson(cikti).array();
    ASSERT_EQ(liste.size(), qsizetype(girdiler.size())) << cikti.toStdString();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QJsonArray e = liste[i].toArray();
        const Girdi& g = girdiler[std::size_t(i)];
        SCOPED_TRACE(g.ad.toStdString());
        EXPECT_EQ(e[0].toString(), g.ad);
        EXPECT_EQ(e[1].toInt(), g.sikistir ? 8 : 0); // ZIP_DEFLATED, ZIP_STORED
        EXPECT_EQ(e[2].toInteger(), g.veri.size());
        if (g.ad == QStringLiteral("ış.json")) {
            EXPECT_TRUE(e[3].toBool());
        }
        EXPECT_EQ(e[4].toString(), md5(g.veri));
    }

    // Info-ZIP's unzip tests every entry too.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        ADD_FAILURE() << "unzip is not installed (scripts/deps.sh test)";
    } else {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), hedef});
        ASSERT_TRUE(unzip.waitForFinished(60000));
        EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    }

    // Our reader, from the file and from memory.
    const auto bellekten = ZipOkuyucu::bellekten(dosyaOku(hedef));
    ZipOkuyucu dosyadan(hedef);
    for (ZipOkuyucu* okuyucu : {&dosyadan, bellekten.get()}) {
        QStringList adlar;
        qint64 toplam = 0;
        for (const Girdi& g : girdiler) {
            adlar << g.ad;
            EXPECT_TRUE(okuyucu->var(g.ad));
            EXPECT_EQ(okuyucu->oku(g.ad), g.veri) << g.ad.toStdString();
            toplam += g.veri.size();
        }
        EXPECT_EQ(okuyucu->adlar(), adlar);
        EXPECT_EQ(okuyucu->acilan(), toplam);
        EXPECT_FALSE(okuyucu->var(QStringLiteral("yok.json")));
        try {
            okuyucu->oku(QStringLiteral("yok.json"));
            ADD_FAILURE() << "missing entry read";
        } catch (const ZipHatasi& e) {
            EXPECT_EQ(e.neden(), QStringLiteral("Girdi bulunamadı: yok.json"));
        }
    }
}

// An archive made by another writer (Python's zipfile, stored and deflated, UTF-8 names) reads
// back byte for byte; an archive with no entries opens with none.
TEST_F(ZipTest, BaskaYazicininArsiviOkunur) {
    const QByteArray arsiv =
        pythonArsivi(QStringLiteral("ekle('is.json', b'{\"a\": 1}' * 1000, zipfile.ZIP_DEFLATED)\n"
                                    "ekle('resimler/ç.png', bytes(range(256)) * 40)\n"
                                    "ekle('klasor/', b'')\n"));
    const auto z = ZipOkuyucu::bellekten(arsiv);
    EXPECT_EQ(z->adlar(), (QStringList{QStringLiteral("is.json"), QStringLiteral("resimler/ç.png"),
                                       QStringLiteral("klasor/")}));
    EXPECT_EQ(z->oku(QStringLiteral("is.json")), QByteArray("{\"a\": 1}").repeated(1000));
    QByteArray sirali(256, '\0');
    for (int i = 0; i < 256; ++i)
        sirali[i] = char(i);
    EXPECT_EQ(z->oku(QStringLiteral("resimler/ç.png")), sirali.repeated(40));
    EXPECT_EQ(z->oku(QStringLiteral("klasor/")), QByteArray());

    const auto bos = ZipOkuyucu::bellekten(pythonArsivi(QString()));
    EXPECT_TRUE(bos->adlar().isEmpty());

    // Our writer with no entries makes the same: an archive that opens, with none.
    const QString hedef = yol(QStringLiteral("bos.zip"));
    ZipYazici yazici(hedef);
    ASSERT_EQ(yazici.kapat(), QString());
    EXPECT_TRUE(ZipOkuyucu(hedef).adlar().isEmpty());
    python(QStringLiteral("import sys, zipfile\nassert zipfile.ZipFile(sys.argv[1]).namelist() == []\n"),
           {hedef});
}

TEST(ZipAdi, GuvenliOlanlar) {
    for (const char* ad : {"is.json", "resimler/1.png", "ış.json", "a..b", "..a", "a/..b/c", "klasor/", "."})
        EXPECT_TRUE(zipAdiGuvenli(QString::fromUtf8(ad))) << ad;
    for (const char* ad : {"", "..", "../x", "a/../b", "a/..", "/etc/x", "/", "a\\b", "..\\x", "a//../b"})
        EXPECT_FALSE(zipAdiGuvenli(QString::fromUtf8(ad))) << ad;
}

// Archives refused when opened, each from memory and from a file.
TEST_F(ZipTest, BozukArsivlerAcilmaz) {
    const QByteArray saglam =
        pythonArsivi(QStringLiteral("ekle('is.json', b'{}' * 3000, zipfile.ZIP_DEFLATED)\n"
                                    "ekle('resimler/1.png', bytes(range(256)) * 8)\n"));
    ASSERT_EQ(acmaHatasi(saglam), QString());
    const QString degil = QStringLiteral("ZIP dosyası değil.");
    const QString eksik = QStringLiteral("Dosya eksik ya da bozuk; kesilmiş olabilir.");
    QByteArray png;
    {
        QBuffer b(&png);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        QImage resim(8, 8, QImage::Format_RGB32);
        resim.fill(Qt::red);
        ASSERT_TRUE(resim.save(&b, "PNG"));
    }

    struct Durum {
        const char* neden;
        QByteArray veri;
        QString beklenen;
    };
    std::vector<Durum> durumlar = {
        {"random bytes", rastgele(3000, 7), degil},
        {"a PNG", png, degil},
        {"nothing", QByteArray(), degil},
        {"the signature alone", QByteArray("PK\x03\x04", 4), eksik},
    };
    for (qsizetype boy : {qsizetype(10), qsizetype(40), saglam.size() / 2, saglam.size() - 30,
                          saglam.size() - 22, saglam.size() - 1})
        durumlar.push_back({"cut short", saglam.left(boy), eksik});
    for (const char* ad : {"../x", "/etc/x", "a\\\\b", "a/../b", ".."})
        durumlar.push_back(
            {"unsafe name",
             pythonArsivi(
                 QStringLiteral("ekle('is.json', b'{}')\nekle('%1', b'x')\n").arg(QString::fromLatin1(ad))),
             QStringLiteral("Güvensiz girdi adı: %1")
                 .arg(QString::fromLatin1(ad).replace(QStringLiteral("\\\\"), QStringLiteral("\\")))});

    const QString dosya = yol(QStringLiteral("bozuk.zip"));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.neden) + ", " + std::to_string(d.veri.size()) + " bytes");
        EXPECT_EQ(acmaHatasi(d.veri), d.beklenen);
        dosyaYaz(dosya, d.veri);
        try {
            ZipOkuyucu z(dosya);
            ADD_FAILURE() << "opened";
        } catch (const ZipHatasi& e) {
            EXPECT_EQ(e.neden(), d.beklenen);
        }
    }

    // Files that cannot be read at all: missing, a folder, a pipe with no writer (which must not
    // make the reader wait), a name with a NUL (the system would read it as a shorter one), and
    // without root a file with no read permission.
    const QString boru = yol(QStringLiteral("boru.zip"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(boru).constData(), 0600), 0);
    QStringList okunamayanlar{yol(QStringLiteral("olmayan.zip")), dizin.path(), boru, dosya + QChar(0) + "x"};
    if (::geteuid() != 0) {
        const QString kapali = yol(QStringLiteral("kapali.zip"));
        dosyaYaz(kapali, saglam);
        ASSERT_EQ(::chmod(QFile::encodeName(kapali).constData(), 0), 0);
        okunamayanlar << kapali;
    }
    for (const QString& yok : okunamayanlar) {
        try {
            ZipOkuyucu z(yok);
            ADD_FAILURE() << "opened " << yok.toStdString();
        } catch (const ZipHatasi& e) {
            EXPECT_EQ(e.neden(), QStringLiteral("Dosya okunamadı."));
        }
    }
}

// The message oku() gives for `ad`, empty when it reads; *acilan is the reader's count after it.
QString okumaHatasi(const QByteArray& arsiv, const QString& ad, qint64 sinir = AZAMI_ACILAN,
                    qint64* acilan = nullptr) {
    const auto z = ZipOkuyucu::bellekten(arsiv, sinir);
    QString neden;
    try {
        z->oku(ad);
    } catch (const ZipHatasi& e) {
        neden = e.neden();
    }
    if (acilan) *acilan = z->acilan();
    return neden;
}

// Offsets of every local header and central directory record in a Python-made archive.
QList<qsizetype> imzalar(const QByteArray& arsiv, const char* imza) {
    QList<qsizetype> yerler;
    for (qsizetype i = arsiv.indexOf(imza); i >= 0; i = arsiv.indexOf(imza, i + 1))
        yerler << i;
    return yerler;
}

void yaz32(QByteArray& b, qsizetype yer, quint32 deger) {
    for (int i = 0; i < 4; ++i)
        b[yer + i] = char((deger >> (8 * i)) & 0xFF);
}

void yaz16(QByteArray& b, qsizetype yer, quint16 deger) {
    b[yer] = char(deger & 0xFF);
    b[yer + 1] = char(deger >> 8);
}

// Archives that open but whose entries must not be handed out.
TEST_F(ZipTest, BozukGirdilerOkunmaz) {
    // A byte flipped inside a stored entry's data: its CRC fails, the other entry still reads.
    QByteArray arsiv = pythonArsivi(QStringLiteral("ekle('is.json', b'{}' * 100, zipfile.ZIP_DEFLATED)\n"
                                                   "ekle('resimler/1.png', bytes(range(256)) * 8)\n"));
    const qsizetype veriYeri = arsiv.indexOf(QByteArray::fromHex("00010203040506070809"));
    ASSERT_GT(veriYeri, 0);
    arsiv[veriYeri + 1000] = char(arsiv[veriYeri + 1000] ^ 0x10);
    EXPECT_EQ(okumaHatasi(arsiv, QStringLiteral("resimler/1.png")),
              QStringLiteral("CRC hatası: resimler/1.png"));
    EXPECT_EQ(okumaHatasi(arsiv, QStringLiteral("is.json")), QString());

    // Methods we cannot read, set in both headers: implode (6), and the encrypted flag.
    const QByteArray tek = pythonArsivi(QStringLiteral("ekle('a.bin', b'abc' * 100)\n"));
    const auto yerel = imzalar(tek, "PK\x03\x04"), merkez = imzalar(tek, "PK\x01\x02");
    ASSERT_EQ(yerel.size(), 1);
    ASSERT_EQ(merkez.size(), 1);
    QByteArray yontem = tek;
    yaz16(yontem, yerel[0] + 8, 6);
    yaz16(yontem, merkez[0] + 10, 6);
    EXPECT_EQ(okumaHatasi(yontem, QStringLiteral("a.bin")),
              QStringLiteral("Girdi okunamadı: a.bin (sıkıştırma yöntemi desteklenmiyor)"));
    QByteArray sifreli = tek;
    yaz16(sifreli, yerel[0] + 6, 1);
    yaz16(sifreli, merkez[0] + 8, 1);
    EXPECT_EQ(okumaHatasi(sifreli, QStringLiteral("a.bin")),
              QStringLiteral("Girdi okunamadı: a.bin (şifreli)"));
}

// Inflating is bounded by the reader's limit, counted over every entry, whatever the headers say.
TEST_F(ZipTest, AcilanVeriSiniriAsilmaz) {
    constexpr qint64 MIB = 1 << 20;
    // Ten MiB of zeros, deflated to about ten kilobytes, honest headers.
    const QString bomba = QStringLiteral("ekle('bomba', bytes(10 << 20), zipfile.ZIP_DEFLATED)\n");
    const QByteArray durust = pythonArsivi(bomba);
    ASSERT_LT(durust.size(), 100 * 1024);
    qint64 acilan = 0;
    EXPECT_EQ(okumaHatasi(durust, QStringLiteral("bomba"), MIB, &acilan),
              QStringLiteral("Açılan veri 1 MiB sınırını aşıyor."));
    EXPECT_GE(acilan, MIB);
    EXPECT_LE(acilan, MIB + 1);
    EXPECT_EQ(okumaHatasi(durust, QStringLiteral("bomba"), 1000, &acilan),
              QStringLiteral("Açılan veri 1000 bayt sınırını aşıyor."));
    EXPECT_LE(acilan, 1001);
    EXPECT_EQ(okumaHatasi(durust, QStringLiteral("bomba"), 10 * MIB, &acilan), QString());
    EXPECT_EQ(acilan, 10 * MIB);

    // The same entry with headers (local and central) that claim 100 bytes.
    QByteArray yalanci = durust;
    yaz32(yalanci, imzalar(yalanci, "PK\x03\x04").value(0) + 22, 100);
    yaz32(yalanci, imzalar(yalanci, "PK\x01\x02").value(0) + 24, 100);
    EXPECT_EQ(okumaHatasi(yalanci, QStringLiteral("bomba"), MIB, &acilan),
              QStringLiteral("Açılan veri 1 MiB sınırını aşıyor."));
    EXPECT_LE(acilan, MIB + 1);
    // With room for all of it, the size found differs from the one claimed.
    EXPECT_EQ(okumaHatasi(yalanci, QStringLiteral("bomba"), 64 * MIB, &acilan),
              QStringLiteral("Girdi okunamadı: bomba (arşiv tutarsız)"));
    EXPECT_LE(acilan, 10 * MIB);

    // Claiming more than there is: the reader sets aside no more than its limit.
    QByteArray buyuk = pythonArsivi(QStringLiteral("ekle('a', bytes(1000), zipfile.ZIP_DEFLATED)\n"));
    yaz32(buyuk, imzalar(buyuk, "PK\x03\x04").value(0) + 22, 0xFFFFFFF0u);
    yaz32(buyuk, imzalar(buyuk, "PK\x01\x02").value(0) + 24, 0xFFFFFFF0u);
    EXPECT_EQ(okumaHatasi(buyuk, QStringLiteral("a"), MIB, &acilan),
              QStringLiteral("Girdi okunamadı: a (arşiv tutarsız)"));
    EXPECT_EQ(acilan, 1000);

    // The limit is the reader's, across entries: each fits, both do not.
    const auto iki = ZipOkuyucu::bellekten(
        pythonArsivi(QStringLiteral("ekle('a', bytes(600 << 10), zipfile.ZIP_DEFLATED)\n"
                                    "ekle('b', bytes(600 << 10), zipfile.ZIP_DEFLATED)\n")),
        MIB);
    EXPECT_EQ(iki->oku(QStringLiteral("a")).size(), 600 << 10);
    try {
        iki->oku(QStringLiteral("b"));
        ADD_FAILURE() << "read past the limit";
    } catch (const ZipHatasi& e) {
        EXPECT_EQ(e.neden(), QStringLiteral("Açılan veri 1 MiB sınırını aşıyor."));
    }
    EXPECT_LE(iki->acilan(), MIB + 1);
}

// ---------------------------------------------------------------------------------------------
// The writer: the mode a new file gets, and failures that leave the old file as it was and no
// temporary file behind.

struct Umask {
    mode_t eski;
    explicit Umask(mode_t yeni) : eski(::umask(yeni)) {}
    ~Umask() { ::umask(eski); }
};

mode_t kip(const QString& yol) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(yol).constData(), &st), 0);
    return st.st_mode & 07777;
}

TEST_F(ZipTest, YeniDosyaUmaskIleEskisininKipiyle) {
    const QString hedef = yol(QStringLiteral("is.zip"));
    for (mode_t maske : {mode_t(022), mode_t(027), mode_t(077)}) {
        QFile::remove(hedef);
        Umask u(maske);
        ZipYazici y(hedef);
        y.ekle(QStringLiteral("is.json"), "{}", true);
        ASSERT_EQ(y.kapat(), QString());
        EXPECT_EQ(kip(hedef), 0666 & ~maske) << std::oct << maske;
    }
    // Replacing a file keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(hedef).constData(), 0640), 0);
    ZipYazici y(hedef);
    y.ekle(QStringLiteral("is.json"), "{\"yeni\": 1}", false);
    ASSERT_EQ(y.kapat(), QString());
    EXPECT_EQ(kip(hedef), mode_t(0640));
    EXPECT_EQ(ZipOkuyucu(hedef).oku(QStringLiteral("is.json")), QByteArray("{\"yeni\": 1}"));
    EXPECT_EQ(icerik(dizin.path()), QStringList{QStringLiteral("is.zip")});
}

// A writer that is never closed leaves nothing.
TEST_F(ZipTest, KapatilmayanYaziciIzBirakmaz) {
    {
        ZipYazici y(yol(QStringLiteral("is.zip")));
        y.ekle(QStringLiteral("is.json"), "{}", true);
    }
    EXPECT_TRUE(icerik(dizin.path()).isEmpty());
}

// Writes a small archive at `hedef`; its bytes.
QByteArray eskiDosya(const QString& hedef) {
    ZipYazici y(hedef);
    y.ekle(QStringLiteral("is.json"), "{\"eski\": true}", true);
    EXPECT_EQ(y.kapat(), QString());
    return dosyaOku(hedef);
}

TEST_F(ZipTest, BasarisizKapatmaEskiDosyayiBozmaz) {
    // No such folder.
    {
        const QString klasor = yol(QStringLiteral("yok"));
        ZipYazici y(klasor + QStringLiteral("/is.zip"));
        y.ekle(QStringLiteral("is.json"), "{}", true);
        EXPECT_EQ(y.kapat(), QStringLiteral("Klasör bulunamadı: %1").arg(klasor));
        EXPECT_TRUE(icerik(dizin.path()).isEmpty());
    }
    // The target is a folder: the rename fails, the "old file" stays.
    {
        const QString hedef = yol(QStringLiteral("klasor.zip"));
        ASSERT_TRUE(QDir(dizin.path()).mkpath(QStringLiteral("klasor.zip/ic")));
        ZipYazici y(hedef);
        y.ekle(QStringLiteral("is.json"), "{}", true);
        EXPECT_EQ(y.kapat(),
                  QStringLiteral("Yeni dosya eskisinin yerine konamadı; eski dosya olduğu gibi duruyor."));
        EXPECT_EQ(icerik(dizin.path()), QStringList{QStringLiteral("klasor.zip")});
        EXPECT_EQ(icerik(hedef), QStringList{QStringLiteral("ic")});
    }
}

TEST_F(ZipTest, YazilamayanKlasorEskiDosyayiBozmaz) {
    const QString klasor = yol(QStringLiteral("salt-okunur"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    const QByteArray yer = QFile::encodeName(klasor);
    const QString hedef = klasor + QStringLiteral("/is.zip");
    const QByteArray eski = eskiDosya(hedef);
    // Undone whichever way the test ends, so the temporary folder can go.
    struct Geri {
        QByteArray yer;
        bool bagli = false;
        ~Geri() {
            if (bagli)
                ::umount(yer.constData());
            else
                ::chmod(yer.constData(), 0755);
        }
    } geri{yer};
    if (::geteuid() == 0) {
        // Permissions do not stop root; a read-only mount does.
        geri.bagli = ::mount(yer.constData(), yer.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!geri.bagli) GTEST_SKIP() << "running as root and no read-only mount can be made";
        if (::mount(nullptr, yer.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            GTEST_SKIP() << "running as root and no read-only mount can be made";
    } else {
        ASSERT_EQ(::chmod(yer.constData(), 0555), 0);
    }
    ZipYazici y(hedef);
    y.ekle(QStringLiteral("is.json"), "{}", true);
    EXPECT_EQ(y.kapat(), QStringLiteral("Bu klasöre yazma izniniz yok."));
    EXPECT_EQ(dosyaOku(hedef), eski);
    EXPECT_EQ(icerik(klasor), QStringList{QStringLiteral("is.zip")});
}

// A name as long as the file system takes (255 bytes): the temporary names, ours and libzip's
// beside it, must still fit.
TEST_F(ZipTest, UzunAdliDosyaYazilir) {
    const QString ad = QString(121, QChar(0x015F)) + QStringLiteral("-pasta.zip"); // 'ş': 2 bytes each
    ASSERT_EQ(QFile::encodeName(ad).size(), 252);
    const QString hedef = yol(ad);
    for (int kez = 0; kez < 2; ++kez) { // new, then replacing
        ZipYazici y(hedef);
        y.ekle(QStringLiteral("is.json"), QByteArray::number(kez), true);
        ASSERT_EQ(y.kapat(), QString());
        EXPECT_EQ(ZipOkuyucu(hedef).oku(QStringLiteral("is.json")), QByteArray::number(kez));
        EXPECT_EQ(icerik(dizin.path()), QStringList{ad});
    }
}

// A full disk: a 64 KiB tmpfs (root only) that holds the old file but not the new one.
TEST_F(ZipTest, DoluDiskEskiDosyayiBozmaz) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString klasor = yol(QStringLiteral("kucuk"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    const QByteArray yer = QFile::encodeName(klasor);
    if (::mount("tmpfs", yer.constData(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs: " << errno;
    struct Ayir {
        QByteArray yer;
        ~Ayir() { ::umount(yer.constData()); }
    } ayir{yer};

    const QString hedef = klasor + QStringLiteral("/is.zip");
    const QByteArray eski = eskiDosya(hedef);
    for (bool sikistir : {false, true}) {
        ZipYazici y(hedef);
        y.ekle(QStringLiteral("is.json"), "{}", true);
        y.ekle(QStringLiteral("resimler/1.png"), rastgele(200 * 1024, 3), sikistir);
        EXPECT_EQ(y.kapat(), QStringLiteral("Diske yazılamadı; disk dolu olabilir.")) << sikistir;
        EXPECT_EQ(dosyaOku(hedef), eski);
        EXPECT_EQ(icerik(klasor), QStringList{QStringLiteral("is.zip")});
    }
    // With the room it needs, the same folder takes the new file.
    ZipYazici y(hedef);
    y.ekle(QStringLiteral("resimler/1.png"), rastgele(20 * 1024, 3), false);
    EXPECT_EQ(y.kapat(), QString());
    EXPECT_EQ(ZipOkuyucu(hedef).oku(QStringLiteral("resimler/1.png")), rastgele(20 * 1024, 3));
    EXPECT_EQ(icerik(klasor), QStringList{QStringLiteral("is.zip")});
}

} // namespace
