// One undo step on a full sheet: the document's record and restore with its view's update, against
// the same step done the way the window did it before the sheet had a document (every item read
// from its widget, and a value shown back by walking the widgets). Nothing is painted in the timed
// part: the window repaints between iterations, with the clock stopped, so that every iteration
// starts from a window that has caught up, as after a user's click.
//
// The sheet: a portrait page, 20 photos of 1334 x 1000 imported from JPEG files the way the
// program opens them, each sized and dragged to a place of its own, and 20 texts typed into the
// text box key by key, each dragged to a place of its own. Timed, wall clock, in milliseconds:
//
//   Belge      the document's snapshot and the restore of another one, which its view follows:
//              alternately two values that differ in one picture's box, so that every iteration
//              moves an item (the figure is one step: a record and a restore);
//   Widget     the same step over a copy of the sheet's item widgets on a panel of their own, the
//              way it was done before: the items and the registry read from the widgets, the value
//              shown back by walking them (the baseline of the same run);
//   Kayit      the window's whole value, the tools' state with the document's (what the history
//              does before and after every step);
//   Geri       a value shown on the window: the document, its view and every control;
//   GeriAdimi  one undo and one redo of the history's last step, a picture dragged through the
//              window's own mouse handlers: the figure is per pair, half of it per step.
//
// Printed at the end: the medians, the ratio of the document's step to the baseline, and the load
// average before and after.
#include "app/tanasayfa.h"
#include "bench/olcum.h"
#include "items/oge.h"
#include "items/sayfagorunumu.h"
#include "platform/bellek.h"
#include "sheet/gecmis.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

using namespace lokumix;

namespace {

constexpr int RESIMLER = 20; // the most the sheet takes at a time
constexpr int YAZILAR = 20;  // the most one run of the program takes

// A photo-like picture: smooth gradients and noise, different for every seed.
QImage fotograf(int w, int h, unsigned tohum) {
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 rng(tohum);
    std::uniform_int_distribution<int> gurultu(-6, 6);
    const float kayma = float(tohum) * 0.37f;
    for (int y = 0; y < h; ++y) {
        QRgb* s = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            const int n = gurultu(rng);
            s[x] = qRgb(std::clamp(int(140 + 90 * std::sin(3.1f * u + 1.3f * v + kayma)) + n, 0, 255),
                        std::clamp(int(120 + 80 * std::cos(2.3f * v - 1.7f * u + kayma)) + n, 0, 255),
                        std::clamp(int(100 + 70 * std::sin(5.0f * u * v + kayma)) + n, 0, 255));
        }
    }
    return img;
}

// What the event loop does between two clicks: the window repaints what changed.
void boya() {
    QCoreApplication::processEvents();
}

struct Sahne {
    QTemporaryDir klasor;
    std::unique_ptr<Tanasayfa> w;
    Oge* tasinan = nullptr;     // the picture of the last step
    SayfaDurumu a, b;           // the sheet, and the same with one picture's box moved
    SayfaDurumu belgeA, belgeB; // the document's snapshots of the same two
    QRect kutuA, kutuB;         // that picture's box in each
    // The baseline: the sheet's item widgets copied onto a panel of their own.
    QWidget eskiPanel;

    Sahne() {
        w = std::make_unique<Tanasayfa>();
        w->resize(1366, 768);
        w->show();
        w->dikeysayfaClick();
        boya();
        const QSize panel = w->panelhamur->size();

        // 20 photos, each imported from a file of its own, sized and dragged to a cell of a 4 x 5
        // grid over the sheet.
        for (int i = 0; i < RESIMLER; ++i) {
            const QString yol = klasor.path() + QStringLiteral("/foto%1.jpg").arg(i);
            if (!fotograf(1334, 1000, unsigned(i + 1)).save(yol, "JPEG", 90))
                throw std::runtime_error("yazılamadı");
            if (!w->DosyaOku(yol)) throw std::runtime_error("açılamadı");
            const Genis en = 3.0 + 0.25 * (i % 7);
            w->resimebat(en, en * 1000 / 1334);
            surukle(w->ogeWidget({RESIM, w->belge().secim().seciliResim}),
                    QPoint(panel.width() * (i % 4) / 4 + 3 * i, panel.height() * (i / 4) / 5 + 2 * i));
        }
        // 20 texts typed key by key, each dragged to a place of its own.
        for (int i = 0; i < YAZILAR; ++i) {
            w->yazieklebutton->click();
            yaz(QString::fromUtf8("Kutlu Olsun %1").arg(i + 1));
            surukle(w->ogeWidget({YAZI, w->belge().secim().seciliYazi}),
                    QPoint(panel.width() * (i % 2) / 2 + 5 * i, panel.height() * i / YAZILAR + 4));
        }
        boya();
        if (w->ogeler().size() != RESIMLER + YAZILAR) throw std::runtime_error("sayfa eksik");
        for (int slot = 1; slot <= RESIMLER; ++slot)
            if (w->belge().kayit().resim(slot).resimrenkli.boyut() != QSize(1334, 1000))
                throw std::runtime_error("resim boyu");

        // The last step: a picture moved by a drag.
        tasinan = w->ogeler()[RESIMLER / 2];
        if (!tasinan->resimMi()) throw std::runtime_error("resim değil");
        surukle(tasinan, tasinan->pos() + QPoint(37, 23));
        boya();
        if (w->gecmis().geriAlAdi() != QStringLiteral("Taşı")) throw std::runtime_error("adım yok");

        a = w->durum();
        b = a;
        kutuA = tasinan->geometry();
        kutuB = kutuA.translated(-29, 41);
        for (OgeDurumu& o : b.ogeler)
            if (o.hint == tasinan->hint() && o.tag == tasinan->tag()) o.kutu = kutuB;
        if (!sayfaFarkli(a, b)) throw std::runtime_error("durumlar aynı");
        belgeA = w->belge().anlik();
        belgeB = belgeA;
        for (OgeDurumu& o : belgeB.ogeler)
            if (o.hint == tasinan->hint() && o.tag == tasinan->tag()) o.kutu = kutuB;

        eskiPanel.resize(panel);
        for (const OgeDurumu& o : belgeA.ogeler) {
            auto* e = new Oge(o.hint, o.tag, &eskiPanel);
            e->setResim(o.resim);
            e->setSeffaf(o.seffaf);
            e->setGeometry(o.kutu);
        }
        eskiPanel.show();
        boya();
    }

    // ---- the baseline: the sheet kept in its widgets ----
    QList<Oge*> eskiOgeler() const {
        QList<Oge*> liste;
        for (QObject* c : eskiPanel.children())
            if (auto* o = qobject_cast<Oge*>(c)) liste << o;
        return liste;
    }
    SayfaDurumu eskiKayit() const {
        SayfaDurumu d;
        d.kayit = yalinKayit(w->belge().kayit());
        for (Oge* o : eskiOgeler())
            d.ogeler.push_back(
                {o->hint(), o->tag(), o->geometry(), yalinResim(o->resim()), o->seffaf(), !o->isHidden()});
        d.secim = w->belge().secim();
        d.sayfa = w->belge().sayfa();
        return d;
    }
    void eskiGoster(const SayfaDurumu& d, Kayit& kayit) {
        kayit = d.kayit;
        QHash<OgeKimligi, Oge*> eski;
        for (Oge* o : eskiOgeler())
            eski.insert({o->hint(), o->tag()}, o);
        std::vector<Oge*> sira;
        for (const OgeDurumu& od : d.ogeler) {
            Oge* o = eski.take(kimlik(od));
            if (!o) o = new Oge(od.hint, od.tag, &eskiPanel);
            if (!ayniResim(o->resim(), od.resim)) o->setResim(od.resim);
            o->setSeffaf(od.seffaf);
            o->setGeometry(od.kutu);
            o->setVisible(od.gorunur);
            sira.push_back(o);
        }
        for (Oge* o : std::as_const(eski))
            delete o;
        for (Oge* o : sira)
            o->raise();
    }

    // A drag through the window's own mouse handlers: press on the item, one move, release.
    void surukle(Oge* oge, QPoint hedef) {
        if (!oge) throw std::runtime_error("öğe yok");
        const QPoint tut(5, 5);
        w->mousedown(oge, Qt::LeftButton, w->panelhamur->mapToGlobal(oge->pos() + tut));
        w->mousemove(oge, w->panelhamur->mapToGlobal(hedef + tut));
        w->MouseUp(oge, Qt::LeftButton);
    }

    // Typing into the text box, one key press and release per character.
    void yaz(const QString& metin) {
        for (const QChar c : metin) {
            const int tus =
                c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent bas(QEvent::KeyPress, tus, Qt::NoModifier, QString(c));
            QKeyEvent birak(QEvent::KeyRelease, tus, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w->yazi, &bas);
            QApplication::sendEvent(w->yazi, &birak);
        }
    }
};

// Made once, and released before the application object goes.
std::unique_ptr<Sahne> sahne_;
Sahne& sahne() {
    if (!sahne_) sahne_ = std::make_unique<Sahne>();
    return *sahne_;
}

// Times `adim`, which shows one of the two values (the second when told so), alternately with each;
// after each, with the clock stopped, `tasinan` must lie in that value's box, and the window
// repaints.
template <class Adim> void sirayla(benchmark::State& st, const Oge* tasinan, bool ikinci, Adim adim) {
    const Sahne& s = sahne();
    for (auto _ : st) {
        adim(ikinci);
        st.PauseTiming();
        if (!tasinan || tasinan->geometry() != (ikinci ? s.kutuB : s.kutuA)) {
            st.SkipWithError("the item did not move");
            break;
        }
        ikinci = !ikinci;
        boya();
        st.ResumeTiming();
    }
}

// One step: a record and a restore.
void BM_Belge(benchmark::State& st) {
    Sahne& s = sahne();
    Belge& b = s.w->belge();
    b.geriYukle(s.belgeA);
    boya();
    sirayla(st, s.tasinan, true, [&](bool ikinci) {
        SayfaDurumu d = b.anlik();
        benchmark::DoNotOptimize(d.ogeler.data());
        b.geriYukle(ikinci ? s.belgeB : s.belgeA);
    });
    b.geriYukle(s.belgeA);
    boya();
}

void BM_Widget(benchmark::State& st) {
    Sahne& s = sahne();
    Kayit kayit;
    Oge* tasinan = nullptr;
    for (Oge* o : s.eskiOgeler())
        if (o->hint() == s.tasinan->hint() && o->tag() == s.tasinan->tag()) tasinan = o;
    sirayla(st, tasinan, true, [&](bool ikinci) {
        SayfaDurumu d = s.eskiKayit();
        benchmark::DoNotOptimize(d.ogeler.data());
        s.eskiGoster(ikinci ? s.belgeB : s.belgeA, kayit);
    });
}

void BM_Kayit(benchmark::State& st) {
    Sahne& s = sahne();
    for (auto _ : st) {
        SayfaDurumu d = s.w->durum();
        benchmark::DoNotOptimize(d.ogeler.data());
    }
    st.counters["oge"] = double(s.a.ogeler.size());
}

void BM_Geri(benchmark::State& st) {
    Sahne& s = sahne();
    sirayla(st, s.tasinan, s.tasinan->geometry() != s.kutuB,
            [&](bool ikinci) { s.w->durumGoster(ikinci ? s.b : s.a); });
    s.w->durumGoster(s.a);
    boya();
}

// Per pair: one undo and one redo.
void BM_GeriAdimi(benchmark::State& st) {
    Sahne& s = sahne();
    Gecmis& g = s.w->gecmis();
    const QRect sonra = s.tasinan->geometry();
    for (auto _ : st) {
        g.geriAl();
        const QRect once = s.tasinan->geometry();
        g.yinele();
        st.PauseTiming();
        if (once == sonra || s.tasinan->geometry() != sonra || !g.geriAlinabilir() || g.yinelenebilir()) {
            st.SkipWithError("the step was not undone and redone");
            break;
        }
        boya();
        st.ResumeTiming();
    }
    st.counters["adimlar"] = double(g.adimSayisi());
}

void kaydet(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(50)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv) {
    // As the program runs (see bellekAyarla); LOKUMIX_SISTEM_BELLEGI=1 measures without it.
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kaydet(benchmark::RegisterBenchmark("Belge", BM_Belge));
    kaydet(benchmark::RegisterBenchmark("Widget", BM_Widget));
    kaydet(benchmark::RegisterBenchmark("Kayit", BM_Kayit));
    kaydet(benchmark::RegisterBenchmark("Geri", BM_Geri));
    kaydet(benchmark::RegisterBenchmark("GeriAdimi", BM_GeriAdimi));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string yukOnce = olcum::yukOrtalamasi();
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    const int adimlar = sahne_ ? sahne_->w->gecmis().adimSayisi() : 0;
    sahne_.reset();
    benchmark::Shutdown();

    std::printf("\nMedians of this run (wall clock), %d pictures of 1334 x 1000 and %d texts on the sheet:\n",
                RESIMLER, YAZILAR);
    if (t.medyan.count("Belge"))
        std::printf("  document step (record + restore + view): %7.3f ms\n", t.medyan["Belge"]);
    if (t.medyan.count("Widget"))
        std::printf("  the same over widgets (baseline):        %7.3f ms\n", t.medyan["Widget"]);
    if (t.medyan.count("Belge") && t.medyan.count("Widget") && t.medyan["Widget"] > 0)
        std::printf("  document / baseline:                     %7.3f\n",
                    t.medyan["Belge"] / t.medyan["Widget"]);
    if (t.medyan.count("Kayit")) std::printf("  record (read the sheet):   %7.3f ms\n", t.medyan["Kayit"]);
    if (t.medyan.count("Geri")) std::printf("  restore (show a state):    %7.3f ms\n", t.medyan["Geri"]);
    if (t.medyan.count("GeriAdimi"))
        std::printf("  undo + redo of a move:     %7.3f ms per pair, %.3f ms per step (%d steps kept)\n",
                    t.medyan["GeriAdimi"], t.medyan["GeriAdimi"] / 2, adimlar);
    std::printf("Load average before: %s; after: %s\n", yukOnce.c_str(), olcum::yukOrtalamasi().c_str());
    return 0;
}
