#pragma once
// Recovery copies: while the sheet has unsaved changes, a job file of it is kept up to date in the
// user's state folder, so that a crash, a kill or a power cut loses at most the last minute of work.
// The job is composed on the window's thread from the document's values (the pixels are shared)
// and written on a thread of its own; the file is written under a temporary name, flushed to the
// disk and renamed (platform/zip.h), so that the copy on disk is always a whole one.
#include "jobs/isdosyasi.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <thread>
#include <vector>

namespace lokumix {

class Belge;
class Gecmis;

// $XDG_STATE_HOME/lokumix, or ~/.local/state/lokumix when the variable is unset or not absolute.
QString kurtarmaKlasoru();

// The copy of the process with this id and start time: kurtarma-<id>-<start>.lokumix.
QString kurtarmaAdi(qint64 pid, qint64 baslangic);

struct KurtarmaKopyasi {
    QString dosya;
    QDateTime zaman; // last written
};

// The copies in `klasor` whose program is no longer running (its id gone, or held by a process that
// started at another time), newest first. Files of other names are left alone.
std::vector<KurtarmaKopyasi> sahipsizKopyalar(const QString& klasor);

struct KurtarmaBaglami {
    Belge& belge;
    Gecmis& gecmis;
    std::function<Is()> is;           // the sheet as a job, with the job's file name in it
    std::function<bool()> saklanacak; // whether there is work to keep: unsaved changes worth a copy
};

class Kurtarici : public QObject {
    Q_OBJECT
  public:
    static constexpr int ARALIK_MS = 60000;
    // Steps after which the copy is written at once: they bring in or take away much.
    static bool buyukAdim(const QString& ad);

    // This program's copy goes into `klasor` (made, owner only, when missing).
    Kurtarici(KurtarmaBaglami baglam, const QString& klasor, QObject* ebeveyn = nullptr);
    // Waits for a write in progress; the copy stays (a quit by signal keeps it).
    ~Kurtarici() override;

    const QString& dosya() const { return dosya_; }
    // The copy written now, on this thread, after any write in progress: for a quit by signal.
    // Nothing is written when there is no unsaved work. True when a copy is on the disk after it.
    bool simdiYaz();
    // No copy is needed any more (a clean close, a save, no unsaved work): the copy is removed. A
    // write in progress is waited for when `bekleyerek` (the window is closing); otherwise it
    // removes what it wrote itself when it ends, and the window goes on at once.
    void sil(bool bekleyerek);
    // Writes finished since the start (for the tests).
    int yazilan() const { return yazilan_; }

  signals:
    // A write finished: true when the copy is on the disk.
    void yazildi(bool tamam);

  private:
    void degisiklik();
    void adim(const QString& ad);
    void yaz();
    void bitti(bool tamam);
    void bekle();

    KurtarmaBaglami b_;
    QString dosya_;
    QTimer zamanlayici_;
    QElapsedTimer sonYazim_;
    std::thread isci_;
    bool yaziyor_ = false;
    bool bekleyen_ = false;
    int yazilan_ = 0;
};

} // namespace lokumix
