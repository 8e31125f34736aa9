// Page save: composing the page at 300 dpi with 20 pictures and writing it as a quality-100 4:4:4
// JPEG, against cjpeg encoding the same composed page from a PPM file with the same settings; both
// with the machine as it is and with another process spinning on one core (yuk:1), the ratios of
// their medians printed at the end. Also the peak memory a save takes above the program's idle
// state, in a separate process.
#include "bench/olcum.h"
#include "output/kaydet.h"
#include "platform/bellek.h"
#include "platform/kodlayici.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

using namespace lokumix;

namespace {

constexpr int PANEL_YUKSEKLIGI = 700;
constexpr int RESIM_SAYISI = 20;

// Twenty photo-like pictures (gradients with grain), every other one cut round on the key colour
// and shown transparent, laid out 4 by 5 overlapping, the right column past the sheet's edge.
struct Duzen {
    std::vector<Bitmap> resimler;
    SayfaGirdisi girdi;

    Duzen() {
        resimler.reserve(RESIM_SAYISI);
        quint32 tohum = 2024;
        for (int i = 0; i < RESIM_SAYISI; ++i) {
            QImage img(1500, 1000, QImage::Format_RGB32);
            for (int y = 0; y < img.height(); ++y) {
                QRgb* satir = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    tohum = tohum * 1664525u + 1013904223u;
                    const int n = int(tohum >> 27) - 16;
                    const bool disarida =
                        i % 2 == 1 && (x - 750) * (x - 750) + (y - 500) * (y - 500) > 500 * 500;
                    satir[x] =
                        disarida ? tcolorRgb(SEFFAFRENK)
                                 : qRgb(std::clamp(x / 6 + 13 * i + n, 0, 253), std::clamp(y / 4 + n, 0, 253),
                                        std::clamp(255 - x / 8 - y / 8 + n, 0, 253));
                }
            }
            resimler.emplace_back(img);
            if (i % 2 == 1) resimler.back().setSeffafRenk(SEFFAFRENK);
        }
        girdi.hamurPanelYuksekligi = PANEL_YUKSEKLIGI;
        for (int i = 0; i < RESIM_SAYISI; ++i) {
            const int sutun = i % 4, sira = i / 4;
            girdi.ogeler.push_back(
                {QRect(10 + 115 * sutun, 10 + 130 * sira, 150, 100), &resimler[i], i % 2 == 1});
        }
        // The sheet panel shows the transparent pictures through their keyed copies already.
        for (const Bitmap& b : resimler)
            (void)b.anahtarli();
    }
};

Duzen& duzen() {
    static Duzen d;
    return d;
}

QTemporaryDir& klasor() {
    static QTemporaryDir d;
    return d;
}

// Idle (yuk:0) and with one core kept busy by another process (yuk:1); medians of five runs.
void yukleKaydet(benchmark::internal::Benchmark* b) {
    b->ArgName("yuk")->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);
}

void BM_SayfaKaydet(benchmark::State& state) {
    const QString ad = klasor().filePath("sayfa");
    std::optional<olcum::YukSureci> yuk;
    if (state.range(0) == 1) yuk.emplace();
    for (auto _ : state) {
        const Sonuc s = sayfaKaydet(duzen().girdi, ad);
        if (!s.tamam()) state.SkipWithError(s.hata.toStdString().c_str());
    }
}
BENCHMARK(BM_SayfaKaydet)->Apply(yukleKaydet)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: cjpeg on the same composed page, written once as a PPM file beforehand.
void BM_Cjpeg(benchmark::State& state) {
    const QString ppm = klasor().filePath("sayfa.ppm");
    if (!QFile::exists(ppm)) {
        const QImage sayfa = sayfaciz(duzen().girdi, 300);
        std::ofstream f(QFile::encodeName(ppm).constData(), std::ios::binary);
        f << "P6\n" << sayfa.width() << ' ' << sayfa.height() << "\n255\n";
        std::string satir(std::size_t(sayfa.width()) * 3, '\0');
        for (int y = 0; y < sayfa.height(); ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(sayfa.constScanLine(y));
            for (int x = 0; x < sayfa.width(); ++x) {
                satir[3 * x] = char(qRed(s[x]));
                satir[3 * x + 1] = char(qGreen(s[x]));
                satir[3 * x + 2] = char(qBlue(s[x]));
            }
            f.write(satir.data(), std::streamsize(satir.size()));
        }
    }
    const std::string komut = "cjpeg -quality 100 -baseline -sample 1x1 -outfile '" +
                              klasor().filePath("cjpeg.jpg").toStdString() + "' '" + ppm.toStdString() + "'";
    std::optional<olcum::YukSureci> yuk;
    if (state.range(0) == 1) yuk.emplace();
    for (auto _ : state) {
        if (std::system(komut.c_str()) != 0) state.SkipWithError("cjpeg failed");
    }
}
BENCHMARK(BM_Cjpeg)->Apply(yukleKaydet)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts on their own, for orientation: composing, and encoding into memory.
void BM_Sayfaciz(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sayfaciz(duzen().girdi, 300));
}
BENCHMARK(BM_Sayfaciz)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegYaz(benchmark::State& state) {
    const QImage sayfa = sayfaciz(duzen().girdi, 300);
    for (auto _ : state) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(jpegYaz(b, sayfa, JpegAyari{100, 300}));
    }
}
BENCHMARK(BM_JpegYaz)->Unit(benchmark::kMillisecond)->UseRealTime();

// Run in a fresh process (the program started again with --bellek-cocugu; a mere fork would
// inherit Qt's worker threads' locks): the resident size when idle with the pictures in place, then
// the peak (VmHWM, reset beforehand through clear_refs) during one page save. Prints both in kB.
int bellekCocugu() {
    Duzen d;
    QTemporaryDir k;
    const QString ad = k.filePath("bellek");
    const long long bosta = olcum::durumKb("VmRSS:");
    std::FILE* cr = std::fopen("/proc/self/clear_refs", "w");
    if (!cr || std::fputs("5", cr) < 0 || std::fclose(cr) != 0) return 1;
    if (olcum::durumKb("VmHWM:") > bosta + 1024) return 1; // the reset did not take
    if (!sayfaKaydet(d.girdi, ad).tamam()) return 1;
    std::printf("%lld %lld\n", bosta, static_cast<long long>(olcum::durumKb("VmHWM:")));
    return 0;
}

void BM_BellekTepesi(benchmark::State& state) {
    for (auto _ : state) {
        long long bosta = -1, tepe = -1;
        const std::string komut = "/proc/" + std::to_string(getpid()) + "/exe --bellek-cocugu";
        if (std::FILE* c = popen(komut.c_str(), "r")) {
            if (std::fscanf(c, "%lld %lld", &bosta, &tepe) != 2) tepe = -1;
            pclose(c);
        }
        if (tepe < 0) {
            state.SkipWithError("peak memory could not be measured");
            return;
        }
        const double sayfaKb = 2480.0 * 3508 * 4 / 1024;
        state.counters["bosta_MB"] = double(bosta) / 1024;
        state.counters["tepe_ustu_MB"] = double(tepe - bosta) / 1024;
        state.counters["sayfa_orani"] = double(tepe - bosta) / sayfaKb;
    }
}
BENCHMARK(BM_BellekTepesi)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // As the program runs (see bellekAyarla); LOKUMIX_SISTEM_BELLEGI=1 measures without it.
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    if (argc > 1 && std::strcmp(argv[1], "--bellek-cocugu") == 0) return bellekCocugu();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The pictures exist before the first save, as they do in the program; making them (and their
    // keyed copies) is not part of any measurement.
    (void)duzen();
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    benchmark::Shutdown();

    std::printf("\nPage save against cjpeg, ratio of the medians of this run:\n");
    for (const char* yuk : {"yuk:0", "yuk:1"}) {
        const std::string kaydet = std::string("BM_SayfaKaydet/") + yuk,
                          cjpeg = std::string("BM_Cjpeg/") + yuk;
        if (!t.medyan.count(kaydet) || !t.medyan.count(cjpeg)) continue;
        std::printf("  %s: %.0f ms against %.0f ms = %.2f x\n", yuk[4] == '0' ? "idle  " : "loaded",
                    t.medyan[kaydet], t.medyan[cjpeg], t.medyan[kaydet] / t.medyan[cjpeg]);
    }
    return 0;
}
