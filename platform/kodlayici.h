#pragma once
// Picture encoders for the files the program writes: JPEG through libjpeg, PNG through libpng.
//
// Both take a QImage and write to any QIODevice. Format_RGB32 (and ARGB32) images are fed to the
// codec row by row straight from their own memory; other formats are converted first. Neither
// encoder throws: a codec error (a device that refuses to write, a picture too large for the
// format) ends the encoding and comes back as false with a Turkish message in *hata.
#include "core/renk.h"

#include <QIODevice>
#include <QImage>
#include <QString>
#include <functional>

namespace lokumix {

struct JpegAyari {
    int kalite = 100; // 1..100
    int dpi = 0;      // JFIF density in dots per inch; 0 writes no density (aspect 1:1 only)
};

// Sequential (baseline) JPEG, 24-bit colour, every component sampled 1x1 (4:4:4).
bool jpegYaz(QIODevice& hedef, const QImage& resim, const JpegAyari& ayar, QString* hata = nullptr);

// For a picture that is still being made while it is encoded (an RGB32 one, read in place):
// hazir(kadar) is called before the rows [0, kadar) are read and returns once they are in place,
// or false when they never will be, which ends the encoding as a failure; okundu(kadar) tells
// that the rows [0, kadar) will not be read again.
struct SatirAkisi {
    std::function<bool(int kadar)> hazir;
    std::function<void(int kadar)> okundu;
};
bool jpegYaz(QIODevice& hedef, const QImage& resim, const JpegAyari& ayar, const SatirAkisi& akis,
             QString* hata = nullptr);

// Truecolour PNG, 8 bits a channel (colour type 2), with one transparent colour: a tRNS colour key
// holding `anahtar`.
bool pngYaz(QIODevice& hedef, const QImage& resim, TColor anahtar, QString* hata = nullptr);

// The picture's exact pixels as a truecolour PNG (8 bits a channel, no key colour, no
// interlacing) in memory, deflated at zlib level `seviye` (0..9) with libpng's adaptive filters:
// what a job file keeps of a bitmap. Empty when memory ran out or the codec failed.
QByteArray pngKodla(const QImage& resim, int seviye);

// An uncompressed Windows bitmap, through Qt's BMP writer (what a scan is kept as).
bool bmpYaz(QIODevice& hedef, const QImage& resim);

} // namespace lokumix
