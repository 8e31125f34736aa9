// The key table, the arrow step and its limits, and the registry's side of a duplicate.
#include "items/kisayol.h"
#include "sheet/kayit.h"

#include <gtest/gtest.h>

using namespace lokumix;

// Each row gives a key, its modifiers, the platform's native key code and the command tusKomutu
// must return, where std::nullopt means no command; the row's name goes into any failure message,
// so the failing row can be found.
TEST(TusTablosu, TuslarinKomutlari) {
    struct Durum {
        const char* ad;
        int tus;
        Qt::KeyboardModifiers kip;
        quint32 yerel;
        std::optional<TusKomutu> komut;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, kp = Qt::KeypadModifier;
    // The rows pin down these rules: Ctrl+S and Ctrl+P keep their command whatever Shift or Alt is
    // added, but give nothing without Ctrl. Keypad plus and minus are known either by the keypad
    // modifier or by their native code alone, even with a zero key. The main keyboard's plus and
    // minus, with native '+' and '-', give nothing, as do Backspace and Enter.
    const Durum durumlar[] = {
        {"Ctrl+S", Qt::Key_S, ctrl, 0, TusKomutu::SayfaKaydet},
        {"Ctrl+Shift+Alt+S", Qt::Key_S, ctrl | Qt::ShiftModifier | Qt::AltModifier, 0,
         TusKomutu::SayfaKaydet},
        {"S alone", Qt::Key_S, {}, 0, std::nullopt},
        {"Shift+S", Qt::Key_S, Qt::ShiftModifier, 0, std::nullopt},
        {"Ctrl+P", Qt::Key_P, ctrl, 0, TusKomutu::Yazdir},
        {"Ctrl+Shift+P", Qt::Key_P, ctrl | Qt::ShiftModifier, 0, TusKomutu::Yazdir},
        {"P alone", Qt::Key_P, {}, 0, std::nullopt},
        {"keypad plus, modifier", Qt::Key_Plus, kp, 0, TusKomutu::Buyult},
        {"keypad minus, modifier", Qt::Key_Minus, kp, 0, TusKomutu::Kucult},
        {"keypad plus, own code", Qt::Key_Plus, {}, 0xffab, TusKomutu::Buyult},
        {"keypad minus, own code", Qt::Key_Minus, {}, 0xffad, TusKomutu::Kucult},
        {"keypad plus, own code only", 0, {}, 0xffab, TusKomutu::Buyult},
        {"Ctrl + keypad plus", Qt::Key_Plus, kp | ctrl, 0, TusKomutu::Buyult},
        {"plus of the main keyboard", Qt::Key_Plus, {}, '+', std::nullopt},
        {"minus of the main keyboard", Qt::Key_Minus, {}, '-', std::nullopt},
        {"left", Qt::Key_Left, {}, 0, TusKomutu::Sola},
        {"right", Qt::Key_Right, {}, 0, TusKomutu::Saga},
        {"up", Qt::Key_Up, {}, 0, TusKomutu::Yukari},
        {"down", Qt::Key_Down, {}, 0, TusKomutu::Asagi},
        {"keypad left", Qt::Key_Left, kp, 0, TusKomutu::Sola},
        {"Esc", Qt::Key_Escape, {}, 0, TusKomutu::Vazgec},
        {"Delete", Qt::Key_Delete, {}, 0, TusKomutu::Sil},
        {"keypad Delete", Qt::Key_Delete, kp, 0, TusKomutu::Sil},
        {"Backspace", Qt::Key_Backspace, {}, 0, std::nullopt},
        {"Enter", Qt::Key_Return, {}, 0, std::nullopt},
        {"letter", Qt::Key_A, {}, 'a', std::nullopt},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(tusKomutu(d.tus, d.kip, d.yerel), d.komut) << d.ad;
    // Of the commands checked, only saving and printing answer true to herYerde; zoom, arrow, Esc
    // and delete answer false.
    EXPECT_TRUE(herYerde(TusKomutu::SayfaKaydet));
    EXPECT_TRUE(herYerde(TusKomutu::Yazdir));
    for (TusKomutu k :
         {TusKomutu::Kucult, TusKomutu::Buyult, TusKomutu::Sola, TusKomutu::Vazgec, TusKomutu::Sil})
        EXPECT_FALSE(herYerde(k));
}

TEST(OkTusu, AdimBirMilimetreYukariYuvarlanir) {
    EXPECT_EQ(okAdimi(2.2762L), 3);
    EXPECT_EQ(okAdimi(3.0L), 3);
    EXPECT_EQ(okAdimi(3.0001L), 4);
    EXPECT_EQ(okAdimi(1.0L), 1);
    // okYonu gives a unit vector for each arrow command and (0, 0) for Sil, so a step scaled by it
    // moves nothing.
    EXPECT_EQ(okYonu(TusKomutu::Sola), QPoint(-1, 0));
    EXPECT_EQ(okYonu(TusKomutu::Asagi), QPoint(0, 1));
    EXPECT_EQ(okYonu(TusKomutu::Sil), QPoint(0, 0));
}

// okIleKaydir returns the box's new top-left for a step on a sheet of the given size. A step that
// would carry the box's centre past an edge stops that centre on the edge, edges included. A box
// already past an edge is not pulled back, but it cannot go further out. Trace: x 359 and width 80
// put the centre at 399; +3 would make it 402, past 400, so x stops at 360.
TEST(OkTusu, OgeninOrtasiSayfadaKalir) {
    const QSize alan(400, 560);
    struct Durum {
        const char* ad;
        QRect kutu;
        QPoint adim, sonuc;
    };
    const Durum durumlar[] = {
        {"inside, free move", {100, 100, 80, 60}, {3, 0}, {103, 100}},
        {"inside, up", {100, 100, 80, 60}, {0, -3}, {100, 97}},
        // The centre may reach the right edge exactly (360 + 40 = 400) but not pass it.
        {"stops with its centre on the right edge", {359, 100, 80, 60}, {3, 0}, {360, 100}},
        {"centre on the right edge: no further", {360, 100, 80, 60}, {3, 0}, {360, 100}},
        {"centre on the left edge", {-40, 100, 80, 60}, {-3, 0}, {-40, 100}},
        {"stops at the top", {100, -29, 80, 60}, {0, -3}, {100, -30}},
        {"stops at the bottom", {100, 528, 80, 60}, {0, 3}, {100, 530}},
        {"odd width: centre 1/2 px inside at most", {100, 100, 81, 61}, {-500, 0}, {-40, 100}},
        // A drag may have left an item further out: it does not go further, and it comes back.
        {"beyond the right edge, outwards", {390, 100, 80, 60}, {3, 0}, {390, 100}},
        {"beyond the right edge, back", {390, 100, 80, 60}, {-3, 0}, {387, 100}},
        {"beyond the top, sideways", {100, -100, 80, 60}, {3, 0}, {103, -100}},
        // A box larger than the sheet still moves until its edge shows.
        {"larger than the sheet", {-300, 0, 900, 60}, {-3, 0}, {-303, 0}},
        {"larger than the sheet, at its limit", {-450, 0, 900, 60}, {-3, 0}, {-450, 0}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(okIleKaydir(d.kutu, d.adim, alan), d.sonuc) << d.ad;
}

TEST(Cogaltma, KayittaKopyaKaynagaBenzer) {
    Kayit k;
    const int a = k.yeniResimSlotu();
    const int b = k.yeniResimSlotu();
    const int c = k.yeniResimSlotu();
    ResimSlotu& s = k.resim(a);
    s.resimkaynak = "/ev/pasta.png";
    s.resimyol = "/tmp/lokumix-x/20261212101010.png";
    s.calismaKopyasi = true;
    s.resimrenkli = Bitmap(4, 4, 0x0000FF);
    s.resimgriton = true;
    s.resimbeyazfon = false;
    // Slots are numbered from 1 upward, so the three new slots are 1, 2 and 3, and n below is 4.
    ASSERT_EQ(c, 3);
    ASSERT_NE(b, a);

    const int n = k.yeniResimSlotu();
    k.resimCogalt(a, n);
    const ResimSlotu& kopya = k.resim(n);
    // The new slot number minus one, not the source's: slots 1 to 3, duplicating 1 gives "Kopya 3".
    EXPECT_EQ(kopya.resimkaynak, "Kopya 3");
    // The copy names the same working file as its source, which is why the file's user count below
    // is 2.
    EXPECT_EQ(kopya.resimyol, s.resimyol);
    EXPECT_TRUE(kopya.calismaKopyasi);
    EXPECT_TRUE(kopya.resimgriton);
    EXPECT_FALSE(kopya.resimbeyazfon);
    EXPECT_EQ(kopya.resimrenkli.goruntu(), s.resimrenkli.goruntu());
    EXPECT_EQ(k.calismaDosyasiKullanicisi(s.resimyol), 2);

    // Its colour master is its own: changing one leaves the other.
    k.resim(n).resimrenkli.duzenle().fill(qRgb(9, 9, 9));
    // The source was built in one colour and the copy was just filled with another; the source
    // still reads its first colour, so the two bitmaps share no pixels.
    EXPECT_EQ(k.resim(a).resimrenkli.goruntu().pixel(0, 0), qRgb(255, 0, 0));
    k.resim(a).resimrenkli.duzenle().fill(qRgb(7, 7, 7));
    EXPECT_EQ(k.resim(n).resimrenkli.goruntu().pixel(0, 0), qRgb(9, 9, 9));

    // Users of a working file go with their slots.
    k.resimBirak(a);
    EXPECT_EQ(k.calismaDosyasiKullanicisi(kopya.resimyol), 1);
    k.resimBirak(n);
    EXPECT_EQ(k.calismaDosyasiKullanicisi("/tmp/lokumix-x/20261212101010.png"), 0);
    EXPECT_EQ(k.calismaDosyasiKullanicisi(QString()), 0);
}

TEST(Cogaltma, TabloSinirindaKopya) {
    // A duplicate past the first 100 slots grows the table; its source stays intact.
    Kayit k;
    // One hundred new slots take the numbers 1 to 100, so slot 100 is the last of them and the
    // next slot, 101, is the first past that size.
    for (int i = 0; i < 100; ++i)
        k.yeniResimSlotu();
    k.resim(100).resimyol = "/tmp/y.jpg";
    k.resim(100).resimrenkli = Bitmap(2, 2, 0x00FF00);
    const int n = k.yeniResimSlotu();
    ASSERT_EQ(n, 101);
    k.resimCogalt(100, n);
    EXPECT_EQ(k.resim(101).resimkaynak, "Kopya 100");
    EXPECT_EQ(k.resim(100).resimyol, "/tmp/y.jpg");
    EXPECT_EQ(k.resim(101).resimrenkli.goruntu().pixel(1, 1), qRgb(0, 255, 0));
    // Source and copy both use "/tmp/y.jpg", so the count is 2 across the boundary too.
    EXPECT_EQ(k.calismaDosyasiKullanicisi("/tmp/y.jpg"), 2);
}
