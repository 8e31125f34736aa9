// PNG in memory through libpng: the bitmaps a job file keeps, written and read back pixel for
// pixel.
//
// libpng reports fatal errors by longjmp. The routines that set the jump target (marked below)
// keep only trivially destructible locals; their callers own everything else. The I/O callbacks
// never let an exception through libpng: they note it and raise a libpng error instead.
#include "platform/kodlayici.h"
#include "platform/okuyucu.h"

#include <QtGlobal>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <png.h>

namespace lokumix {

namespace {

constexpr char KESIK[] = "kesik";
constexpr char BELLEK[] = "bellek";

struct Yazim {
    QByteArray* cikti;
    char mesaj[200];
};

struct Okuma {
    const unsigned char* veri;
    std::size_t boy;
    std::size_t konum;
    char mesaj[200];
};

[[noreturn]] void yazimHatasi(png_structp png, png_const_charp mesaj) {
    auto* y = static_cast<Yazim*>(png_get_error_ptr(png));
    std::snprintf(y->mesaj, sizeof y->mesaj, "%s", mesaj ? mesaj : "");
    png_longjmp(png, 1);
}

[[noreturn]] void okumaHatasi(png_structp png, png_const_charp mesaj) {
    auto* o = static_cast<Okuma*>(png_get_error_ptr(png));
    std::snprintf(o->mesaj, sizeof o->mesaj, "%s", mesaj ? mesaj : "");
    png_longjmp(png, 1);
}

void uyariYut(png_structp, png_const_charp) {}

void bellegeYaz(png_structp png, png_bytep veri, png_size_t boy) {
    auto* y = static_cast<Yazim*>(png_get_io_ptr(png));
    bool tamam = true;
    try {
        y->cikti->append(reinterpret_cast<const char*>(veri), qsizetype(boy));
    } catch (const std::bad_alloc&) {
        tamam = false;
    }
    if (!tamam) png_error(png, BELLEK);
}

void bosalt(png_structp) {}

void bellektenOku(png_structp png, png_bytep hedef, png_size_t boy) {
    auto* o = static_cast<Okuma*>(png_get_io_ptr(png));
    if (boy > o->boy - o->konum) png_error(png, KESIK);
    std::memcpy(hedef, o->veri + o->konum, boy);
    o->konum += boy;
}

// longjmp target: trivially destructible locals only.
bool kodla(Yazim* y, const QImage* resim, int seviye) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, y, yazimHatasi, uyariYut);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, y, bellegeYaz, bosalt);
    png_set_compression_level(png, seviye);
    png_set_IHDR(png, info, png_uint_32(resim->width()), png_uint_32(resim->height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);                         // memory order blue, green, red
    png_set_filler(png, 0, PNG_FILLER_AFTER); // and the unused byte after them
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int satir = 0; satir < resim->height(); ++satir)
        png_write_row(png, resim->constScanLine(satir));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// longjmp target: trivially destructible locals only. Reads the header and sets the
// transformations to 8-bit RGB with a 0xFF fourth byte; the size in *w, *h.
bool baslik(png_structp png, png_infop bilgi, png_uint_32* w, png_uint_32* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, bilgi);
    *w = png_get_image_width(png, bilgi);
    *h = png_get_image_height(png, bilgi);
    return true;
}

// longjmp target: trivially destructible locals only.
bool donustur(png_structp png, png_infop bilgi, png_size_t* satirBoyu) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int tur = png_get_color_type(png, bilgi);
    // Palette and low-depth grey to 8 bits, 16 bits rounded to 8; any alpha (a channel or a tRNS
    // key, which png_set_expand makes one) is dropped so the pixels are the stored colours.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    if (!(tur & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    png_set_interlace_handling(png);
    png_read_update_info(png, bilgi);
    *satirBoyu = png_get_rowbytes(png, bilgi);
    return true;
}

// longjmp target: trivially destructible locals only.
bool pikseller(png_structp png, png_bytepp satirlar) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, satirlar);
    png_read_end(png, nullptr);
    return true;
}

struct OkumaKapat {
    png_structp png = nullptr;
    png_infop bilgi = nullptr;
    ~OkumaKapat() {
        if (png) png_destroy_read_struct(&png, bilgi ? &bilgi : nullptr, nullptr);
    }
};

[[noreturn]] void cozmeHatasi(const Okuma& o) {
    if (std::strcmp(o.mesaj, KESIK) == 0) throw OkumaHatasi("PNG verisi eksik; kesilmiş olabilir.");
    if (std::strcmp(o.mesaj, "Out of Memory") == 0 || std::strcmp(o.mesaj, "Out of memory") == 0)
        throw std::bad_alloc();
    throw OkumaHatasi(std::string("PNG bozuk: ") + o.mesaj);
}

} // namespace

QByteArray pngKodla(const QImage& resim, int seviye) {
    if (resim.isNull()) return {};
    try {
        const QImage kaynak =
            resim.format() == QImage::Format_RGB32 ? resim : resim.convertToFormat(QImage::Format_RGB32);
        if (kaynak.isNull()) return {};
        QByteArray cikti;
        auto y = std::make_unique<Yazim>();
        y->cikti = &cikti;
        y->mesaj[0] = '\0';
        if (!kodla(y.get(), &kaynak, std::clamp(seviye, 0, 9))) return {};
        return cikti;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

QImage pngCoz(const QByteArray& veri) {
    auto o = std::make_unique<Okuma>();
    o->veri = reinterpret_cast<const unsigned char*>(veri.constData());
    o->boy = std::size_t(veri.size());
    o->konum = 0;
    o->mesaj[0] = '\0';
    if (o->boy < 8 || png_sig_cmp(o->veri, 0, 8) != 0) throw OkumaHatasi("PNG dosyası değil.");

    OkumaKapat kapat;
    kapat.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, o.get(), okumaHatasi, uyariYut);
    if (!kapat.png) throw std::bad_alloc();
    kapat.bilgi = png_create_info_struct(kapat.png);
    if (!kapat.bilgi) throw std::bad_alloc();
    png_set_read_fn(kapat.png, o.get(), bellektenOku);

    png_uint_32 w = 0, h = 0;
    if (!baslik(kapat.png, kapat.bilgi, &w, &h)) cozmeHatasi(*o);
    // The header's claim is checked before anything of that size is allocated.
    if (!boyutMakul(w, h)) throw OkumaHatasi("Resim çok büyük");
    png_size_t satirBoyu = 0;
    if (!donustur(kapat.png, kapat.bilgi, &satirBoyu)) cozmeHatasi(*o);
    if (satirBoyu != png_size_t(w) * 4) throw OkumaHatasi("Beklenmeyen satır düzeni");

    QImage resim(int(w), int(h), QImage::Format_RGB32);
    if (resim.isNull()) throw std::bad_alloc();
    std::vector<png_bytep> satirlar(h);
    for (png_uint_32 y = 0; y < h; ++y)
        satirlar[y] = resim.scanLine(int(y));
    if (!pikseller(kapat.png, satirlar.data())) cozmeHatasi(*o);
    return resim;
}

} // namespace lokumix
