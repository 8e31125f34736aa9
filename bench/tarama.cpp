// A 300 dpi A4 colour scan from SANE's "test" backend (colour pattern) to a file:
//
//   our layer: open the device, set mode and resolution, transfer every line, write the BMP file
//              into the scan folder (temporary name, then renamed into place);
//   scanimage: the same device and options, writing a PNM file (its own fastest format);
//   the dialog: the same scan through the scanner dialog, its thread also decoding the file for the
//              sheet, while every event the user-interface thread handles is timed: the longest
//              is the longest the window was kept from answering by work on its own thread.
//
// SANE is pointed at a configuration folder of this run (SANE_CONFIG_DIR); every case is timed in
// wall-clock time, median of runs, and scanimage's time includes starting its process.
#include "pictures/tarama.h"
#include "pictures/yukle.h"
#include "platform/bellek.h"
#include "platform/taramadiyalogu.h"
#include "platform/tarayici.h"

#include "bench/olcum.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace lokumix;

namespace {

constexpr int TEKRAR = 9;
constexpr int DPI = 300;

struct Ortam {
    QTemporaryDir kok;
    QString sane, klasor, pnm;
    Ortam() {
        sane = kok.path() + "/sane";
        klasor = kok.path() + "/Resimler/vemora";
        pnm = kok.path() + "/scanimage.pnm";
        QDir().mkpath(sane);
        auto yaz = [&](const char* ad, const QByteArray& icerik) {
            QFile f(sane + "/" + ad);
            if (f.open(QIODevice::WriteOnly)) f.write(icerik);
        };
        yaz("dll.conf", "test\n");
        yaz("test.conf", "number_of_devices 1\nmode Color\ndepth 8\ntest-picture \"Color pattern\"\n"
                         "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\nresolution 300.0\n"
                         "geometry_min 0.0\ngeometry_max 300.0\ngeometry_quant 1.0\n"
                         "tl_x 0.0\ntl_y 0.0\nbr_x 210.0\nbr_y 297.0\n");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(sane));
        // The dialog remembers its choices: here, not in the user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, kok.path() + "/ayarlar");
    }
};

Ortam& ortam() {
    static Ortam o;
    return o;
}

// Times every event the user-interface thread handles while olcuyor is set, and keeps the longest
// one that ran no event loop of its own: the longest the window was kept from answering by work
// done on its thread, whatever else the machine was doing.
bool olcuyor = false;
double enUzunOlay = 0;
class OlcenUygulama : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* alici, QEvent* olay) override {
        if (!olcuyor) return QApplication::notify(alici, olay);
        const unsigned long long no = ++sayac_;
        QElapsedTimer saat;
        saat.start();
        const bool sonuc = QApplication::notify(alici, olay);
        if (sayac_ == no) enUzunOlay = std::max(enUzunOlay, double(saat.nsecsElapsed()) / 1e6);
        return sonuc;
    }

  private:
    unsigned long long sayac_ = 0; // events begun: unchanged after one means it ran no others
};

// As scanimage does it: a SANE session, the device opened, the scan written, all closed again.
void BM_Tarama_Katman(benchmark::State& st) {
    long long bayt = 0;
    for (auto _ : st) {
        QString dosya;
        {
            Tarayici t(QStringLiteral("test:0"));
            t.kipSec(QStringLiteral("Color"));
            t.cozunurlukSec(DPI);
            const QImage img = tara(t);
            if (img.size() != QSize(2480, 3507)) st.SkipWithError("yanlış boyut");
            dosya = taramaKaydet(img, ortam().klasor, QDateTime::currentDateTime());
        }
        saneKapat();
        st.PauseTiming();
        bayt = QFileInfo(dosya).size();
        QFile::remove(dosya);
        st.ResumeTiming();
    }
    st.counters["MB"] = double(bayt) / 1e6;
}

void BM_Tarama_Scanimage(benchmark::State& st) {
    const std::string cikti = ortam().pnm.toStdString();
    for (auto _ : st)
        olcum::calistir({"scanimage", "-d", "test:0", "--mode", "Color", "--resolution", std::to_string(DPI),
                         "--format=pnm", "-o", cikti},
                        true);
    st.counters["MB"] = double(QFileInfo(ortam().pnm).size()) / 1e6;
}

// The whole dialog, from "Tara" until it closes, with every event of the user-interface thread
// timed meanwhile.
void BM_Tarama_Diyalog(benchmark::State& st) {
    for (auto _ : st) {
        TaramaIstegi istek;
        istek.kaydet = [](const QImage& g) {
            return taramaKaydet(g, ortam().klasor, QDateTime::currentDateTime());
        };
        istek.yukle = [](const QString& d) { return resimyukle(d); };
        const TaramaSonucu s = TaramaDiyalogu::calistir(nullptr, istek, [&](TaramaDiyalogu* d) {
            QObject::connect(
                d, &TaramaDiyalogu::secenekleriHazir, d,
                [d] {
                    d->kipKutusu->setCurrentIndex(d->kipKutusu->findData(QStringLiteral("Color")));
                    d->cozunurlukKutusu->setCurrentIndex(d->cozunurlukKutusu->findData(DPI));
                    olcuyor = true;
                    QObject::connect(d, &QDialog::finished, d, [] { olcuyor = false; });
                    d->taraDugmesi->click();
                },
                Qt::SingleShotConnection);
        });
        olcuyor = false;
        saneKapat();
        if (s.durum != TaramaSonucu::Tamam) st.SkipWithError("tarama olmadı");
        st.PauseTiming();
        QFile::remove(s.dosya);
        st.ResumeTiming();
    }
    st.counters["olay_en_uzun_ms"] = enUzunOlay;
}

#define OLC(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(TEKRAR)
OLC(BM_Tarama_Katman);
OLC(BM_Tarama_Scanimage);
OLC(BM_Tarama_Diyalog);

} // namespace

int main(int argc, char** argv) {
    // As the program runs (see bellekAyarla); LOKUMIX_SISTEM_BELLEGI=1 measures without it.
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") bellekAyarla();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    ortam();
    OlcenUygulama app(argc, argv);
    benchmark::Initialize(&argc, argv);
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    std::printf("\nRatio of medians (wall clock):\n");
    if (t.medyan.count("BM_Tarama_Katman") && t.medyan.count("BM_Tarama_Scanimage"))
        std::printf("  %-20s / %-22s = %.3f\n", "BM_Tarama_Katman", "BM_Tarama_Scanimage",
                    t.medyan["BM_Tarama_Katman"] / t.medyan["BM_Tarama_Scanimage"]);
    if (t.medyan.count("BM_Tarama_Diyalog") && t.medyan.count("BM_Tarama_Scanimage"))
        std::printf("  %-20s / %-22s = %.3f\n", "BM_Tarama_Diyalog", "BM_Tarama_Scanimage",
                    t.medyan["BM_Tarama_Diyalog"] / t.medyan["BM_Tarama_Scanimage"]);
    std::printf("Longest event the user-interface thread handled during the dialog scans: %.2f ms\n",
                enUzunOlay);
    benchmark::Shutdown();
    return 0;
}
