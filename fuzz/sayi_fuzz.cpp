// Random text typed into the size entry, read with the Turkish and with the C locale: the number
// reader, the size limits and the centimetres to pixels that an accepted size becomes; and the
// size the entry opens with, which must read back as itself.
#include "core/boyutlama.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void bozuk(const char* ne, const QString& metin) {
    std::fprintf(stderr, "fuzz_sayi: %s: \"%s\"\n", ne, qPrintable(metin));
    std::abort();
}

// The sheet panel's scale, in pixels a millimetre: from a small window to a large screen.
lokumix::Genis olcekSec(std::uint8_t b) {
    return 1.0L + lokumix::Genis(b) / 32;
}

// A plain decimal as the C library reads it ("-12.5"), for the texts made of nothing else.
bool duzOndalik(const QString& t, QChar ayirac, std::string* ascii) {
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) *ascii += char(t[i++].unicode());
    bool ayiracVar = false;
    int rakam = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == ayirac && !ayiracVar) {
            ayiracVar = true;
            *ascii += '.';
        } else if (t[i] >= u'0' && t[i] <= u'9') {
            *ascii += char(t[i].unicode());
            ++rakam;
        } else {
            return false;
        }
    }
    return rakam > 0;
}

void oku(const QString& metin, const QLocale& yerel, std::uint8_t ayarlar) {
    using namespace lokumix;
    const std::optional<Genis> sayi = sayiOku(metin, yerel);
    if (sayi && !std::isfinite(*sayi)) bozuk("not a finite number", metin);

    // Texts of an optional ASCII sign, ASCII digits and one decimal separator are plain numbers.
    std::string ascii;
    const QString kirpik = metin.trimmed();
    if (yerel.decimalPoint().size() == 1 && duzOndalik(kirpik, yerel.decimalPoint()[0], &ascii)) {
        errno = 0;
        const long double beklenen = std::strtold(ascii.c_str(), nullptr);
        if (errno == 0 && std::isfinite(beklenen) && (beklenen == 0 || std::fabs(beklenen) >= LDBL_MIN)) {
            if (!sayi) bozuk("a plain number refused", metin);
            if (*sayi != beklenen) bozuk("a plain number misread", metin);
        }
    }
    if (!sayi) return;

    // Both sides typed the same: the limits of both orientations, and the pixels of what passes.
    const EbatCm ebat{*sayi, *sayi};
    for (const bool yatay : {false, true}) {
        if (!ebatKabul(ebat, yatay)) continue;
        const EbatCm sinir = ebatSiniri(yatay);
        if (!(*sayi > 0 && *sayi <= std::max(sinir.en, sinir.boy)))
            bozuk("a size out of bounds accepted", metin);
        const Genis olcek = olcekSec(ayarlar);
        const int piksel = cmPiksel(*sayi, olcek);
        if (piksel < 1 || piksel > cmPiksel(28, olcek)) bozuk("pixels out of the sheet", metin);
        // The entry opens with the box in centimetres; pressing OK must read that text back.
        const Genis cm = pikselCm(piksel, olcek);
        const QString gosterilen = sayiMetni(cm, yerel);
        const std::optional<Genis> geri = sayiOku(gosterilen, yerel);
        if (!geri || std::fabs(double(*geri) - double(cm)) > 1e-9)
            bozuk("the size shown does not read back", gosterilen);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    if (boy == 0) return 0;
    // The first byte: how the rest becomes text (UTF-8, or raw UTF-16 code units with unpaired
    // surrogates and all), and the scale for the pixels.
    const std::uint8_t ayar = veri[0];
    ++veri;
    --boy;
    QString metin;
    if (ayar & 1) {
        metin.resize(qsizetype(boy / 2));
        std::memcpy(metin.data(), veri, (boy / 2) * 2);
    } else {
        metin = QString::fromUtf8(reinterpret_cast<const char*>(veri), qsizetype(boy));
    }
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    static const QLocale c = QLocale::c();
    oku(metin, turkce, ayar);
    oku(metin, c, ayar);
    return 0;
}
