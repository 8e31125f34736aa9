// The crop tool on a 1500 x 1000 picture shown at 600 x 400, against one plain copy of that
// bitmap measured in the same run:
//
//   one step of a frame drag: the mouse move, and the window repainting what changed (a move, and
//   a corner resize that draws the frame's picture again);
//   applying a crop and an erase (square and round, in colour and in gray): the command alone,
//   and the command with the window's repaint that follows it.
//
// Everything runs in the real window on the offscreen platform; the painting is Qt's raster
// painting into the window's backing store, as on screen.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/gorunum.h"
#include "pictures/kirpmaaraci.h"
#include "platform/bellek.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>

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
        w->kayit.resim(resim->tag()).resimkaynak = QStringLiteral("/tmp/foto.jpg");
        hazirla(false, 0);
    }
    // The picture as imported, selected, and crop mode entered with the given shape.
    void hazirla(bool griMi, int sekil) {
        ResimSlotu& s = w->kayit.resim(resim->tag());
        s.resimrenkli = renkli;
        s.resimgriton = griMi;
        resim->setResim(griMi ? gri : renkli);
        resim->setSeffaf(false);
        resim->setGeometry(40, 40, 600, 400);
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

void BM_DuzKopya(benchmark::State& state) {
    const QImage& img = ortam().renkli.goruntu();
    for (auto _ : state) {
        QImage kopya = img.copy();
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
void BM_Uygula(benchmark::State& state) {
    Ortam& o = ortam();
    const bool silme = state.range(0) == 1, griMi = state.range(2) == 1, boyali = state.range(3) == 1;
    const int sekil = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        o.hazirla(griMi, sekil);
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

BENCHMARK(BM_DuzKopya)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CerceveAdimi)->ArgName("kose")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Uygula)
    ->ArgNames({"sil", "yuvarlak", "gri", "boya"})
    ->Args({0, 0, 0, 0})
    ->Args({0, 1, 0, 0})
    ->Args({0, 1, 1, 0})
    ->Args({1, 0, 0, 0})
    ->Args({1, 1, 0, 0})
    ->Args({1, 1, 1, 0})
    ->Args({0, 0, 0, 1})
    ->Args({1, 1, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    ortam_.reset();
    benchmark::Shutdown();
    return 0;
}
