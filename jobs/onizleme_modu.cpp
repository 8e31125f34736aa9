// The thumbnailer mode: the job's own thumbnail, read within small limits and scaled to the size asked.
#include "jobs/onizleme_modu.h"
#include "jobs/isdosyasi.h"
#include "output/kaydet.h"
#include "platform/kodlayici.h"
#include "platform/okuyucu.h"
#include "platform/zip.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <new>

namespace lokumix {

namespace {

const QString ONIZLEME_GIRDISI = QStringLiteral("onizleme.png");

// The width and height a PNG's header gives (the IHDR chunk right after the signature), or an empty
// size when the bytes are no PNG.
QSize pngBasligi(const QByteArray& veri) {
    // Sixteen bytes are compared, given as an explicit length because the literal holds null bytes
    // that would end it early if read as a C string. Width and height then sit at offsets 16 and
    // 20, hence the 24-byte minimum.
    static const char imza[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (veri.size() < 24 || !veri.startsWith(QByteArray(imza, 16))) return {};
    // Reads four bytes from offset i as a big-endian unsigned number: bytes 00 00 01 00 give 256.
    const auto sayi = [&](int i) {
        quint32 n = 0;
        for (int k = 0; k < 4; ++k)
            n = (n << 8) | quint8(veri[i + k]);
        return n;
    };
    const quint32 w = sayi(16), h = sayi(20);
    // Zero sides and values beyond the int range are refused, so the cast below cannot come out
    // negative.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return {};
    return QSize(int(w), int(h));
}

// Newlines, which a file name or a library's message may hold, become spaces so that the error
// stays one line on the standard error.
QString tekSatir(QString s) {
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString hata(const QString& dosya, const QString& neden) {
    return tekSatir(QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(dosya), neden));
}

} // namespace

int onizlemeKenari(const QString& metin) {
    // At most four digits keeps n within 9999, so it cannot overflow. Leading zeros pass ("0256"
    // is 256), signs and spaces do not, and "0" ends as 0.
    if (metin.isEmpty() || metin.size() > 4) return 0;
    int n = 0;
    for (const QChar c : metin) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    return n >= 1 && n <= ONIZLEME_AZAMI_KENAR ? n : 0;
}

QSize onizlemeBoyutu(QSize kaynak, int kenar) {
    if (kaynak.isEmpty() || kenar < 1) return {};
    const qint64 uzun = std::max(kaynak.width(), kaynak.height());
    const qint64 kisa = std::min(kaynak.width(), kaynak.height());
    // Adding uzun before halving rounds half up. For 256 × 180 at 100: (36000 + 256) / 512 = 70,
    // and 180 × 100 / 256 = 70.3. A 1000 × 1 source at 10 gives 0, raised to 1. The 64-bit
    // arithmetic keeps 2 × kisa × kenar from overflowing.
    const int k = int(std::max<qint64>(1, (2 * kisa * kenar + uzun) / (2 * uzun)));
    return kaynak.width() >= kaynak.height() ? QSize(kenar, k) : QSize(k, kenar);
}

QString onizlemeYaz(const QString& girdi, const QString& cikti, int kenar) {
    if (kenar < 1 || kenar > ONIZLEME_AZAMI_KENAR)
        return QStringLiteral("Önizleme boyu 1 ile %1 arasında olmalı: %2")
            .arg(ONIZLEME_AZAMI_KENAR)
            .arg(kenar);
    const QFileInfo fi(girdi);
    if (!fi.exists()) return hata(girdi, QStringLiteral("Dosya yok."));
    if (!fi.isFile()) return hata(girdi, QStringLiteral("Bir dosya değil."));
    // Everything that may fail is done before the output is touched.
    QByteArray png;
    try {
        QImage resim;
        {
            // The reader lives only in this block, so the container is let go before scaling and
            // encoding. Its limit bounds all that is inflated, while the entry's own limit below
            // bounds the thumbnail.
            ZipOkuyucu zip(girdi, ONIZLEME_ACMA_SINIRI);
            if (!zip.var(ONIZLEME_GIRDISI)) return hata(girdi, QStringLiteral("İşte önizleme yok."));
            const QByteArray veri = zip.oku(ONIZLEME_GIRDISI, ONIZLEME_GIRDI_SINIRI);
            const QSize bas = pngBasligi(veri);
            if (bas.isEmpty()) return hata(girdi, QStringLiteral("Önizleme bir PNG değil."));
            // The size the header declares is checked before decoding, so an oversized picture is
            // refused before its pixels are allocated.
            if (bas.width() > ONIZLEME_KAYNAK_SINIRI || bas.height() > ONIZLEME_KAYNAK_SINIRI)
                return hata(girdi,
                            QStringLiteral("Önizleme çok büyük: %1 × %2").arg(bas.width()).arg(bas.height()));
            resim = pngCoz(veri);
        }
        const QSize boyut = onizlemeBoyutu(resim.size(), kenar);
        if (boyut != resim.size())
            resim = resim.scaled(boyut, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // QImage::scaled gives a null image when it cannot allocate the result, which shows up
        // here as a size that differs from the one asked.
        if (resim.size() != boyut) return hata(girdi, QStringLiteral("Yeterli bellek yok."));
        png = pngKodla(resim, 6);
        if (png.isEmpty()) return hata(girdi, QStringLiteral("Önizleme kodlanamadı."));
    } catch (const ZipHatasi& e) {
        return hata(girdi, e.neden());
    } catch (const OkumaHatasi& e) {
        return hata(girdi, QStringLiteral("Önizleme bozuk: %1").arg(QString::fromUtf8(e.what())));
    } catch (const std::bad_alloc&) {
        return hata(girdi, QStringLiteral("Yeterli bellek yok."));
    }
    // Only now is the output touched. The writer reports success only when every byte of the
    // encoded PNG went out; its second parameter is not used.
    const Sonuc s =
        guvenliYaz(cikti, [&](QIODevice& hedef, QString*) { return hedef.write(png) == png.size(); });
    return s.tamam() ? QString() : tekSatir(s.hata);
}

int onizlemeModu(const QStringList& argumanlar) {
    QString sorun;
    // Exactly four arguments with the option first; anything else gets the usage line.
    if (argumanlar.size() != 4 || argumanlar[0] != QLatin1String(ONIZLEME_SECENEGI)) {
        sorun = QStringLiteral("Kullanım: lokumix %1 İŞ ÇIKTI BOY").arg(QLatin1String(ONIZLEME_SECENEGI));
    } else {
        const int kenar = onizlemeKenari(argumanlar[3]);
        // A SIZE of 0 from onizlemeKenari means it was not valid, and the message quotes the text
        // as given.
        sorun = kenar ? onizlemeYaz(argumanlar[1], argumanlar[2], kenar)
                      : hata(argumanlar[1], QStringLiteral("Önizleme boyu 1 ile %1 arasında olmalı: %2")
                                                .arg(ONIZLEME_AZAMI_KENAR)
                                                .arg(argumanlar[3]));
    }
    if (sorun.isEmpty()) return 0;
    std::fprintf(stderr, "lokumix: %s\n", sorun.toLocal8Bit().constData());
    return 1;
}

} // namespace lokumix
