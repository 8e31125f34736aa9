#pragma once
// Scanners through SANE: the session, the device list, one open device with the two options the
// program offers (colour mode and resolution), and the transfer of a whole scan into a picture,
// every frame format SANE delivers included. Nothing else in the program calls SANE.
//
// Threads: a device is used by one thread at a time; only iptal() may be called from another one
// while that thread is reading (SANE allows sane_cancel at any time).
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lokumix {

// A device failure, with a short Turkish reason the user can act on.
class TarayiciHatasi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The scan would exceed the import's pixel limits (AZAMI_PIKSEL, AZAMI_KENAR). yukseklik is -1
// when the device does not know its height and the limit was reached while reading.
class TaramaCokBuyuk : public TarayiciHatasi {
  public:
    TaramaCokBuyuk(int genislik, int yukseklik);
    int genislik, yukseklik;
};

// The user cancelled the transfer.
class TaramaIptal : public std::exception {
  public:
    const char* what() const noexcept override { return "tarama iptal edildi"; }
};

// Every call into SANE puts the program's handlers of SIGTERM, SIGHUP and SIGINT back when the
// backend has replaced them (backends reset SIGTERM when they start a reader).

// Work with SANE that may outlive whoever asked for it (a device list nobody waits for any more
// goes on until the backend returns it) holds a SaneIsi from start to end, its device closed.
class SaneIsi {
  public:
    SaneIsi();
    ~SaneIsi();
    SaneIsi(const SaneIsi&) = delete;
    SaneIsi& operator=(const SaneIsi&) = delete;
};
// Waits until no SaneIsi lives, at most ms milliseconds; true when none does.
bool saneIsleriniBekle(int ms);

// How long saneKapat waits for SANE work still under way.
inline constexpr int SANE_KAPANIS_BEKLEMESI_MS = 5000;

// SANE is set up once (sane_init) when first needed and stays up until saneKapat. saneKapat ends
// the session (sane_exit) once no SaneIsi lives, waiting for that at most SANE_KAPANIS_BEKLEMESI_MS;
// when work still runs then, the session is left as it is (the program is ending) and false comes
// back. No device may be open otherwise. The next use starts a new session, which reads SANE's
// configuration afresh.
bool saneKapat();

namespace detay {
// For tests, which stand in for a slow device with it: when set, f runs on the calling thread right
// before the device list is asked for (f("liste")) and before a device is opened (f("ac")). The
// program never sets it.
void saneOncesiAyarla(std::function<void(const char* cagri)> f);
} // namespace detay

struct TarayiciAygiti {
    QString ad;      // SANE's device name, e.g. "test:0"
    QString uretici; // vendor
    QString model;
    QString tur; // "flatbed scanner", ...
    // What the user sees: vendor and model, or the device name when the backend gives neither.
    QString gorunenAd() const;
};

// The devices SANE lists now. Throws TarayiciHatasi when SANE cannot be set up.
QList<TarayiciAygiti> tarayicilar();

// One frame as sane_get_parameters describes it.
struct TaramaParametreleri {
    enum Kare { Gri, Rgb, Kirmizi, Yesil, Mavi, Bilinmeyen };
    Kare kare = Gri;
    bool sonKare = true;
    int satirBayt = 0;   // bytes per line, padding included
    int satirPiksel = 0; // pixels per line
    int satir = 0;       // lines; -1 when the device does not know (read to the end)
    int derinlik = 8;    // bits per sample: 1, 8 or 16
};

// The usual resolutions offered from a device's continuous range.
inline constexpr int OLAGAN_COZUNURLUKLER[] = {75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800};

// From a resolution range min..max in steps of adim (0 = any), the usual values that fit; when none
// does, min and max themselves.
QList<int> aralikCozunurlukleri(int enAz, int enCok, int adim);
// The value of the list nearest to istenen (the smaller one on a tie); istenen for an empty list.
int enYakin(const QList<int>& liste, int istenen);

// An open device. Constructing opens it (sane_open), destroying closes it.
class Tarayici {
  public:
    // Throws TarayiciHatasi when the device cannot be opened.
    explicit Tarayici(const QString& aygit);
    ~Tarayici();
    Tarayici(const Tarayici&) = delete;
    Tarayici& operator=(const Tarayici&) = delete;

    // The device's colour modes as SANE names them ("Color", "Gray", "Lineart", ...); empty when
    // the device has no mode option.
    QStringList kipler() const;
    QString kip() const;
    // The resolutions the device offers, in dots per inch, ascending; empty without the option.
    QList<int> cozunurlukler() const;
    int cozunurluk() const;
    // Set an option; throw TarayiciHatasi when the device refuses. No-ops when the device has no
    // such option. True when the device says its options changed with it (SANE's reload-options
    // flag: the resolutions may depend on the mode), so that they are read again.
    bool kipSec(const QString& kip);
    bool cozunurlukSec(int dpi);

    // The parameters of the next frame (an estimate before baslat, exact after it).
    TaramaParametreleri parametreler() const;
    // Starts the next frame. Throws TaramaIptal after iptal(), TarayiciHatasi on failure.
    void baslat();
    // Reads up to n bytes of the current frame; 0 at its end. Throws as baslat.
    int oku(std::uint8_t* hedef, int n);
    // Ends the scan (sane_cancel): after the last frame, and to stop a transfer.
    void bitir();
    // Stops a transfer from any thread: oku and baslat then throw TaramaIptal.
    void iptal();
    bool iptalEdildi() const { return iptal_.load(); }
    // Clears a previous iptal before a new scan.
    void iptalTemizle() { iptal_ = false; }

  private:
    int secenekBul(const char* ad) const;
    void* h_ = nullptr;
    std::atomic<bool> iptal_{false};
};

// Builds the picture from the frames of a scan, fed in pieces of any size. Gray 1-bit comes out as a
// two-colour picture (SANE's 1 is black), gray 8 and 16 bits as 8-bit gray, everything in colour
// (RGB, or separate red, green and blue frames) as RGB32. 16-bit samples are in the machine's byte
// order and keep their high byte. Padding at the end of a line is dropped. With an unknown height
// the picture grows until the frame ends.
class TaramaGoruntusu {
  public:
    // Starts a frame; the first decides the picture's kind and size. Throws TarayiciHatasi for a
    // frame it cannot place, TaramaCokBuyuk past the pixel limits.
    void kareBasla(const TaramaParametreleri& p);
    void ekle(const std::uint8_t* veri, std::size_t n);
    void kareBitti();
    // Complete lines of the current frame so far.
    int satir() const { return satir_; }
    // The picture of the lines received (the first frame's, when frames differ). Null before any.
    QImage sonuc();

  private:
    void satirYaz(const std::uint8_t* v);
    void buyut(int enAz);
    TaramaParametreleri p_;
    bool ilk_ = true;
    QImage img_;
    int yukseklik_ = 0; // lines of the picture (the first frame's count)
    int satir_ = 0;     // lines of the current frame
    std::vector<std::uint8_t> parca_;
};

// Progress of a transfer, read by another thread.
struct TaramaIlerlemesi {
    std::atomic<long long> okunan{0};
    std::atomic<long long> toplam{0}; // 0 while unknown (a device that does not know its height)
};

// The whole scan: starts it, reads every frame to its end, and returns the picture. The pixel
// limits are checked on the parameters before any line is read (and while reading when the height
// is unknown). Throws TaramaIptal, TaramaCokBuyuk or TarayiciHatasi; the device is left idle.
QImage tara(Tarayici& t, TaramaIlerlemesi* ilerleme = nullptr);

// A short Turkish reason for a SANE status code.
QString durumMetni(int durum);

} // namespace lokumix
