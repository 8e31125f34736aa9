// Pictures named on the command line ("Open with"): which names are files, and how the window
// opens them: as dropped files are, once the page has been chosen.
#include "app/komut_satiri.h"
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <iostream>
#include <unistd.h>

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
        // The host "localhost" names this machine (RFC 8089), and so does "file:/p".
        {{"lokumix", "file://localhost/tmp/do%C4%9Fum.jpg"}, {"/tmp/doğum.jpg"}},
        {{"lokumix", "FILE://LocalHost/tmp/x.png"}, {"/tmp/x.png"}},
        {{"lokumix", "file:/tmp/x.gif"}, {"/tmp/x.gif"}},
        {{"lokumix", "file:///tmp/x.jpg?boyut=2#ust"}, {"/tmp/x.jpg"}},
        // "--" ends the options once; after it even "--" and "-x" are names.
        {{"lokumix", "--", "--", "-x.bmp"}, {cwd + "/--", cwd + "/-x.bmp"}},
        {{"lokumix", "", "/tmp/a.png", "/tmp/b.png"}, {"/tmp/a.png", "/tmp/b.png"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(komutSatiriDosyalari(d.argumanlar), d.dosyalar) << d.argumanlar.join(' ').toStdString();
}

// The arguments' bytes are the names: a name that is not UTF-8 keeps its bytes, from a path and
// from a URI's escapes alike; another machine's URI is no local file; a NUL from an escape stays.
TEST(KomutSatiri, AdlarBaytOlarak) {
    const QByteArray k = "/ev/kull\xfd"
                         "c\xfd"; // the current folder, not UTF-8 either
    struct Durum {
        QList<QByteArray> argumanlar;
        QList<QByteArray> adlar;
    };
    const Durum durumlar[] = {
        {{"lokumix", "/tmp/\xfe\xe7ok.png"}, {"/tmp/\xfe\xe7ok.png"}},
        {{"lokumix", "\xfe.png"}, {k + "/\xfe.png"}},
        {{"lokumix", "file:///tmp/%FE%E7ok.png"}, {"/tmp/\xfe\xe7ok.png"}},
        {{"lokumix", "file://localhost/tmp/%fe.png"}, {"/tmp/\xfe.png"}},
        {{"lokumix", "file://localhost"}, {k + "/file://localhost"}},
        {{"lokumix", "file://makine/tmp/a.png"}, {k + "/file://makine/tmp/a.png"}},
        {{"lokumix", "file:///tmp/a.png%00.jpg"}, {QByteArray("/tmp/a.png\0.jpg", 15)}},
        {{"lokumix", "--", "file:///a%20b.png"}, {"/a b.png"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(komutSatiriAdlari(d.argumanlar, k), d.adlar) << d.argumanlar.last().toHex().toStdString();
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
            if (o->resimMi()) l << p->belge().kayit().resim(o->tag()).resimkaynak;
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
    EXPECT_EQ(p->belge().kayit().resimsayisi, 2);
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), (QStringList{ACILAMIYOR, ACILAMIYOR}));
    EXPECT_EQ(seciliResimOgesi(*p), p->ogeler().last()); // the last one opened is selected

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
    EXPECT_EQ(p->belge().kayit().resimsayisi, 2);
    EXPECT_EQ(p->belge().kayit().resimsayisi, birakilan->belge().kayit().resimsayisi);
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
    EXPECT_EQ(p->belge().kayit().resimsayisi, 20);
    ASSERT_EQ(p.diyaloglar.mesajlar.size(), 1);
    EXPECT_EQ(p.diyaloglar.mesajlar[0].metin, resimSiniriMesaji());
    EXPECT_TRUE(p.diyaloglar.mesajlar[0].ekranOrtasi);
}

namespace {

// Files named by bytes that are not UTF-8: no QString names them, so neither can QTemporaryDir's
// removal; they are removed by their bytes when the test ends.
struct BaytAdlari {
    QList<QByteArray> yollar;
    ~BaytAdlari() {
        for (const QByteArray& y : yollar)
            ::unlink(y.constData());
    }
};

// A file in klasor whose name is the bytes ad (not UTF-8, so no QString names it), holding a picture.
QByteArray bayt(const QString& klasor, const QByteArray& ad, QRgb renk) {
    const QString gecici = klasor + QStringLiteral("/gecici.png");
    QImage img(80, 60, QImage::Format_RGB32);
    img.fill(renk);
    EXPECT_TRUE(img.save(gecici, "PNG"));
    const QByteArray yol = QFile::encodeName(klasor) + '/' + ad;
    EXPECT_EQ(::rename(QFile::encodeName(gecici).constData(), yol.constData()), 0);
    return yol;
}

QByteArray oku(const QByteArray& yol) {
    QByteArray b;
    if (FILE* f = std::fopen(yol.constData(), "rb")) {
        char t[4096];
        for (size_t n; (n = std::fread(t, 1, sizeof t, f)) > 0;)
            b.append(t, qsizetype(n));
        std::fclose(f);
    }
    return b;
}

} // namespace

// A picture whose name is not UTF-8, named by its path and by a URI: the window opens it (through a
// link to its bytes in this run's folder, named as the file is as far as it can be shown); before,
// the name lost its bytes and the file was "not found".
TEST_F(KomutSatiriAcilis, UtfOlmayanAdAcilir) {
    const QByteArray yol = bayt(klasor.path(), "\xfe\xe7ok.png", qRgb(0, 160, 0));
    const BaytAdlari sil{{yol}};
    const QByteArray uri = "file://" + QUrl::toPercentEncoding(klasor.path(), "/") + "/%FE%E7ok.png";
    const QStringList dosyalar = komutSatiriDosyalari(QList<QByteArray>{"lokumix", yol, uri}, p->gecicidizin);
    ASSERT_EQ(dosyalar.size(), 2);
    for (const QString& d : dosyalar) {
        EXPECT_TRUE(d.startsWith(p->gecicidizin)) << d.toStdString();
        EXPECT_EQ(QFileInfo(d).fileName(), QStringLiteral("\uFFFD\uFFFDok.png"));
        QFile f(d);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << d.toStdString();
        EXPECT_EQ(f.readAll(), oku(yol));
    }
    p->acilisDosyalari(dosyalar);
    p->dikeysayfaClick();
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), QStringList());
    EXPECT_EQ(p->belge().kayit().resimsayisi, 2);
    ASSERT_TRUE(seciliResimOgesi(*p));
    EXPECT_EQ(seciliResimOgesi(*p)->resim().goruntu().pixel(10, 10), qRgb(0, 160, 0));
}

// A NUL in a name (from a URI's "%00") names no file: the name is refused with the import's message
// in its place among the others, and the file named before the NUL is not opened, whatever the
// name's extension.
TEST_F(KomutSatiriAcilis, BosKarakterliAdReddedilir) {
    const QString kirmizi = resim("kirmizi.png", qRgb(200, 0, 0), "PNG");
    const QString yesil = resim("yesil.png", qRgb(0, 160, 0), "PNG");
    const QString mavi = resim("mavi.png", qRgb(30, 60, 200), "PNG");
    const QString k = QUrl::fromLocalFile(kirmizi).toString();
    const QStringList dosyalar =
        komutSatiriDosyalari(QStringList{"lokumix", yesil, k + "%00.jpg", k + "%00", mavi, k + "%00x.png"});
    ASSERT_EQ(dosyalar.size(), 5);
    p->acilisDosyalari(dosyalar);
    p->dikeysayfaClick();
    EXPECT_EQ(kaynaklar(), (QStringList{yesil, mavi}));
    EXPECT_EQ(p.diyaloglar.mesajMetinleri(), (QStringList{ACILAMIYOR, ACILAMIYOR, ACILAMIYOR}));
    // One step for all of them, as for dropped files.
    const int adimlar = p->gecmis().adimSayisi();
    p->gecmis().geriAl();
    EXPECT_TRUE(p->ogeler().isEmpty());
    p->gecmis().yinele();
    EXPECT_EQ(kaynaklar(), (QStringList{yesil, mavi}));
    EXPECT_EQ(p->gecmis().adimSayisi(), adimlar);
}

namespace {

// Starts the program under Xvfb with a window manager, as a file manager's "Open with" would, with
// the names given as bash words (so that any bytes can be written: $'\xfe'), chooses the portrait
// page with a click where the chooser stands, and waits until the files have opened or a message
// stands. Prints "mesaj" when a message box is open, then the SHA-256 of each file in the program's
// working folder (its copies of the pictures opened), one a line; dismisses each message with Enter;
// at last prints "son" and the copies again. Exit status 77 when Xvfb, openbox or xdotool is missing.
const char* const CALISTIR = R"sh(
set -uo pipefail
program=$1; klasor=$2; shift 2
for p in Xvfb openbox xdotool; do command -v $p >/dev/null || exit 77; done
pids=()
temizle() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; }
trap temizle EXIT
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$klasor/ekran" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$klasor/ekran" ] && break; sleep 0.2; done
export DISPLAY=:$(head -1 "$klasor/ekran")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
mkdir -p "$klasor/tmp"
cd "$klasor"
eval "set -- $ADLAR"
TMPDIR=$klasor/tmp QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$program" "$@" >"$klasor/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
pencere=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vemora Lokumix$' | head -1)
[ -n "$pencere" ] || { echo "no window"; exit 1; }
sleep 1
# The page chooser stands in the middle of the work area (as tests/kurulum clicks it).
eval "$(xdotool getwindowgeometry --shell "$pencere")"
masaX=$((276 + 8)); masaG=$((WIDTH - 120 - 8 - masaX)); masaY=4; masaB=$((HEIGHT - 23 - 8))
xdotool mousemove --window "$pencere" $((masaX + (masaG - 320) / 2 + 95)) $((masaY + (masaB - 160) / 2 + 99)) click 1
pencereler() { xdotool search --onlyvisible --name '^Vemora Lokumix$' | wc -l; }
# The working folder's copies of the pictures, by their SHA-256 (the folder goes with the program).
kopyalar() { find "$klasor/tmp" -path '*/lokumix-*' -type f ! -name '.lokumix-surec' -exec sha256sum {} + | cut -d' ' -f1 | sort; }
# Until the expected number of copies is there or a message stands (a loaded machine: 60 s).
for _ in $(seq 1 300); do
    [ "$(pencereler)" -ge 2 ] && break
    [ "$(kopyalar | wc -l)" -ge "$BEKLENEN" ] && break
    sleep 0.2
done
sleep 1
while [ "$(pencereler)" -ge 2 ]; do
    echo mesaj
    kopyalar
    xdotool key Return
    sleep 1
done
echo son
kopyalar
kill -TERM $program_pid
wait $program_pid # ends through its event loop, with 128 + SIGTERM
[ $? -eq 143 ] || { echo "the program did not end as asked"; exit 1; }
exit 0
)sh";

struct Program {
    QStringList satirlar; // what the script printed
    int cikis = -1;
};

Program calistir(const QString& klasor, const QString& adlar, int beklenen) {
    QProcess bash;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert("ADLAR", adlar);
    ortam.insert("BEKLENEN", QString::number(beklenen));
    // Recovery copies (a quit by signal keeps one) go to the test's folder, never the user's.
    ortam.insert("XDG_STATE_HOME", klasor + "/durum");
    bash.setProcessEnvironment(ortam);
    bash.start("bash", {"-c", CALISTIR, "bash", QStringLiteral(LOKUMIX_PROGRAM), klasor});
    Program p;
    if (!bash.waitForFinished(240000)) {
        bash.kill();
        bash.waitForFinished();
        return p;
    }
    p.cikis = bash.exitCode();
    p.satirlar = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (p.cikis != 0 && p.cikis != 77) std::cerr << bash.readAllStandardError().toStdString();
    return p;
}

} // namespace

// The program itself started with a picture whose name is not UTF-8 (as a path and as a URI), one
// named by a file://localhost URI, and a URI with "%00" before ".jpg" behind a picture's name: the
// first three open (the working folder holds a copy of each, byte for byte), the last is refused
// with a message and its picture is not copied.
TEST(KomutSatiriProgram, AdlarProgramaVerildigiGibi) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString k = klasor.path();
    const QByteArray yesil = bayt(k, "\xfe\xe7ok.png", qRgb(0, 160, 0));
    const BaytAdlari sil{{yesil}};
    const QByteArray mavi = bayt(k, "mavi.png", qRgb(30, 60, 200));
    const QByteArray kirmizi = bayt(k, "kirmizi.png", qRgb(200, 0, 0));
    // bash words: the path with its raw bytes, the others as URIs.
    const QString kok = QString::fromLatin1(QUrl::toPercentEncoding(k, "/"));
    const QString adlar = QStringLiteral("$'\\xfe\\xe7ok.png' 'file://") + kok +
                          QStringLiteral("/%FE%E7ok.png' ") + QStringLiteral("'file://localhost") + kok +
                          QStringLiteral("/mavi.png' ") + QStringLiteral("'file://") + kok +
                          QStringLiteral("/kirmizi.png%00.jpg'");
    const Program p = calistir(k, adlar, 3);
    if (p.cikis == 77) GTEST_SKIP() << "Xvfb, openbox or xdotool not installed";
    ASSERT_EQ(p.cikis, 0) << p.satirlar.join('\n').toStdString();
    // One message, standing when the three copies were made; none after it.
    const qsizetype mesaj = p.satirlar.indexOf("mesaj"), son = p.satirlar.indexOf("son");
    ASSERT_GE(mesaj, 0) << p.satirlar.join('\n').toStdString();
    ASSERT_GT(son, mesaj);
    EXPECT_EQ(p.satirlar.count("mesaj"), 1);
    const QStringList kopyalar = p.satirlar.mid(mesaj + 1, son - mesaj - 1);
    EXPECT_EQ(p.satirlar.mid(son + 1).join(' ').toStdString(), kopyalar.join(' ').toStdString());
    auto ozet = [](const QByteArray& yol) {
        return QString::fromLatin1(QCryptographicHash::hash(oku(yol), QCryptographicHash::Sha256).toHex());
    };
    QStringList beklenen{ozet(yesil), ozet(yesil), ozet(mavi)};
    beklenen.sort();
    EXPECT_EQ(kopyalar.join(' ').toStdString(), beklenen.join(' ').toStdString());
    EXPECT_FALSE(kopyalar.contains(ozet(kirmizi)));
}
