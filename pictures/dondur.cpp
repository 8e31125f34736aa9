#include "pictures/dondur.h"
#include "platform/paralel.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LOKUMIX_DONUS_AVX2 1
#endif

namespace lokumix {

namespace {

int ceyrekTur(int aci) {
    switch (aci) {
    case 90:
    case -270:
        return 1;
    case 180:
    case -180:
        return 2;
    case 270:
    case -90:
        return 3;
    default:
        return 0;
    }
}

// One quarter turn: h source rows of w pixels become w destination rows of h, clockwise when saga.
struct Ceyrek {
    const uchar* kaynak;
    qsizetype kadim; // bytes from one source row to the next
    QRgb* hedef;
    qsizetype adim; // pixels from one destination row to the next
    int w, h;
    bool saga;

    const QRgb* satir(int y) const { return reinterpret_cast<const QRgb*>(kaynak + y * kadim); }
    // Where source pixel (x, y) goes.
    QRgb* yer(int x, int y) const {
        return saga ? hedef + x * adim + (h - 1 - y) : hedef + (w - 1 - x) * adim + y;
    }
};

// One group: the source rows y .. y + n - 1 across the columns x0 .. x1 - 1 of a strip, a whole
// number of n x n blocks. r holds the rows from x0 on, in the order their pixels land in a
// destination row (bottom row first when clockwise); the first block's n destination rows begin at
// d and follow each other dadim pixels apart. The grup functions below, one for each instruction
// set, turn a group block after block.
struct Grup {
    const QRgb* r[8];
    QRgb* d;
    qsizetype dadim;
    Grup(const Ceyrek& c, int n, int y, int x0) {
        for (int j = 0; j < n; ++j)
            r[j] = c.satir(c.saga ? y + n - 1 - j : y + j) + x0;
        d = c.yer(x0, c.saga ? y + n - 1 : y);
        dadim = c.saga ? c.adim : -c.adim;
    }
};

void grupDuz(const Ceyrek& c, int y, int x0, int x1) {
    constexpr int N = 4;
    Grup g(c, N, y, x0);
    for (int x = 0; x < x1 - x0; x += N, g.d += N * g.dadim)
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j)
                g.d[i * g.dadim + j] = g.r[j][x + i];
}

#ifdef __SSE2__
// A 4 x 4 block of pixels turned a quarter: rows a, b, c, d come out as the four rows of their
// transpose, row i holding column i of the block.
inline void dortluCevir(__m128i a, __m128i b, __m128i c, __m128i d, __m128i s[4]) {
    const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
    const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
    s[0] = _mm_unpacklo_epi64(ab0, cd0);
    s[1] = _mm_unpackhi_epi64(ab0, cd0);
    s[2] = _mm_unpacklo_epi64(ab1, cd1);
    s[3] = _mm_unpackhi_epi64(ab1, cd1);
}

void grupSse2(const Ceyrek& c, int y, int x0, int x1) {
    constexpr int N = 4;
    Grup g(c, N, y, x0);
    const auto yukle = [&](int j, int x) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(g.r[j] + x));
    };
    for (int x = 0; x < x1 - x0; x += N, g.d += N * g.dadim) {
        __m128i s[N];
        dortluCevir(yukle(0, x), yukle(1, x), yukle(2, x), yukle(3, x), s);
        for (int i = 0; i < N; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(g.d + i * g.dadim), s[i]);
    }
}
#endif

#ifdef LOKUMIX_DONUS_AVX2
// An 8 x 8 block turned a quarter: the eight rows come out as the eight rows of their transpose.
// Within each 128-bit half, pairs of 32-bit and then of 64-bit values are interleaved (four 4 x 4
// transposes side by side); swapping halves between registers four apart finishes it.
__attribute__((target("avx2"))) inline void sekizliCevir(const __m256i r[8], __m256i s[8]) {
    __m256i a[8], b[8];
    for (int i = 0; i < 8; i += 2) {
        a[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
        a[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
    }
    for (int i = 0; i < 8; i += 4) {
        b[i] = _mm256_unpacklo_epi64(a[i], a[i + 2]);
        b[i + 1] = _mm256_unpackhi_epi64(a[i], a[i + 2]);
        b[i + 2] = _mm256_unpacklo_epi64(a[i + 1], a[i + 3]);
        b[i + 3] = _mm256_unpackhi_epi64(a[i + 1], a[i + 3]);
    }
    for (int i = 0; i < 4; ++i) {
        s[i] = _mm256_permute2x128_si256(b[i], b[i + 4], 0x20);
        s[i + 4] = _mm256_permute2x128_si256(b[i], b[i + 4], 0x31);
    }
}

__attribute__((target("avx2"))) void grupAvx2(const Ceyrek& c, int y, int x0, int x1) {
    constexpr int N = 8;
    Grup g(c, N, y, x0);
    for (int x = 0; x < x1 - x0; x += N, g.d += N * g.dadim) {
        __m256i r[N], s[N];
        for (int j = 0; j < N; ++j)
            r[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.r[j] + x));
        sekizliCevir(r, s);
        for (int i = 0; i < N; ++i)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(g.d + i * g.dadim), s[i]);
    }
}
#endif

// The picture is taken in strips of SERIT source columns, and every strip in groups of n rows in the
// order their pixels land in its destination rows. A group reads each of its rows in one run and
// writes the next n pixels of every destination row of the strip; the strip's destination lines
// (SERIT of them, 16 KB) stay in the first-level cache until they are full, so both sides move
// through memory front to back, much as a copy does.
constexpr int SERIT = 256;

using GrupIsi = void (*)(const Ceyrek&, int, int, int);

// The source columns [xa, xb) turned: whole groups of n up to the last whole group of the picture,
// the columns beyond it one pixel at a time. xa is a multiple of n. The parts of a picture split at
// such columns write destination rows of their own.
void ceyrekTurla(const Ceyrek& c, int n, GrupIsi grup, int xa, int xb) {
    const int wn = c.w - c.w % n, hn = c.h - c.h % n;
    const int gb = std::min(xb, wn);
    // The rows left over from the groups are the ones that land at the ends of the destination
    // rows: the top ones when clockwise, the bottom ones otherwise.
    const int ilk = c.saga ? c.h - hn : 0;
    for (int x0 = xa; x0 < gb; x0 += SERIT) {
        const int x1 = std::min(x0 + SERIT, gb);
        for (int k = 0; k < hn; k += n)
            grup(c, c.saga ? ilk + hn - n - k : k, x0, x1);
    }
    const int kalan = c.saga ? 0 : hn;
    for (int y = kalan; y < kalan + c.h - hn; ++y)
        for (int x = xa; x < gb; ++x)
            *c.yer(x, y) = c.satir(y)[x];
    // The columns left over, one pixel at a time.
    for (int y = 0; y < c.h; ++y)
        for (int x = std::max(xa, wn); x < xb; ++x)
            *c.yer(x, y) = c.satir(y)[x];
}

// The picture's columns shared among the parts at multiples of n, the last part taking the columns
// left over.
void ceyrekTurla(const Ceyrek& c, int n, GrupIsi grup, int parcalar) {
    const int gruplar = c.w / n;
    parcalar = std::clamp(parcalar, 1, std::max(gruplar, 1));
    paralelde(parcalar, [&](int i) {
        const int xa = int(qint64(gruplar) * i / parcalar) * n;
        const int xb = i + 1 == parcalar ? c.w : int(qint64(gruplar) * (i + 1) / parcalar) * n;
        ceyrekTurla(c, n, grup, xa, xb);
    });
}

void ceyrekTurla(const Ceyrek& c, ic::DonusYolu yol, int parcalar) {
    switch (yol) {
    case ic::DonusYolu::Avx2:
#ifdef LOKUMIX_DONUS_AVX2
        return ceyrekTurla(c, 8, grupAvx2, parcalar);
#endif
    case ic::DonusYolu::Sse2:
#ifdef __SSE2__
        return ceyrekTurla(c, 4, grupSse2, parcalar);
#endif
    case ic::DonusYolu::Duz:
        break;
    }
    ceyrekTurla(c, 4, grupDuz, parcalar);
}

} // namespace

namespace ic {

DonusYolu enIyiDonusYolu() {
#ifdef LOKUMIX_DONUS_AVX2
    if (__builtin_cpu_supports("avx2")) return DonusYolu::Avx2;
#endif
#ifdef __SSE2__
    return DonusYolu::Sse2;
#else
    return DonusYolu::Duz;
#endif
}

Bitmap resimdondur(const Bitmap& kaynak, int aci, DonusYolu yol, int parcalar) {
    const QImage& src = kaynak.goruntu();
    const int tur = ceyrekTur(aci);
    const int w = src.width(), h = src.height();
    QImage dst = (tur % 2 == 1) ? QImage(h, w, QImage::Format_RGB32) : QImage(w, h, QImage::Format_RGB32);
    if (dst.isNull() || src.isNull()) return Bitmap();
    QRgb* const hedef = reinterpret_cast<QRgb*>(dst.bits());
    const qsizetype adim = dst.bytesPerLine() / qsizetype(sizeof(QRgb));
    if (tur % 2 == 1) {
        ceyrekTurla(Ceyrek{src.constBits(), src.bytesPerLine(), hedef, adim, w, h, tur == 1}, yol, parcalar);
    } else {
        parcalar = std::clamp(parcalar, 1, std::max(h, 1));
        paralelde(parcalar, [&](int i) {
            for (int y = int(qint64(h) * i / parcalar); y < int(qint64(h) * (i + 1) / parcalar); ++y) {
                const QRgb* satir = reinterpret_cast<const QRgb*>(src.constScanLine(y));
                if (tur == 0)
                    std::copy(satir, satir + w, hedef + y * adim);
                else
                    std::reverse_copy(satir, satir + w, hedef + (h - 1 - y) * adim);
            }
        });
    }
    Bitmap sonuc(dst);
    sonuc.setSeffafRenk(SEFFAFRENK);
    return sonuc;
}

} // namespace ic

Bitmap resimdondur(const Bitmap& kaynak, int aci) {
    static const ic::DonusYolu yol = ic::enIyiDonusYolu();
    return ic::resimdondur(kaynak, aci, yol);
}

} // namespace lokumix
