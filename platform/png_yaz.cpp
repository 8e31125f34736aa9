// PNG writing through libpng: truecolour, 8 bits a channel, one transparent colour as a tRNS key.
// The rows of an RGB32 image go to the library as they lie in memory; libpng drops the fourth byte
// and puts the channels in PNG order itself.
#include "platform/kodlayici.h"

#include <QtGlobal>
#include <cstring>
#include <memory>

#include <png.h>

namespace lokumix {
namespace {

struct PngDurumu {
    QIODevice* cihaz;
    char mesaj[256];
};

// libpng's errors do not return: note the message and jump back to sikistir.
void hataCik(png_structp png, png_const_charp mesaj) {
    auto* d = static_cast<PngDurumu*>(png_get_error_ptr(png));
    std::strncpy(d->mesaj, mesaj ? mesaj : "", sizeof d->mesaj - 1);
    d->mesaj[sizeof d->mesaj - 1] = '\0';
    png_longjmp(png, 1);
}

void uyariYut(png_structp, png_const_charp) {}

void yaz(png_structp png, png_bytep veri, png_size_t boy) {
    auto* d = static_cast<PngDurumu*>(png_get_io_ptr(png));
    if (d->cihaz->write(reinterpret_cast<const char*>(veri), qint64(boy)) != qint64(boy))
        png_error(png, "yazma hatasi");
}

void bosalt(png_structp) {}

// Everything that can longjmp runs here; no local has a destructor.
bool sikistir(PngDurumu* d, const QImage* resim, TColor anahtar) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, d, hataCik, uyariYut);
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
    png_set_write_fn(png, d, yaz, bosalt);
    png_set_IHDR(png, info, png_uint_32(resim->width()), png_uint_32(resim->height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_16 saydam;
    std::memset(&saydam, 0, sizeof saydam);
    saydam.red = png_uint_16(anahtar & 0xFF);
    saydam.green = png_uint_16((anahtar >> 8) & 0xFF);
    saydam.blue = png_uint_16((anahtar >> 16) & 0xFF);
    png_set_tRNS(png, info, nullptr, 0, &saydam);
    png_write_info(png, info);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);                         // memory order blue, green, red
    png_set_filler(png, 0, PNG_FILLER_AFTER); // and the unused byte after them
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < resim->height(); ++y)
        png_write_row(png, resim->constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool pngYaz(QIODevice& hedef, const QImage& resim, TColor anahtar, QString* hata) {
    if (resim.isNull()) {
        if (hata) *hata = QStringLiteral("Kaydedilecek resim boş.");
        return false;
    }
    const bool dogrudan = resim.format() == QImage::Format_RGB32 || resim.format() == QImage::Format_ARGB32;
    const QImage kaynak = dogrudan ? resim : resim.convertToFormat(QImage::Format_RGB32);
    auto d = std::make_unique<PngDurumu>();
    d->cihaz = &hedef;
    if (sikistir(d.get(), &kaynak, anahtar)) return true;
    if (hata) {
        if (std::strcmp(d->mesaj, "yazma hatasi") == 0)
            *hata = QStringLiteral("PNG dosyası yazılamadı; disk dolu olabilir.");
        else
            *hata = QStringLiteral("PNG kodlanamadı: ") + QString::fromLocal8Bit(d->mesaj);
    }
    return false;
}

} // namespace lokumix
