#pragma once
// The scanner dialog: the devices SANE lists, colour mode, resolution, "Tara" and "Vazgeç". Every
// call into SANE (listing, opening, the transfer, writing and decoding the file) runs on a thread of
// the dialog's own, so the window stays responsive; a progress bar follows the transfer, and
// "Vazgeç" stops it at once. The last device, mode and resolution are remembered between runs.
#include "platform/diyaloglar.h"
#include "platform/tarayici.h"

#include <QDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lokumix {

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
    // Stops a running transfer and waits for the dialog's thread.
    ~TaramaDiyalogu() override;

    // Runs the dialog modally and returns its outcome. hazirla, when given, sees the dialog before
    // it is shown (tests script it there). Safe when the owner goes away while the dialog runs.
    static TaramaSonucu calistir(QWidget* sahip, const TaramaIstegi& istek,
                                 const std::function<void(TaramaDiyalogu*)>& hazirla = {});

    const TaramaSonucu& sonuc() const { return sonuc_; }
    // A transfer (or the writing of its file) is under way.
    bool taraniyor() const { return taraniyor_; }
    // For the window closing: stops any transfer, waits for the thread, closes as cancelled.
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
    void taramaBasladi();
    void taramaReddedildi(); // too large: the dialog stays open with the reason shown

  public slots:
    void reject() override; // Esc, the close box and "Vazgeç": during a transfer, cancels it first

  private:
    // Runs f on the dialog's thread.
    void isteGonder(std::function<void()> f);
    // Runs f on the user-interface thread, unless the dialog is gone by then.
    void geriBildir(std::function<void()> f);

    void listele();
    void aygitlarGeldi(const QList<TarayiciAygiti>& aygitlar, const QString& hata);
    void aygitSecildi();
    void seceneklerGeldi(const QString& aygit, const QStringList& kipler, const QList<int>& cozunurlukler,
                         const QString& hata);
    void taraTiklandi();
    void taramaBitti(const TaramaSonucu& s);
    void cokBuyuk(int genislik, int yukseklik, int dpi);
    void ilerlemeGoster();
    void durumYaz(const QString& metin, bool hata = false);
    void hazir(bool evet); // the controls usable (a device open and idle) or not
    void durdur();         // cancels a transfer and joins the thread

    TaramaIstegi istek_;
    TaramaSonucu sonuc_;
    QThread is_;
    QObject* isci_; // lives on is_; the target of isteGonder

    // Used on the dialog's thread only, except where noted.
    std::unique_ptr<Tarayici> aygit_;
    std::mutex kilit_;            // guards taranan_ and yazilan_ (both threads use them)
    Tarayici* taranan_ = nullptr; // the device while it transfers
    QString yazilan_;             // a scan file written but not yet handed over
    std::atomic<bool> vazgec_{false};
    TaramaIlerlemesi ilerleme_;

    bool ilkListe_ = true;
    bool taraniyor_ = false;
    bool iptalEdiliyor_ = false;
    QString acikAygit_; // the device whose options are shown
    QTimer ilerlemeSaati_;
};

} // namespace lokumix
