/*
 * Writes pictures for the loader tests through the codecs themselves. jpegYaz drives libjpeg's
 * compressor one row at a time. The raw pngYaz drives libpng over rows that are already in their
 * final byte layout, and gifYaz builds a GIF89a byte stream by hand and saves it with dosyaYaz.
 * dortlu makes the four-quadrant source picture that feeds jpegYaz and the QImage overload of
 * pngYaz; that overload flattens the picture to RGBA rows and passes them to the raw one.
 * exifBlogu uses libexif to build an Orientation block for the JPEG APP1 or PNG eXIf options, and
 * a failure to open or fully write a file is thrown as std::runtime_error.
 */
#include "ornekler.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <png.h>

namespace ornek {

void dosyaYaz(const QString& yol, const QByteArray& veri) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(veri) != veri.size())
        throw std::runtime_error("yazılamadı");
}

QByteArray dosyaOku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("okunamadı");
    return f.readAll();
}

// The split falls at the integer halves w / 2 and h / 2. For w = 5, columns 0 and 1 get a or c,
// and columns 2 to 4 get b or d.
QImage dortlu(int w, int h, QRgb a, QRgb b, QRgb c, QRgb d) {
    QImage r(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r.setPixel(x, y, y < h / 2 ? (x < w / 2 ? a : b) : (x < w / 2 ? c : d));
    return r;
}

void jpegYaz(const QString& yol, const QImage& resim, const JpegSecenek& s) {
    std::FILE* f = std::fopen(QFile::encodeName(yol).constData(), "wb");
    if (!f) throw std::runtime_error("jpeg açılamadı");
    jpeg_compress_struct ci;
    jpeg_error_mgr hata;
    ci.err = jpeg_std_error(&hata);
    jpeg_create_compress(&ci);
    jpeg_stdio_dest(&ci, f);
    ci.image_width = JDIMENSION(resim.width());
    ci.image_height = JDIMENSION(resim.height());
    // Bytes per input pixel handed to libjpeg: three for RGB, one for grey and four for the two
    // Adobe CMYK kinds.
    int bayt = 3;
    switch (s.renk) {
    case JpegRenk::Rgb:
        ci.in_color_space = JCS_RGB;
        break;
    case JpegRenk::Gri:
        ci.in_color_space = JCS_GRAYSCALE, bayt = 1;
        break;
    case JpegRenk::CmykAdobe:
    case JpegRenk::YcckAdobe:
        ci.in_color_space = JCS_CMYK, bayt = 4;
        break;
    }
    ci.input_components = bayt;
    // jpeg_set_defaults reads in_color_space and resets colour space, quality and sampling, so it
    // must follow the input description and precede every override below. jpeg_set_colorspace with
    // CMYK or YCCK also turns on the Adobe marker.
    jpeg_set_defaults(&ci);
    if (s.renk == JpegRenk::CmykAdobe) jpeg_set_colorspace(&ci, JCS_CMYK);
    if (s.renk == JpegRenk::YcckAdobe) jpeg_set_colorspace(&ci, JCS_YCCK);
    jpeg_set_quality(&ci, s.kalite, TRUE);
    // A factor of 1 on every component means no chroma subsampling. It is forced for every kind
    // but Rgb, so only Rgb can keep libjpeg's default subsampling when tamOrnekleme is false.
    if (s.tamOrnekleme || s.renk != JpegRenk::Rgb)
        for (int i = 0; i < ci.num_components; ++i)
            ci.comp_info[i].h_samp_factor = ci.comp_info[i].v_samp_factor = 1;
    if (s.ilerlemeli) jpeg_simple_progression(&ci);
    ci.arith_code = s.aritmetik ? TRUE : FALSE;
    // Without the JFIF APP0, the APP1 written below is the first marker after SOI.
    if (!s.app1.isEmpty()) ci.write_JFIF_header = FALSE;
    jpeg_start_compress(&ci, TRUE);
    if (!s.app1.isEmpty())
        jpeg_write_marker(&ci, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(s.app1.constData()),
                          unsigned(s.app1.size()));
    std::vector<JSAMPLE> satir(std::size_t(resim.width()) * bayt);
    while (ci.next_scanline < ci.image_height) {
        const int y = int(ci.next_scanline);
        for (int x = 0; x < resim.width(); ++x) {
            const QRgb p = resim.pixel(x, y);
            JSAMPLE* q = satir.data() + std::size_t(x) * bayt;
            if (bayt == 1) {
                q[0] = JSAMPLE(qGray(p));
            } else {
                q[0] = JSAMPLE(qRed(p));
                q[1] = JSAMPLE(qGreen(p));
                q[2] = JSAMPLE(qBlue(p));
                if (bayt == 4) q[3] = 255;
            }
        }
        JSAMPROW r = satir.data();
        jpeg_write_scanlines(&ci, &r, 1);
    }
    jpeg_finish_compress(&ci);
    jpeg_destroy_compress(&ci);
    std::fclose(f);
}

QByteArray exifBlogu(unsigned yon, bool motorola) {
    ExifData* ed = exif_data_new();
    // With the specification option off, libexif neither adds nor fixes mandatory tags on saving,
    // so the block holds only the entry made here.
    exif_data_unset_option(ed, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    const ExifByteOrder sira = motorola ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
    exif_data_set_byte_order(ed, sira);
    ExifEntry* e = exif_entry_new();
    // The entry is attached to IFD0 before it is initialized, so that initialize can reach the
    // block's byte order through its parent. The unref afterwards drops only this function's
    // reference, and IFD0 keeps its own.
    exif_content_add_entry(ed->ifd[EXIF_IFD_0], e);
    exif_entry_initialize(e, EXIF_TAG_ORIENTATION);
    exif_set_short(e->data, sira, ExifShort(yon));
    exif_entry_unref(e);
    unsigned char* veri = nullptr;
    unsigned int boy = 0;
    exif_data_save_data(ed, &veri, &boy);
    QByteArray sonuc(reinterpret_cast<const char*>(veri), int(boy));
    std::free(veri);
    exif_data_unref(ed);
    return sonuc;
}

void pngYaz(const QString& yol, int w, int h, const std::vector<unsigned char>& satirlar,
            const PngSecenek& s) {
    std::FILE* f = std::fopen(QFile::encodeName(yol).constData(), "wb");
    if (!f) throw std::runtime_error("png açılamadı");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop bilgi = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_compression_level(png, s.sikistirma);
    png_set_IHDR(png, bilgi, png_uint_32(w), png_uint_32(h), s.derinlik, s.renkTuru,
                 s.aralikli ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palet;
    // Only whole RGB triples count: a 7-byte palet gives two entries and its last byte is ignored.
    for (std::size_t i = 0; i + 2 < s.palet.size(); i += 3)
        palet.push_back({s.palet[i], s.palet[i + 1], s.palet[i + 2]});
    if (!palet.empty()) png_set_PLTE(png, bilgi, palet.data(), int(palet.size()));
    if (!s.trns.empty()) {
        if (s.renkTuru == 3) {
            png_set_tRNS(png, bilgi, s.trns.data(), int(s.trns.size()), nullptr);
        } else {
            png_color_16 renk{};
            // Other colour types store the key as big-endian 16-bit samples: grey from bytes 0-1,
            // RGB from 0-1, 2-3 and 4-5. So {0, 7, 0, 8, 0, 9} gives red 7, green 8 and blue 9.
            auto oku16 = [&](std::size_t i) { return png_uint_16((s.trns[i] << 8) | s.trns[i + 1]); };
            if (s.renkTuru == 0) {
                renk.gray = oku16(0);
            } else {
                renk.red = oku16(0);
                renk.green = oku16(2);
                renk.blue = oku16(4);
            }
            png_set_tRNS(png, bilgi, nullptr, 0, &renk);
        }
    }
    if (!s.exif.isEmpty())
        png_set_eXIf_1(png, bilgi, png_uint_32(s.exif.size()),
                       reinterpret_cast<png_bytep>(const_cast<char*>(s.exif.constData())));
    png_write_info(png, bilgi);
    // The row length is the buffer divided evenly by h, so satirlar must hold exactly h rows of
    // equal length. A 16x8 RGB picture at depth 16 has 768 bytes, which is 96 per row.
    const std::size_t satirBayt = satirlar.size() / std::size_t(h);
    std::vector<png_bytep> gostergeler(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        gostergeler[std::size_t(y)] = const_cast<png_bytep>(satirlar.data() + std::size_t(y) * satirBayt);
    // png_write_image writes every row and performs the Adam7 passes itself when interlacing is
    // set.
    png_write_image(png, gostergeler.data());
    png_write_end(png, bilgi);
    png_destroy_write_struct(&png, &bilgi);
    std::fclose(f);
}

void pngYaz(const QString& yol, const QImage& resim) {
    std::vector<unsigned char> v;
    v.reserve(std::size_t(resim.width()) * resim.height() * 4);
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x) {
            const QRgb p = resim.pixel(x, y);
            v.insert(v.end(), {uchar(qRed(p)), uchar(qGreen(p)), uchar(qBlue(p)), uchar(qAlpha(p))});
        }
    pngYaz(yol, resim.width(), resim.height(), v, PngSecenek{});
}

namespace {
// Low byte first, as GIF stores sizes: 300 becomes 0x2C, then 0x01.
void le16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
} // namespace

void gifYaz(const QString& yol, int w, int h, const std::vector<QRgb>& palet,
            const std::vector<std::vector<unsigned char>>& kareler, int seffafIndeks) {
    QByteArray b("GIF89a");
    le16(b, w);
    le16(b, h);
    b.append(char(0x80 | 0x01)); // global colour table of 4 entries
    b.append(char(0));
    b.append(char(0));
    // Palette slots past palet's end are written black, and entries past the fourth are dropped.
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < int(palet.size()) ? palet[std::size_t(i)] : 0;
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    for (const auto& kare : kareler) {
        // Graphic control: disposal "restore to background", 0.1 s, optional transparent index.
        b.append("\x21\xF9\x04", 3);
        // Disposal method 2 sits in bits 2 to 4, and bit 0 flags the transparent index.
        b.append(char((2 << 2) | (seffafIndeks >= 0 ? 1 : 0)));
        le16(b, 10);
        b.append(char(seffafIndeks >= 0 ? seffafIndeks : 0));
        b.append(char(0));
        // Each frame's image descriptor covers the whole w by h screen from 0,0, with no local
        // table and no interlacing.
        b.append(char(0x2C));
        le16(b, 0);
        le16(b, 0);
        le16(b, w);
        le16(b, h);
        b.append(char(0));
        // LZW with 3-bit codes, kept from growing by a clear code before every two pixels.
        b.append(char(2));
        // Minimum code size 2 makes 4 the clear code and 5 the end code. After a clear, at most
        // one table entry (6) is added before the next clear, so the table never reaches 8 codes
        // and every code stays three bits wide.
        QByteArray kod;
        std::uint32_t bitler = 0;
        int say = 0;
        // Codes are packed least-significant bit first into bitler, and each full byte moves to
        // kod. For example, codes 4 and then 0 fill six bits and wait, and the next code completes
        // the first byte.
        auto yaz = [&](unsigned c) {
            bitler |= c << say;
            say += 3;
            while (say >= 8) {
                kod.append(char(bitler & 0xFF));
                bitler >>= 8;
                say -= 8;
            }
        };
        for (std::size_t i = 0; i < kare.size(); ++i) {
            if (i % 2 == 0) yaz(4);
            yaz(kare[i]);
        }
        yaz(5);
        if (say > 0) kod.append(char(bitler & 0xFF));
        // Data goes out in sub-blocks of at most 255 bytes, each led by its length: 600 bytes of
        // codes become blocks of 255, 255 and 90.
        for (int i = 0; i < kod.size(); i += 255) {
            const int n = std::min<int>(255, int(kod.size()) - i);
            b.append(char(n));
            b.append(kod.mid(i, n));
        }
        b.append(char(0));
    }
    b.append(char(0x3B));
    dosyaYaz(yol, b);
}

} // namespace ornek
