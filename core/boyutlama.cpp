/*
 * Zooms, quarter-turns and squares boxes about their centres, converts between centimetres and
 * sheet-panel pixels, reads locale-typed numbers, and gives the preset sizes and the limits the
 * size entry checks. Rounding goes through tavan and yuvarlaOnda, with products taken in long
 * double.
 */
#include "core/boyutlama.h"

#include <charconv>
#include <string>

namespace lokumix {

// The step double lies just above 0.02, so v = 100 grows by ceil(2.000…) = 3 and shrinks by
// ceil(-2.000…) = -2.
int buyutmeFarki(int v, int yon) {
    return tavan(Genis(v) * Genis(BUYUTME_ADIMI) * Genis(yon));
}

std::optional<QRect> buyutulmus(const QRect& kutu, int yon) {
    if (kutu.width() < EN_KUCUK_KENAR || kutu.height() < EN_KUCUK_KENAR) return std::nullopt;
    const long long en = kutu.width() + buyutmeFarki(kutu.width(), yon);
    const long long boy = kutu.height() + buyutmeFarki(kutu.height(), yon);
    if (en > EN_BUYUK_KENAR || boy > EN_BUYUK_KENAR) return std::nullopt;
    // The shift uses the new size, not the change: 100 growing to 103 moves Left by ceil(1.03) =
    // 2, while 100 shrinking to 98 gives ceil(-0.98) = 0, so Left stays.
    const int sol = kutu.x() - tavan(Genis(en) * Genis(BUYUTME_ADIMI) * Genis(yon) / 2);
    const int ust = kutu.y() - tavan(Genis(boy) * Genis(BUYUTME_ADIMI) * Genis(yon) / 2);
    return QRect(sol, ust, int(en), int(boy));
}

QRect ceyrekDonmus(const QRect& kutu) {
    const int W = kutu.width(), H = kutu.height();
    // W = 101, H = 40: Left moves by ceil(30.5) = 31 and Top by ceil(-30.5) = -30.
    return QRect(kutu.x() + tavan(Genis(W - H) / 2), kutu.y() + tavan(Genis(H - W) / 2), H, W);
}

QRect kareKutu(const QRect& kutu) {
    const int W = kutu.width(), H = kutu.height();
    int en = W, boy = H;
    // Equal sides take the else branch and leave the box unchanged; 100 x 60 becomes 60 x 60 with
    // Left moved by 20.
    if (W > H)
        en = H;
    else
        boy = W;
    return QRect(kutu.x() + tavan(Genis(W - en) / 2), kutu.y() + tavan(Genis(H - boy) / 2), en, boy);
}

int cmPiksel(Genis cm, Genis olcek) {
    // olcek is pixels per millimetre, hence the 10: 19.6 cm at scale 2 gives 392.
    return tavan(cm * olcek * 10);
}

Genis pikselCm(int piksel, Genis olcek) {
    // A zero or negative scale gives 0 instead of dividing by it.
    if (olcek <= 0) return 0;
    return yuvarlaOnda(Genis(piksel) / olcek / 10);
}

QString sayiMetni(Genis x, const QLocale& yerel) {
    QLocale l = yerel;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(double(x), 'g', QLocale::FloatingPointShortest);
}

std::optional<Genis> sayiOku(const QString& metin, const QLocale& yerel) {
    const QString t = metin.trimmed();
    const QString ayirac = yerel.decimalPoint();
    const QString eksi = yerel.negativeSign();
    const QString arti = yerel.positiveSign();
    const QString sifir = yerel.zeroDigit();
    std::string ascii;
    qsizetype i = 0;
    // The locale's minus is tried before ASCII '-'; a plus sign is skipped and adds nothing to the
    // text.
    if (!eksi.isEmpty() && t.startsWith(eksi)) {
        ascii += '-';
        i = eksi.size();
    } else if (t.startsWith(QLatin1Char('-'))) {
        ascii += '-';
        i = 1;
    } else if ((!arti.isEmpty() && t.startsWith(arti)) || t.startsWith(QLatin1Char('+'))) {
        i = t.startsWith(QLatin1Char('+')) ? 1 : arti.size();
    }
    bool ayiracVar = false;
    int rakamlar = 0;
    while (i < t.size()) {
        // Each separator becomes '.', so the fixed-format from_chars reads the text in any locale;
        // a second separator refuses it.
        if (!ayirac.isEmpty() && QStringView(t).sliced(i).startsWith(ayirac)) {
            if (ayiracVar) return std::nullopt;
            ayiracVar = true;
            ascii += '.';
            i += ayirac.size();
            continue;
        }
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii += char(c.unicode());
        } else if (sifir.size() == 1 && c.unicode() >= sifir.at(0).unicode() &&
                   c.unicode() <= sifir.at(0).unicode() + 9) {
            ascii += char('0' + (c.unicode() - sifir.at(0).unicode()));
        } else {
            return std::nullopt;
        }
        ++rakamlar;
        ++i;
    }
    // A sign or separator with no digits is refused.
    if (rakamlar == 0) return std::nullopt;
    long double deger = 0;
    const char* bas = ascii.data();
    const char* son = bas + ascii.size();
    const auto [kalan, hata] = std::from_chars(bas, son, deger, std::chars_format::fixed);
    // A value out of range makes from_chars report an error, so it comes back as nothing.
    if (hata != std::errc() || kalan != son) return std::nullopt;
    return Genis(deger);
}

EbatCm hazirEbat(HazirEbat hangi, int hamuren, int hamurboy) {
    // Sheet sizes arrive in millimetres: 196 x 280 becomes 19.6 x 28 cm.
    const Genis en = Genis(hamuren) / 10, boy = Genis(hamurboy) / 10;
    const Genis kisa = Genis(hamuren < hamurboy ? hamuren : hamurboy) / 10;
    switch (hangi) {
    case HazirEbat::TamSayfa:
        return {en, boy};
    case HazirEbat::Baton2:
        // 16 cm across the short side, long side kept: portrait 196 x 280 gives 16 x 28.
        return hamuren < hamurboy ? EbatCm{16, boy} : EbatCm{en, 16};
    case HazirEbat::Yuvarlak0:
    case HazirEbat::Kare0:
        return {14, 14};
    case HazirEbat::Yuvarlak1:
    case HazirEbat::Kare1:
        return {16.5L, 16.5L};
    case HazirEbat::Yuvarlak2:
    case HazirEbat::Kare2:
        return {kisa, kisa};
    }
    return {};
}

bool yuvarlakMi(HazirEbat hangi) {
    return hangi == HazirEbat::Yuvarlak0 || hangi == HazirEbat::Yuvarlak1 || hangi == HazirEbat::Yuvarlak2;
}

EbatCm ebatSiniri(bool yatay) {
    return yatay ? EbatCm{28, 19.6L} : EbatCm{19.6L, 28};
}

bool ebatKabul(const EbatCm& ebat, bool yatay) {
    const EbatCm s = ebatSiniri(yatay);
    // A side equal to the limit passes; zero and negatives do not.
    return !(ebat.en <= 0 || ebat.boy <= 0 || ebat.en > s.en || ebat.boy > s.boy);
}

QString ebatSiniriMesaji(bool yatay, const QLocale& yerel) {
    const EbatCm s = ebatSiniri(yatay);
    return sayiMetni(s.en, yerel) + QStringLiteral(" x ") + sayiMetni(s.boy, yerel) +
           QStringLiteral(" Altında 0 dan büyük bir değer girin");
}

} // namespace lokumix
