// GIF (first frame) and BMP through Qt's image readers.
#include "platform/okuyucu.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace lokumix {

namespace {

qint64 kucukSonlu(const QByteArray& b, int i, int bayt) {
    qint64 v = 0;
    for (int k = bayt - 1; k >= 0; --k)
        v = (v << 8) | quint8(b[i + k]);
    return v;
}

// Skips a run of GIF data sub-blocks (a length byte, that many bytes, ... up to a zero length).
bool altBloklar(const QByteArray& b, qsizetype& i) {
    for (;;) {
        if (i >= b.size()) return false;
        const int n = quint8(b[i++]);
        if (n == 0) return true;
        i += n;
    }
}

// Whether the file holds the whole of its first frame. Only the block structure is walked, the
// pixel data is not decoded: Qt shows a cut frame as far as it goes and calls it a success.
bool gifIlkKareTam(const QByteArray& b) {
    if (b.size() < 13) return false;
    qsizetype i = 13;
    if (quint8(b[10]) & 0x80) i += 3 * (2 << (quint8(b[10]) & 7)); // global colour table
    for (;;) {
        if (i >= b.size()) return false;
        const quint8 tur = quint8(b[i]);
        if (tur == 0x21) { // extension: label, then sub-blocks
            i += 2;
            if (!altBloklar(b, i)) return false;
        } else if (tur == 0x2C) { // image descriptor
            if (i + 10 > b.size()) return false;
            const quint8 paket = quint8(b[i + 9]);
            i += 10;
            if (paket & 0x80) i += 3 * (2 << (paket & 7)); // local colour table
            i += 1;                                        // LZW code size
            return altBloklar(b, i);
        } else {
            return false;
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
        const qint64 yer = dosya.pos();
        const bool tam = gifIlkKareTam(dosya.readAll());
        if (!dosya.seek(yer)) throw OkumaHatasi("Dosya okunamadı");
        if (!tam) throw OkumaHatasi("GIF verisi eksik");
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
    QImageReader okuyucu(&dosya, bicim);
    okuyucu.setAutoDetectImageFormat(false);
    okuyucu.setAutoTransform(false);
    const QSize ilan = okuyucu.size();
    if (ilan.isValid() && !boyutMakul(ilan.width(), ilan.height())) throw OkumaHatasi("Resim çok büyük");
    QImage resim;
    if (!okuyucu.read(&resim) || resim.isNull()) throw OkumaHatasi(okuyucu.errorString().toStdString());
    if (!boyutMakul(resim.width(), resim.height())) throw OkumaHatasi("Resim çok büyük");

    const bool alfa = resim.hasAlphaChannel();
    resim = resim.convertToFormat(alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (resim.isNull()) throw OkumaHatasi("Bellek yetmedi");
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
