// The crop tool on a 1500 x 1000 picture shown at 600 x 400, against one plain copy of that
// bitmap measured in the same run:
//
//   the copy twice: once repeated back to back, where the picture and its copy stay in the
//   processor's cache between copies, and once after the same preparation as every command below
//   (the picture put back, crop mode entered, the window repainted), which leaves memory in the
//   state a command meets it in: the repaint has pushed the picture out of the cache;
//
//   one step of a frame drag: the mouse move, and the window repainting what changed (a move, and
//   a corner resize that draws the frame's picture again);
//   applying a crop and an erase (square and round, in colour and in gray): the command alone,
//   and the command with the window's repaint that follows it.
//
// Everything runs in the real window on the offscreen platform; the painting is Qt's raster
// painting into the window's backing store, as on screen.
#include "app/tanasayfa.h"
#include "bench/olcum.h"
#include "items/oge.h"
#include "pictures/gorunum.h"
#include "pictures/kirpmaaraci.h"
#include "platform/bellek.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace lokumix;

namespace {

// A photo-like picture: smooth gradients and noise.
Bitmap fotograf(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> gurultu(-6, 6);
    for (int y = 0; y < h; ++y) {
        QRgb* s = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            const int n = gurultu(rng);
            s[x] = qRgb(std::clamp(int(140 + 90 * std::sin(3.1f * u + 1.3f * v)) + n, 0, 255),
                        std::clamp(int(120 + 80 * std::cos(2.3f * v - 1.7f * u)) + n, 0, 255),
                        std::clamp(int(100 + 70 * std::sin(5.0f * u * v + 0.5f)) + n, 0, 255));
        }
    }
    Bitmap b(img);
    b.setSeffafRenk(SEFFAFRENK);
    return b;
}

struct Ortam {
    std::unique_ptr<Tanasayfa> w;
    Oge* resim = nullptr;
    Bitmap renkli = fotograf(1500, 1000);
    Bitmap gri = gritonla(renkli);

    Ortam() {
        w = std::make_unique<Tanasayfa>();
        w->resize(1600, 1000);
        w->show();
        w->yataysayfaClick();
        resim = w->resimekle();
        w->belge().kayitDuzenle(
            [&](Kayit& k) { k.resim(resim->tag()).resimkaynak = QStringLiteral("/tmp/foto.jpg"); });
        hazirla(false, 0);
    }
    // The picture as imported, selected, and crop mode entered with the given shape.
    // In gray the slot holds the colour master alone, as after "Siyah Beyaz", a crop or a turn,
    // unless ortak: then it shares it with the bitmap kept here, as when something else keeps a copy.
    void hazirla(bool griMi, int sekil, bool ortak = false) {
        Bitmap master = renkli;
        if (griMi && !ortak) {
            master = Bitmap(renkli.goruntu().copy());
            master.setSeffafRenk(renkli.seffafRenk());
        }
        const OgeKimligi k{resim->hint(), resim->tag()};
        w->belge().kayitDuzenle([&](Kayit& kayit) {
            ResimSlotu& s = kayit.resim(k.slot);
            s.resimrenkli = std::move(master);
            s.resimgriton = griMi;
        });
        w->belge().resimAyarla(k, griMi ? gri : renkli);
        w->belge().seffafAyarla(k, false);
        w->belge().kutuAyarla(k, QRect(40, 40, 600, 400));
        w->resimsecici(resim);
        w->kirpmaAraci().kirpbutonClick(sekil);
        boya();
    }
    // What the event loop does after a handler: the window repaints what changed.
    void boya() { QCoreApplication::processEvents(); }
    void gonder(QEvent::Type tur, QPoint kaplamada, Qt::MouseButtons tuslar) {
        QWidget* c = w->kirpmaAraci().kescizgi();
        const QPoint yerel = c->mapFromParent(kaplamada);
        QMouseEvent e(tur, QPointF(yerel), QPointF(c->mapToGlobal(yerel)),
                      tur == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, tuslar, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    }
};

std::unique_ptr<Ortam> ortam_; // made on first use, released before the application

Ortam& ortam() {
    if (!ortam_) ortam_ = std::make_unique<Ortam>();
    return *ortam_;
}

// Arg 0: back to back; arg 1: after the commands' preparation, with the copy of the round before
// let go first, as a command's result is.
void BM_DuzKopya(benchmark::State& state) {
    Ortam& o = ortam();
    const QImage& img = o.renkli.goruntu();
    if (state.range(0) == 0) {
        for (auto _ : state) {
            QImage kopya = img.copy();
            benchmark::DoNotOptimize(kopya.constBits());
        }
        return;
    }
    QImage kopya;
    for (auto _ : state) {
        state.PauseTiming();
        kopya = QImage();
        o.hazirla(false, 0);
        state.ResumeTiming();
        kopya = img.copy();
        benchmark::DoNotOptimize(kopya.constBits());
    }
}

// One step of a frame drag: arg 0 moves the frame by a pixel, arg 1 resizes it from a corner.
void BM_CerceveAdimi(benchmark::State& state) {
    Ortam& o = ortam();
    const bool kose = state.range(0) == 1;
    o.hazirla(false, 1);
    const QRect c = o.w->kirpmaAraci().cerceve(); // 200 x 200 at (200, 100)
    QPoint imlec = kose ? c.bottomRight() - QPoint(2, 2) : c.center();
    o.gonder(QEvent::MouseButtonPress, imlec, Qt::LeftButton);
    imlec += QPoint(1, 1);
    o.gonder(QEvent::MouseMove, imlec, Qt::LeftButton);
    const QRect ilk = o.w->kirpmaAraci().cerceve();
    if (ilk.size() == c.size() && kose) state.SkipWithError("the frame did not resize");
    if (ilk.topLeft() == c.topLeft() && !kose) state.SkipWithError("the frame did not move");
    int yon = -1;
    for (auto _ : state) {
        imlec += QPoint(yon, yon);
        yon = -yon;
        o.gonder(QEvent::MouseMove, imlec, Qt::LeftButton);
        o.boya();
    }
    o.gonder(QEvent::MouseButtonRelease, imlec, Qt::NoButton);
}

// Arg 0: 0 crop, 1 erase. Arg 1: 0 square, 1 round. Arg 2: 0 colour, 1 gray. Arg 3: with the repaint.
// Arg 4: in gray, the colour master shared with another holder.
void BM_Uygula(benchmark::State& state) {
    Ortam& o = ortam();
    const bool silme = state.range(0) == 1, griMi = state.range(2) == 1, boyali = state.range(3) == 1;
    const bool ortak = state.range(4) == 1;
    const int sekil = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        o.hazirla(griMi, sekil, ortak);
        state.ResumeTiming();
        if (!o.w->kirpmaAraci().aktif()) state.SkipWithError("not in crop mode");
        if (silme)
            o.w->kirpmaAraci().silici();
        else
            o.w->kirpmaAraci().resimkirp();
        if (boyali) o.boya();
    }
    if (o.w->kirpmaAraci().aktif()) state.SkipWithError("nothing was applied");
}

} // namespace

// Every case runs many times and its median goes into the ratios at the end; the preparation each
// command and the prepared copy need (a repaint of the window) is paused out of the timing but
// takes a few milliseconds, so the rounds are counted rather than timed.
constexpr int TEKRAR = 9;
BENCHMARK(BM_DuzKopya)
    ->ArgName("hazir")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(100)
    ->Repetitions(TEKRAR)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CerceveAdimi)
    ->ArgName("kose")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(100)
    ->Repetitions(TEKRAR)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Uygula)
    ->ArgNames({"sil", "yuvarlak", "gri", "boya", "ortak"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}, {0}, {0}})
    ->Args({1, 0, 1, 0, 1})
    ->Args({1, 1, 1, 0, 1})
    ->Args({0, 0, 0, 1, 0})
    ->Args({1, 1, 0, 1, 0})
    ->Args({1, 1, 1, 1, 0})
    ->Iterations(100)
    ->Repetitions(TEKRAR)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void oranlar(const std::map<std::string, double>& medyan) {
    const auto bul = [&](const std::string& ad) {
        const auto i = medyan.find(ad);
        return i == medyan.end() ? -1.0 : i->second;
    };
    const double sicak = bul("BM_DuzKopya/hazir:0"), hazir = bul("BM_DuzKopya/hazir:1");
    std::printf("\nMedians (wall clock) against one plain copy: back to back (%.3f ms), prepared (%.3f ms)\n",
                sicak, hazir);
    for (const auto& [ad, ms] : medyan) {
        if (ad.rfind("BM_Uygula/", 0) != 0) continue;
        std::printf("  %-40s %8.3f ms  %6.2f x back to back  %6.2f x prepared\n", ad.c_str() + 10, ms,
                    sicak > 0 ? ms / sicak : 0.0, hazir > 0 ? ms / hazir : 0.0);
    }
}

int main(int argc, char** argv) {
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    oranlar(t.medyan);
    ortam_.reset();
    benchmark::Shutdown();
    return 0;
}
