// JPEG through libjpeg(-turbo): DCT-domain scaling to the smallest size that still covers the
// target, then area-averaging the rest of the way.
//
// libjpeg reports fatal errors through error_exit, which must not return. Ours longjmps back to
// the routine that called into the library. Those routines (marked below) keep only trivially
// destructible locals, so the jump skips no C++ destructor; every C++ object that owns something
// lives in jpegOku, which the jump never crosses.
#include "platform/okuyucu.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// jpeglib.h must come first
#include <jerror.h>

namespace lokumix {

namespace {

// A progressive file may carry any number of scans, each one a pass over the whole picture.
constexpr int AZAMI_TARAMA = 500;

struct Hata {
    jpeg_error_mgr pub;
    std::jmp_buf don;
    char mesaj[JMSG_LENGTH_MAX];
};

[[noreturn]] void hataCikisi(j_common_ptr c) {
    Hata* h = reinterpret_cast<Hata*>(c->err);
    (*c->err->format_message)(c, h->mesaj);
    std::longjmp(h->don, 1);
}

// Warnings are silent, except the end of data: libjpeg pads a truncated file with a fake end
// marker and carries on, which would show a picture grey at the bottom. That counts as broken.
void mesajVer(j_common_ptr c, int seviye) {
    if (seviye < 0) {
        if (c->err->msg_code == JWRN_JPEG_EOF) hataCikisi(c);
        ++c->err->num_warnings;
    }
}

void ilerleme(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->is_decompressor && d->input_scan_number > AZAMI_TARAMA) {
        Hata* h = reinterpret_cast<Hata*>(c->err);
        std::snprintf(h->mesaj, sizeof h->mesaj, "Çok fazla tarama");
        std::longjmp(h->don, 1);
    }
}

// longjmp target: trivially destructible locals only.
bool baslikOku(jpeg_decompress_struct* ci, Hata* hata, std::FILE* dosya) {
    if (setjmp(hata->don)) return false;
    jpeg_create_decompress(ci);
    jpeg_stdio_src(ci, dosya);
    jpeg_read_header(ci, TRUE);
    return true;
}

// longjmp target: trivially destructible locals only.
bool boyutHesapla(jpeg_decompress_struct* ci, Hata* hata) {
    if (setjmp(hata->don)) return false;
    jpeg_calc_output_dimensions(ci);
    return true;
}

// Adobe's CMYK is stored inverted (0 = full ink); plain CMYK is not.
void cmykDonustur(std::uint8_t* p, int w, bool ters) {
    auto* cikti = reinterpret_cast<std::uint32_t*>(p);
    for (int x = 0; x < w; ++x) {
        std::uint32_t c = p[4 * x], m = p[4 * x + 1], y = p[4 * x + 2], k = p[4 * x + 3];
        if (!ters) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        const std::uint32_t r = (c * k + 127) / 255, g = (m * k + 127) / 255, b = (y * k + 127) / 255;
        cikti[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

// longjmp target: trivially destructible locals only. The sink's members are plain calls that
// neither allocate nor throw.
bool coz(jpeg_decompress_struct* ci, Hata* hata, Satirlar* s, bool cmyk, bool ters) {
    if (setjmp(hata->don)) return false;
    jpeg_start_decompress(ci);
    const int h = int(ci->output_height);
    JSAMPROW satirlar[16];
    while (int(ci->output_scanline) < h) {
        const int y = int(ci->output_scanline);
        const int n = std::min({s->blok(), 16, h - y});
        for (int i = 0; i < n; ++i)
            satirlar[i] = s->yer(y + i);
        int okunan = 0;
        while (okunan < n) {
            const int r = int(jpeg_read_scanlines(ci, satirlar + okunan, JDIMENSION(n - okunan)));
            if (r == 0) {
                std::snprintf(hata->mesaj, sizeof hata->mesaj, "Satır okunamadı");
                return false;
            }
            okunan += r;
        }
        if (cmyk)
            for (int i = 0; i < n; ++i)
                cmykDonustur(satirlar[i], int(ci->output_width), ters);
        s->bitti(y + n);
    }
    // Every row is in: nothing after the picture is read. jpeg_finish_decompress would go on
    // looking for the end marker through whatever follows, however long that is.
    jpeg_abort_decompress(ci);
    return true;
}

struct Kapat {
    std::FILE* f = nullptr;
    jpeg_decompress_struct* ci = nullptr;
    ~Kapat() {
        if (ci) jpeg_destroy_decompress(ci);
        if (f) std::fclose(f);
    }
};

} // namespace

int jpegOlcegi(QSize kaynak, QSize hedef) {
    for (int m = 1; m < 8; ++m) {
        // libjpeg rounds scaled sizes up.
        const long long ow = (static_cast<long long>(kaynak.width()) * m + 7) / 8;
        const long long oh = (static_cast<long long>(kaynak.height()) * m + 7) / 8;
        if (ow >= hedef.width() && oh >= hedef.height()) return m;
    }
    return 8;
}

QImage jpegOku(const QString& yol, BoyutSecici boyut, TColor zemin) {
    jpeg_decompress_struct ci;
    std::memset(&ci, 0, sizeof ci);
    Hata hata;
    std::memset(&hata, 0, sizeof hata);
    jpeg_progress_mgr ilerlemeYoneticisi;
    std::memset(&ilerlemeYoneticisi, 0, sizeof ilerlemeYoneticisi);
    ilerlemeYoneticisi.progress_monitor = ilerleme;

    Kapat kapat;
    kapat.f = std::fopen(QFile::encodeName(yol).constData(), "rb");
    if (!kapat.f) throw OkumaHatasi("Dosya açılamadı");
    ci.err = jpeg_std_error(&hata.pub);
    hata.pub.error_exit = hataCikisi;
    hata.pub.emit_message = mesajVer;
    kapat.ci = &ci;
    if (!baslikOku(&ci, &hata, kapat.f)) throw OkumaHatasi(hata.mesaj);
    ci.progress = &ilerlemeYoneticisi;

    const int w = int(ci.image_width), h = int(ci.image_height);
    if (!boyutMakul(w, h)) throw OkumaHatasi("Resim çok büyük");

    bool cmyk = false;
    switch (ci.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        ci.out_color_space = JCS_EXT_BGRX;
#else
        ci.out_color_space = JCS_EXT_XRGB;
#endif
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        ci.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        throw OkumaHatasi("Desteklenmeyen renk uzayı");
    }
    ci.dct_method = JDCT_ISLOW;

    const QSize hedef = boyut(w, h);
    const auto olcek = unsigned(jpegOlcegi(QSize(w, h), hedef));
    ci.scale_num = olcek;
    ci.scale_denom = 8;
    if (!boyutHesapla(&ci, &hata)) throw OkumaHatasi(hata.mesaj);
    if (int(ci.output_width) < hedef.width() || int(ci.output_height) < hedef.height()) {
        ci.scale_num = ci.scale_denom = 1;
        if (!boyutHesapla(&ci, &hata)) throw OkumaHatasi(hata.mesaj);
    }

    Satirlar satirlar(QSize(int(ci.output_width), int(ci.output_height)), hedef, false, zemin);
    if (!coz(&ci, &hata, &satirlar, cmyk, cmyk && ci.saw_Adobe_marker)) throw OkumaHatasi(hata.mesaj);
    return satirlar.sonuc();
}

} // namespace lokumix
