// JPEG writing through libjpeg. The rows of an RGB32 image are handed to the library as they lie in
// memory (blue, green, red, unused byte on little-endian machines), so the page is never copied.
#include "platform/kodlayici.h"

#include <QtGlobal>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace lokumix {
namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE RGB32_DUZENI = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE RGB32_DUZENI = JCS_EXT_XRGB;
#endif

constexpr std::size_t TAMPON_BOYU = 64 * 1024;
constexpr int SATIR_DEMETI = 16; // rows handed over per call

struct Hedef {
    jpeg_destination_mgr pub;
    QIODevice* cihaz;
    JOCTET tampon[TAMPON_BOYU];
};

struct HataYoneticisi {
    jpeg_error_mgr pub;
    std::jmp_buf donus;
    char mesaj[JMSG_LENGTH_MAX];
};

// libjpeg's errors do not return: note the message and jump back to sikistir. Only C frames and
// frames without destructors lie between here and there.
void hataCik(j_common_ptr c) {
    auto* h = reinterpret_cast<HataYoneticisi*>(c->err);
    (*c->err->format_message)(c, h->mesaj);
    std::longjmp(h->donus, 1);
}

void mesajiYut(j_common_ptr) {}

void hedefBasla(j_compress_ptr c) {
    auto* h = reinterpret_cast<Hedef*>(c->dest);
    h->pub.next_output_byte = h->tampon;
    h->pub.free_in_buffer = TAMPON_BOYU;
}

boolean hedefBosalt(j_compress_ptr c) {
    auto* h = reinterpret_cast<Hedef*>(c->dest);
    if (h->cihaz->write(reinterpret_cast<const char*>(h->tampon), qint64(TAMPON_BOYU)) != qint64(TAMPON_BOYU))
        ERREXIT(c, JERR_FILE_WRITE);
    h->pub.next_output_byte = h->tampon;
    h->pub.free_in_buffer = TAMPON_BOYU;
    return TRUE;
}

void hedefBitir(j_compress_ptr c) {
    auto* h = reinterpret_cast<Hedef*>(c->dest);
    const qint64 kalan = qint64(TAMPON_BOYU - h->pub.free_in_buffer);
    if (kalan > 0 && h->cihaz->write(reinterpret_cast<const char*>(h->tampon), kalan) != kalan)
        ERREXIT(c, JERR_FILE_WRITE);
}

// Everything that can longjmp runs here; no local has a destructor. The row callbacks are called
// from here only, never from inside libjpeg, so no jump crosses them.
bool sikistir(jpeg_compress_struct* c, HataYoneticisi* hy, Hedef* hd, const QImage* resim,
              const JpegAyari* ayar, const SatirAkisi* akis, bool* kesildi) {
    c->err = jpeg_std_error(&hy->pub);
    hy->pub.error_exit = hataCik;
    hy->pub.output_message = mesajiYut;
    if (setjmp(hy->donus)) {
        jpeg_destroy_compress(c);
        return false;
    }
    jpeg_create_compress(c);
    hd->pub.init_destination = hedefBasla;
    hd->pub.empty_output_buffer = hedefBosalt;
    hd->pub.term_destination = hedefBitir;
    c->dest = &hd->pub;

    c->image_width = JDIMENSION(resim->width());
    c->image_height = JDIMENSION(resim->height());
    c->input_components = 4;
    c->in_color_space = RGB32_DUZENI;
    jpeg_set_defaults(c);
    jpeg_set_quality(c, std::clamp(ayar->kalite, 1, 100), TRUE);
    c->optimize_coding = FALSE; // a second pass would buffer the whole picture's coefficients
    for (int i = 0; i < c->num_components; ++i) {
        c->comp_info[i].h_samp_factor = 1;
        c->comp_info[i].v_samp_factor = 1;
    }
    c->write_JFIF_header = TRUE;
    if (ayar->dpi > 0) {
        c->density_unit = 1; // dots per inch
        c->X_density = UINT16(std::min(ayar->dpi, 65535));
        c->Y_density = UINT16(std::min(ayar->dpi, 65535));
    } else {
        c->density_unit = 0;
        c->X_density = 1;
        c->Y_density = 1;
    }

    jpeg_start_compress(c, TRUE);
    JSAMPROW satirlar[SATIR_DEMETI];
    while (c->next_scanline < c->image_height) {
        const JDIMENSION ilk = c->next_scanline;
        const JDIMENSION adet = std::min<JDIMENSION>(SATIR_DEMETI, c->image_height - ilk);
        if (akis && akis->hazir && !akis->hazir(int(ilk + adet))) {
            *kesildi = true;
            jpeg_destroy_compress(c);
            return false;
        }
        for (JDIMENSION i = 0; i < adet; ++i)
            satirlar[i] = const_cast<JSAMPROW>(resim->constScanLine(int(ilk + i)));
        jpeg_write_scanlines(c, satirlar, adet); // converted into libjpeg's own buffers here
        if (akis && akis->okundu) akis->okundu(int(c->next_scanline));
    }
    jpeg_finish_compress(c);
    jpeg_destroy_compress(c);
    return true;
}

bool yaz(QIODevice& hedef, const QImage& resim, const JpegAyari& ayar, const SatirAkisi* akis,
         QString* hata) {
    if (resim.isNull()) {
        if (hata) *hata = QStringLiteral("Kaydedilecek resim boş.");
        return false;
    }
    const bool dogrudan = resim.format() == QImage::Format_RGB32 || resim.format() == QImage::Format_ARGB32;
    if (!dogrudan && akis) { // a conversion would read rows that are not there yet
        if (hata) *hata = QStringLiteral("JPEG kodlanamadı: desteklenmeyen resim biçimi.");
        return false;
    }
    const QImage kaynak = dogrudan ? resim : resim.convertToFormat(QImage::Format_RGB32);

    auto c = std::make_unique<jpeg_compress_struct>();
    auto hy = std::make_unique<HataYoneticisi>();
    auto hd = std::make_unique<Hedef>();
    hd->cihaz = &hedef;
    bool kesildi = false;
    if (sikistir(c.get(), hy.get(), hd.get(), &kaynak, &ayar, akis, &kesildi)) return true;
    if (hata) {
        if (kesildi)
            *hata = QStringLiteral("Resim hazırlanamadı.");
        else if (hy->pub.msg_code == JERR_FILE_WRITE)
            *hata = QStringLiteral("JPEG dosyası yazılamadı; disk dolu olabilir.");
        else
            *hata = QStringLiteral("JPEG kodlanamadı: ") + QString::fromLocal8Bit(hy->mesaj);
    }
    return false;
}

} // namespace

bool jpegYaz(QIODevice& hedef, const QImage& resim, const JpegAyari& ayar, QString* hata) {
    return yaz(hedef, resim, ayar, nullptr, hata);
}

bool jpegYaz(QIODevice& hedef, const QImage& resim, const JpegAyari& ayar, const SatirAkisi& akis,
             QString* hata) {
    return yaz(hedef, resim, ayar, &akis, hata);
}

} // namespace lokumix
