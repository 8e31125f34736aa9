// PNG through libpng. Rows stream into the sink one at a time; only interlaced files, whose
// passes revisit every row, are decoded whole first.
//
// libpng reports fatal errors by longjmp. As with JPEG, the routines that set the jump target
// (marked below) keep only trivially destructible locals; pngOku owns everything else.
#include "platform/okuyucu.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

namespace lokumix {

namespace {

struct Hata {
    char mesaj[200];
};

[[noreturn]] void hataCikisi(png_structp png, png_const_charp mesaj) {
    auto* h = static_cast<Hata*>(png_get_error_ptr(png));
    std::snprintf(h->mesaj, sizeof h->mesaj, "%s", mesaj ? mesaj : "PNG hatası");
    png_longjmp(png, 1);
}

void uyari(png_structp, png_const_charp) {}

// longjmp target: trivially destructible locals only.
bool baslikOku(png_structp png, png_infop bilgi, std::FILE* dosya) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, dosya);
    png_read_info(png, bilgi);
    return true;
}

// longjmp target: trivially destructible locals only.
bool donusumler(png_structp png, png_infop bilgi, bool* alfa) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int tur = png_get_color_type(png, bilgi);
    // Palette and low-depth grey to 8 bits, tRNS to an alpha channel, 16 bits rounded to 8.
    png_set_expand(png);
    png_set_scale_16(png);
    if (!(tur & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    *alfa = (tur & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, bilgi, PNG_INFO_tRNS);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    if (!*alfa) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    if (*alfa)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    png_set_interlace_handling(png);
    png_read_update_info(png, bilgi);
    return true;
}

// longjmp target: trivially destructible locals only.
bool satirSatir(png_structp png, Satirlar* s, int h) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = 0; y < h;) {
        const int n = std::min(s->blok(), h - y);
        for (int i = 0; i < n; ++i)
            png_read_row(png, s->yer(y + i), nullptr);
        y += n;
        s->bitti(y);
    }
    return true;
}

// longjmp target: trivially destructible locals only.
bool butun(png_structp png, png_bytepp satirlar) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, satirlar);
    return true;
}

struct Kapat {
    std::FILE* f = nullptr;
    png_structp png = nullptr;
    png_infop bilgi = nullptr;
    ~Kapat() {
        if (png) png_destroy_read_struct(&png, bilgi ? &bilgi : nullptr, nullptr);
        if (f) std::fclose(f);
    }
};

} // namespace

QImage pngOku(const QString& yol, BoyutSecici boyut, TColor zemin) {
    Hata hata;
    std::memset(&hata, 0, sizeof hata);
    Kapat kapat;
    kapat.f = std::fopen(QFile::encodeName(yol).constData(), "rb");
    if (!kapat.f) throw OkumaHatasi("Dosya açılamadı");
    kapat.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &hata, hataCikisi, uyari);
    if (!kapat.png) throw OkumaHatasi("Bellek yetmedi");
    kapat.bilgi = png_create_info_struct(kapat.png);
    if (!kapat.bilgi) throw OkumaHatasi("Bellek yetmedi");
    if (!baslikOku(kapat.png, kapat.bilgi, kapat.f)) throw OkumaHatasi(hata.mesaj);

    const long long w = png_get_image_width(kapat.png, kapat.bilgi);
    const long long h = png_get_image_height(kapat.png, kapat.bilgi);
    if (!boyutMakul(w, h)) throw OkumaHatasi("Resim çok büyük");
    const bool aralikli = png_get_interlace_type(kapat.png, kapat.bilgi) != PNG_INTERLACE_NONE;
    bool alfa = false;
    if (!donusumler(kapat.png, kapat.bilgi, &alfa)) throw OkumaHatasi(hata.mesaj);
    if (png_get_rowbytes(kapat.png, kapat.bilgi) != std::size_t(w) * 4)
        throw OkumaHatasi("Beklenmeyen satır düzeni");

    const QSize kaynak{int(w), int(h)};
    Satirlar satirlar(kaynak, boyut(int(w), int(h)), alfa, zemin);
    if (!aralikli) {
        if (!satirSatir(kapat.png, &satirlar, int(h))) throw OkumaHatasi(hata.mesaj);
        return satirlar.sonuc();
    }
    // Interlaced: every pass fills in rows all over the picture.
    std::vector<std::uint8_t> resim(std::size_t(w * h * 4));
    std::vector<png_bytep> satirGostergeleri(static_cast<std::size_t>(h));
    for (long long y = 0; y < h; ++y)
        satirGostergeleri[std::size_t(y)] = resim.data() + std::size_t(y * w * 4);
    if (!butun(kapat.png, satirGostergeleri.data())) throw OkumaHatasi(hata.mesaj);
    for (int y = 0; y < int(h);) {
        const int n = std::min(satirlar.blok(), int(h) - y);
        for (int i = 0; i < n; ++i)
            std::memcpy(satirlar.yer(y + i), satirGostergeleri[std::size_t(y + i)], std::size_t(w) * 4);
        y += n;
        satirlar.bitti(y);
    }
    return satirlar.sonuc();
}

} // namespace lokumix
