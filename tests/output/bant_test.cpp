#include "output/kaydet.h"
#include "output/sayfaciz.h"
#include "platform/kodlayici.h"
#include "support/dolan_cihaz.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace lokumix;
using lokumix::test::DolanCihaz;

namespace {

// A photo-like picture: gradients with grain, optionally cut round on the key colour.
Bitmap resim(int w, int h, quint32 tohum, bool yuvarlak) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* satir = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            tohum = tohum * 1664525u + 1013904223u;
            const int n = int(tohum >> 27) - 16;
            const long long dx = 2LL * x - w, dy = 2LL * y - h;
            const bool disarida = yuvarlak && dx * dx * h * h + dy * dy * w * w > 1LL * w * w * h * h;
            satir[x] = disarida
                           ? tcolorRgb(SEFFAFRENK)
                           : qRgb(std::clamp(x * 200 / w + n, 0, 253), std::clamp(y * 200 / h + n, 0, 253),
                                  std::clamp(255 - (x + y) * 100 / (w + h) + n, 0, 253));
        }
    }
    Bitmap b(img);
    if (yuvarlak) b.setSeffafRenk(SEFFAFRENK);
    return b;
}

struct Resimler {
    Bitmap buyuk = resim(2000, 1500, 1, false); // reduced strongly (several halvings)
    Bitmap buyukKesik = resim(1500, 1000, 2, true);
    Bitmap orta = resim(640, 480, 3, true);
    Bitmap kucuk = resim(30, 20, 4, false); // enlarged many times
    Bitmap kucukKesik = resim(24, 24, 5, true);
};

struct Duzen {
    const char* ad;
    SayfaGirdisi girdi;
};

std::vector<Duzen> duzenler(const Resimler& r) {
    SayfaGirdisi dikey;
    dikey.hamurPanelYuksekligi = 700;
    dikey.ogeler = {
        {QRect(-30, -20, 300, 220), &r.kucuk, false},
        {QRect(20, 30, 20, 15), &r.buyuk, false},
        {QRect(100, 90, 260, 180), &r.buyukKesik, true},
        {QRect(150, 250, 400, 300), &r.orta, true}, // past the right edge
        {QRect(40, 400, 150, 100), &r.buyukKesik, false},
        {QRect(200, 420, 33, 9), &r.buyuk, true},
        {QRect(0, 560, 490, 200), &r.kucukKesik, true}, // past the bottom
        {QRect(90, 600, 60, 60), nullptr, false},
    };
    SayfaGirdisi yatay;
    yatay.kagiten = 297;
    yatay.kagitboy = 210;
    yatay.hamuren = 280;
    yatay.hamurboy = 196;
    yatay.hamurPanelYuksekligi = 430;
    yatay.ogeler = {
        {QRect(5, 5, 600, 430), &r.buyuk, false},         {QRect(-50, 100, 200, 150), &r.kucukKesik, true},
        {QRect(300, -40, 180, 120), &r.buyukKesik, true}, {QRect(120, 200, 7, 5), &r.orta, false},
        {QRect(380, 230, 300, 300), &r.kucuk, false},
    };
    SayfaGirdisi bos; // no panel height: white paper only
    bos.ogeler = {{QRect(0, 0, 100, 100), &r.kucuk, false}};
    return {{"dikey", dikey}, {"yatay", yatay}, {"bos", bos}};
}

} // namespace

// Composed band by band, with bands of any height (one row, odd heights, the one the page save
// uses, the whole page), the page has exactly sayfaciz's pixels: items reduced strongly and
// enlarged, transparent and opaque, crossing band borders and the sheet's edges, both orientations.
TEST(BantliSayfa, SayfacizIleAyniPikseller) {
    const Resimler r;
    for (const Duzen& d : duzenler(r)) {
        const QImage beklenen = sayfaciz(d.girdi, 300);
        ASSERT_FALSE(beklenen.isNull()) << d.ad;
        const std::size_t satirBoyu = std::size_t(beklenen.width()) * 4;
        for (const int bant : {128, 1, 37, 301, beklenen.height()}) {
            BantliSayfa s(d.girdi, 300);
            ASSERT_TRUE(s.gecerli()) << d.ad;
            ASSERT_EQ(s.boyut(), beklenen.size()) << d.ad;
            const QImage okunan = s.okunan();
            int farkli = 0, ilkFark = -1;
            for (int ust = 0; ust < beklenen.height(); ust += bant) {
                const int alt = std::min(ust + bant, beklenen.height());
                ASSERT_TRUE(s.bantCiz(ust, alt)) << d.ad;
                for (int y = ust; y < alt; ++y)
                    if (std::memcmp(okunan.constScanLine(y), beklenen.constScanLine(y), satirBoyu) != 0) {
                        if (ilkFark < 0) ilkFark = y;
                        ++farkli;
                    }
                s.birak(alt);
            }
            EXPECT_EQ(farkli, 0) << d.ad << ", bands of " << bant << ": first differing row " << ilkFark;
        }
    }
}

// The page save writes the very bytes that encoding sayfaciz's page gives.
TEST(BantliSayfa, JpegSayfacizinkiyleAyni) {
    const Resimler r;
    for (const Duzen& d : duzenler(r)) {
        QBuffer beklenen;
        beklenen.open(QIODevice::WriteOnly);
        ASSERT_TRUE(jpegYaz(beklenen, sayfaciz(d.girdi, 300), JpegAyari{100, 300})) << d.ad;
        QBuffer bantli;
        bantli.open(QIODevice::WriteOnly);
        QString hata;
        ASSERT_TRUE(sayfaJpegYaz(bantli, d.girdi, &hata)) << d.ad << ": " << hata.toStdString();
        EXPECT_TRUE(bantli.data() == beklenen.data()) << d.ad;

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const Sonuc s = sayfaKaydet(d.girdi, dir.filePath("pasta"));
        ASSERT_TRUE(s.tamam()) << d.ad << ": " << s.hata.toStdString();
        QFile f(s.dosya);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << d.ad;
        EXPECT_TRUE(f.readAll() == beklenen.data()) << d.ad;
    }
}

// A device that fails at once, or mid-page while composing runs ahead, stops both sides: the call
// returns (the composing thread ended, nothing left waiting) with the disk's message.
TEST(BantliSayfa, YazmaHatasiIkiTarafiDurdurur) {
    const Resimler r;
    const SayfaGirdisi g = duzenler(r).front().girdi;
    for (const qint64 sinir : {qint64(0), qint64(200000), qint64(3000000)}) {
        DolanCihaz c(sinir);
        QString hata;
        EXPECT_FALSE(sayfaJpegYaz(c, g, &hata)) << sinir;
        EXPECT_TRUE(hata.contains(QStringLiteral("disk dolu"))) << sinir << ": " << hata.toStdString();
    }
}

// A streamed encoding whose rows never come stops as a failure without reading them.
TEST(BantliSayfa, GelmeyenSatirlarKodlamayiDurdurur) {
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    int sorulan = 0;
    SatirAkisi akis;
    akis.hazir = [&](int kadar) {
        ++sorulan;
        return kadar <= 64;
    };
    QString hata;
    EXPECT_FALSE(jpegYaz(b, img, JpegAyari{100, 300}, akis, &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(sorulan, 5);
}
