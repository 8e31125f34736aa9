// One re-render of a text item as it happens on every keystroke: measure, draw with outline and
// shadow, key it white. The start-up style at size boxes 30, 100 and 200, unturned and turned, each
// twice: with the machine as it is, and with another process spinning on one core (started for the
// loaded case and stopped after it), as on a shop's computer that is rarely idle.
//
// Printed at the end, from the medians (wall clock) of this run:
//   each keystroke idle and loaded against the 16 ms of one frame at 60 Hz, and loaded against idle;
//   each keystroke against whitening a picture of its size once (allocate and fill), the least any
//   drawing of that picture costs on this machine at this moment;
//   the load average before and after, for what else the machine was doing.
#include "bench/olcum.h"
#include "texts/yazici.h"

#include "platform/bellek.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace lokumix;

namespace {

const QString METIN = QString::fromUtf8("Doğum Günün Kutlu Olsun Ayşe!?"); // 30 characters
constexpr double KARE_MS = 16.0;                                           // one frame at 60 Hz

YaziStili baslangicStili(int boyut) {
    YaziStili stil;
    stil.aile = "Times New Roman";
    stil.S = 2 * boyut;
    stil.stilKodu = 2;
    stil.kontur = 4;
    stil.golge = 3;
    stil.renk = clRed;
    stil.konturRenk = clMaroon;
    stil.golgeRenk = clBlack;
    return stil;
}

void tusBasimi(benchmark::State& state, int boyut, int aci, bool yuklu) {
    const YaziStili stil = baslangicStili(boyut);
    std::optional<olcum::YukSureci> yuk;
    if (yuklu) yuk.emplace();
    for (auto _ : state) {
        YaziResmi r = duzyazi(METIN, stil, aci);
        benchmark::DoNotOptimize(r.resim.goruntu().constBits());
    }
    const YaziResmi r = duzyazi(METIN, stil, aci);
    state.counters["piksel"] = double(r.resim.genislik()) * r.resim.yukseklik();
}

// The same with the number of strips fixed (1: none), for choosing how many to draw in.
void seritli(benchmark::State& state, int boyut, int aci, int seritler, bool yuklu) {
    const YaziStili stil = baslangicStili(boyut);
    std::optional<olcum::YukSureci> yuk;
    if (yuklu) yuk.emplace();
    for (auto _ : state) {
        YaziResmi r = ic::duzyazi(METIN, stil, aci, ic::enIyiOkumaYolu(), ic::SERITESIGI, seritler);
        benchmark::DoNotOptimize(r.resim.goruntu().constBits());
    }
}

// A white picture of the keystroke's size, made and filled once.
void beyazResim(benchmark::State& state, int boyut) {
    const QSize boyu = duzyazi(METIN, baslangicStili(boyut), 0).resim.boyut();
    for (auto _ : state) {
        QImage img(boyu, QImage::Format_RGB32);
        img.fill(0xFFFFFFFFu);
        benchmark::DoNotOptimize(img.constBits());
    }
}

struct Durum {
    int boyut, aci;
    std::string ad(bool yuklu = false) const {
        return std::string(yuklu ? "TusBasimiYuklu/" : "TusBasimi/") + std::to_string(boyut) + "/" +
               std::to_string(aci);
    }
    std::string beyazAd() const { return "BeyazResim/" + std::to_string(boyut); }
};

const std::vector<Durum> DURUMLAR = {{30, 0}, {30, 90}, {100, 0}, {100, 90}, {200, 0}, {200, 90}};

void kaydet(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime() // large pictures are drawn in strips on several threads
        ->UseRealTime()
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv) {
    // As the program runs (see bellekAyarla); LOKUMIX_SISTEM_BELLEGI=1 measures without it.
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts need the GUI application
    // Idle and loaded side by side, so that the two medians of a case are taken close in time.
    for (const Durum& d : DURUMLAR) {
        for (bool yuklu : {false, true})
            kaydet(benchmark::RegisterBenchmark(d.ad(yuklu).c_str(), tusBasimi, d.boyut, d.aci, yuklu));
        if (d.aci == 0) kaydet(benchmark::RegisterBenchmark(d.beyazAd().c_str(), beyazResim, d.boyut));
    }
    // The number of strips at size 200: what the free cores choose above, against each fixed.
    for (int aci : {0, 90})
        for (int seritler : {1, 2, 4})
            for (bool yuklu : {false, true}) {
                const std::string ad = std::string(yuklu ? "SeritliYuklu/200/" : "Seritli/200/") +
                                       std::to_string(aci) + "/" + std::to_string(seritler);
                kaydet(benchmark::RegisterBenchmark(ad.c_str(), seritli, 200, aci, seritler, yuklu));
            }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string yukOnce = olcum::yukOrtalamasi();
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    benchmark::Shutdown();

    std::printf("\nMedians of this run (wall clock), idle / with one core kept busy:\n");
    for (const Durum& d : DURUMLAR) {
        if (!t.medyan.count(d.ad())) continue;
        const double ms = t.medyan[d.ad()];
        std::printf("  size %3d, turn %2d: %7.2f ms = %.2f of a %.0f ms frame", d.boyut, d.aci, ms,
                    ms / KARE_MS, KARE_MS);
        if (t.medyan.count(d.ad(true))) {
            const double yuklu = t.medyan[d.ad(true)];
            std::printf("; loaded %7.2f ms = %.2f of a frame, %.2f x idle", yuklu, yuklu / KARE_MS,
                        yuklu / ms);
        }
        if (t.medyan.count(d.beyazAd()))
            std::printf("; %.2f x whitening its picture once", ms / t.medyan[d.beyazAd()]);
        std::printf("\n");
    }
    for (int aci : {0, 90})
        for (int seritler : {1, 2, 4}) {
            const std::string son = "/200/" + std::to_string(aci) + "/" + std::to_string(seritler);
            if (!t.medyan.count("Seritli" + son) || !t.medyan.count("SeritliYuklu" + son)) continue;
            std::printf("  size 200, turn %2d, %d strip(s): %7.2f ms; loaded %7.2f ms\n", aci, seritler,
                        t.medyan["Seritli" + son], t.medyan["SeritliYuklu" + son]);
        }
    std::printf("Load average before: %s; after: %s\n", yukOnce.c_str(), olcum::yukOrtalamasi().c_str());
    return 0;
}
