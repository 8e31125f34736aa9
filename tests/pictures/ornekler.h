#pragma once
// Test pictures written with the codecs themselves (libjpeg, libpng, Qt), and a tiny GIF writer.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace ornek {

enum class JpegRenk { Rgb, Gri, CmykAdobe, YcckAdobe };

struct JpegSecenek {
    int kalite = 95;
    bool ilerlemeli = false;   // progressive
    bool aritmetik = false;    // arithmetic coding
    bool tamOrnekleme = false; // 4:4:4 instead of 4:2:0
    JpegRenk renk = JpegRenk::Rgb;
    QByteArray app1; // written as an APP1 marker when not empty
};

// Writes an RGB picture as JPEG. For the CMYK kinds each pixel is stored the way Adobe does it
// (inverted ink): C' = R, M' = G, Y' = B at K' = 255, so a correct reader gets the RGB back.
void jpegYaz(const QString& yol, const QImage& resim, const JpegSecenek& s = {});

// The Exif block of an APP1 marker ("Exif\0\0" + TIFF) holding one Orientation entry in IFD0,
// in Intel (II) or Motorola (MM) byte order.
QByteArray exifBlogu(unsigned yon, bool motorola = false);

struct PngSecenek {
    int renkTuru = 6; // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int derinlik = 8; // bit depth
    bool aralikli = false;
    std::vector<unsigned char> trns;  // the tRNS chunk's bytes, as the format lays them out
    std::vector<unsigned char> palet; // RGB triples for colour type 3
    QByteArray exif;                  // eXIf chunk (a bare TIFF structure)
    int sikistirma = 6;
};

// Writes raw rows (already in the layout the colour type and depth call for) as PNG.
void pngYaz(const QString& yol, int w, int h, const std::vector<unsigned char>& satirlar,
            const PngSecenek& s);
// An ARGB32 picture as an 8-bit RGBA PNG (colour type 6).
void pngYaz(const QString& yol, const QImage& resim);

// A GIF with a global palette of at most 4 colours; each frame is w*h palette indexes. A
// transparent index applies to every frame when >= 0.
void gifYaz(const QString& yol, int w, int h, const std::vector<QRgb>& palet,
            const std::vector<std::vector<unsigned char>>& kareler, int seffafIndeks = -1);

void dosyaYaz(const QString& yol, const QByteArray& veri);
QByteArray dosyaOku(const QString& yol);

// A picture of four flat quadrants: top-left a, top-right b, bottom-left c, bottom-right d.
QImage dortlu(int w, int h, QRgb a, QRgb b, QRgb c, QRgb d);

} // namespace ornek
