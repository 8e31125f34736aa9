// Random strings drawn as texts, the way the text panel draws them: letters, and any Unicode (control
// characters, unpaired surrogates, very long lines), every installed family, the four styles,
// outline and shadow numbers small and large, all four turns, and sizes up to what the window lets
// through for the sheet it shows. The size checks before and after measuring are the window's own.
//
// Most inputs ask for small sizes and are written in the Turkish alphabet, so that the run stays
// fast; large sizes and any Unicode still come up.
#include "texts/yazici.h"
#include "texts/yazisiniri.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The header before the text.
struct Baslik {
    std::uint8_t boySinifi; // < 224 small sizes, < 252 medium, else any number
    std::uint8_t boy[2];    // the size box's number within its class
    std::uint8_t stil;      // bits 0-1 bold/italic, 2-3 the turn, 4 UTF-16 text, 5 landscape,
                            // 6-7 all set: the bytes as they are, else letters (see harfler)
    std::uint8_t kontur;    // < 248: small (-2 .. 21), else the four bytes in konturHam
    std::uint8_t golge;     // the same for the shadow
    std::uint8_t aile;      // index into the installed families (one past: a family not installed)
    std::uint8_t sayfa;     // the sheet panel's longer side: 300 + 8 * sayfa pixels
    std::uint8_t renk[3];   // fill, outline and shadow colours as greys (white included)
    std::uint8_t konturHam[4];
    std::uint8_t golgeHam[4];
};
static_assert(sizeof(Baslik) == 19);

QStringList aileler;
// LOKUMIX_FUZZ_YAZI_BOYU: when set, size box numbers above it are left out, so that a long run stays
// fast (fuzz/calistir.sh sets it); unset, every size the window lets through is drawn.
int boySiniri = 0;
// With a shadow, pictures from this size up are drawn in strips, one thread each, as the window does
// from two megapixels up: short texts at small sizes reach the strips' seams and the rows handed
// from one strip to the next, which otherwise only the largest pictures do.
constexpr qsizetype seritEsigi = 50'000;
double dpi = 96;

// What a cake shop types: the Turkish alphabet, digits, a space and punctuation. Three inputs in
// four are read as these, one byte a letter: any other character sends the font system looking
// through the fallback families, each at each size a face of its own to open, which makes those
// inputs many times slower. The fourth is any Unicode, as it comes.
const QString harfler = QString::fromUtf8("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZabcçdefgğhıijklmnoöprsştuüvyz"
                                          "0123456789 .,!?'-&:");

std::int32_t ham(const std::uint8_t* b) {
    std::uint32_t v = 0;
    std::memcpy(&v, b, 4);
    return std::int32_t(v);
}

// The outline and shadow numbers as typed: mostly small, sometimes anything an int holds.
int kucukYaDaHam(std::uint8_t sinif, const std::uint8_t* b) {
    if (sinif < 248) return int(sinif % 24) - 2;
    return ham(b);
}

int fontBoyu(const Baslik& b) {
    const int deger = b.boy[0] | (b.boy[1] << 8);
    if (b.boySinifi < 224) return 1 + deger % 40;
    if (b.boySinifi < 252) return 1 + deger % 400;
    return deger - 1000; // refused ones (0 and less, beyond the sheet) included
}

[[noreturn]] void bozuk(const char* ne, int W, int H, int w, int h) {
    std::fprintf(stderr, "fuzz_yazi: %s: box %d x %d, picture %d x %d\n", ne, W, H, w, h);
    std::abort();
}

} // namespace

// fontconfig's own leaks (its fallback lists) are not the program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication uygulama(*argc, *argv);
    aileler = QFontDatabase::families();
    dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    boySiniri = qEnvironmentVariableIntValue("LOKUMIX_FUZZ_YAZI_BOYU");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    using namespace lokumix;
    Baslik b;
    if (boy < sizeof b) return 0;
    std::memcpy(&b, veri, sizeof b);
    veri += sizeof b;
    boy -= sizeof b;

    QString metin;
    if ((b.stil & 0xC0) != 0xC0) {
        metin.resize(qsizetype(boy));
        for (std::size_t i = 0; i < boy; ++i)
            metin[qsizetype(i)] = harfler[veri[i] % harfler.size()];
    } else if (b.stil & 0x10) {
        metin.resize(qsizetype(boy / 2));
        std::memcpy(metin.data(), veri, (boy / 2) * 2);
    } else {
        metin = QString::fromUtf8(reinterpret_cast<const char*>(veri), qsizetype(boy));
    }
    if (metin.isEmpty()) return 0;

    const int uzun = 300 + 8 * b.sayfa, kisa = uzun * 196 / 280;
    const QSize sayfa = (b.stil & 0x20) ? QSize(uzun, kisa) : QSize(kisa, uzun);
    const int n = fontBoyu(b);
    if (boySiniri > 0 && n > boySiniri) return 0;
    if (!yaziBoyuOlabilir(n, 2.0 * n * dpi / 72.0, sayfa)) return 0;

    YaziStili stil;
    stil.aile = b.aile < aileler.size() ? aileler[b.aile] : QStringLiteral("Böyle Bir Yazı Tipi Yok");
    stil.S = 2 * n;
    stil.stilKodu = b.stil & 3;
    stil.kontur = kucukYaDaHam(b.kontur, b.konturHam);
    stil.golge = kucukYaDaHam(b.golge, b.golgeHam);
    // The colour buttons never hold white: the panel turns it into the key colour's neighbour.
    const auto renk = [](std::uint8_t g) { return g == 0xFF ? SEFFAFRENK : TColor(g) * 0x010101u; };
    stil.renk = renk(b.renk[0]);
    stil.konturRenk = renk(b.renk[1]);
    stil.golgeRenk = renk(b.renk[2]);
    const int aci = 90 * ((b.stil >> 2) & 3);

    const QSize etiket = olcumEtiketi(metin, etiketFontu(stil));
    const QSize kutu(kutuEni(stil.S, etiket.width()), etiket.height());
    if (!yaziKutusuOlabilir(kutu, sayfa, aci != 0)) return 0;
    const YaziResmi r = ic::duzyazi(metin, stil, aci, ic::enIyiOkumaYolu(), seritEsigi);
    if (r.resim.bos()) return 0;
    // The item takes the box; its picture is three times the box, turned with it.
    const bool yan = aci == 90 || aci == 270;
    const int w = r.resim.genislik(), h = r.resim.yukseklik();
    if (r.W <= 0 || r.H <= 0) bozuk("a picture with an empty box", r.W, r.H, w, h);
    if (w != YAZIKAT * r.W || h != YAZIKAT * r.H) bozuk("picture and box disagree", r.W, r.H, w, h);
    if ((yan ? QSize(r.H, r.W) : QSize(r.W, r.H)) != kutu) bozuk("not the measured box", r.W, r.H, w, h);
    return 0;
}
