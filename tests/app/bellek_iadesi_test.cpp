// Memory given back to the system. The program keeps large freed blocks for reuse (bellekAyarla):
// a keystroke at a large text size then needs no fresh pages. Once those blocks are not about to be
// used again (the page emptied, steps of the history let go, the program idle for a second) the
// process gives them back, and its resident memory comes down to what it holds.
//
// Each case starts the program's memory settings and measures the whole process, so the suite runs
// in a process of its own (see tests/CMakeLists.txt).
#include "platform/bellek.h"
#include "sheet/gecmis.h"
#include "support/bellek_siniri.h"
#include "support/pencere.h"

#include <QTest>
#include <cstdlib>
#include <malloc.h>
#include <vector>

using namespace lokumix;
using namespace lokumix::test;

namespace {

constexpr long PAY_MB = 64;

long mb(qint64 bayt) {
    return long((bayt + (1 << 20) - 1) >> 20);
}

struct BellekIadesiAyriSurecte : ::testing::Test {
    Pencere p;
    long baslangic = 0;

    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer's allocator keeps freed blocks in quarantine";
#endif
        bellekAyarla(); // as the program starts
        p->dikeysayfaClick();
        QCoreApplication::processEvents();
        malloc_trim(0); // what an earlier case freed is not counted at the start
        baslangic = yerlesikMb();
    }
    // A text at size 200, typed a key at a time, then bold switched on and off eight times.
    void buyukYazi() {
        p->yeniyaziekle();
        p->fontboyuu->setCurrentText("200");
        QTest::keyClicks(p->yazi, "Pasta");
        ASSERT_TRUE(seciliYaziOgesi(*p));
        for (int i = 0; i < 8; ++i)
            QTest::mouseClick(p->kalinyazi, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The pixels the sheet's items hold.
    qint64 sayfadaki() {
        qint64 toplam = 0;
        for (Oge* o : p->ogeler())
            toplam += o->resim().goruntu().sizeInBytes();
        return toplam;
    }
};

TEST_F(BellekIadesiAyriSurecte, YeniSayfadanSonra) {
    buyukYazi();
    const long yazili = yerlesikMb();
    QTest::mouseClick(p->yenidosya, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(p->ogeler().isEmpty());
    ASSERT_TRUE(p->gecmis().geriAlinabilir());
    const long gecmis = mb(p->gecmis().tutulanPiksel());
    const long sonra = yerlesikMb();
    std::printf("start %ld MB, with the text %ld MB, after a new page %ld MB; the history holds %ld MB\n",
                baslangic, yazili, sonra, gecmis);
    EXPECT_LE(sonra, baslangic + gecmis + PAY_MB);
    // Undone, the text comes back from the history.
    p->gecmis().geriAl();
    ASSERT_EQ(p->belge().kayit().yazisayisi, 1);
}

TEST_F(BellekIadesiAyriSurecte, GecmistenAdimlarDusunce) {
    // A history that keeps little: every bold step drops the ones before it.
    p->gecmis().setPikselSiniri(qint64(1) << 20);
    buyukYazi();
    const long gecmis = mb(p->gecmis().tutulanPiksel());
    const long sonra = yerlesikMb();
    std::printf("start %ld MB, after the steps %ld MB; the history holds %ld MB, the sheet %ld MB\n",
                baslangic, sonra, gecmis, mb(sayfadaki()));
    EXPECT_LE(sonra, baslangic + gecmis + 2 * mb(sayfadaki()) + PAY_MB);
}

TEST_F(BellekIadesiAyriSurecte, BirSaniyeBosKalinca) {
    // 256 MB in blocks of 16 MB, each page written, then freed: the process keeps them.
    std::vector<char*> bloklar;
    for (int i = 0; i < 16; ++i) {
        auto* b = static_cast<char*>(std::malloc(std::size_t(16) << 20));
        ASSERT_NE(b, nullptr);
        for (std::size_t k = 0; k < (std::size_t(16) << 20); k += 4096)
            static_cast<volatile char*>(b)[k] = char(k >> 12);
        bloklar.push_back(b);
    }
    for (char* b : bloklar)
        std::free(b);
    const long serbest = yerlesikMb();
    ASSERT_GE(serbest, baslangic + 200);
    // Keys pressed less than a second apart: the blocks stay for the next keystroke.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(p->gizlitext, Qt::Key_Shift);
        QTest::qWait(BostaBellekVerici::BEKLEME_MS / 4);
    }
    const long yazarken = yerlesikMb();
    // A second without input, and a little more.
    QTest::qWait(BostaBellekVerici::BEKLEME_MS + 500);
    const long sonra = yerlesikMb();
    std::printf("start %ld MB, freed %ld MB, while typing %ld MB, idle %ld MB\n", baslangic, serbest,
                yazarken, sonra);
    EXPECT_GE(yazarken, baslangic + 200);
    EXPECT_LE(sonra, baslangic + PAY_MB);
}

} // namespace
