// GIF (first frame) and BMP through Qt's image readers.
#include "platform/okuyucu.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <new>

namespace lokumix {

namespace {

// The toolkit's allocation limit for one picture, in MB: room for the largest picture our own limits
// let through, as 32-bit pixels.
constexpr int QT_OKUMA_SINIRI_MB = int(AZAMI_PIKSEL * 4 / (1024 * 1024)) + 64;

qint64 kucukSonlu(const QByteArray& b, int i, int bayt) {
    qint64 v = 0;
    for (int k = bayt - 1; k >= 0; --k)
        v = (v << 8) | quint8(b[i + k]);
    return v;
}

// The bytes of a GIF up to the end of its first frame's image data, read no further: whatever
// follows is never touched. Empty when the file ends before (Qt would show a cut frame as far as it
// goes and call it a success). Only the block structure is walked; nothing is decoded.
QByteArray gifIlkKareyeKadar(QIODevice& d) {
    QByteArray b;
    const auto al = [&](qint64 n) { // n more bytes onto b; false at the end of the file
        while (n > 0) {
            const QByteArray parca = d.read(n);
            if (parca.isEmpty()) return false;
            b += parca;
            n -= parca.size();
        }
        return true;
    };
    const auto altBloklar = [&] { // a length byte, that many bytes, ... up to a zero length
        for (;;) {
            if (!al(1)) return false;
            const int n = quint8(b.back());
            if (n == 0) return true;
            if (!al(n)) return false;
        }
    };
    if (!al(13)) return {};
    const quint8 ekran = quint8(b[10]);
    if ((ekran & 0x80) && !al(3 * (2 << (ekran & 7)))) return {}; // global colour table
    for (;;) {
        if (!al(1)) return {};
        const quint8 tur = quint8(b.back());
        if (tur == 0x21) { // extension: label, then sub-blocks
            if (!al(1) || !altBloklar()) return {};
        } else if (tur == 0x2C) { // image descriptor
            if (!al(9)) return {};
            const quint8 paket = quint8(b.back());
            if ((paket & 0x80) && !al(3 * (2 << (paket & 7)))) return {}; // local colour table
            if (!al(1) || !altBloklar()) return {};                       // LZW code size, data
            b += char(0x3B);                                              // the trailer
            return b;
        } else {
            return {};
        }
    }
}

// The sizes both headers state up front, checked before Qt is given the file; and a BMP whose
// pixel array is cut short (Qt would show the missing rows black and call it a success).
void baslikDenetle(QFile& dosya, const char* bicim) {
    const QByteArray b = dosya.peek(64);
    if (qstrcmp(bicim, "gif") == 0) {
        if (b.size() < 10) throw OkumaHatasi("GIF başlığı eksik");
        if (!boyutMakul(kucukSonlu(b, 6, 2), kucukSonlu(b, 8, 2))) throw OkumaHatasi("Resim çok büyük");
        return;
    }
    if (b.size() < 26) throw OkumaHatasi("BMP başlığı eksik");
    const qint64 veriYeri = kucukSonlu(b, 10, 4), baslikBoyu = kucukSonlu(b, 14, 4);
    qint64 w, h, bit, sikistirma = 0;
    if (baslikBoyu == 12) { // OS/2 core header
        w = kucukSonlu(b, 18, 2), h = kucukSonlu(b, 20, 2), bit = kucukSonlu(b, 24, 2);
    } else {
        if (b.size() < 34) throw OkumaHatasi("BMP başlığı eksik");
        w = qint32(kucukSonlu(b, 18, 4)), h = qint32(kucukSonlu(b, 22, 4)), bit = kucukSonlu(b, 28, 2);
        sikistirma = kucukSonlu(b, 30, 4);
    }
    h = h < 0 ? -h : h;
    if (!boyutMakul(w, h)) throw OkumaHatasi("Resim çok büyük");
    // Uncompressed and bit-field forms: rows padded to 4 bytes, all of them in the file.
    if ((sikistirma == 0 || sikistirma == 3 || sikistirma == 6) && bit > 0 && bit <= 32) {
        const qint64 satir = (w * bit + 31) / 32 * 4;
        if (dosya.size() < veriYeri + satir * h) throw OkumaHatasi("BMP verisi eksik");
    }
}

} // namespace

QImage qtOku(const QString& yol, const char* bicim, BoyutSecici boyut, TColor zemin) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) throw OkumaHatasi("Dosya açılamadı");
    baslikDenetle(dosya, bicim);
    // A GIF is read up to the end of its first frame and decoded from memory.
    QBuffer ilkKare;
    QIODevice* kaynak = &dosya;
    if (qstrcmp(bicim, "gif") == 0) {
        ilkKare.setData(gifIlkKareyeKadar(dosya));
        if (ilkKare.data().isEmpty()) throw OkumaHatasi("GIF verisi eksik");
        ilkKare.open(QIODevice::ReadOnly);
        kaynak = &ilkKare;
    }
    QImageReader okuyucu(kaynak, bicim);
    okuyucu.setAutoDetectImageFormat(false);
    okuyucu.setAutoTransform(false);
    QSize ilan = okuyucu.size();
    // Qt's GIF reader tells the first frame's size, but decodes onto the whole logical screen.
    if (qstrcmp(bicim, "gif") == 0) {
        const QByteArray& b = ilkKare.data();
        const QSize ekran(int(kucukSonlu(b, 6, 2)), int(kucukSonlu(b, 8, 2)));
        if (!ekran.isEmpty()) ilan = ekran;
    }
    if (ilan.isValid() && !boyutMakul(ilan.width(), ilan.height())) throw OkumaHatasi("Resim çok büyük");
    // The toolkit refuses pictures beyond an allocation limit of its own, lower than ours: the limits
    // above are the ones that hold. Whether the picture fits in memory is tried first, so that a
    // picture that does not is told apart from a damaged file (which the reader reports alike).
    QImageReader::setAllocationLimit(QT_OKUMA_SINIRI_MB);
    if (ilan.isValid() && QImage(ilan, QImage::Format_ARGB32).isNull()) throw std::bad_alloc();
    QImage resim;
    if (!okuyucu.read(&resim) || resim.isNull()) throw OkumaHatasi(okuyucu.errorString().toStdString());
    if (!boyutMakul(resim.width(), resim.height())) throw OkumaHatasi("Resim çok büyük");

    const bool alfa = resim.hasAlphaChannel();
    resim = resim.convertToFormat(alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (resim.isNull()) throw std::bad_alloc();
    Satirlar satirlar(resim.size(), boyut(resim.width(), resim.height()), alfa, zemin);
    const std::size_t bayt = std::size_t(resim.width()) * 4;
    for (int y = 0; y < resim.height();) {
        const int n = std::min(satirlar.blok(), resim.height() - y);
        for (int i = 0; i < n; ++i)
            std::memcpy(satirlar.yer(y + i), resim.constScanLine(y + i), bayt);
        y += n;
        satirlar.bitti(y);
    }
    return satirlar.sonuc();
}

} // namespace lokumix
