#pragma once
// The job a window works on: its file, whether the sheet has changed since it was saved, the
// recent jobs, and the questions before unsaved work is given up. It knows the window only through
// the narrow context it is given.
#include "jobs/isdosyasi.h"
#include "platform/diyaloglar.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QSettings;
class QWidget;

namespace lokumix {

class Gecmis;

struct IsBaglami {
    QWidget* pencere = nullptr; // owns the dialogs; its title names the job
    Diyaloglar* diyaloglar = nullptr;
    Gecmis* gecmis = nullptr;
    std::function<Is()> is;         // the sheet as a job
    std::function<bool()> sayfaVar; // whether a page is chosen: only then is there a job to save
    std::function<bool()> bos;      // whether the sheet holds no item
    // Puts an opened job on the sheet (after doing whatever may fail); false when it could not,
    // having told the user why. The sheet is then as it was.
    std::function<bool(const Is& is)> yukle;
    std::function<void(const QString& metin)> mesaj;
    // After an opened job is on the sheet and counts as saved: what waited for a page comes in.
    std::function<void()> acildi;
    // Runs the work with the busy cursor.
    std::function<void(const std::function<void()>& is)> mesgulIken;
};

class IsYoneticisi : public QObject {
    Q_OBJECT
  public:
    static constexpr int SON_IS_SAYISI = 10;
    inline static const QString SON_ISLER_ANAHTARI = QStringLiteral("isler/son");
    inline static const QString PROGRAM_ADI = QStringLiteral("Vemora Lokumix");

    // The recent jobs are kept in `ayarlar`, which must outlive this.
    IsYoneticisi(IsBaglami baglam, QSettings& ayarlar, QObject* ebeveyn = nullptr);

    // "İş Kaydet": under the job's name; the first time, or always with `farkli` ("Farklı Kaydet"),
    // a file dialog asks for one. True when the job was written.
    bool kaydet(bool farkli = false);
    // "İş Aç": first the question about unsaved changes, then the file dialog.
    void acSor();
    // Opens the job in `dosya` (from the recent jobs), after the question about unsaved changes.
    // True when it is on the sheet.
    bool ac(const QString& dosya);
    // Before the sheet is given up: with unsaved changes, "Kaydet", "Kaydetme" or "Vazgeç". True to
    // go on (saved, or the changes let go), false to stay.
    bool birakilabilir();
    // A new, empty page: it has no job name and nothing to save.
    void yeniSayfa();
    // A recovered sheet is on show: it is the job `kaynakDosya` again (none when empty), not saved.
    void kurtarildi(const QString& kaynakDosya);

    // The job's file; empty while the sheet has none.
    const QString& dosya() const { return dosya_; }
    // Newest first, at most SON_IS_SAYISI.
    QStringList sonIsler() const;
    // The menu of the recent jobs, made again each time it is shown.
    void sonIslerMenusunuDoldur(QMenu* menu);
    // The window's title as it is now: the job's file name, "Adsız İş" for changes not yet saved as a
    // job, or the program's name alone; "[*]" marks where unsaved changes show.
    QString baslik() const;

  private:
    bool yaz(const QString& dosya);
    bool dosyadanAc(const QString& dosya);
    void basligiYaz();
    void sonIslereKoy(const QString& dosya);
    void sonIslerdenCikar(const QString& dosya);

    IsBaglami b_;
    QSettings& ayarlar_;
    QString dosya_;
};

} // namespace lokumix
