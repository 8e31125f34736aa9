// Job files: saving a full sheet (isKaydet to a file) against libpng encoding the same 25 bitmaps on
// one thread at the same zlib level, and opening it again (isAc) against libpng decoding those 25
// PNGs on one thread. The sheet: 15 colour pictures whose colour master shares the shown bitmap's
// pixels, 5 gray pictures with their colour master apart (1334 x 1000 each, photo-like: gradients
// with grain, each its own), their reset sources as JPEG working copies, and 20 texts.
//
// Each case and its baseline run in turn within one benchmark, in alternating order, so that both
// see the same machine; the medians of their times and the ratio of the medians are printed at the
// end, with the load average before and after. Reading the entries alone and the program's PNG
// decoder on one thread are timed after them, for orientation.
#include "bench/olcum.h"
#include "jobs/isdosyasi.h"
#include "platform/bellek.h"
#include "platform/kodlayici.h"
#include "platform/okuyucu.h"
#include "platform/zip.h"
#include "texts/yazici.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace lokumix;

namespace {

constexpr int RENKLI = 15, GRI = 5, YAZILAR = 20;
constexpr int EN = 1334, BOY = 1000;
// Pairs timed per case: each pair runs the case and its baseline once, in turn.
constexpr int CIFT = 9;

QTemporaryDir& klasor() {
    static QTemporaryDir d;
    return d;
}

// A photo-like picture: smooth gradients that differ from picture to picture, a soft bright spot,
// and a little grain from a fixed seed.
QImage fotograf(int i) {
    QImage img(EN, BOY, QImage::Format_RGB32);
    quint32 tohum = 7919u * quint32(i + 1);
    const int cx = 200 + 53 * i, cy = 150 + 37 * i;
    for (int y = 0; y < BOY; ++y) {
        QRgb* satir = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < EN; ++x) {
            tohum = tohum * 1664525u + 1013904223u;
            const int n = int(tohum >> 29) - 4; // -4 .. 3
            const int dx = x - cx, dy = y - cy;
            const int isik = std::max(0, 60 - (dx * dx + dy * dy) / 4000);
            satir[x] = qRgb(std::clamp(x / 7 + 11 * i + isik + n, 0, 255),
                            std::clamp(y / 5 + 3 * i + isik + n, 0, 255),
                            std::clamp(230 - x / 9 - y / 11 + isik + n, 0, 255));
        }
    }
    return img;
}

QImage griYap(const QImage& renkli) {
    return renkli.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

struct Sayfa {
    Is is;
    std::vector<const QImage*> bitmapler; // the 25 distinct bitmaps the job holds
    std::vector<QByteArray> pngler;       // them as the baseline encodes them
    QString dosya;

    Sayfa() {
        is.yon = SayfaYonu::Dikey;
        is.panel = QSize(400, 572);
        for (int i = 0; i < RENKLI + GRI; ++i) {
            const bool gri = i >= RENKLI;
            const QImage renkli = fotograf(i);
            // The working copy an import leaves: a JPEG of the picture, read back as isYap does.
            const QString yol = klasor().filePath(QStringLiteral("kopya%1.jpg").arg(i));
            {
                QFile j(yol);
                if (!j.open(QIODevice::WriteOnly) || !jpegYaz(j, renkli, JpegAyari{90, 0}))
                    throw std::runtime_error("JPEG yazılamadı");
            }
            QFile f(yol);
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("JPEG okunamadı");
            IsOgesi o;
            o.oge = {RESIM,
                     i + 1,
                     QRect(10 + 90 * (i % 4), 10 + 100 * (i / 4), 133, 100),
                     Bitmap(gri ? griYap(renkli) : renkli),
                     i % 3 == 0,
                     true};
            o.resim.resimkaynak = QStringLiteral("/home/u/Resimler/foto%1.jpg").arg(i);
            o.resim.resimyol = yol;
            o.resim.calismaKopyasi = true;
            o.resim.resimbeyazfon = true;
            o.resim.resimgriton = gri;
            o.resim.resimrenkli = gri ? Bitmap(renkli) : o.oge.resim;
            o.sifirlaVeri = f.readAll();
            o.sifirlaUzanti = QStringLiteral(".jpg");
            is.ogeler.push_back(std::move(o));
        }
        for (int i = 0; i < YAZILAR; ++i) {
            IsOgesi t;
            t.oge = {YAZI, i + 1, QRect(20 + 15 * i, 30 + 25 * i, 200, 40), Bitmap(), true, true};
            t.yazi.yazimetni = QStringLiteral("İyi ki doğdun %1. yaş").arg(i + 1);
            t.yazi.yazifontadi = QStringLiteral("DejaVu Sans");
            t.yazi.yazifontboyu = 20 + 2 * i;
            t.yazi.yazikalin = i % 2;
            t.yazi.yaziitalik = (i / 2) % 2;
            t.yazi.yazirenk = TColor(0x102030 * (i % 5));
            t.yazi.yazikonturboyu = i % 4;
            t.yazi.yazigolgeboyu = i % 3;
            t.cizilenFont = t.yazi.yazifontadi;
            // A job keeps the picture each text was drawn as, as the window draws it.
            const YaziResmi r = duzyazi(t.yazi.yazimetni, yaziStili(t.yazi), 0);
            t.oge.resim = r.resim;
            t.oge.kutu.setSize(QSize(r.W, r.H));
            is.ogeler.push_back(std::move(t));
        }
        for (const IsOgesi& o : is.ogeler) {
            if (o.oge.hint != RESIM) continue;
            bitmapler.push_back(&o.oge.resim.goruntu());
            if (o.resim.resimgriton) bitmapler.push_back(&o.resim.resimrenkli.goruntu());
        }
        dosya = klasor().filePath(QStringLiteral("sayfa") + IS_UZANTISI);
    }
};

Sayfa& sayfa() {
    static Sayfa s;
    return s;
}

// libpng straight: 8-bit truecolour from the bitmap's 32-bit rows, at zlib level IS_PNG_SEVIYESI,
// libpng's default filters, into memory.
void pngeYaz(png_structp png, png_bytep veri, png_size_t boy) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(veri), qsizetype(boy));
}
void bosalt(png_structp) {}

// The libpng calls themselves, with the error jump in a frame of their own: false when libpng gave up.
bool kodlaIc(png_structp png, png_infop info, const QImage* img, QByteArray* cikti) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, cikti, pngeYaz, bosalt);
    png_set_compression_level(png, IS_PNG_SEVIYESI);
    png_set_IHDR(png, info, png_uint_32(img->width()), png_uint_32(img->height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    for (int y = 0; y < img->height(); ++y)
        png_write_row(png, img->constScanLine(y));
    png_write_end(png, nullptr);
    return true;
}

QByteArray kodla(const QImage& img) {
    QByteArray cikti;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool tamam = kodlaIc(png, info, &img, &cikti);
    png_destroy_write_struct(&png, &info);
    if (!tamam) throw std::runtime_error("libpng yazamadı");
    return cikti;
}

struct Okunan {
    const QByteArray* veri;
    qsizetype konum = 0;
};

void pngdenOku(png_structp png, png_bytep hedef, png_size_t boy) {
    auto* o = static_cast<Okunan*>(png_get_io_ptr(png));
    if (qsizetype(boy) > o->veri->size() - o->konum) png_error(png, "kesik");
    std::memcpy(hedef, o->veri->constData() + o->konum, boy);
    o->konum += qsizetype(boy);
}

// libpng straight: the PNG into a 32-bit bitmap, as the job reader wants its pixels.
bool cozIc(png_structp png, png_infop info, Okunan* o, QImage* img) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, o, pngdenOku);
    png_read_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    png_read_update_info(png, info);
    *img = QImage(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)),
                  QImage::Format_RGB32);
    for (int y = 0; y < img->height(); ++y)
        png_read_row(png, img->scanLine(y), nullptr);
    png_read_end(png, nullptr);
    return true;
}

QImage coz(const QByteArray& veri) {
    Okunan o{&veri};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    QImage img;
    const bool tamam = cozIc(png, info, &o, &img);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!tamam) throw std::runtime_error("libpng okuyamadı");
    return img;
}

using Saat = std::chrono::steady_clock;

double medyan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Karsilastirma {
    double is = 0, taban = 0; // medians in ms
};
Karsilastirma kaydetSonucu, acSonucu;

// Times `isAdimi` and `taban` CIFT times each, in turn, the one first on even pairs and the other on
// odd ones; the benchmark's own time is the pair's.
template <class A, class B>
void sirayla(benchmark::State& state, Karsilastirma& sonuc, const A& isAdimi, const B& taban) {
    std::vector<double> a, b;
    const auto olc = [](const auto& f, std::vector<double>& v) {
        const auto t0 = Saat::now();
        f();
        v.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
    };
    for (auto _ : state) {
        if (a.size() % 2 == 0) {
            olc(isAdimi, a);
            olc(taban, b);
        } else {
            olc(taban, b);
            olc(isAdimi, a);
        }
    }
    sonuc = {medyan(a), medyan(b)};
    state.counters["is_ms"] = sonuc.is;
    state.counters["taban_ms"] = sonuc.taban;
    state.counters["oran"] = sonuc.is / sonuc.taban;
}

void BM_KaydetIleKodla(benchmark::State& state) {
    Sayfa& s = sayfa();
    sirayla(
        state, kaydetSonucu,
        [&] {
            const Sonuc r = isKaydet(s.dosya, s.is);
            if (!r) throw std::runtime_error(r.hata.toStdString());
        },
        [&] {
            s.pngler.clear();
            for (const QImage* b : s.bitmapler)
                s.pngler.push_back(kodla(*b));
        });
}
BENCHMARK(BM_KaydetIleKodla)->Iterations(CIFT)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AcIleCoz(benchmark::State& state) {
    Sayfa& s = sayfa();
    if (s.pngler.size() != s.bitmapler.size() || !QFile::exists(s.dosya)) {
        state.SkipWithError("run BM_KaydetIleKodla first");
        return;
    }
    sirayla(
        state, acSonucu,
        [&] {
            const Is is = isAc(s.dosya);
            benchmark::DoNotOptimize(is.ogeler.data());
        },
        [&] {
            for (const QByteArray& p : s.pngler) {
                const QImage img = coz(p);
                benchmark::DoNotOptimize(img.constBits());
            }
        });
}
BENCHMARK(BM_AcIleCoz)->Iterations(CIFT)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of opening on their own, for orientation: reading every entry out of the file (CRC
// checked, nothing decoded), and the program's own PNG decoder on the baseline's PNGs, on one thread.
void BM_GirdileriOku(benchmark::State& state) {
    const QString dosya = sayfa().dosya;
    if (!QFile::exists(dosya)) {
        state.SkipWithError("run BM_KaydetIleKodla first");
        return;
    }
    for (auto _ : state) {
        ZipOkuyucu zip(dosya);
        for (const QString& ad : zip.adlar())
            benchmark::DoNotOptimize(zip.oku(ad).constData());
    }
}
BENCHMARK(BM_GirdileriOku)->Iterations(CIFT)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PngCozTekIplik(benchmark::State& state) {
    const std::vector<QByteArray>& pngler = sayfa().pngler;
    if (pngler.empty()) {
        state.SkipWithError("run BM_KaydetIleKodla first");
        return;
    }
    for (auto _ : state)
        for (const QByteArray& p : pngler)
            benchmark::DoNotOptimize(pngCoz(p).constBits());
}
BENCHMARK(BM_PngCozTekIplik)->Iterations(CIFT)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The texts are drawn with the fonts of a GUI application; no screen is needed.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    // As the program runs (see bellekAyarla); LOKUMIX_SISTEM_BELLEGI=1 measures without it.
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Making the pictures and their working copies is not part of any measurement.
    const Sayfa& s = sayfa();
    const std::string yukOnce = olcum::yukOrtalamasi();
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    benchmark::Shutdown();

    qint64 pngToplam = 0;
    for (const QByteArray& p : s.pngler)
        pngToplam += p.size();
    std::printf("\n%zu bitmaps and %d texts (each with the picture it was drawn as); job file %.1f MB, the "
                "baseline's PNGs %.1f MB\n",
                s.bitmapler.size(), YAZILAR, double(QFile(s.dosya).size()) / 1e6, double(pngToplam) / 1e6);
    std::printf("Medians of %d alternating runs each, ratio of the medians:\n", CIFT);
    std::printf("  save  (isKaydet)  %.0f ms against libpng encoding %.0f ms = %.2f x\n", kaydetSonucu.is,
                kaydetSonucu.taban, kaydetSonucu.is / kaydetSonucu.taban);
    std::printf("  open  (isAc)      %.0f ms against libpng decoding %.0f ms = %.2f x\n", acSonucu.is,
                acSonucu.taban, acSonucu.is / acSonucu.taban);
    std::printf("Load average before: %s\n             after:  %s\n", yukOnce.c_str(),
                olcum::yukOrtalamasi().c_str());
    return 0;
}
