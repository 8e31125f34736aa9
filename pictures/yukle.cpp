/*
 * Identifies a picture file by its first eight bytes and passes the path to the matching decoder
 * with the size rule and key colour. The decoded picture is wrapped as a bitmap with that key
 * fixed. resimAc then turns it upright by its EXIF orientation.
 */
#include "pictures/yukle.h"

#include "core/sayisal.h"
#include "pictures/dondur.h"
#include "platform/dosya.h"

#include <QFile>
#include <algorithm>
#include <new>
#include <unistd.h>

namespace lokumix {

QSize boyutKurali(int w, int h) {
    if (w <= 0 || h <= 0) return QSize();
    if (w < h) {
        // Tall picture: the width is capped, and long long keeps W * h from overflowing int. 480 x
        // 854 stays as it is; 1200 x 1830 gives 1000 x 1525.
        const long long W = std::min(w, NORMAL_KENAR);
        return QSize(int(W), int(tavanBol(W * h, w)));
    }
    const long long H = std::min(h, NORMAL_KENAR);
    return QSize(int(tavanBol(H * w, h)), int(H));
}

ResimBicimi bicimTani(const QByteArray& b) {
    if (b.startsWith("BM")) return ResimBicimi::Bmp;
    if (b.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8))) return ResimBicimi::Png;
    if (b.startsWith("GIF")) return ResimBicimi::Gif;
    // A file shorter than a signature matches none of them, so an empty or one-byte file is Yok.
    if (b.startsWith("\xFF\xD8")) return ResimBicimi::Jpeg;
    return ResimBicimi::Yok;
}

Bitmap resimyukle(const QString& yol, TColor seffafrenk) {
    QByteArray imza;
    {
        // Only a regular file of a sensible size is read at all; a pipe or a device never blocks.
        const int fd = resimDosyasiAc(yol);
        QFile dosya;
        // With AutoCloseHandle the QFile owns fd once opened and closes it when the block ends,
        // before the decoders open the path again. Only a failed open leaves fd to be closed here.
        if (fd < 0 || !dosya.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0) ::close(fd);
            throw YuklemeHatasi("Dosya açılamadı: " + yol.toStdString());
        }
        imza = dosya.read(8);
    }
    // Only the 24 colour bits count, so the key matches the opaque RGB32 pixels.
    seffafrenk &= 0xFFFFFF;
    QImage resim;
    try {
        switch (bicimTani(imza)) {
        case ResimBicimi::Bmp:
            resim = qtOku(yol, "bmp", boyutKurali, seffafrenk);
            break;
        case ResimBicimi::Png:
            resim = pngOku(yol, boyutKurali, seffafrenk);
            break;
        case ResimBicimi::Gif:
            resim = qtOku(yol, "gif", boyutKurali, seffafrenk);
            break;
        case ResimBicimi::Jpeg:
            resim = jpegOku(yol, boyutKurali, seffafrenk);
            break;
        case ResimBicimi::Yok:
            throw YuklemeHatasi("Tanınmayan resim biçimi");
        }
    } catch (const YuklemeHatasi&) {
        // Caught first because YuklemeHatasi is itself a std::exception. The Yok case thrown above
        // lands here too.
        throw;
    } catch (const std::bad_alloc&) {
        throw; // memory ran out: the caller says so, rather than that the file is unreadable
    } catch (const std::exception& e) {
        throw YuklemeHatasi(e.what());
    }
    Bitmap bmp(resim);
    bmp.setSeffafRenk(seffafrenk);
    return bmp;
}

} // namespace lokumix

namespace lokumix {

Bitmap resimAc(const QString& yol, TColor seffafrenk) {
    const int aci = exifaci(yol);
    Bitmap bmp = resimyukle(yol, seffafrenk);
    // A zero or negative value from exifaci leaves the picture as it was decoded.
    if (aci > 0) bmp = resimdondur(bmp, aci);
    return bmp;
}

} // namespace lokumix
