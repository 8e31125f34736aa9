#pragma once
// Numbers kept on a grid of steps (0.1 mm, 0.05 %), as a box that holds such a number takes them:
// the text read exactly as the decimal that was typed (no binary fraction in between, so that a tie
// stays a tie), brought onto the grid with ties to even and into the range, and written back with
// as many decimals as the step needs.
#include <QString>
#include <optional>

namespace lokumix {

// A grid of steps of 1/adimda, from enAz to enCok steps: offsets in mm are {10, -100, 100}
// (-10 to 10 by 0.1). adimda divides a power of ten up to 10^6.
struct AdimIzgarasi {
    int adimda = 1;
    long long enAz = 0, enCok = 0;
};

// A decimal as typed: "-3,27" is {-327, 2}.
struct Ondalik {
    long long sayi = 0;
    int basamak = 0; // digits after the separator
};

// An optional sign, digits and at most one separator (a comma or a point), with at least one digit
// and at most ONDALIK_BASAMAK digits in all; spaces around it are dropped. Anything else is none.
inline constexpr int ONDALIK_BASAMAK = 12;
std::optional<Ondalik> ondalikOku(const QString& metin);

// Whether metin can still become such a number as more is typed ("", "-", ",", "-1,").
bool ondalikBasi(const QString& metin);

// The whole number of steps nearest to d, ties to even, then held to the grid's range.
long long adimaGetir(const Ondalik& d, const AdimIzgarasi& izgara);

// Whether d is exactly n steps of 1/adimda: whether a typed value was kept as it was typed.
bool adimaEsit(const Ondalik& d, long long n, int adimda);

// The decimals that write every step exactly: 10 -> 1, 20 -> 2, 4 -> 2, 1 -> 0.
int adimBasamagi(int adimda);

// n steps written with adimBasamagi decimals and the separator: (-32, 10) -> "-3,2",
// (2101, 20) -> "105,05", (0, 20) -> "0,00".
QString adimMetni(long long n, int adimda, QChar ayirici = QLatin1Char(','));

} // namespace lokumix
