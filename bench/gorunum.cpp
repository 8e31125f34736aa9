// A picture's look and size, against baselines measured in the same run:
//
//   grayscale of a 1500 x 1000 picture   against one plain copy of the same bitmap, and against
//                                         ppmtopgm converting the same pixels (a process of its own,
//                                         its start included);
//   quarter turn of a 1500 x 1000 picture, clockwise and counter-clockwise, against one plain copy;
//   one zoom step of a 1334 x 1000 picture on the sheet, the repaint of its item included, against
//                                         the 16 ms of one frame at 60 Hz (and the plain copy);
//   the memory the window takes above its idle level once the picture is zoomed to its ceiling.
//
// Every case is timed in wall-clock time, median of repetitions.
#include "pictures/gorunum.h"
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/dondur.h"
#include "platform/bellek.h"

#include "bench/olcum.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace lokumix;

namespace {

// A photo-like picture: smooth gradients with noise.
Bitmap fotograf(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> gurultu(-6, 6);
    for (int y = 0; y < h; ++y) {
        QRgb* s = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto k = [&](int v) { return std::clamp(v + gurultu(rng), 0, 255); };
            s[x] = qRgb(k(x * 255 / w), k(y * 255 / h), k((x + y) * 255 / (w + h)));
        }
    }
    Bitmap b(img);
    b.setSeffafRenk(SEFFAFRENK);
    return b;
}

const Bitmap& resim1500() {
    static const Bitmap b = fotograf(1500, 1000);
    return b;
}

struct Dosyalar {
    QTemporaryDir klasor;
    std::string ppm;
    Dosyalar() {
        ppm = (klasor.path() + QStringLiteral("/resim.ppm")).toStdString();
        const QImage& img = resim1500().goruntu();
        QFile f(QString::fromStdString(ppm));
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(QStringLiteral("P6\n%1 %2\n255\n").arg(img.width()).arg(img.height()).toLatin1());
        QByteArray satir(img.width() * 3, 0);
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                satir[3 * x] = char(qRed(s[x]));
                satir[3 * x + 1] = char(qGreen(s[x]));
                satir[3 * x + 2] = char(qBlue(s[x]));
            }
            f.write(satir);
        }
    }
};

Dosyalar& dosyalar() {
    static Dosyalar d;
    return d;
}

void BM_Kopya1500(benchmark::State& st) {
    for (auto _ : st) {
        QImage k = resim1500().goruntu().copy();
        benchmark::DoNotOptimize(k.constBits());
    }
}

void BM_Gritonla1500(benchmark::State& st) {
    for (auto _ : st) {
        Bitmap g = gritonla(resim1500());
        benchmark::DoNotOptimize(g.goruntu().constBits());
    }
}

void BM_Ppmtopgm1500(benchmark::State& st) {
    for (auto _ : st)
        olcum::calistir({"ppmtopgm", dosyalar().ppm});
}

void dondurOlc(benchmark::State& st, int aci) {
    for (auto _ : st) {
        Bitmap d = resimdondur(resim1500(), aci);
        benchmark::DoNotOptimize(d.goruntu().constBits());
    }
}
void BM_SagaDondur1500(benchmark::State& st) {
    dondurOlc(st, 90);
}
void BM_SolaDondur1500(benchmark::State& st) {
    dondurOlc(st, -90);
}

// The window with a 1334 x 1000 picture fitted to the sheet, as after an import.
struct Masa {
    Tanasayfa w;
    Oge* oge = nullptr;
    Masa() {
        w.resize(1366, 768);
        w.show();
        w.dikeysayfaClick();
        oge = w.resimekle();
        const Bitmap b = fotograf(1334, 1000);
        const OgeKimligi k{oge->hint(), oge->tag()};
        w.belge().resimAyarla(k, b);
        w.belge().kayitDuzenle([&](Kayit& kayit) { kayit.resim(k.slot).resimrenkli = b; });
        w.resimsinirla(false);
        w.resimyenile();
        const QRect kutu = w.belge().oge(k)->kutu;
        w.belge().kutuAyarla(k, QRect(ortaKonum(w.belge().panel(), kutu.size()), kutu.size()));
        QCoreApplication::processEvents();
    }
};

// Made once, and released before the application object goes.
std::unique_ptr<Masa> masaNesnesi;
Masa& masa() {
    if (!masaNesnesi) masaNesnesi = std::make_unique<Masa>();
    return *masaNesnesi;
}

// One step in, one step out: two zoom steps per iteration, each with the item painted again.
void BM_Buyutme1334(benchmark::State& st) {
    Masa& m = masa();
    for (auto _ : st) {
        for (QToolButton* b : {m.w.buyult, m.w.kucult}) {
            b->click();
            m.oge->repaint();
        }
    }
    st.SetItemsProcessed(2 * st.iterations());
}

constexpr int TEKRAR = 15;
#define OLC(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(TEKRAR)
OLC(BM_Kopya1500)->Iterations(20);
OLC(BM_Gritonla1500)->Iterations(20);
OLC(BM_Ppmtopgm1500)->Iterations(1);
OLC(BM_SagaDondur1500)->Iterations(20);
OLC(BM_SolaDondur1500)->Iterations(20);
OLC(BM_Buyutme1334)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    // As the program runs (see bellekAyarla): large freed blocks stay in the process.
    lokumix::bellekAyarla();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    dosyalar();
    masa();
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    auto oran = [&](const char* a, const char* b, double bolen = 1) {
        if (!t.medyan.count(a) || !t.medyan.count(b)) return;
        std::printf("  %-17s / %-16s = %.3f\n", a, b, t.medyan[a] / bolen / t.medyan[b]);
    };
    std::printf("\nRatios of medians (wall clock):\n");
    oran("BM_Gritonla1500", "BM_Kopya1500");
    oran("BM_Gritonla1500", "BM_Ppmtopgm1500");
    oran("BM_SagaDondur1500", "BM_Kopya1500");
    oran("BM_SolaDondur1500", "BM_Kopya1500");
    oran("BM_Buyutme1334", "BM_Kopya1500", 2);
    if (t.medyan.count("BM_Buyutme1334"))
        std::printf("  one zoom step with its repaint: %.2f ms = %.3f of a 16 ms frame\n",
                    t.medyan["BM_Buyutme1334"] / 2, t.medyan["BM_Buyutme1334"] / 2 / 16.0);

    // Memory: zoom in to the ceiling (the box far larger than the sheet), painting every step.
    Masa& m = masa();
    const long once = olcum::durumKb("VmRSS:");
    QRect onceki;
    int adim = 0;
    while (onceki != m.oge->geometry() && adim < 1000) {
        onceki = m.oge->geometry();
        m.w.buyult->click();
        m.oge->repaint();
        ++adim;
    }
    std::printf("Zoomed in %d steps to %d x %d: resident memory %+.1f MB (the bitmap is %.1f MB)\n", adim,
                m.oge->width(), m.oge->height(), double(olcum::durumKb("VmRSS:") - once) / 1024.0,
                double(m.oge->resim().goruntu().sizeInBytes()) / (1024.0 * 1024.0));
    masaNesnesi.reset();
    benchmark::Shutdown();
    return 0;
}
