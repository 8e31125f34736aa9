// Building a picture from SANE's frames, the device's option lists, and storing scan files.
#include "pictures/tarama.h"
#include "platform/okuyucu.h"
#include "platform/surec.h"
#include "platform/taramadiyalogu.h"
#include "platform/tarayici.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace lokumix;

namespace {

using Bayt = std::vector<std::uint8_t>;
using P = TaramaParametreleri;

P parametre(P::Kare kare, int derinlik, int genislik, int satir, int satirBayt, bool son = true) {
    P p;
    p.kare = kare;
    p.derinlik = derinlik;
    p.satirPiksel = genislik;
    p.satir = satir;
    p.satirBayt = satirBayt;
    p.sonKare = son;
    return p;
}

// Feeds a frame in awkward pieces, so lines arrive split across calls.
void besle(TaramaGoruntusu& g, const P& p, const Bayt& veri, std::size_t parca = 7) {
    g.kareBasla(p);
    for (std::size_t i = 0; i < veri.size(); i += parca)
        g.ekle(veri.data() + i, std::min(parca, veri.size() - i));
    g.kareBitti();
}

void ekle16(Bayt& b, unsigned v) {
    std::uint16_t s = std::uint16_t(v);
    std::uint8_t iki[2];
    std::memcpy(iki, &s, 2); // the machine's byte order, as SANE sends it
    // Byte by byte: a range insert of the two bytes, inlined at -O3, makes GCC 12 see a copy into
    // the old end of a buffer it has just replaced (a false "writing 2 bytes into a region of size 0").
    b.push_back(iki[0]);
    b.push_back(iki[1]);
}

QRgb piksel(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

} // namespace

TEST(TaramaGoruntusu, GriKareler) {
    // 1 bit: a set bit is black; 3 pixels + 5 bits of padding, then a padding byte.
    {
        TaramaGoruntusu g;
        besle(g, parametre(P::Gri, 1, 3, 2, 2), {0b10100000, 0xEE, 0b01000000, 0xEE}, 1);
        const QImage img = g.sonuc();
        ASSERT_EQ(img.size(), QSize(3, 2));
        EXPECT_EQ(img.format(), QImage::Format_Mono);
        EXPECT_EQ(piksel(img, 0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(piksel(img, 1, 0), qRgb(255, 255, 255));
        EXPECT_EQ(piksel(img, 2, 0), qRgb(0, 0, 0));
        EXPECT_EQ(piksel(img, 0, 1), qRgb(255, 255, 255));
        EXPECT_EQ(piksel(img, 1, 1), qRgb(0, 0, 0));
    }
    // 8 bits with two bytes of padding a line.
    {
        TaramaGoruntusu g;
        besle(g, parametre(P::Gri, 8, 3, 2, 5), {10, 20, 30, 99, 99, 40, 50, 60, 99, 99});
        const QImage img = g.sonuc();
        ASSERT_EQ(img.size(), QSize(3, 2));
        EXPECT_EQ(qGray(img.pixel(0, 0)), 10);
        EXPECT_EQ(qGray(img.pixel(2, 0)), 30);
        EXPECT_EQ(qGray(img.pixel(0, 1)), 40);
        EXPECT_EQ(qGray(img.pixel(2, 1)), 60);
    }
    // 16 bits: the high byte of each sample counts.
    {
        Bayt v;
        for (unsigned s : {0x1234u, 0xFF01u, 0x00FFu, 0x8000u})
            ekle16(v, s);
        TaramaGoruntusu g;
        besle(g, parametre(P::Gri, 16, 2, 2, 4), v, 3);
        const QImage img = g.sonuc();
        EXPECT_EQ(qGray(img.pixel(0, 0)), 0x12);
        EXPECT_EQ(qGray(img.pixel(1, 0)), 0xFF);
        EXPECT_EQ(qGray(img.pixel(0, 1)), 0x00);
        EXPECT_EQ(qGray(img.pixel(1, 1)), 0x80);
    }
}

TEST(TaramaGoruntusu, RenkliKareler) {
    // 8 bits, one byte of padding a line.
    {
        TaramaGoruntusu g;
        besle(g, parametre(P::Rgb, 8, 2, 1, 7), {1, 2, 3, 4, 5, 6, 0});
        const QImage img = g.sonuc();
        EXPECT_EQ(img.format(), QImage::Format_RGB32);
        EXPECT_EQ(piksel(img, 0, 0), qRgb(1, 2, 3));
        EXPECT_EQ(piksel(img, 1, 0), qRgb(4, 5, 6));
    }
    // 16 bits.
    {
        Bayt v;
        for (unsigned s : {0x1100u, 0x22FFu, 0x3301u})
            ekle16(v, s);
        TaramaGoruntusu g;
        besle(g, parametre(P::Rgb, 16, 1, 1, 6), v, 5);
        EXPECT_EQ(piksel(g.sonuc(), 0, 0), qRgb(0x11, 0x22, 0x33));
    }
    // 1 bit: red, green, blue bits in turn, a set bit is the channel at full strength.
    {
        TaramaGoruntusu g;
        // pixels: (1,0,0) (0,1,1) (1,1,1) -> bits 100 011 111 -> 10001111 1.......
        besle(g, parametre(P::Rgb, 1, 3, 1, 3), {0b10001111, 0b10000000, 0});
        const QImage img = g.sonuc();
        EXPECT_EQ(piksel(img, 0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(piksel(img, 1, 0), qRgb(0, 255, 255));
        EXPECT_EQ(piksel(img, 2, 0), qRgb(255, 255, 255));
    }
}

TEST(TaramaGoruntusu, UcGecisliKarelerHerSiradaBirlesir) {
    struct Durum {
        P::Kare sira[3];
    };
    for (const Durum& d : {Durum{{P::Kirmizi, P::Yesil, P::Mavi}}, Durum{{P::Mavi, P::Kirmizi, P::Yesil}}}) {
        TaramaGoruntusu g;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t deger = d.sira[i] == P::Kirmizi ? 200 : d.sira[i] == P::Yesil ? 100 : 50;
            besle(g, parametre(d.sira[i], 8, 2, 2, 2, i == 2), Bayt(4, deger), 3);
        }
        const QImage img = g.sonuc();
        ASSERT_EQ(img.size(), QSize(2, 2));
        EXPECT_EQ(piksel(img, 1, 1), qRgb(200, 100, 50));
    }
    // 16-bit frames, and a frame of another width is refused.
    {
        TaramaGoruntusu g;
        Bayt v;
        ekle16(v, 0xAB00);
        besle(g, parametre(P::Yesil, 16, 1, 1, 2, false), v);
        EXPECT_EQ(piksel(g.sonuc(), 0, 0), qRgb(0, 0xAB, 0));
        EXPECT_THROW(g.kareBasla(parametre(P::Mavi, 8, 2, 1, 2)), TarayiciHatasi);
    }
}

TEST(TaramaGoruntusu, YuksekligiBilinmeyenKareSonunaKadarOkunur) {
    // More lines than the picture first makes room for.
    const int w = 5, h = 2500;
    Bayt v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v.push_back(std::uint8_t((y + x) & 0xFF));
    TaramaGoruntusu g;
    besle(g, parametre(P::Gri, 8, w, -1, w), v, 4096 + 3);
    const QImage img = g.sonuc();
    ASSERT_EQ(img.size(), QSize(w, h));
    EXPECT_EQ(qGray(img.pixel(4, 0)), 4);
    EXPECT_EQ(qGray(img.pixel(3, h - 1)), (h - 1 + 3) & 0xFF);
    // A half line at the end is dropped.
    TaramaGoruntusu y;
    besle(y, parametre(P::Gri, 8, 4, -1, 4), Bayt(10, 7));
    EXPECT_EQ(y.sonuc().size(), QSize(4, 2));
}

TEST(TaramaGoruntusu, DuyurulandanAzVeyaFazlaSatir) {
    TaramaGoruntusu az;
    besle(az, parametre(P::Gri, 8, 2, 5, 2), Bayt(6, 1));
    EXPECT_EQ(az.sonuc().size(), QSize(2, 3));
    TaramaGoruntusu fazla;
    besle(fazla, parametre(P::Gri, 8, 2, 2, 2), Bayt(10, 1));
    EXPECT_EQ(fazla.sonuc().size(), QSize(2, 2));
    TaramaGoruntusu hic;
    EXPECT_TRUE(hic.sonuc().isNull());
}

TEST(TaramaGoruntusu, YerlesemeyenKarelerReddedilir) {
    const P kotu[] = {
        parametre(P::Gri, 4, 8, 2, 4),        // 4 bits a sample
        parametre(P::Rgb, 8, 4, 2, 11),       // lines shorter than their pixels
        parametre(P::Bilinmeyen, 8, 4, 2, 4), // a frame kind SANE added later (e.g. JPEG)
        parametre(P::Gri, 8, 0, 2, 4),        // no width
        parametre(P::Gri, 8, 4, 0, 4),        // no lines
    };
    for (const P& p : kotu) {
        TaramaGoruntusu g;
        EXPECT_THROW(g.kareBasla(p), TarayiciHatasi) << p.derinlik << " " << p.satirBayt;
    }
    // After a gray frame, nothing more fits.
    TaramaGoruntusu g;
    besle(g, parametre(P::Gri, 8, 2, 1, 2, false), Bayt(2, 1));
    EXPECT_THROW(g.kareBasla(parametre(P::Kirmizi, 8, 2, 1, 2)), TarayiciHatasi);
}

TEST(TaramaGoruntusu, PikselSiniriOkumadanOnceVeOkurken) {
    // Known height: refused on the parameters, before a line is read or any room is made.
    struct {
        int w, h;
        bool red;
    } const durumlar[] = {{10000, 10000, false}, {10001, 10000, true}, {30001, 10, true}, {10, 30001, true}};
    for (const auto& d : durumlar) {
        TaramaGoruntusu g;
        if (d.red) {
            try {
                g.kareBasla(parametre(P::Gri, 1, d.w, d.h, (d.w + 7) / 8));
                ADD_FAILURE() << d.w << "x" << d.h;
            } catch (const TaramaCokBuyuk& e) {
                EXPECT_EQ(e.genislik, d.w);
                EXPECT_EQ(e.yukseklik, d.h);
            }
        } else {
            EXPECT_NO_THROW(g.kareBasla(parametre(P::Gri, 1, d.w, d.h, (d.w + 7) / 8)));
        }
    }
    // Unknown height: a width over the limit is refused at once, a height while reading.
    TaramaGoruntusu genis;
    EXPECT_THROW(genis.kareBasla(parametre(P::Gri, 8, AZAMI_KENAR + 1, -1, AZAMI_KENAR + 1)), TaramaCokBuyuk);
    TaramaGoruntusu uzun;
    uzun.kareBasla(parametre(P::Gri, 8, 1, -1, 1));
    const Bayt satirlar(AZAMI_KENAR, 0);
    uzun.ekle(satirlar.data(), satirlar.size());
    const std::uint8_t bir = 0;
    EXPECT_THROW(uzun.ekle(&bir, 1), TaramaCokBuyuk);
}

TEST(TarayiciSecenekleri, CozunurlukListesiVeEnYakini) {
    EXPECT_EQ(aralikCozunurlukleri(1, 1200, 1), (QList<int>{75, 100, 150, 200, 300, 400, 600, 1200}));
    EXPECT_EQ(aralikCozunurlukleri(100, 600, 100), (QList<int>{100, 200, 300, 400, 600}));
    EXPECT_EQ(aralikCozunurlukleri(50, 600, 50), (QList<int>{100, 150, 200, 300, 400, 600}));
    EXPECT_EQ(aralikCozunurlukleri(310, 390, 0), (QList<int>{310, 390}));
    EXPECT_EQ(aralikCozunurlukleri(90, 90, 0), (QList<int>{90}));

    EXPECT_EQ(enYakin({75, 100, 150, 300}, 150), 150);
    EXPECT_EQ(enYakin({75, 100, 200, 300}, 150), 100); // a tie goes to the smaller
    EXPECT_EQ(enYakin({300, 600, 1200}, 150), 300);
    EXPECT_EQ(enYakin({}, 150), 150);
}

TEST(TarayiciSecenekleri, KipAdlariVeSirasi) {
    EXPECT_EQ(kipAdi("Color"), "Renkli");
    EXPECT_EQ(kipAdi("Gray"), "Gri");
    EXPECT_EQ(kipAdi("Lineart"), "Siyah Beyaz");
    EXPECT_EQ(kipAdi("Halftone"), "Yarım Ton");
    EXPECT_EQ(kipAdi("Infrared"), "Infrared");
    EXPECT_EQ(kipSirala({"Color", "Infrared", "Lineart", "Gray"}),
              (QStringList{"Gray", "Color", "Lineart", "Infrared"}));
}

namespace {

struct TaramaKaydi : ::testing::Test {
    QTemporaryDir kok;
    const QDateTime an{QDate(2026, 3, 9), QTime(7, 5, 4)};
    QImage ornek(QRgb renk = qRgb(10, 200, 30)) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(renk);
        img.setPixel(3, 4, qRgb(1, 2, 3));
        return img;
    }
    QStringList gizliler(const QString& klasor) const {
        return QDir(klasor)
            .entryList(QDir::Files | QDir::Hidden | QDir::System)
            .filter(QStringLiteral(".tarama"));
    }
};

} // namespace

TEST_F(TaramaKaydi, AdlarDamgaylaVeSirayla) {
    EXPECT_EQ(taramaKlasoru("/ev/Resimler"), "/ev/Resimler/vemora");
    EXPECT_EQ(taramaKlasoru(""), "");
    EXPECT_EQ(taramaDosyasiAdi("/k", an, 1), "/k/20260309070504.bmp");
    EXPECT_EQ(taramaDosyasiAdi("/k", an, 2), "/k/20260309070504-2.bmp");
    EXPECT_EQ(taramaDosyasiAdi("/k", an, 3), "/k/20260309070504-3.bmp");
}

TEST_F(TaramaKaydi, KlasorYoluButunOlusturulurAyniSaniyeAyriDosyalar) {
    const QString klasor = taramaKlasoru(kok.path() + "/yeni/hesap/Resimler");
    const QString a = taramaKaydet(ornek(qRgb(200, 0, 0)), klasor, an);
    EXPECT_EQ(a, klasor + "/20260309070504.bmp");
    // Someone else's file already holds the "-2" name: it is skipped and left alone.
    QFile baska(klasor + "/20260309070504-2.bmp");
    ASSERT_TRUE(baska.open(QIODevice::WriteOnly));
    baska.write("baskasinin");
    baska.close();
    const QString c = taramaKaydet(ornek(qRgb(0, 0, 200)), klasor, an);
    EXPECT_EQ(c, klasor + "/20260309070504-3.bmp");

    QFile b(klasor + "/20260309070504-2.bmp");
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("baskasinin"));
    // Each file holds its own scan, complete, as a BMP; no temporary file stays behind.
    QImageReader ra(a), rc(c);
    EXPECT_EQ(QByteArray(ra.format()), QByteArray("bmp"));
    const QImage ia = ra.read(), ic = rc.read();
    EXPECT_EQ(ia.convertToFormat(QImage::Format_RGB32), ornek(qRgb(200, 0, 0)));
    EXPECT_EQ(ic.convertToFormat(QImage::Format_RGB32), ornek(qRgb(0, 0, 200)));
    EXPECT_TRUE(gizliler(klasor).isEmpty());
    EXPECT_TRUE(QFileInfo(a).permissions() & QFileDevice::ReadOther);
}

TEST_F(TaramaKaydi, YazilamayanYerHataVerirIzBirakmaz) {
    // The pictures "folder" is a file: the scan folder cannot be made.
    QFile dosya(kok.path() + "/Resimler");
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    EXPECT_THROW(taramaKaydet(ornek(), taramaKlasoru(dosya.fileName()), an), TaramaKayitHatasi);
    EXPECT_THROW(taramaKaydet(ornek(), QString(), an), TaramaKayitHatasi);
}

TEST_F(TaramaKaydi, YazmaIzniOlmayanKlasor) {
    const QString kilitli = kok.path() + "/kilitli";
    ASSERT_TRUE(QDir().mkpath(kilitli));
    QFile::setPermissions(kilitli, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(kilitli).isWritable()) GTEST_SKIP() << "running with rights that ignore permissions";
    EXPECT_THROW(taramaKaydet(ornek(), kilitli, an), TaramaKayitHatasi);
    EXPECT_TRUE(QDir(kilitli).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(TaramaKaydi, BirBitlikVeGriResimlerBmpOlarakGeriOkunur) {
    const QString klasor = kok.path() + "/v";
    QImage mono(17, 5, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    mono.setPixel(16, 4, 1);
    QImage gri(9, 4, QImage::Format_Grayscale8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            gri.scanLine(y)[x] = uchar(x * 20 + y);
    for (const QImage& img : {mono, gri}) {
        const QString ad = taramaKaydet(img, klasor, an);
        const QImage geri = QImage(ad).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(geri, img.convertToFormat(QImage::Format_RGB32)) << ad.toStdString();
    }
}

namespace {

// In this (forked) process, creating a file with O_TMPFILE fails as on a file system that cannot
// (a network share, a memory stick): temporary files then get a name from the start.
void isimsizDosyaYok() {
    sock_filter f[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, __O_TMPFILE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(f)), f};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        ::_exit(3);
}

} // namespace

TEST_F(TaramaKaydi, OldurulenYazimdanKalanGeciciDosyaSonrakiKayittaSilinir) {
    // A run killed while it writes a scan: past 4 KiB of file the kernel ends it (SIGXFSZ). Where
    // the file system has unnamed files nothing is left; elsewhere the half-written file is marked
    // with the run's process id and start time, and the next scan takes it away.
    for (const bool isimsiz : {true, false}) {
        SCOPED_TRACE(isimsiz ? "unnamed temporary files" : "named temporary files");
        const QString klasor = kok.path() + (isimsiz ? "/vemora1" : "/vemora2");
        ASSERT_TRUE(QDir().mkpath(klasor));
        QImage buyuk(300, 300, QImage::Format_RGB32);
        buyuk.fill(qRgb(90, 20, 160));
        const pid_t olen = ::fork();
        ASSERT_GE(olen, 0);
        if (olen == 0) {
            if (!isimsiz) isimsizDosyaYok();
            const rlimit dosyaSiniri{4096, 4096}, cekirdekYok{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &dosyaSiniri);
            ::setrlimit(RLIMIT_CORE, &cekirdekYok);
            try {
                taramaKaydet(buyuk, klasor, an);
            } catch (...) {
            }
            ::_exit(0);
        }
        siginfo_t bilgi{};
        ASSERT_EQ(::waitid(P_PID, id_t(olen), &bilgi, WEXITED | WNOWAIT), 0);
        const qint64 olenBaslangic = surecBaslangici(olen); // still readable: not yet reaped
        int durum = 0;
        ASSERT_EQ(::waitpid(olen, &durum, 0), olen);
        ASSERT_TRUE(WIFSIGNALED(durum) && WTERMSIG(durum) == SIGXFSZ) << durum;
        const QStringList kalan = gizliler(klasor);
        if (isimsiz) {
            EXPECT_TRUE(kalan.isEmpty()) << kalan.join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(kalan.size(), 1);
        EXPECT_TRUE(kalan[0].startsWith(QStringLiteral(".tarama-%1-%2-").arg(olen).arg(olenBaslangic)))
            << kalan[0].toStdString();

        // Beside it: this running process's own, one whose id now belongs to another process
        // (another start time), an unmarked one, and a folder and a link named as a killed run's.
        const qint64 ben = buSurec(), benBaslangic = surecBaslangici(ben);
        auto yaz = [&](const QString& ad) {
            QFile f(klasor + "/" + ad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("yarim");
        };
        const QString benim = QStringLiteral(".tarama-%1-%2-abc123").arg(ben).arg(benBaslangic);
        yaz(benim);
        yaz(QStringLiteral(".tarama-%1-%2-abc123").arg(ben).arg(benBaslangic + 1));
        yaz(".tarama-abc123");
        const QString klasorAdi = QStringLiteral(".tarama-%1-1-klasor").arg(olen),
                      bag = QStringLiteral(".tarama-%1-1-bag").arg(olen);
        ASSERT_TRUE(QDir().mkpath(klasor + "/" + klasorAdi));
        ASSERT_TRUE(QFile::link(klasor + "/" + benim, klasor + "/" + bag));

        // The next scan takes the killed run's file and the gone process's away, nothing else.
        EXPECT_EQ(taramaKaydet(ornek(), klasor, an), klasor + "/20260309070504.bmp");
        QStringList beklenen = {benim, ".tarama-abc123", klasorAdi, bag};
        QStringList simdi =
            QDir(klasor).entryList({".tarama*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
        beklenen.sort();
        simdi.sort();
        EXPECT_EQ(simdi.join(" ").toStdString(), beklenen.join(" ").toStdString());
    }
}
