// The EXIF orientation tag through libexif: the APP1 block of a JPEG, the eXIf chunk of a PNG.
#include "platform/okuyucu.h"

#include <QFile>
#include <array>
#include <cstring>
#include <memory>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>

namespace lokumix {

namespace {

constexpr qint64 AZAMI_EXIF = 1 << 20; // larger eXIf chunks are not believed

struct ExifSil {
    void operator()(ExifData* d) const { exif_data_unref(d); }
};
struct YukleyiciSil {
    void operator()(ExifLoader* l) const { exif_loader_unref(l); }
};

int yonAcisi(unsigned deger) {
    switch (deger & 0xFF) {
    case 3:
    case 4:
        return 180;
    case 5:
    case 6:
        return 90;
    case 7:
    case 8:
        return 270;
    default:
        return 0;
    }
}

// The angle from EXIF data as it stands in a JPEG's APP1 block ("Exif\0\0" and a TIFF structure).
int exifVerisi(const unsigned char* veri, unsigned int boy) {
    if (!veri || boy == 0) return 0;
    std::unique_ptr<ExifData, ExifSil> ed(exif_data_new());
    if (!ed) return 0;
    // As read: nothing added, nothing "fixed".
    exif_data_unset_option(ed.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(ed.get(), veri, boy);
    ExifEntry* e = exif_content_get_entry(ed->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!e || !e->data || e->components < 1) return 0;
    const ExifByteOrder sira = exif_data_get_byte_order(ed.get());
    switch (e->format) {
    case EXIF_FORMAT_SHORT:
        if (e->size < 2) return 0;
        return yonAcisi(exif_get_short(e->data, sira));
    case EXIF_FORMAT_LONG:
        if (e->size < 4) return 0;
        return yonAcisi(exif_get_long(e->data, sira));
    case EXIF_FORMAT_BYTE:
        return yonAcisi(e->data[0]);
    default:
        return 0;
    }
}

int jpegExif(const QString& yol) {
    std::unique_ptr<ExifLoader, YukleyiciSil> yukleyici(exif_loader_new());
    if (!yukleyici) return 0;
    exif_loader_write_file(yukleyici.get(), QFile::encodeName(yol).constData());
    const unsigned char* veri = nullptr;
    unsigned int boy = 0;
    exif_loader_get_buf(yukleyici.get(), &veri, &boy);
    return exifVerisi(veri, boy);
}

quint32 buyukSonlu(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

// Walks the chunk headers up to IEND looking for eXIf; pixel data is skipped, not decoded.
int pngExif(QFile& dosya) {
    if (!dosya.seek(8)) return 0;
    std::array<char, 8> baslik{};
    while (dosya.read(baslik.data(), 8) == 8) {
        const quint32 boy = buyukSonlu(baslik.data());
        if (boy > 0x7FFFFFFFu) return 0;
        if (std::memcmp(baslik.data() + 4, "IEND", 4) == 0) return 0;
        if (std::memcmp(baslik.data() + 4, "eXIf", 4) == 0) {
            if (boy > AZAMI_EXIF) return 0;
            QByteArray veri("Exif\0\0", 6);
            veri += dosya.read(boy);
            if (veri.size() != qsizetype(boy) + 6) return 0;
            return exifVerisi(reinterpret_cast<const unsigned char*>(veri.constData()),
                              unsigned(veri.size()));
        }
        if (!dosya.seek(dosya.pos() + qint64(boy) + 4)) return 0;
    }
    return 0;
}

} // namespace

int exifaci(const QString& yol) {
    try {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly)) return 0;
        const QByteArray imza = dosya.read(8);
        if (imza.startsWith("\xFF\xD8")) {
            dosya.close();
            return jpegExif(yol);
        }
        if (imza == QByteArray("\x89PNG\r\n\x1A\n", 8)) return pngExif(dosya);
        return 0;
    } catch (...) {
        return 0;
    }
}

} // namespace lokumix
