// An item many times larger than the sheet: the page shows its part over the sheet, and composing
// it needs no more memory than the page and the picture.
#include "output/kaydet.h"
#include "output/sayfaciz.h"
#include "support/bellek_siniri.h"
#include "support/ornek_sayfa.h"

#include <QBuffer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace lokumix;

namespace {

using lokumix::test::yerlesikMb;

// How far the memory in use rises above where it stood while the work runs, in megabytes,
// watched every millisecond from another thread.
long tepeArtisiMb(const std::function<bool()>& is) {
    const long once = yerlesikMb();
    std::atomic<bool> bitti{false};
    std::atomic<long> tepe{once};
    std::thread izleyici([&] {
        while (!bitti) {
            tepe = std::max(tepe.load(), yerlesikMb());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const bool tamam = is();
    tepe = std::max(tepe.load(), yerlesikMb());
    bitti = true;
    izleyici.join();
    return tamam ? tepe - once : -1;
}

// A picture whose every 10 x 10 block has its own colour.
Bitmap desenli(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x / 10) % 256, (y / 10) % 256, 128));
    return Bitmap(img);
}

} // namespace

TEST(BuyukOge, SayfaYalnizcaGorunenParcayiCizer) {
    const Bitmap resim = desenli(1000, 1000);
    SayfaGirdisi g = test::bosSayfa(QPageLayout::Portrait, 560);
    // The largest box zooming can make, its centre over the sheet's centre.
    const QRect kutu(-16000 + 196, -16000 + 280, 32767, 32767);
    g.ogeler = {{kutu, &resim, false}};
    QImage sayfa;
    const long sayfaArtisi = tepeArtisiMb([&] { return !sayfaciz(g, 300).isNull(); });
    sayfa = sayfaciz(g, 300);
    ASSERT_FALSE(sayfa.isNull());
    // The page itself is 35 MB; the box at 300 dpi would be gigabytes.
    EXPECT_GE(sayfaArtisi, 0);
    EXPECT_LT(sayfaArtisi, 35 + 100);
    const long kayitArtisi = tepeArtisiMb([&] {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        return sayfaJpegYaz(b, g);
    });
    EXPECT_GE(kayitArtisi, 0);
    EXPECT_LT(kayitArtisi, 100);
    const SayfaGeometrisi geo = sayfaGeometrisi(g, 300);
    // Every pixel of the sheet comes from the picture pixel under it.
    const QRect hedef = hamurdanSayfaya(recct(kutu, geo.olcek), geo);
    int yanlis = 0;
    for (int y = geo.hamurAlani.top() + 5; y < geo.hamurAlani.bottom() - 5; y += 37)
        for (int x = geo.hamurAlani.left() + 5; x < geo.hamurAlani.right() - 5; x += 41) {
            const double bx = (x + 0.5 - hedef.x()) * 1000.0 / hedef.width();
            const double by = (y + 0.5 - hedef.y()) * 1000.0 / hedef.height();
            const QRgb bek = resim.goruntu().pixel(int(bx), int(by));
            const QRgb c = sayfa.pixel(x, y);
            if (std::abs(qRed(c) - qRed(bek)) > 1 || std::abs(qGreen(c) - qGreen(bek)) > 1) ++yanlis;
        }
    EXPECT_EQ(yanlis, 0);
}
