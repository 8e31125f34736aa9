// One re-render of a text item as it happens on every keystroke: measure, draw with outline and
// shadow, key it white. The start-up style at size boxes 30, 100 and 200.
#include "texts/yazici.h"

#include "platform/bellek.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace lokumix;

namespace {

const QString METIN = QString::fromUtf8("Doğum Günün Kutlu Olsun Ayşe!?"); // 30 characters

void BM_TusBasimi(benchmark::State& state) {
    YaziStili stil;
    stil.aile = "Times New Roman";
    stil.S = 2 * static_cast<int>(state.range(0));
    stil.stilKodu = 2;
    stil.kontur = 4;
    stil.golge = 3;
    stil.renk = clRed;
    stil.konturRenk = clMaroon;
    stil.golgeRenk = clBlack;
    const int aci = static_cast<int>(state.range(1));
    for (auto _ : state) {
        YaziResmi r = duzyazi(METIN, stil, aci);
        benchmark::DoNotOptimize(r.resim.goruntu().constBits());
    }
    const YaziResmi r = duzyazi(METIN, stil, aci);
    state.counters["piksel"] = double(r.resim.genislik()) * r.resim.yukseklik();
}

} // namespace

BENCHMARK(BM_TusBasimi)
    ->ArgNames({"boyut", "aci"})
    ->Args({30, 0})
    ->Args({30, 90})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime() // large pictures are drawn in strips on several threads
    ->UseRealTime()
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // As the program runs (see bellekAyarla); LOKUMIX_SISTEM_BELLEGI=1 measures without it.
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts need the GUI application
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
