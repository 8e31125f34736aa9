// Import speed and memory against other programs decoding the same files in the same run.
//
//   6000 x 4000 JPEG -> 1500 x 1000: against djpeg at the scale the import chose (the decode floor)
//                                     and against vipsthumbnail --size x1000;
//   4000 x 3000 JPEG -> 1334 x 1000: against djpeg at the chosen scale;
//   4000 x 3000 PNG  -> 1334 x 1000: against pngtopam decoding the whole file;
//   peak memory of the 6000 x 4000 import, in a fresh process, above its idle level.
//
// The external programs run as their own benchmark cases (fork and exec, output to /dev/null), so
// their times include starting a process; every case is timed in wall-clock time, median of runs.
#include "pictures/yukle.h"
#include "platform/bellek.h"

#include "bench/olcum.h"
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include <png.h>

extern char** environ;

using namespace lokumix;

namespace {

// A photo-like picture: broad smooth gradients, fine detail in places, and sensor noise.
std::vector<unsigned char> fotograf(int w, int h) {
    std::vector<unsigned char> p(std::size_t(w) * h * 3);
    std::mt19937 rng(12345);
    std::normal_distribution<float> gurultu(0.0f, 4.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            float r = 140 + 90 * std::sin(3.1f * u + 1.3f * v), g = 120 + 80 * std::cos(2.3f * v - 1.7f * u);
            float b = 100 + 70 * std::sin(5.0f * u * v + 0.5f);
            // Detail: a fabric-like weave in one band, hard-edged blocks in another.
            if (v > 0.3f && v < 0.5f) r += 25 * std::sin(float(x) * 0.9f) * std::sin(float(y) * 0.7f);
            if (u > 0.6f && ((x / 37 + y / 23) & 1)) g -= 40;
            const float n = gurultu(rng);
            unsigned char* q = p.data() + (std::size_t(y) * w + x) * 3;
            q[0] = (unsigned char)std::clamp(r + n, 0.0f, 255.0f);
            q[1] = (unsigned char)std::clamp(g + n, 0.0f, 255.0f);
            q[2] = (unsigned char)std::clamp(b + n, 0.0f, 255.0f);
        }
    return p;
}

void jpegYaz(const std::string& yol, int w, int h, const std::vector<unsigned char>& p) {
    std::FILE* f = std::fopen(yol.c_str(), "wb");
    jpeg_compress_struct ci;
    jpeg_error_mgr hata;
    ci.err = jpeg_std_error(&hata);
    jpeg_create_compress(&ci);
    jpeg_stdio_dest(&ci, f);
    ci.image_width = JDIMENSION(w);
    ci.image_height = JDIMENSION(h);
    ci.input_components = 3;
    ci.in_color_space = JCS_RGB;
    jpeg_set_defaults(&ci);
    jpeg_set_quality(&ci, 92, TRUE);
    jpeg_start_compress(&ci, TRUE);
    while (ci.next_scanline < ci.image_height) {
        JSAMPROW r = const_cast<JSAMPROW>(p.data() + std::size_t(ci.next_scanline) * w * 3);
        jpeg_write_scanlines(&ci, &r, 1);
    }
    jpeg_finish_compress(&ci);
    jpeg_destroy_compress(&ci);
    std::fclose(f);
}

void pngYaz(const std::string& yol, int w, int h, const std::vector<unsigned char>& p) {
    std::FILE* f = std::fopen(yol.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop bilgi = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, bilgi, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, bilgi);
    for (int y = 0; y < h; ++y)
        png_write_row(png, p.data() + std::size_t(y) * w * 3);
    png_write_end(png, bilgi);
    png_destroy_write_struct(&png, &bilgi);
    std::fclose(f);
}

struct Dosyalar {
    QTemporaryDir dizin;
    std::string jpeg6000, jpeg4000, png4000, vipsCikti;
    Dosyalar() {
        const std::string d = dizin.path().toStdString();
        jpeg6000 = d + "/foto6000.jpg";
        jpeg4000 = d + "/foto4000.jpg";
        png4000 = d + "/foto4000.png";
        vipsCikti = d + "/kucuk.v";
        jpegYaz(jpeg6000, 6000, 4000, fotograf(6000, 4000));
        const auto p = fotograf(4000, 3000);
        jpegYaz(jpeg4000, 4000, 3000, p);
        pngYaz(png4000, 4000, 3000, p);
    }
};

Dosyalar& dosyalar() {
    static Dosyalar d;
    return d;
}

std::string olcek(QSize kaynak) {
    return std::to_string(jpegOlcegi(kaynak, boyutKurali(kaynak.width(), kaynak.height()))) + "/8";
}

void Ice(benchmark::State& st, const std::string* yol, QSize beklenen) {
    for (auto _ : st) {
        Bitmap b = resimyukle(QString::fromStdString(*yol));
        if (b.boyut() != beklenen) st.SkipWithError("yanlış boyut");
        benchmark::DoNotOptimize(b);
    }
}

void BM_Ice_Jpeg6000(benchmark::State& st) {
    Ice(st, &dosyalar().jpeg6000, QSize(1500, 1000));
}
void BM_Djpeg_Jpeg6000(benchmark::State& st) {
    const std::string s = olcek(QSize(6000, 4000));
    st.SetLabel("-scale " + s);
    for (auto _ : st)
        olcum::calistir({"djpeg", "-scale", s, dosyalar().jpeg6000});
}
void BM_Vips_Jpeg6000(benchmark::State& st) {
    for (auto _ : st)
        olcum::calistir(
            {"vipsthumbnail", "--size", "x1000", "-o", dosyalar().vipsCikti, dosyalar().jpeg6000});
}
void BM_Ice_Jpeg4000(benchmark::State& st) {
    Ice(st, &dosyalar().jpeg4000, QSize(1334, 1000));
}
void BM_Djpeg_Jpeg4000(benchmark::State& st) {
    const std::string s = olcek(QSize(4000, 3000));
    st.SetLabel("-scale " + s);
    for (auto _ : st)
        olcum::calistir({"djpeg", "-scale", s, dosyalar().jpeg4000});
}
void BM_Ice_Png4000(benchmark::State& st) {
    Ice(st, &dosyalar().png4000, QSize(1334, 1000));
}
void BM_Pngtopam_Png4000(benchmark::State& st) {
    for (auto _ : st)
        olcum::calistir({"pngtopam", dosyalar().png4000});
}

constexpr int TEKRAR = 9;
#define OLC(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(TEKRAR)
OLC(BM_Ice_Jpeg6000);
OLC(BM_Djpeg_Jpeg6000);
OLC(BM_Vips_Jpeg6000);
OLC(BM_Ice_Jpeg4000);
OLC(BM_Djpeg_Jpeg4000);
OLC(BM_Ice_Png4000);
OLC(BM_Pngtopam_Png4000);

// In a fresh process: the rise of the peak resident size over idle while importing the file.
int bellekOlc(const char* yol) {
    const long bos = olcum::durumKb("VmHWM:");
    Bitmap b = resimyukle(QString::fromUtf8(yol));
    const long dolu = olcum::durumKb("VmHWM:");
    std::printf("%ld %ld\n", bos, dolu);
    return b.bos() ? 1 : 0;
}

double bellekArtisiMb(const std::string& yol) {
    char kendisi[4096];
    const ssize_t n = readlink("/proc/self/exe", kendisi, sizeof kendisi - 1);
    if (n <= 0) return -1;
    kendisi[n] = 0;
    const std::string komut = std::string(kendisi) + " --bellek '" + yol + "'";
    std::FILE* p = popen(komut.c_str(), "r");
    long bos = 0, dolu = 0;
    const int okunan = p ? std::fscanf(p, "%ld %ld", &bos, &dolu) : 0;
    if (p) pclose(p);
    return okunan == 2 ? double(dolu - bos) / 1024.0 : -1;
}

} // namespace

int main(int argc, char** argv) {
    // As the program runs (see bellekAyarla); LOKUMIX_SISTEM_BELLEGI=1 measures without it.
    if (qgetenv("LOKUMIX_SISTEM_BELLEGI") != "1") lokumix::bellekAyarla();
    if (argc == 3 && std::strcmp(argv[1], "--bellek") == 0) return bellekOlc(argv[2]);
    benchmark::Initialize(&argc, argv);
    dosyalar();
    olcum::Toplayici t;
    benchmark::RunSpecifiedBenchmarks(&t);
    auto oran = [&](const char* a, const char* b) {
        if (!t.medyan.count(a) || !t.medyan.count(b)) return;
        std::printf("  %-20s / %-22s = %.3f\n", a, b, t.medyan[a] / t.medyan[b]);
    };
    std::printf("\nRatios of medians (wall clock):\n");
    oran("BM_Ice_Jpeg6000", "BM_Djpeg_Jpeg6000");
    oran("BM_Ice_Jpeg6000", "BM_Vips_Jpeg6000");
    oran("BM_Ice_Jpeg4000", "BM_Djpeg_Jpeg4000");
    oran("BM_Ice_Png4000", "BM_Pngtopam_Png4000");
    std::printf("Peak memory of the 6000 x 4000 import above idle: %.1f MB\n",
                bellekArtisiMb(dosyalar().jpeg6000));
    benchmark::Shutdown();
    return 0;
}
