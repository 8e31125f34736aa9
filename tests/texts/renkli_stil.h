#pragma once
// The style the text tests draw in: their own family, size and settings, with a fill, an outline
// and a shadow colour that differ from each other and from white, so that every layer shows.
#include "texts/yazici.h"

namespace lokumix::test {

inline YaziStili renkliStil(const QString& aile, int S, int stilKodu, int kontur, int golge) {
    YaziStili stil;
    stil.aile = aile;
    stil.S = S;
    stil.stilKodu = stilKodu;
    stil.kontur = kontur;
    stil.golge = golge;
    stil.renk = clRed;
    stil.konturRenk = clGreen;
    stil.golgeRenk = clBlue;
    return stil;
}

} // namespace lokumix::test
