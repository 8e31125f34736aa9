// The sink every decoder writes its rows into: key-colour compositing and area-averaging.
#include "platform/okuyucu.h"

#include <algorithm>
#include <cstring>

namespace lokumix {

bool boyutMakul(long long w, long long h) {
    return w > 0 && h > 0 && w <= AZAMI_KENAR && h <= AZAMI_KENAR && w * h <= AZAMI_PIKSEL;
}

namespace {

// Weights are fixed point with this many parts to the whole; each target pixel's weights add up
// to exactly BIR, so a flat area (the key colour above all) comes out exactly as it went in.
constexpr int KESIR = 14;
constexpr std::uint32_t BIR = 1u << KESIR;

// Box-filter weights from n source pixels to m <= n target pixels. Target pixel i covers
// [i*n, (i+1)*n) and source pixel j covers [j*m, (j+1)*m) in units of 1/(n*m) of the whole line,
// so the overlaps are exact integers and each target pixel's overlaps add up to n.
struct Agirliklar {
    std::vector<int> bas;   // first source pixel of each target pixel
    std::vector<int> say;   // how many source pixels it takes
    std::vector<int> konum; // where its weights start in w
    std::vector<std::uint16_t> w;
};

Agirliklar agirliklar(int n, int m) {
    Agirliklar a;
    a.bas.resize(m);
    a.say.resize(m);
    a.konum.resize(m);
    a.w.reserve(std::size_t(m) * (std::size_t(n / m) + 2));
    for (int i = 0; i < m; ++i) {
        const long long ilk = (long long)i * n, son = (long long)(i + 1) * n;
        const int j0 = int(ilk / m), j1 = int((son - 1) / m);
        a.bas[i] = j0;
        a.say[i] = j1 - j0 + 1;
        a.konum[i] = int(a.w.size());
        std::uint32_t toplam = 0;
        std::size_t enBuyuk = a.w.size();
        for (int j = j0; j <= j1; ++j) {
            const long long ortak = std::min(son, (long long)(j + 1) * m) - std::max(ilk, (long long)j * m);
            a.w.push_back(std::uint16_t((ortak * BIR + n / 2) / n));
            toplam += a.w.back();
            if (a.w.back() > a.w[enBuyuk]) enBuyuk = a.w.size() - 1;
        }
        // Rounding leaves the sum a little off BIR; the largest weight takes up the difference.
        a.w[enBuyuk] = std::uint16_t(a.w[enBuyuk] + (BIR - toplam));
    }
    return a;
}

inline std::uint32_t harmanla(std::uint32_t p, std::uint32_t zemin) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return zemin;
    const std::uint32_t b = 255 - a;
    std::uint32_t sonuc = 0xFF000000u;
    for (int kay = 0; kay < 24; kay += 8) {
        const std::uint32_t c = ((p >> kay) & 0xFF) * a + ((zemin >> kay) & 0xFF) * b;
        sonuc |= ((c + 127) / 255) << kay;
    }
    return sonuc;
}

} // namespace

struct Satirlar::Olcek {
    Agirliklar x;
    // Down the picture each source row feeds at most two target rows (the target is never
    // taller): the first one, its weight there, and its weight in the next one.
    std::vector<int> yHedef;
    std::vector<std::uint16_t> yAgirlik1, yAgirlik2;
    std::vector<int> sonKaynak; // the last source row of each target row
    int yayilan = 0;            // target rows finished
};

Satirlar::Satirlar(QSize kaynak, QSize hedef, bool alfa, TColor zemin)
    : kaynak_(kaynak), hedef_(hedef), alfa_(alfa), zemin_(tcolorRgb(zemin) | 0xFF000000u) {
    if (hedef.isEmpty() || kaynak.isEmpty() || hedef.width() > kaynak.width() ||
        hedef.height() > kaynak.height())
        throw OkumaHatasi("Geçersiz ölçek");
    sonuc_ = QImage(hedef, QImage::Format_RGB32);
    if (sonuc_.isNull()) throw OkumaHatasi("Bellek yetmedi");
    dogrudan_ = (kaynak == hedef);
    if (dogrudan_) {
        blok_ = kaynak.height();
        return;
    }
    blok_ = 16;
    const int w = kaynak.width(), h = kaynak.height(), W = hedef.width(), H = hedef.height();
    tampon_.resize(std::size_t(blok_) * w);
    yatay_.resize(std::size_t(W) * 3);
    toplam_[0].assign(std::size_t(W) * 3, 0);
    toplam_[1].assign(std::size_t(W) * 3, 0);
    olcek_ = std::make_unique<Olcek>();
    olcek_->x = agirliklar(w, W);
    const Agirliklar y = agirliklar(h, H);
    olcek_->yHedef.assign(h, 0);
    olcek_->yAgirlik1.assign(h, 0);
    olcek_->yAgirlik2.assign(h, 0);
    olcek_->sonKaynak.resize(H);
    std::vector<char> gorulen(h, 0);
    for (int i = 0; i < H; ++i) {
        olcek_->sonKaynak[i] = y.bas[i] + y.say[i] - 1;
        for (int k = 0; k < y.say[i]; ++k) {
            const int j = y.bas[i] + k;
            const std::uint16_t a = y.w[std::size_t(y.konum[i] + k)];
            if (gorulen[j]) {
                olcek_->yAgirlik2[j] = a; // the row straddles target rows i - 1 and i
            } else {
                gorulen[j] = 1;
                olcek_->yHedef[j] = i;
                olcek_->yAgirlik1[j] = a;
            }
        }
    }
}

Satirlar::~Satirlar() = default;

std::uint8_t* Satirlar::yer(int y) {
    if (dogrudan_) return sonuc_.scanLine(y);
    return reinterpret_cast<std::uint8_t*>(tampon_.data() + std::size_t(y - islenen_) * kaynak_.width());
}

void Satirlar::yatayOlcekle(const std::uint32_t* kaynak, std::uint16_t* hedef) const {
    const Agirliklar& a = olcek_->x;
    const int W = hedef_.width();
    for (int i = 0; i < W; ++i) {
        const std::uint32_t* p = kaynak + a.bas[i];
        const std::uint16_t* w = a.w.data() + a.konum[i];
        std::uint32_t b = 0, g = 0, r = 0;
        for (int k = 0, n = a.say[i]; k < n; ++k) {
            const std::uint32_t c = p[k];
            b += w[k] * (c & 0xFF);
            g += w[k] * ((c >> 8) & 0xFF);
            r += w[k] * ((c >> 16) & 0xFF);
        }
        // 8.8 fixed point: at most 255 * 256, which a 16-bit word holds.
        hedef[3 * i] = std::uint16_t((b + (1u << (KESIR - 9))) >> (KESIR - 8));
        hedef[3 * i + 1] = std::uint16_t((g + (1u << (KESIR - 9))) >> (KESIR - 8));
        hedef[3 * i + 2] = std::uint16_t((r + (1u << (KESIR - 9))) >> (KESIR - 8));
    }
}

void Satirlar::dikeyTopla(const std::uint16_t* satir, int y) {
    Olcek& o = *olcek_;
    const std::size_t n = yatay_.size();
    const int i = o.yHedef[y];
    {
        std::uint32_t* t = toplam_[i & 1].data();
        const std::uint32_t a = o.yAgirlik1[y];
        for (std::size_t k = 0; k < n; ++k)
            t[k] += a * satir[k];
    }
    if (const std::uint32_t a = o.yAgirlik2[y]; a != 0) {
        std::uint32_t* t = toplam_[(i + 1) & 1].data();
        for (std::size_t k = 0; k < n; ++k)
            t[k] += a * satir[k];
    }
    // Sums of at most 255 * 256 * BIR fit in 32 bits; the finished rows go out.
    const int H = hedef_.height(), W = hedef_.width();
    while (o.yayilan < H && o.sonKaynak[o.yayilan] <= y) {
        std::uint32_t* t = toplam_[o.yayilan & 1].data();
        auto* cikti = reinterpret_cast<std::uint32_t*>(sonuc_.scanLine(o.yayilan));
        constexpr int KAY = KESIR + 8;
        constexpr std::uint32_t YARIM = 1u << (KAY - 1);
        for (int x = 0; x < W; ++x) {
            cikti[x] = 0xFF000000u | ((t[3 * x + 2] + YARIM) >> KAY) << 16 |
                       ((t[3 * x + 1] + YARIM) >> KAY) << 8 | ((t[3 * x] + YARIM) >> KAY);
        }
        std::fill(t, t + n, 0u);
        ++o.yayilan;
    }
}

void Satirlar::bitti(int kadar) {
    kadar = std::min(kadar, kaynak_.height());
    const int w = kaynak_.width();
    for (int y = islenen_; y < kadar; ++y) {
        auto* satir = reinterpret_cast<std::uint32_t*>(yer(y));
        if (alfa_) {
            for (int x = 0; x < w; ++x)
                satir[x] = harmanla(satir[x], zemin_);
        }
        if (!dogrudan_) {
            yatayOlcekle(satir, yatay_.data());
            dikeyTopla(yatay_.data(), y);
        }
    }
    islenen_ = std::max(islenen_, kadar);
}

QImage Satirlar::sonuc() {
    if (islenen_ < kaynak_.height()) throw OkumaHatasi("Resim eksik okundu");
    return sonuc_;
}

} // namespace lokumix
