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

namespace lokumix {

struct JpegAyari {
    int kalite = 100; // 1..100
    int dpi = 0;      // JFIF density in dots per inch; 0 writes no density (aspect 1:1 only)
};

// Sequential (baseline) JPEG, 24-bit colour, every component sampled 1x1 (4:4:4).
bool jpegYaz(QIODevice& hedef, const QImage& resim, const JpegAyari& ayar, QString* hata = nullptr);

// Truecolour PNG, 8 bits a channel (colour type 2), with one transparent colour: a tRNS colour key
// holding `anahtar`.
bool pngYaz(QIODevice& hedef, const QImage& resim, TColor anahtar, QString* hata = nullptr);

} // namespace lokumix
