/*
 * Wraps SANE for the program: one process-wide session, opened on first use and closed only once
 * no SaneIsi is alive; device listing; Tarayici, which holds an open device handle to read and set
 * mode and resolution and to run frames; TaramaGoruntusu, which turns raw scan lines into a
 * QImage; and tara, which drives a whole transfer. Every SANE call runs under a SaneCagrisi so
 * signal handling is restored when it returns, and an optional hook runs before listing and
 * opening. tara checks the device's estimate, then for each frame calls baslat, parametreler,
 * kareBasla, oku and ekle until end of data, then kareBitti, and bitir on success and on failure
 * alike.
 */
#include "platform/tarayici.h"

#include "platform/okuyucu.h" // boyutMakul, AZAMI_KENAR
#include "platform/surec.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sane/sane.h>
#include <sane/saneopts.h>

namespace lokumix {

namespace {

// Guarded by oturumKilidi: sane_init runs once, and only saneKapat sets this back to false.
std::mutex oturumKilidi;
bool oturumAcik = false;

// The SaneIsi alive.
std::mutex isKilidi;
// Signalled after each SaneIsi goes, so saneIsleriniBekle and saneKapat re-check the count.
std::condition_variable isBitti;
int isSayisi = 0;

std::mutex oncesiKilidi;
// Set by detay::saneOncesiAyarla; called with "liste" before listing and "ac" before opening a
// device.
std::function<void(const char*)> oncesi;

void oncesiCalistir(const char* cagri) {
    // Copied under the lock and called outside it, so a slow hook does not block others, and a
    // hook that sets a new hook does not deadlock.
    std::function<void(const char*)> f;
    {
        std::lock_guard k(oncesiKilidi);
        f = oncesi;
    }
    if (f) f(cagri);
}

// Around every call into SANE: a backend may take over SIGTERM (a reader thread resets it), and the
// program's own handling comes back as soon as the call returns.
struct SaneCagrisi {
    SaneCagrisi() = default;
    SaneCagrisi(const SaneCagrisi&) = delete;
    SaneCagrisi& operator=(const SaneCagrisi&) = delete;
    // Runs on every way out of the scope, a thrown TarayiciHatasi included, so a failing call
    // still gives the program its signal handling back.
    ~SaneCagrisi() { sinyalleriGeriAl(); }
};

void saneAc() {
    // The lock is held across sane_init, so two threads arriving together initialise once; a
    // failed init leaves oturumAcik false, and the next call tries again.
    std::lock_guard kilit(oturumKilidi);
    if (oturumAcik) return;
    const SaneCagrisi cagri;
    SANE_Int surum = 0;
    const SANE_Status d = sane_init(&surum, nullptr);
    if (d != SANE_STATUS_GOOD) throw TarayiciHatasi(durumMetni(d).toStdString());
    oturumAcik = true;
}

QString metin(SANE_String_Const s) {
    // A null string from a backend becomes an empty QString.
    return s ? QString::fromUtf8(s).trimmed() : QString();
}

// The most lines a picture of this width may have within the pixel limits.
int enCokSatir(int genislik) {
    // A width of zero or less counts as 1 so the division cannot fail; the result never exceeds
    // AZAMI_KENAR.
    return int(std::min<long long>(AZAMI_KENAR, AZAMI_PIKSEL / std::max(genislik, 1)));
}

const QString BICIM_YOK = QStringLiteral("Tarayıcının gönderdiği görüntü biçimi desteklenmiyor.");

} // namespace

// The height may be -1 when the device does not announce it (see satirYaz and tara).
TaramaCokBuyuk::TaramaCokBuyuk(int g, int y)
    : TarayiciHatasi("tarama çok büyük"), genislik(g), yukseklik(y) {}

SaneIsi::SaneIsi() {
    std::lock_guard k(isKilidi);
    ++isSayisi;
}

SaneIsi::~SaneIsi() {
    {
        std::lock_guard k(isKilidi);
        --isSayisi;
    }
    // Notified after the lock is released; waiters re-check isSayisi under the lock themselves.
    isBitti.notify_all();
}

bool saneIsleriniBekle(int ms) {
    std::unique_lock k(isKilidi);
    // A negative wait counts as zero; true means no SaneIsi is alive.
    return isBitti.wait_for(k, std::chrono::milliseconds(std::max(ms, 0)), [] { return isSayisi == 0; });
}

bool saneKapat() {
    // Held to the end, so that no work starts while the session goes.
    std::unique_lock is(isKilidi);
    // Returns false, leaving the session open, when work is still alive after
    // SANE_KAPANIS_BEKLEMESI_MS. Because isKilidi stays held, a new SaneIsi blocks in its
    // constructor until sane_exit is done.
    if (!isBitti.wait_for(is, std::chrono::milliseconds(SANE_KAPANIS_BEKLEMESI_MS),
                          [] { return isSayisi == 0; }))
        return false;
    std::lock_guard kilit(oturumKilidi);
    // Closing a session that was never opened, or is already closed, succeeds.
    if (!oturumAcik) return true;
    const SaneCagrisi cagri;
    sane_exit();
    oturumAcik = false;
    return true;
}

void detay::saneOncesiAyarla(std::function<void(const char*)> f) {
    std::lock_guard k(oncesiKilidi);
    oncesi = std::move(f);
}

QString TarayiciAygiti::gorunenAd() const {
    QString s = uretici;
    // Vendor and model joined by a space, either one alone, or the SANE name when both are empty.
    if (!model.isEmpty()) s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + model;
    return s.isEmpty() ? ad : s;
}

QList<TarayiciAygiti> tarayicilar() {
    saneAc();
    oncesiCalistir("liste");
    const SaneCagrisi cagri;
    const SANE_Device** liste = nullptr;
    // SANE_FALSE asks for network devices as well as local ones; the returned array may be null,
    // which gives an empty list.
    const SANE_Status d = sane_get_devices(&liste, SANE_FALSE);
    if (d != SANE_STATUS_GOOD) throw TarayiciHatasi(durumMetni(d).toStdString());
    QList<TarayiciAygiti> sonuc;
    for (int i = 0; liste && liste[i]; ++i)
        sonuc.append(
            {metin(liste[i]->name), metin(liste[i]->vendor), metin(liste[i]->model), metin(liste[i]->type)});
    return sonuc;
}

QList<int> aralikCozunurlukleri(int enAz, int enCok, int adim) {
    QList<int> l;
    // A usual resolution is kept when it is in range and on the step grid counted from enAz: with
    // enAz 50 and adim 100, 150 qualifies (100 % 100 == 0) but 200 does not.
    for (int r : OLAGAN_COZUNURLUKLER)
        if (r >= enAz && r <= enCok && (adim <= 1 || (r - enAz) % adim == 0)) l << r;
    // Nothing usual fits: the range ends are offered, once each when they are equal.
    if (l.isEmpty()) {
        l << enAz;
        if (enCok != enAz) l << enCok;
    }
    return l;
}

int enYakin(const QList<int>& liste, int istenen) {
    int en = istenen;
    long long fark = -1;
    for (int r : liste) {
        const long long f = std::llabs((long long)r - istenen);
        // Ties go to the smaller value: in {100, 200} asking for 150 gives 100. An empty list
        // returns istenen itself.
        if (fark < 0 || f < fark || (f == fark && r < en)) en = r, fark = f;
    }
    return en;
}

// ---- the device ----

Tarayici::Tarayici(const QString& aygit) {
    saneAc();
    oncesiCalistir("ac");
    const SaneCagrisi cagri;
    SANE_Handle h = nullptr;
    // h_ is set only after success; a throw here means the destructor never runs.
    const SANE_Status d = sane_open(aygit.toUtf8().constData(), &h);
    if (d != SANE_STATUS_GOOD || !h) throw TarayiciHatasi(durumMetni(d).toStdString());
    h_ = h;
}

Tarayici::~Tarayici() {
    const SaneCagrisi cagri;
    if (h_) sane_close(h_);
}

int Tarayici::secenekBul(const char* ad) const {
    SANE_Int sayi = 0;
    // Option 0 holds the option count. Only active options match; callers hold the SaneCagrisi.
    if (sane_control_option(h_, 0, SANE_ACTION_GET_VALUE, &sayi, nullptr) != SANE_STATUS_GOOD) return -1;
    for (int i = 1; i < sayi; ++i) {
        const SANE_Option_Descriptor* o = sane_get_option_descriptor(h_, i);
        if (o && o->name && std::strcmp(o->name, ad) == 0 && SANE_OPTION_IS_ACTIVE(o->cap)) return i;
    }
    return -1;
}

QStringList Tarayici::kipler() const {
    const SaneCagrisi cagri;
    const int i = secenekBul(SANE_NAME_SCAN_MODE);
    if (i < 0) return {};
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h_, i);
    QStringList l;
    // Only a string option restricted to a list yields modes; anything else gives an empty list.
    if (o->type == SANE_TYPE_STRING && o->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (int k = 0; o->constraint.string_list[k]; ++k)
            l << QString::fromUtf8(o->constraint.string_list[k]);
    return l;
}

QString Tarayici::kip() const {
    const SaneCagrisi cagri;
    const int i = secenekBul(SANE_NAME_SCAN_MODE);
    if (i < 0) return {};
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h_, i);
    if (o->type != SANE_TYPE_STRING || o->size <= 0) return {};
    // The option size already counts the terminator; the extra zero byte keeps the string
    // terminated even if the backend fills every byte.
    std::vector<char> b(std::size_t(o->size) + 1, 0);
    if (sane_control_option(h_, i, SANE_ACTION_GET_VALUE, b.data(), nullptr) != SANE_STATUS_GOOD) return {};
    return QString::fromUtf8(b.data());
}

QList<int> Tarayici::cozunurlukler() const {
    const SaneCagrisi cagri;
    const int i = secenekBul(SANE_NAME_SCAN_RESOLUTION);
    if (i < 0) return {};
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h_, i);
    const bool sabit = o->type == SANE_TYPE_FIXED;
    if (!sabit && o->type != SANE_TYPE_INT) return {};
    // Fixed-point values are rounded to whole dpi.
    auto dpi = [sabit](SANE_Word w) { return sabit ? int(std::lround(SANE_UNFIX(w))) : int(w); };
    QList<int> l;
    if (o->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // word_list[0] is the count; values of zero or less and repeats are dropped, and the rest
        // are sorted.
        for (int k = 1; k <= o->constraint.word_list[0]; ++k)
            if (const int r = dpi(o->constraint.word_list[k]); r > 0 && !l.contains(r)) l << r;
        std::sort(l.begin(), l.end());
    } else if (o->constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range* a = o->constraint.range;
        // The minimum is raised to 1, and a fixed-point range gets step 0 because its quant is not
        // in whole dpi.
        l = aralikCozunurlukleri(std::max(1, dpi(a->min)), dpi(a->max), sabit ? 0 : a->quant);
    } else {
        // No constraint: the usual values from 1 to 1200.
        l = aralikCozunurlukleri(1, 1200, 0);
    }
    return l;
}

int Tarayici::cozunurluk() const {
    const SaneCagrisi cagri;
    const int i = secenekBul(SANE_NAME_SCAN_RESOLUTION);
    if (i < 0) return 0;
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h_, i);
    SANE_Word w = 0;
    // Only a single-word option is read; anything else reports 0, as does a missing option.
    if (o->size != sizeof(SANE_Word) ||
        sane_control_option(h_, i, SANE_ACTION_GET_VALUE, &w, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return o->type == SANE_TYPE_FIXED ? int(std::lround(SANE_UNFIX(w))) : int(w);
}

bool Tarayici::kipSec(const QString& kip) {
    const SaneCagrisi cagri;
    const int i = secenekBul(SANE_NAME_SCAN_MODE);
    if (i < 0) return false;
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h_, i);
    if (o->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(o->cap)) return false;
    const QByteArray k = kip.toUtf8();
    // At least the option's size and at least the string plus its terminator; the zero fill
    // terminates it.
    std::vector<char> b(std::max<std::size_t>(std::size_t(std::max(o->size, 0)), k.size() + 1), 0);
    std::memcpy(b.data(), k.constData(), std::size_t(k.size()));
    SANE_Int bilgi = 0;
    const SANE_Status d = sane_control_option(h_, i, SANE_ACTION_SET_VALUE, b.data(), &bilgi);
    if (d != SANE_STATUS_GOOD) throw TarayiciHatasi(durumMetni(d).toStdString());
    // True tells the caller to read the options again. A missing or read-only option returns false
    // without an error.
    return bilgi & SANE_INFO_RELOAD_OPTIONS;
}

bool Tarayici::cozunurlukSec(int dpi) {
    const SaneCagrisi cagri;
    const int i = secenekBul(SANE_NAME_SCAN_RESOLUTION);
    if (i < 0) return false;
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h_, i);
    if ((o->type != SANE_TYPE_INT && o->type != SANE_TYPE_FIXED) || o->size != sizeof(SANE_Word) ||
        !SANE_OPTION_IS_SETTABLE(o->cap))
        return false;
    SANE_Word w = o->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
    SANE_Int bilgi = 0;
    const SANE_Status d = sane_control_option(h_, i, SANE_ACTION_SET_VALUE, &w, &bilgi);
    if (d != SANE_STATUS_GOOD) throw TarayiciHatasi(durumMetni(d).toStdString());
    return bilgi & SANE_INFO_RELOAD_OPTIONS;
}

TaramaParametreleri Tarayici::parametreler() const {
    const SaneCagrisi cagri;
    SANE_Parameters s{};
    const SANE_Status d = sane_get_parameters(h_, &s);
    if (d != SANE_STATUS_GOOD) throw TarayiciHatasi(durumMetni(d).toStdString());
    TaramaParametreleri p;
    switch (s.format) {
    case SANE_FRAME_GRAY:
        p.kare = TaramaParametreleri::Gri;
        break;
    case SANE_FRAME_RGB:
        p.kare = TaramaParametreleri::Rgb;
        break;
    case SANE_FRAME_RED:
        p.kare = TaramaParametreleri::Kirmizi;
        break;
    case SANE_FRAME_GREEN:
        p.kare = TaramaParametreleri::Yesil;
        break;
    case SANE_FRAME_BLUE:
        p.kare = TaramaParametreleri::Mavi;
        break;
    default:
        p.kare = TaramaParametreleri::Bilinmeyen;
        break;
    }
    p.sonKare = s.last_frame;
    p.satirBayt = s.bytes_per_line;
    p.satirPiksel = s.pixels_per_line;
    // Any negative line count becomes -1, meaning unknown; 0 is kept and rejected later by
    // kareBasla.
    p.satir = s.lines < 0 ? -1 : s.lines;
    p.derinlik = s.depth;
    return p;
}

void Tarayici::baslat() {
    const SaneCagrisi cagri;
    // iptal_ is checked before and after the blocking sane_start, so a cancel from another thread
    // is reported as TaramaIptal rather than as whatever status the device returns.
    if (iptal_) throw TaramaIptal();
    const SANE_Status d = sane_start(h_);
    if (iptal_ || d == SANE_STATUS_CANCELLED) throw TaramaIptal();
    if (d != SANE_STATUS_GOOD) throw TarayiciHatasi(durumMetni(d).toStdString());
}

int Tarayici::oku(std::uint8_t* hedef, int n) {
    const SaneCagrisi cagri;
    // A good read of zero bytes is retried; 0 is returned only at end of data, and the count is
    // capped at n.
    for (;;) {
        if (iptal_) throw TaramaIptal();
        SANE_Int okunan = 0;
        const SANE_Status d = sane_read(h_, hedef, n, &okunan);
        if (iptal_ || d == SANE_STATUS_CANCELLED) throw TaramaIptal();
        if (d == SANE_STATUS_EOF) return 0;
        if (d != SANE_STATUS_GOOD) throw TarayiciHatasi(durumMetni(d).toStdString());
        if (okunan > 0) return std::min(int(okunan), n);
    }
}

void Tarayici::bitir() {
    const SaneCagrisi cagri;
    // Ends the frame or transfer without marking it cancelled, unlike iptal.
    sane_cancel(h_);
}

void Tarayici::iptal() {
    const SaneCagrisi cagri;
    // The flag comes first, so a baslat or oku blocked in SANE throws TaramaIptal once the call
    // returns.
    iptal_ = true;
    sane_cancel(h_);
}

// ---- assembling the picture ----

void TaramaGoruntusu::kareBasla(const TaramaParametreleri& p) {
    const int kanal = p.kare == TaramaParametreleri::Rgb ? 3 : 1;
    if (p.kare == TaramaParametreleri::Bilinmeyen ||
        (p.derinlik != 1 && p.derinlik != 8 && p.derinlik != 16) || p.satirPiksel <= 0 || p.satir == 0)
        throw TarayiciHatasi(BICIM_YOK.toStdString());
    // Bytes a line needs: 1-bit grey at 2550 pixels gives (2550 + 7) / 8 = 319; 16-bit RGB at 100
    // pixels gives 600. satirBayt may be larger, for padding.
    const long long gereken = p.derinlik == 1
                                  ? (static_cast<long long>(p.satirPiksel) * kanal + 7) / 8
                                  : static_cast<long long>(p.satirPiksel) * kanal * (p.derinlik / 8);
    if (p.satirBayt < gereken) throw TarayiciHatasi(BICIM_YOK.toStdString());
    // ayrik means a single red, green or blue frame of a three-pass scan.
    const bool ayrik = p.kare != TaramaParametreleri::Gri && p.kare != TaramaParametreleri::Rgb;
    if (ilk_) {
        // Size is checked on the first frame only; with an unknown height only the width is
        // checked, and satirYaz checks the rest line by line.
        if (p.satir > 0 ? !boyutMakul(p.satirPiksel, p.satir) : p.satirPiksel > AZAMI_KENAR)
            throw TaramaCokBuyuk(p.satirPiksel, p.satir);
        QImage::Format f = QImage::Format_RGB32;
        if (p.kare == TaramaParametreleri::Gri)
            f = p.derinlik == 1 ? QImage::Format_Mono : QImage::Format_Grayscale8;
        // An unknown height starts at min(1024, enCokSatir) lines and is grown by buyut.
        img_ = QImage(p.satirPiksel, p.satir > 0 ? p.satir : std::min(1024, enCokSatir(p.satirPiksel)), f);
        if (img_.isNull()) throw TarayiciHatasi("Bellek yetmedi.");
        // Index 0 is white and 1 black, so a set bit is drawn black.
        if (f == QImage::Format_Mono) img_.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Separate frames each fill one channel, so the picture starts black.
        if (ayrik) img_.fill(qRgb(0, 0, 0));
    } else if (!ayrik || img_.format() != QImage::Format_RGB32 || p.satirPiksel != img_.width()) {
        // Only the separate colour frames of a three-pass scanner come after the first.
        throw TarayiciHatasi(BICIM_YOK.toStdString());
    }
    p_ = p;
    satir_ = 0;
    parca_.clear();
}

void TaramaGoruntusu::ekle(const std::uint8_t* v, std::size_t n) {
    const std::size_t bpl = std::size_t(p_.satirBayt);
    // With no line length, the data is dropped.
    if (bpl == 0) return;
    // A line left unfinished by the previous chunk is completed first: with 100 bytes a line,
    // chunks of 150 and 50 write one line and keep 50, then complete the second.
    if (!parca_.empty()) {
        const std::size_t al = std::min(n, bpl - parca_.size());
        parca_.insert(parca_.end(), v, v + al);
        v += al;
        n -= al;
        if (parca_.size() < bpl) return;
        satirYaz(parca_.data());
        parca_.clear();
    }
    for (; n >= bpl; v += bpl, n -= bpl)
        satirYaz(v);
    if (n) parca_.assign(v, v + n);
}

void TaramaGoruntusu::kareBitti() {
    // A partial line at the end of a frame is discarded; later frames write into the same picture.
    parca_.clear();
    ilk_ = false;
}

void TaramaGoruntusu::buyut(int enAz) {
    // Doubles the height within enCokSatir but never below enAz: 1024 lines become 2048. Only the
    // yukseklik_ rows already written are copied.
    const int yeniBoy = std::max(enAz, std::min(img_.height() * 2, enCokSatir(img_.width())));
    QImage yeni(img_.width(), yeniBoy, img_.format());
    if (yeni.isNull()) throw TarayiciHatasi("Bellek yetmedi.");
    yeni.setColorTable(img_.colorTable());
    std::memcpy(yeni.bits(), img_.constBits(), std::size_t(img_.bytesPerLine()) * std::size_t(yukseklik_));
    img_ = std::move(yeni);
}

namespace {

inline unsigned ornek16(const std::uint8_t* v, int i) {
    std::uint16_t s;
    std::memcpy(&s, v + 2 * i, 2);
    // Keeps the high byte of a 16-bit sample in host byte order.
    return s >> 8;
}

// The common case, kept apart so the compiler knows the line and the picture do not overlap.
void rgb8Satiri(const std::uint8_t* __restrict v, QRgb* __restrict q, int w) {
    for (int x = 0; x < w; ++x)
        q[x] = 0xFF000000u | (unsigned(v[3 * x]) << 16) | (unsigned(v[3 * x + 1]) << 8) | v[3 * x + 2];
}

inline unsigned bit(const std::uint8_t* v, long long i) {
    // Bits are counted from the most significant bit of each byte.
    return (v[i >> 3] >> (7 - (i & 7))) & 1u;
}

} // namespace

void TaramaGoruntusu::satirYaz(const std::uint8_t* v) {
    const int y = satir_;
    const int w = img_.width();
    if (ilk_) {
        // Lines past the announced height are dropped.
        if (p_.satir > 0 && y >= p_.satir) return; // beyond what the device announced
        if (p_.satir < 0) {
            // The pixel limit is checked before growing, and the error carries height -1.
            if (!boyutMakul(w, static_cast<long long>(y) + 1)) throw TaramaCokBuyuk(w, -1);
            if (y >= img_.height()) buyut(y + 1);
        }
        // yukseklik_ is the first frame's height; later frames may not go past it.
        yukseklik_ = y + 1;
    } else if (y >= yukseklik_) {
        return;
    }
    ++satir_;
    uchar* o = img_.scanLine(y);
    auto* q = reinterpret_cast<QRgb*>(o);
    switch (p_.kare) {
    case TaramaParametreleri::Gri:
        if (p_.derinlik == 1)
            std::memcpy(o, v, std::size_t(w + 7) / 8);
        else if (p_.derinlik == 8)
            std::memcpy(o, v, std::size_t(w));
        else
            for (int x = 0; x < w; ++x)
                o[x] = uchar(ornek16(v, x));
        break;
    case TaramaParametreleri::Rgb:
        if (p_.derinlik == 8) {
            rgb8Satiri(v, q, w);
        } else if (p_.derinlik == 16) {
            for (int x = 0; x < w; ++x)
                q[x] = 0xFF000000u | (ornek16(v, 3 * x) << 16) | (ornek16(v, 3 * x + 1) << 8) |
                       ornek16(v, 3 * x + 2);
        } else {
            // One bit a sample, red, green, blue in turn; a set bit is the channel at full strength.
            for (int x = 0; x < w; ++x) {
                const long long i = 3LL * x;
                q[x] = 0xFF000000u | (bit(v, i) * 0xFF0000u) | (bit(v, i + 1) * 0xFF00u) |
                       (bit(v, i + 2) * 0xFFu);
            }
        }
        break;
    default: {
        const int kaydir = p_.kare == TaramaParametreleri::Kirmizi ? 16
                           : p_.kare == TaramaParametreleri::Yesil ? 8
                                                                   : 0;
        // maske clears only this channel: for green, kaydir is 8 and maske keeps alpha, red and
        // blue.
        const QRgb maske = ~(0xFFu << kaydir);
        for (int x = 0; x < w; ++x) {
            const unsigned s = p_.derinlik == 8    ? v[x]
                               : p_.derinlik == 16 ? ornek16(v, x)
                                                   : bit(v, x) * 0xFFu;
            q[x] = (q[x] & maske) | (s << kaydir);
        }
        break;
    }
    }
}

QImage TaramaGoruntusu::sonuc() {
    if (yukseklik_ <= 0) return {};
    // An unknown-height picture is cut to the lines received; with none, the result is a null
    // image.
    if (yukseklik_ < img_.height()) img_ = img_.copy(0, 0, img_.width(), yukseklik_);
    return img_;
}

// ---- the whole transfer ----

QImage tara(Tarayici& t, TaramaIlerlemesi* ilerleme) {
    // Refused on the device's estimate before anything starts moving.
    const TaramaParametreleri tahmin = t.parametreler();
    // A device that gives no width skips this check.
    if (tahmin.satirPiksel > 0 &&
        (tahmin.satir > 0 ? !boyutMakul(tahmin.satirPiksel, tahmin.satir) : tahmin.satirPiksel > AZAMI_KENAR))
        throw TaramaCokBuyuk(tahmin.satirPiksel, tahmin.satir);

    TaramaGoruntusu g;
    // A 256 KiB read buffer.
    std::vector<std::uint8_t> tampon(std::size_t(1) << 18);
    try {
        for (int kare = 0;; ++kare) {
            t.baslat();
            const TaramaParametreleri p = t.parametreler();
            if (kare == 0 && ilerleme) {
                const bool ayrik = p.kare != TaramaParametreleri::Gri && p.kare != TaramaParametreleri::Rgb;
                ilerleme->okunan = 0;
                // The total comes from the first frame, times three for separate colour frames;
                // with an unknown height it is 0.
                ilerleme->toplam =
                    p.satir > 0 ? static_cast<long long>(p.satirBayt) * p.satir * (ayrik ? 3 : 1) : 0;
            }
            g.kareBasla(p);
            for (;;) {
                const int n = t.oku(tampon.data(), int(tampon.size()));
                if (n == 0) break;
                g.ekle(tampon.data(), std::size_t(n));
                if (ilerleme) ilerleme->okunan += n;
            }
            g.kareBitti();
            if (p.sonKare) break;
            // A third frame that is not marked last is refused, so at most three frames are read.
            if (kare >= 2) throw TarayiciHatasi(BICIM_YOK.toStdString()); // at most red, green, blue
        }
    } catch (...) {
        // The device is cancelled on any failure, TaramaIptal included, before the error goes on.
        t.bitir();
        throw;
    }
    t.bitir();
    QImage img = g.sonuc();
    // A transfer that gave no lines ends in an error, not an empty picture.
    if (img.isNull()) throw TarayiciHatasi("Tarayıcı görüntü göndermedi.");
    return img;
}

QString durumMetni(int durum) {
    switch (durum) {
    case SANE_STATUS_UNSUPPORTED:
        return QStringLiteral("Tarayıcı bu işlemi desteklemiyor.");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("Tarama iptal edildi.");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("Tarayıcı meşgul.");
    case SANE_STATUS_INVAL:
        return QStringLiteral("Tarayıcı bu ayarları kabul etmedi.");
    case SANE_STATUS_EOF:
        return QStringLiteral("Tarayıcıdan görüntü gelmedi.");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("Tarayıcıda kağıt sıkıştı.");
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("Besleyicide belge yok.");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("Tarayıcının kapağı açık.");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("Tarayıcıyla iletişimde hata oluştu.");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("Bellek yetmedi.");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral("Tarayıcıya erişim izni yok.");
    default:
        // Statuses without a Turkish text use SANE's own description.
        return QString::fromUtf8(sane_strstatus(SANE_Status(durum)));
    }
}

} // namespace lokumix
