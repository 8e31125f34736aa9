// Characters the chosen font lacks come from fallback fonts, which the font system opens as a layout
// asks for them. A fallback font may hold a character that fontconfig does not list for it (Droid
// Sans Fallback holds a NUL): such a character is taken from it only once another character has
// opened it. A string with a NUL before a character only that font has came out another width the
// first time it was laid out than every time after, so the size checks judged another box than the
// one drawn, and its first picture was not its second.
//
// Each case uses a family and size no other test here lays out, so that its first measuring and its
// first drawing are the first layouts in their fonts.
#include "texts/renkli_stil.h"
#include "texts/yazici.h"
#include "texts/yazisiniri.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace lokumix;

namespace {

struct Durum {
    const char* ne;
    std::u16string metin;
    const char* aile;
    int S, stilKodu, kontur, golge, aci;
};

} // namespace

TEST(YedekFont, OlculenKutuCizilenKutudurVeIkinciCizimIlkiGibidir) {
    // The font that holds both the NUL and the ideographs below; scripts/deps.sh installs it.
    ASSERT_TRUE(QFontDatabase::families().contains("Droid Sans Fallback"))
        << "fonts-droid-fallback is not installed (scripts/deps.sh test)";
    const Durum durumlar[] = {
        // The text fuzz target's input kept in fuzz/girdiler/yazi/yedek-font-nul: size box 12,
        // outline -2, a shadow beyond any picture, turned upside down.
        {"fuzz input",
         {0x0000, 0x0000, 0x0000, 0x0000, 0x754D, 0x2774, 0xFF27, 0xE4FF, 0x27B0, 0x2727, 0x0000},
         "Nimbus Sans",
         24,
         0,
         -2,
         1344798780,
         180},
        // The least that shows it, and the same bold italic, outlined, with a shadow, turned a quarter.
        {"NUL, ideograph", {0x0000, 0x754D}, "DejaVu Sans", 26, 0, 0, 0, 0},
        {"turned", {0x0000, 0x0000, 0x7530, 0x7531, 'L', 'o', 'k'}, "DejaVu Serif", 34, 3, 4, 3, 90},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        const QString metin = QString::fromStdU16String(d.metin);
        const YaziStili stil = test::renkliStil(d.aile, d.S, d.stilKodu, d.kontur, d.golge);

        // As the text panel and the fuzz target do: measure, check, then draw.
        const QSize etiket = olcumEtiketi(metin, etiketFontu(stil));
        const QSize kutu(kutuEni(stil.S, etiket.width()), etiket.height());
        const bool yan = d.aci == 90 || d.aci == 270;
        ASSERT_TRUE(yaziKutusuOlabilir(kutu, QSize(), yan));
        const YaziResmi ilk = duzyazi(metin, stil, d.aci);
        EXPECT_EQ(yan ? QSize(ilk.H, ilk.W) : QSize(ilk.W, ilk.H), kutu);
        EXPECT_EQ(ilk.resim.boyut(), QSize(YAZIKAT * ilk.W, YAZIKAT * ilk.H));

        // Measured again, and drawn again: the same box, every pixel the same.
        EXPECT_EQ(olcumEtiketi(metin, etiketFontu(stil)), etiket);
        const YaziResmi ikinci = duzyazi(metin, stil, d.aci);
        EXPECT_EQ(QSize(ikinci.W, ikinci.H), QSize(ilk.W, ilk.H));
        EXPECT_TRUE(ikinci.resim.goruntu() == ilk.resim.goruntu());
    }
}
