#pragma once
// The arithmetic every size rule of the program uses: extended precision reals, rounding up for
// screen layout, round-half-to-even for output geometry and centimetres, truncating division.
#include <cmath>
#include <cstdint>

namespace lokumix {

using Genis = long double; // extended precision

// Smallest integer not below x: 2.5 -> 3, -2.5 -> -2.
inline int tavan(Genis x) {
    return static_cast<int>(std::ceil(x));
}

// Largest integer not above x.
inline int taban(Genis x) {
    return static_cast<int>(std::floor(x));
}

// Nearest integer, ties to the even one: 82.5 -> 82, 83.5 -> 84, -2.5 -> -2.
inline long long yuvarla(Genis x) {
    Genis alt = std::floor(x);
    Genis fark = x - alt;
    long long a = static_cast<long long>(alt);
    if (fark < 0.5L) return a;
    if (fark > 0.5L) return a + 1;
    return (a % 2 == 0) ? a : a + 1;
}

// x rounded to one decimal place with the tenths rounded half to even: 12.25 -> 12.2, 12.35 -> 12.4.
inline Genis yuvarlaOnda(Genis x) {
    return static_cast<Genis>(yuvarla(x * 10.0L)) / 10.0L;
}

// Integer division truncating toward zero: -3 div 2 = -1.
inline int bol(int a, int b) {
    return a / b;
}

// Exact ceiling of a / b for positive b, in integers (no rounding error however large the operands).
inline long long tavanBol(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) == (b < 0))) ++q;
    return q;
}

} // namespace lokumix
