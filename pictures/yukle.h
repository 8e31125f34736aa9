#pragma once
// Bringing a picture file in: recognising its format by its first bytes, decoding it, and
// normalising it to at most 1000 pixels on its shorter side on the key colour.
#include "core/renk.h"
#include "platform/bitmap.h"
#include "platform/okuyucu.h" // exifaci, and the size limits AZAMI_PIKSEL / AZAMI_KENAR

#include <QSize>
#include <QString>
#include <stdexcept>

namespace lokumix {

// The shorter side of an imported picture is capped at this many pixels.
constexpr int NORMAL_KENAR = 1000;

// Any failure to load a picture: unreadable, unrecognised, damaged, truncated, too large.
class YuklemeHatasi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The normalised size of a w x h picture. Wide or square: H = min(h, 1000), W = ceil(H * w / h);
// tall: W = min(w, 1000), H = ceil(W * h / w). Worked in integers, so it is exact (854 x 480
// stays, 1830 x 1200 gives 1525 x 1000). An empty size for a non-positive side.
QSize boyutKurali(int w, int h);

// Which decoder the first bytes of a file call for.
enum class ResimBicimi { Yok, Bmp, Png, Gif, Jpeg };
// Tested in this order: "BM", the PNG signature, "GIF", FF D8. The file's name plays no part.
ResimBicimi bicimTani(const QByteArray& ilkBaytlar);

// The picture in the file, normalised (boyutKurali) and laid on seffafrenk: fully transparent
// pixels come out exactly seffafrenk, partly transparent ones blended with it. The result's key
// colour is seffafrenk, fixed. Throws std::bad_alloc when memory runs out, YuklemeHatasi on any
// other failure.
Bitmap resimyukle(const QString& yol, TColor seffafrenk = SEFFAFRENK);

// The picture as an opened file brings it: resimyukle, then turned upright by its EXIF
// orientation. Throws YuklemeHatasi, or std::bad_alloc when memory runs out.
Bitmap resimAc(const QString& yol, TColor seffafrenk = SEFFAFRENK);

} // namespace lokumix
