#include "pictures/gorunum.h"

#include "duz_silme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace lokumix;

namespace {

// The gray value written out as the formula reads, rounded half to even on its own.
int formul(int r, int g, int b) {
    const long double s = (r * 0.3L + g * 0.59L) + b * 0.11L;
    const long double alt = std::floor(s);
    const long double kalan = s - alt;
    long long v = static_cast<long long>(alt);
    if (kalan > 0.5L || (kalan == 0.5L && v % 2 != 0)) ++v;
    return static_cast<int>(v);
}

Bitmap tekRenk(QRgb renk, int w = 3, int h = 2) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(renk);
    return Bitmap(img);
}

} // namespace

TEST(Gritonla, BilinenDegerler) {
    struct Durum {
        int r, g, b, v;
    };
    const Durum durumlar[] = {
        {254, 254, 254, 254},                                  // the key colour stays the key colour
        {255, 255, 255, 255}, {10, 20, 30, 18}, {0, 0, 50, 6}, // 5.5: a tie, to the even 6
        {0, 0, 150, 16},                                       // 16.5: a tie, to the even 16
        {0, 50, 0, 29},                                        // 29.5 is held just under it
        {0, 0, 0, 0},         {255, 0, 0, 76},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(griDegeri(d.r, d.g, d.b), d.v) << d.r << "," << d.g << "," << d.b;
        const Bitmap gri = gritonla(tekRenk(qRgb(d.r, d.g, d.b)));
        EXPECT_EQ(gri.goruntu().pixel(1, 1) & 0xFFFFFFu, QRgb(d.v * 0x010101u))
            << d.r << "," << d.g << "," << d.b;
    }
}

TEST(Gritonla, HerRenkFormulaEsit) {
    // All 2^24 colours in one 4096 x 4096 picture.
    QImage img(4096, 4096, QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    for (int y = 0; y < 4096; ++y) {
        QRgb* satir = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 4096; ++x)
            satir[x] = 0xFF000000u | (quint32(y) << 12) | quint32(x);
    }
    // Every way the processor offers: plain C++, SSE2 and, where the processor has it, AVX2.
    std::vector<std::pair<const char*, Bitmap>> yollar = {
        {"gritonla", gritonla(Bitmap(img))},
        {"duz", ic::gritonla(Bitmap(img), ic::GriYolu::Duz)},
#ifdef __SSE2__
        {"sse2", ic::gritonla(Bitmap(img), ic::GriYolu::Sse2)},
#endif
    };
    if (ic::enIyiGriYolu() == ic::GriYolu::Avx2)
        yollar.emplace_back("avx2", ic::gritonla(Bitmap(img), ic::GriYolu::Avx2));
    for (const auto& [ad, gri] : yollar)
        ASSERT_EQ(gri.boyut(), QSize(4096, 4096)) << ad;
    long long farkli = 0;
    for (int y = 0; y < 4096; ++y) {
        const QRgb* kaynak = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < 4096; ++x) {
            const QRgb c = kaynak[x];
            const QRgb v = QRgb(formul(qRed(c), qGreen(c), qBlue(c))) * 0x010101u;
            for (const auto& [ad, gri] : yollar) {
                const QRgb sonuc = reinterpret_cast<const QRgb*>(gri.goruntu().constScanLine(y))[x];
                if ((sonuc & 0xFFFFFFu) != v && farkli++ < 5)
                    ADD_FAILURE() << ad << ": colour " << std::hex << (c & 0xFFFFFF) << " gave "
                                  << (sonuc & 0xFFFFFF);
            }
        }
    }
    EXPECT_EQ(farkli, 0);
}

TEST(Gritonla, SatirSonlariVeEsitlikler) {
    // Widths around the 8 and 16 pixel blocks, half the pixels exact ties (n ending in 50), so that
    // every lane of every block and the pixels after the last block meet ties of both directions.
    std::vector<ic::GriYolu> yollar = {ic::GriYolu::Duz};
#ifdef __SSE2__
    yollar.push_back(ic::GriYolu::Sse2);
#endif
    if (ic::enIyiGriYolu() == ic::GriYolu::Avx2) yollar.push_back(ic::GriYolu::Avx2);
    std::uint32_t tohum = 12345;
    const auto rastgele = [&] { return (tohum = tohum * 1664525u + 1013904223u) >> 24; };
    for (int w : {1, 7, 8, 9, 15, 16, 17, 24, 31, 33, 37}) {
        QImage img(w, 40, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < w; ++x) {
                const int r = int(rastgele()), g = int(rastgele());
                int b = int(rastgele());
                if ((x + y) % 2 == 0) {
                    b = ((91 * (50 - 30 * r - 59 * g)) % 100 + 100) % 100;
                    b += 100 * int(rastgele() % (b <= 55 ? 3 : 2));
                }
                img.setPixel(x, y, qRgb(r, g, b));
            }
        for (ic::GriYolu yol : yollar) {
            const Bitmap gri = ic::gritonla(Bitmap(img), yol);
            int farkli = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb c = img.pixel(x, y);
                    const int v = griDegeri(qRed(c), qGreen(c), qBlue(c));
                    if (gri.goruntu().pixel(x, y) != (0xFF000000u | QRgb(v) * 0x010101u) && farkli++ < 3)
                        ADD_FAILURE() << "yol " << int(yol) << ", w " << w << " at " << x << "," << y;
                }
            EXPECT_EQ(farkli, 0) << "yol " << int(yol) << ", w " << w;
        }
    }
}

TEST(Gritonla, BoyutVeSeffaflik) {
    Bitmap kaynak = tekRenk(qRgb(1, 2, 3), 7, 5);
    kaynak.setOtomatik();
    const Bitmap once = kaynak;
    const Bitmap gri = gritonla(kaynak);
    EXPECT_EQ(gri.boyut(), QSize(7, 5));
    EXPECT_EQ(gri.kip(), SeffafKip::Sabit);
    EXPECT_EQ(gri.seffafRenk(), clWhite);
    EXPECT_EQ(kaynak.goruntu(), once.goruntu()); // the source is left alone
    EXPECT_TRUE(gritonla(Bitmap()).bos());
}

TEST(Yuvarlakkes, KoselerBeyazIciKaynak) {
    struct Durum {
        int w, h;
    };
    for (const Durum d : {Durum{40, 40}, Durum{60, 30}, Durum{31, 77}, Durum{1, 1}, Durum{2, 9}}) {
        QImage img(d.w, d.h, QImage::Format_RGB32);
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x)
                img.setPixel(x, y, qRgb(x % 200, y % 200, 100));
        const Bitmap kaynak(img);
        const Bitmap yuvarlak = yuvarlakkes(kaynak);
        ASSERT_EQ(yuvarlak.boyut(), QSize(d.w, d.h)) << d.w << "x" << d.h;
        EXPECT_EQ(yuvarlak.kip(), SeffafKip::Otomatik);
        const QImage& r = yuvarlak.goruntu();
        if (d.w >= 30 && d.h >= 30) {
            for (QPoint kose :
                 {QPoint(0, 0), QPoint(d.w - 1, 0), QPoint(0, d.h - 1), QPoint(d.w - 1, d.h - 1)})
                EXPECT_EQ(r.pixel(kose) & 0xFFFFFFu, 0xFFFFFFu) << d.w << "x" << d.h;
            EXPECT_EQ(yuvarlak.seffafRenk(), clWhite);
            const QPoint orta(d.w / 2, d.h / 2);
            EXPECT_EQ(r.pixel(orta), img.pixel(orta));
        }
        // Every pixel is either the source's own or white.
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x) {
                const QRgb p = r.pixel(x, y);
                ASSERT_TRUE(p == img.pixel(x, y) || (p & 0xFFFFFFu) == 0xFFFFFFu) << x << "," << y;
            }
        if (d.w >= 30 && d.h >= 30) {
            int ici = 0;
            for (int y = 0; y < d.h; ++y)
                for (int x = 0; x < d.w; ++x)
                    ici += (r.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
            // About pi / 4 of the area.
            const double oran = double(ici) / (d.w * d.h);
            EXPECT_NEAR(oran, 3.14159265 / 4, 0.05) << d.w << "x" << d.h;
        }
    }
    EXPECT_TRUE(yuvarlakkes(Bitmap()).bos());
}

TEST(Yuvarlakkes, ElipsDenklemineUyar) {
    // Of a black picture the mask keeps black the pixels inside the ellipse and whitens those
    // outside, each within a pixel of the exact ellipse: flat and tall ones of odd and even sides
    // included, where the painter's drawEllipse reaches several pixels past the ends.
    for (const QSize boyut : {QSize(300, 17), QSize(17, 300), QSize(401, 19), QSize(301, 41), QSize(300, 18),
                              QSize(99, 3), QSize(3, 99), QSize(250, 1), QSize(37, 23), QSize(640, 480)}) {
        QImage siyah(boyut, QImage::Format_RGB32);
        siyah.fill(Qt::black);
        QImage beyaz(boyut, QImage::Format_RGB32);
        beyaz.fill(Qt::white);
        const Bitmap yuvarlak = yuvarlakkes(Bitmap(siyah));
        EXPECT_EQ(elipsDisiPikseller(beyaz, yuvarlak.goruntu(), QRect(QPoint(0, 0), boyut), clBlack), 0)
            << boyut.width() << "x" << boyut.height();
    }
}
