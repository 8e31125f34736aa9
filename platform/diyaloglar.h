#pragma once
// The window's dialogs and message boxes behind one interface, so the commands can be driven
// without a person at the screen.
#include "core/baskiduzeltme.h"
#include "platform/bitmap.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class QPrinter;

namespace lokumix {

// What the scanner dialog is asked to do once a transfer is complete. Both run on the scanning
// thread, in this order; either throws std::exception on failure (its what() is shown to the user).
struct TaramaIstegi {
    std::function<QString(const QImage&)> kaydet; // writes the scan, returns the file's path
    std::function<Bitmap(const QString&)> yukle;  // decodes that file into the picture to place
};

// A recovery copy offered at start: when it was last written, its page thumbnail and the job it was
// made of (empty for a sheet never saved as a job).
struct KurtarmaSorusu {
    QDateTime zaman;
    QImage onizleme;
    QString isAdi;
};

struct TaramaSonucu {
    enum Durum { Vazgecildi, Tamam, Hata };
    Durum durum = Vazgecildi;
    QString dosya; // Tamam: the scan file
    Bitmap resim;  // Tamam: the decoded picture
    QString neden; // Hata: what went wrong, in the user's words
};

// What the printer calibration dialog works with: the printers offered, the one chosen at first,
// and how the test page is printed (the printer's name and the values in the boxes in; an empty
// string, or what the user is told when it could not be printed, out).
struct YaziciAyariIstegi {
    QStringList yazicilar;
    QString secili;
    std::function<QString(const QString& yazici, const BaskiDuzeltmesi& duzeltme)> ayarSayfasiBas;
};

// A filter as "Ad|*.a;*.b|Ad2|*.c" turned into the toolkit's "Ad (*.a *.b)" entries.
QStringList filtreListesi(const QString& filtre);

class Diyaloglar {
  public:
    virtual ~Diyaloglar() = default;

    // A plain message with one OK button; centred on the screen when asked to.
    virtual void mesaj(QWidget* sahip, const QString& metin, bool ekranOrtasi = false) = 0;
    // A yes/no question; true for yes.
    virtual bool sor(QWidget* sahip, const QString& baslik, const QString& metin) = 0;
    // Unsaved work about to be given up: "Kaydet" (save it first), "Kaydetme" (let it go) or
    // "Vazgeç" (stay). Closing the question is Vazgeç.
    enum class KayitCevabi { Kaydet, Kaydetme, Vazgec };
    virtual KayitCevabi kaydedilsinMi(QWidget* sahip, const QString& metin) = 0;
    // A recovery copy: "Geri Yükle" (open it), "Sil" (delete it) or "Sonra" (keep it for the next
    // start). Closing the question is Sonra.
    enum class KurtarmaCevabi { GeriYukle, Sil, Sonra };
    virtual KurtarmaCevabi kurtarilsinMi(QWidget* sahip, const KurtarmaSorusu& soru) = 0;
    // One existing file to open; empty when cancelled.
    virtual QString dosyaAc(QWidget* sahip, const QString& filtre) = 0;

    struct Kayit {
        QString dosya;
        int filtreSirasi = 1; // counted from 1
    };
    // The save dialog: offered name and filter index in, the choice out; nothing when cancelled.
    // It does not ask about existing files: the caller asks on the name it will really write.
    virtual std::optional<Kayit> kaydet(QWidget* sahip, const QString& baslik, const QString& filtre,
                                        const QString& oneri, int filtreSirasi) = 0;
    // The print dialog on the given printer; false when cancelled.
    virtual bool yaziciSec(QWidget* sahip, QPrinter& yazici) = 0;
    // The colour dialog; nothing when cancelled.
    virtual std::optional<QColor> renkSec(QWidget* sahip, const QColor& baslangic) = 0;
    // Whether any printer is set up, as the print system says (before the print dialog is shown).
    virtual bool yaziciKurulu();
    // The print preview of the page that `ciz` draws on the given printer, with its own print
    // button, which runs `yazdir`. Returns when the preview is closed.
    virtual void onizle(QWidget* sahip, QPrinter& yazici, const std::function<void(QPrinter&)>& ciz,
                        const std::function<void()>& yazdir) = 0;
    // The scanner dialog (device, colour mode, resolution, the transfer on its own thread).
    virtual TaramaSonucu tara(QWidget* sahip, const TaramaIstegi& istek);
    // The printer calibration dialog, on the program's settings; true when it stored them.
    virtual bool yaziciAyari(QWidget* sahip, const YaziciAyariIstegi& istek);
};

// The real dialogs of the desktop.
class MasaustuDiyaloglari : public Diyaloglar {
  public:
    void mesaj(QWidget* sahip, const QString& metin, bool ekranOrtasi) override;
    bool sor(QWidget* sahip, const QString& baslik, const QString& metin) override;
    KayitCevabi kaydedilsinMi(QWidget* sahip, const QString& metin) override;
    KurtarmaCevabi kurtarilsinMi(QWidget* sahip, const KurtarmaSorusu& soru) override;
    QString dosyaAc(QWidget* sahip, const QString& filtre) override;
    std::optional<Kayit> kaydet(QWidget* sahip, const QString& baslik, const QString& filtre,
                                const QString& oneri, int filtreSirasi) override;
    bool yaziciSec(QWidget* sahip, QPrinter& yazici) override;
    std::optional<QColor> renkSec(QWidget* sahip, const QColor& baslangic) override;
    void onizle(QWidget* sahip, QPrinter& yazici, const std::function<void(QPrinter&)>& ciz,
                const std::function<void()>& yazdir) override;

  private:
    // The folder the file dialogs open in: the user's pictures at first, then the last one used.
    QString klasor();
    QString klasor_;
};

} // namespace lokumix
