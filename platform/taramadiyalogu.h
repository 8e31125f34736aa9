#pragma once
// The scanner dialog: the devices SANE lists, colour mode, resolution, "Tara" and "Vazgeç". Every
// call into SANE (listing, opening, the transfer, writing and decoding the file) runs on a thread of
// the dialog's own, so the window stays responsive; a progress bar follows the transfer, and
// "Vazgeç" stops it at once. The dialog never waits for a device: closed while the thread is still
// listing or opening one, it goes at once and the thread finishes on its own, closes the device and
// ends; what it found goes nowhere. The last device, mode and resolution are remembered between runs.
#include "platform/diyaloglar.h"
#include "platform/tarayici.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lokumix {

namespace detay {
struct TaramaIsi;
}

// What the user sees for a SANE colour mode: "Gri", "Renkli", "Siyah Beyaz", "Yarım Ton", or the
// device's own word for anything else.
QString kipAdi(const QString& saneKipi);
// The device's modes in the order offered: gray, colour, black and white, then the rest as listed.
QStringList kipSirala(const QStringList& kipler);

// The resolution chosen when nothing is remembered: the one nearest 150 dpi (the import keeps at
// most 1000 pixels on the shorter side, which 150 dpi already gives for an A4 page).
inline constexpr int VARSAYILAN_COZUNURLUK = 150;

class TaramaDiyalogu : public QDialog {
    Q_OBJECT
  public:
    explicit TaramaDiyalogu(const TaramaIstegi& istek, QWidget* sahip = nullptr);
    // Stops a running transfer and lets the thread go without waiting for it (see birak).
    ~TaramaDiyalogu() override;

    // Runs the dialog modally and returns its outcome. hazirla, when given, sees the dialog before
    // it is shown (tests script it there). Safe when the owner goes away while the dialog runs.
    // While the thread of an earlier dialog still runs (a device list or opening nobody waits for),
    // this first waits for it with the busy cursor, the window painting; when the program ends
    // meanwhile, no dialog is shown and the outcome is Vazgecildi.
    static TaramaSonucu calistir(QWidget* sahip, const TaramaIstegi& istek,
                                 const std::function<void(TaramaDiyalogu*)>& hazirla = {});

    const TaramaSonucu& sonuc() const { return sonuc_; }
    // A transfer (or the writing of its file) is under way.
    bool taraniyor() const { return taraniyor_; }
    // For the window closing: stops any transfer, lets the thread go and closes as cancelled.
    // saneKapat then waits for the thread, within its limit.
    void kapat();

    QComboBox* aygitKutusu;
    QPushButton* yenileDugmesi;
    QComboBox* kipKutusu;
    QComboBox* cozunurlukKutusu;
    QLabel* durumEtiketi;
    QProgressBar* ilerlemeCubugu;
    QPushButton* taraDugmesi;
    QPushButton* vazgecDugmesi;

  signals:
    void aygitlarListelendi();   // the device list is shown (it may be empty)
    void secenekleriHazir();     // the chosen device's modes and resolutions are shown
    void secenekleriAlinamadi(); // the chosen device could not be opened
    void seceneklerYenilendi();  // a choice changed the device's options: the lists are shown anew
    void taramaBasladi();
    void taramaReddedildi(); // too large: the dialog stays open with the reason shown

  public slots:
    void reject() override; // Esc, the close box and "Vazgeç": during a transfer, cancels it first

  private:
    // Runs f on the dialog's thread, after what was asked before.
    void isteGonder(std::function<void(detay::TaramaIsi&)> f);

    void listele();
    void aygitlarGeldi(const QList<TarayiciAygiti>& aygitlar, const QString& hata);
    void aygitSecildi();
    void seceneklerGeldi(const QString& aygit, const QStringList& kipler, const QList<int>& cozunurlukler,
                         const QString& hata);
    // The user chose another mode (kipMi) or resolution: the device is told at once, and when it
    // says its options changed with it, they are read again.
    void secenekDegisti(bool kipMi);
    void seceneklerGuncellendi(const QString& aygit, const QStringList& kipler,
                               const QList<int>& cozunurlukler);
    void kipleriGoster(const QStringList& kipler, const QString& secili);
    void cozunurlukleriGoster(const QList<int>& cozunurlukler, int secili);
    void taraTiklandi();
    void taramaBitti(const TaramaSonucu& s);
    void cokBuyuk(int genislik, int yukseklik, int dpi);
    void ilerlemeGoster();
    void durumYaz(const QString& metin, bool hata = false);
    void hazir(bool evet); // the controls usable (a device open and idle) or not
    // Lets the thread go: a transfer stops, work not yet started is dropped, a scan written but not
    // handed over is removed, and nothing the thread finds reaches the dialog any more.
    void birak();

    TaramaSonucu sonuc_;
    std::shared_ptr<detay::TaramaIsi> is_; // null once let go

    bool ilkListe_ = true;
    bool taraniyor_ = false;
    bool iptalEdiliyor_ = false;
    QString acikAygit_; // the device whose options are shown
    QTimer ilerlemeSaati_;
};

} // namespace lokumix
