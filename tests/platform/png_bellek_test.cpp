// PNG in memory: pngKodla's files checked chunk by chunk and by Qt's decoder, pngCoz on every
// colour type and depth written by Qt and ImageMagick, and on damaged data.
#include "platform/kodlayici.h"
#include "platform/okuyucu.h"
#include "support/bellek_siniri.h"

#include <QBuffer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zlib.h>

using namespace lokumix;

namespace {

QImage rastgeleResim(int w, int h, quint32 tohum) {
    QImage r(w, h, QImage::Format_RGB32);
    QRandomGenerator g(tohum);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r.setPixel(x, y, 0xFF000000u | g.bounded(0x1000000u));
    return r;
}

quint32 be32(const QByteArray& b, qsizetype yer) {
    return quint32(quint8(b[yer])) << 24 | quint32(quint8(b[yer + 1])) << 16 |
           quint32(quint8(b[yer + 2])) << 8 | quint32(quint8(b[yer + 3]));
}

void yazBe32(QByteArray& b, qsizetype yer, quint32 d) {
    for (int i = 0; i < 4; ++i)
        b[yer + i] = char((d >> (24 - 8 * i)) & 0xFF);
}

struct Parca {
    QByteArray tur, veri;
};

// The file's chunks in order, each CRC checked with zlib.
QList<Parca> parcalar(const QByteArray& png) {
    QList<Parca> liste;
    for (qsizetype i = 8; i + 12 <= png.size();) {
        const quint32 boy = be32(png, i);
        Parca p{png.mid(i + 4, 4), png.mid(i + 8, boy)};
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + i + 4), uInt(boy + 4));
        EXPECT_EQ(be32(png, i + 8 + boy), quint32(crc)) << p.tur.toStdString();
        liste << p;
        i += 12 + boy;
    }
    return liste;
}

// The pixels with the fourth byte set, for comparing against opaque RGB32.
QImage opak(const QImage& r) {
    QImage o = r.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < o.height(); ++y) {
        auto* s = reinterpret_cast<QRgb*>(o.scanLine(y));
        for (int x = 0; x < o.width(); ++x)
            s[x] |= 0xFF000000u;
    }
    return o;
}

QByteArray kaydet(const QImage& r) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(r.save(&buf, "PNG"));
    return b;
}

QString cozmeHatasi(const QByteArray& veri) {
    try {
        pngCoz(veri);
    } catch (const OkumaHatasi& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Every level gives the exact pixels back, through our decoder and through Qt's; the file is
// 8-bit RGB without a key colour or interlacing, deflated at the level asked for (zlib writes it
// in the stream header: FLEVEL 0 for levels 0-1, 2 for 6, 3 for 7-9).
TEST(PngBellek, SeviyelerdeAyniPikseller) {
    const QImage resim = rastgeleResim(37, 23, 5);
    QByteArray duz;
    for (int seviye : {0, 1, 6, 9}) {
        SCOPED_TRACE(seviye);
        const QByteArray png = pngKodla(resim, seviye);
        ASSERT_FALSE(png.isEmpty());
        const auto liste = parcalar(png);
        ASSERT_GE(liste.size(), 3);
        EXPECT_EQ(liste.first().tur, QByteArray("IHDR"));
        const QByteArray ihdr = liste.first().veri;
        EXPECT_EQ(be32(ihdr, 0), 37u);
        EXPECT_EQ(be32(ihdr, 4), 23u);
        EXPECT_EQ(int(ihdr[8]), 8);  // depth
        EXPECT_EQ(int(ihdr[9]), 2);  // truecolour
        EXPECT_EQ(int(ihdr[12]), 0); // not interlaced
        QByteArray idat;
        for (const Parca& p : liste) {
            EXPECT_NE(p.tur, QByteArray("tRNS"));
            if (p.tur == "IDAT") idat += p.veri;
        }
        ASSERT_GE(idat.size(), 2);
        const int flevel = quint8(idat[1]) >> 6;
        EXPECT_EQ(flevel, seviye <= 1 ? 0 : seviye == 6 ? 2 : 3);
        if (seviye == 0) {
            EXPECT_GT(idat.size(), 37 * 23 * 3);
        } // stored blocks

        EXPECT_EQ(pngCoz(png), resim);
        const QImage qt = QImage::fromData(png, "PNG");
        ASSERT_FALSE(qt.isNull());
        EXPECT_EQ(opak(qt), resim);
    }
    // A picture with room to squeeze: level 9 makes less than level 0.
    QImage duzgun(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            duzgun.setPixel(x, y, qRgb(x, y, (x + y) & 0xFF));
    EXPECT_LT(pngKodla(duzgun, 9).size() * 4, pngKodla(duzgun, 0).size());
    EXPECT_EQ(pngCoz(pngKodla(duzgun, 9)), duzgun);
}

// Other formats are converted first: the picture's own colours, alpha dropped, come back.
TEST(PngBellek, BaskaBicimlerRgbOlarakKodlanir) {
    const QImage kaynak = rastgeleResim(19, 11, 9);
    for (QImage::Format bicim : {QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_Grayscale8,
                                 QImage::Format_ARGB32_Premultiplied}) {
        const QImage r = kaynak.convertToFormat(bicim);
        EXPECT_EQ(pngCoz(pngKodla(r, 6)), opak(r)) << bicim;
    }
    EXPECT_TRUE(pngKodla(QImage(), 6).isEmpty());
}

// Round to nearest of a 16-bit value on 8 bits.
int sekizBit(int v) {
    return (v * 255 + 32767) / 65535;
}

// pngCoz takes every colour type and depth to the stored RGB, alpha dropped.
TEST(PngBellek, HerRenkTuruCozulur) {
    QTemporaryDir dizin;
    const QImage renkli = rastgeleResim(23, 17, 11);
    struct Durum {
        const char* ad;
        QByteArray png;
        int derinlik, tur, aralikli;
        QImage beklenen;
    };
    std::vector<Durum> durumlar;

    const QImage gri = renkli.convertToFormat(QImage::Format_Grayscale8);
    durumlar.push_back({"gray 8", kaydet(gri), 8, 0, 0, opak(gri)});

    QImage gri16(23, 17, QImage::Format_Grayscale16);
    QImage gri16Beklenen(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            const int v = (x * 2851 + y * 40013) & 0xFFFF;
            reinterpret_cast<quint16*>(gri16.scanLine(y))[x] = quint16(v);
            const int g = sekizBit(v);
            gri16Beklenen.setPixel(x, y, qRgb(g, g, g));
        }
    durumlar.push_back({"gray 16", kaydet(gri16), 16, 0, 0, gri16Beklenen});

    QImage palet(23, 17, QImage::Format_Indexed8);
    palet.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 255), qRgb(12, 34, 56), qRgb(250, 250, 0)});
    QImage paletSaydam = palet;
    paletSaydam.setColorTable(
        {qRgba(255, 0, 0, 0), qRgb(0, 128, 255), qRgba(12, 34, 56, 100), qRgb(250, 250, 0)});
    QImage paletBeklenen(23, 17, QImage::Format_RGB32);
    const QList<QRgb> renkler = palet.colorTable();
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            palet.setPixel(x, y, uint((x + 3 * y) % 4));
            paletSaydam.setPixel(x, y, uint((x + 3 * y) % 4));
            paletBeklenen.setPixel(x, y, renkler[(x + 3 * y) % 4]);
        }
    durumlar.push_back({"palette", kaydet(palet), 8, 3, 0, paletBeklenen});
    durumlar.push_back({"palette with tRNS", kaydet(paletSaydam), 8, 3, 0, paletBeklenen});

    QImage rgba(23, 17, QImage::Format_ARGB32);
    QImage rgba16(23, 17, QImage::Format_RGBA64);
    QImage rgba16Beklenen(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            const QRgb p = renkli.pixel(x, y);
            rgba.setPixel(x, y, (p & 0xFFFFFF) | uint((x * 11 + y) & 0xFF) << 24);
            const int r = (x * 3001 + y * 17) & 0xFFFF, g = (y * 5003 + 77) & 0xFFFF,
                      b = (x * y * 911) & 0xFFFF;
            reinterpret_cast<QRgba64*>(rgba16.scanLine(y))[x] =
                QRgba64::fromRgba64(quint16(r), quint16(g), quint16(b), quint16((x * 1234) & 0xFFFF));
            rgba16Beklenen.setPixel(x, y, qRgb(sekizBit(r), sekizBit(g), sekizBit(b)));
        }
    durumlar.push_back({"RGBA 8", kaydet(rgba), 8, 6, 0, renkli});
    durumlar.push_back({"RGBA 16", kaydet(rgba16), 16, 6, 0, rgba16Beklenen});

    // Grey at 2 bits a pixel, four to a byte, written by hand in Python: 0..3 are 0, 85, 170, 255.
    QProcess py;
    py.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "import struct, sys, zlib\n"
             "def parca(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', "
             "zlib.crc32(t + d))\n"
             "satirlar = [[0, 1, 2, 3, 0], [3, 2, 1, 0, 3], [1, 1, 2, 2, 3]]\n"
             "ham = b''\n"
             "for s in satirlar:\n"
             "    s = s + [0] * 3\n"
             "    ham += b'\\0' + bytes(s[i] << 6 | s[i + 1] << 4 | s[i + 2] << 2 | s[i + 3] for i in "
             "(0, 4))\n"
             "png = b'\\x89PNG\\r\\n\\x1a\\n' + parca(b'IHDR', struct.pack('>IIBBBBB', 5, 3, 2, 0, 0, 0, "
             "0)) + parca(b'IDAT', zlib.compress(ham)) + parca(b'IEND', b'')\n"
             "sys.stdout.write(png.hex())\n")});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    QImage gri2(5, 3, QImage::Format_RGB32);
    const int degerler[3][5] = {{0, 1, 2, 3, 0}, {3, 2, 1, 0, 3}, {1, 1, 2, 2, 3}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            gri2.setPixel(x, y, qRgb(degerler[y][x] * 85, degerler[y][x] * 85, degerler[y][x] * 85));
    durumlar.push_back({"gray 2", QByteArray::fromHex(py.readAllStandardOutput()), 2, 0, 0, gri2});

    // Interlaced (Adam7) through ImageMagick.
    const QString duz = dizin.filePath(QStringLiteral("duz.png")),
                  aralikli = dizin.filePath(QStringLiteral("ara.png"));
    ASSERT_TRUE(renkli.save(duz, "PNG"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("convert"),
                                {duz, QStringLiteral("-interlace"), QStringLiteral("PNG"),
                                 QStringLiteral("PNG24:") + aralikli}),
              0);
    QFile f(aralikli);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    durumlar.push_back({"interlaced", f.readAll(), 8, 2, 1, renkli});

    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The fixture is what it claims to be.
        ASSERT_GT(d.png.size(), 29);
        EXPECT_EQ(int(quint8(d.png[24])), d.derinlik);
        EXPECT_EQ(int(quint8(d.png[25])), d.tur);
        EXPECT_EQ(int(quint8(d.png[28])), d.aralikli);
        const QImage cozulen = pngCoz(d.png);
        EXPECT_EQ(cozulen.format(), QImage::Format_RGB32);
        EXPECT_EQ(cozulen, d.beklenen);
    }
}

// Damaged data: cut short anywhere, a CRC that does not match, no PNG at all.
TEST(PngBellek, BozukVeriOkunmaz) {
    const QByteArray png = pngKodla(rastgeleResim(37, 23, 5), 6);
    ASSERT_FALSE(png.isEmpty());
    const QString eksik = QStringLiteral("PNG verisi eksik; kesilmiş olabilir.");
    for (qsizetype boy :
         {qsizetype(20), qsizetype(33), qsizetype(45), png.size() / 2, png.size() - 12, png.size() - 1})
        EXPECT_EQ(cozmeHatasi(png.left(boy)), eksik) << boy;
    EXPECT_EQ(cozmeHatasi(png.left(4)), QStringLiteral("PNG dosyası değil."));
    EXPECT_EQ(cozmeHatasi(QByteArray("GIF89a-----")), QStringLiteral("PNG dosyası değil."));

    QByteArray ihdrCrc = png;
    ihdrCrc[32] = char(ihdrCrc[32] ^ 1);
    EXPECT_EQ(cozmeHatasi(ihdrCrc), QStringLiteral("PNG bozuk: IHDR: CRC error"));
    ASSERT_EQ(png.mid(37, 4), QByteArray("IDAT"));
    QByteArray idatCrc = png;
    const qsizetype crcYeri = 41 + be32(png, 33);
    idatCrc[crcYeri] = char(idatCrc[crcYeri] ^ 0x80);
    EXPECT_EQ(cozmeHatasi(idatCrc), QStringLiteral("PNG bozuk: IDAT: CRC error"));
    // A byte of the deflated pixels: zlib's own check of the stream fails first.
    QByteArray idat = png;
    idat[60] = char(idat[60] ^ 0x40);
    EXPECT_EQ(cozmeHatasi(idat), QStringLiteral("PNG bozuk: IDAT: incorrect data check"));
}

// A header that claims a picture past the limits, with a correct CRC.
QByteArray devBaslik() {
    QByteArray png = pngKodla(rastgeleResim(8, 8, 1), 6);
    yazBe32(png, 16, 40000);
    yazBe32(png, 20, 40000);
    yazBe32(png, 29, quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17)));
    return png;
}

TEST(PngBellek, DevBoyutReddedilir) {
    EXPECT_EQ(cozmeHatasi(devBaslik()), QStringLiteral("Resim çok büyük"));
}

// ... before anything of that size is allocated: with no room for it, the refusal still comes as
// the size's, not as a failed allocation.
TEST(PngBellekAyriSurecte, DevBoyutIcinYerAyrilmaz) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address-space limit does not work with AddressSanitizer";
#else
    const QByteArray png = devBaslik();
    lokumix::test::BellekSiniri sinir(64);
    EXPECT_THROW(pngCoz(png), OkumaHatasi);
#endif
}

} // namespace
