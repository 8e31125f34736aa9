#pragma once
// Picture decoders behind the import: each reads a whole file with its codec library and hands
// its rows, as they come, to a Satirlar sink that lays them on the key colour and area-averages
// them down to the size the caller asks for. No decoder ever holds the full-size picture unless
// the format forces it (interlaced PNG, GIF, BMP).
#include "core/renk.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lokumix {

// Decompression bombs: a header may claim any size. Pictures over either limit are refused
// before anything of their size is allocated. 100 megapixels is beyond any camera a bakery
// brings; 30000 pixels a side still takes long panoramas.
constexpr long long AZAMI_PIKSEL = 100'000'000;
constexpr int AZAMI_KENAR = 30'000;

// True when a picture of w x h pixels is within both limits (and not empty).
bool boyutMakul(long long w, long long h);

// Anything that goes wrong while reading a picture file.
class OkumaHatasi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Given the decoded size, the size the result must have (never larger than the decoded one).
using BoyutSecici = QSize (*)(int w, int h);

// Receives the rows of a decoded picture, top to bottom, 4 bytes a pixel in QImage RGB32/ARGB32
// memory order (a 32-bit 0xAARRGGBB word per pixel). With alfa set, the fourth byte is a straight
// (not premultiplied) alpha and each pixel is laid on the key colour; otherwise it is ignored.
// The rows are scaled to exactly hedef with an area-averaging filter (a box filter with exact
// fractional coverage), so reductions of any ratio do not alias.
class Satirlar {
  public:
    Satirlar(QSize kaynak, QSize hedef, bool alfa, TColor zemin);
    ~Satirlar();
    Satirlar(const Satirlar&) = delete;
    Satirlar& operator=(const Satirlar&) = delete;

    // How many rows may be written through yer() before the next bitti().
    int blok() const { return blok_; }
    // Where source row y goes: y runs from the first row not yet handed over up to blok() rows on.
    std::uint8_t* yer(int y);
    // Rows before kadar are written; they are laid on the key colour and scaled.
    void bitti(int kadar);
    // The rows handed over so far.
    int islenen() const { return islenen_; }
    // The result, once every row has been handed over.
    QImage sonuc();

  private:
    struct Olcek;
    void yatayOlcekle(const std::uint32_t* kaynak, std::uint16_t* hedef) const;
    void dikeyTopla(const std::uint16_t* satir, int y);

    QSize kaynak_, hedef_;
    bool alfa_;
    std::uint32_t zemin_; // the key colour as an RGB32 word
    bool dogrudan_;       // same size: rows go straight into the result
    int blok_ = 1;
    int islenen_ = 0;
    QImage sonuc_;
    std::vector<std::uint32_t> tampon_;    // blok_ source rows (scaled case)
    std::vector<std::uint16_t> yatay_;     // one row scaled across, 8.8 fixed point, 3 channels
    std::vector<std::uint32_t> toplam_[2]; // running sums of the current and the next target row
    std::unique_ptr<Olcek> olcek_;
};

// The M of the M/8 DCT scaling a JPEG of size kaynak is decoded at: the smallest whose output still
// covers hedef on both sides (8 when nothing smaller does).
int jpegOlcegi(QSize kaynak, QSize hedef);

// Decoders. Each throws OkumaHatasi on damaged, truncated, unsupported or oversized data, and
// std::bad_alloc when memory runs out.
QImage jpegOku(const QString& yol, BoyutSecici boyut, TColor zemin);
QImage pngOku(const QString& yol, BoyutSecici boyut, TColor zemin);
// A PNG held in memory, decoded to exactly its own pixels as opaque RGB32: no scaling, no key
// colour laid on (alpha, if any, is dropped), every colour type and depth expanded to 8 bits a
// channel. Throws OkumaHatasi on damaged or truncated data and on a size past boyutMakul (before
// anything of that size is allocated); std::bad_alloc when memory runs out.
QImage pngCoz(const QByteArray& veri);
// GIF (first frame) and BMP through Qt's readers; bicim is "gif" or "bmp".
QImage qtOku(const QString& yol, const char* bicim, BoyutSecici boyut, TColor zemin);

// The EXIF orientation of a JPEG (APP1) or PNG (eXIf chunk) as a clockwise angle: 0, 90, 180
// or 270. Values 3, 4 give 180; 5, 6 give 90; 7, 8 give 270; anything else, a missing tag or an
// unreadable file gives 0. Only the low byte of the value counts; mirroring is not undone.
int exifaci(const QString& yol);

} // namespace lokumix
