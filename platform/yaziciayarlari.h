#pragma once
// Each printer's correction, kept between runs in the program's settings under the printer's queue
// name. A printer with nothing stored prints as composed; what is read back is brought onto the
// dialog's ranges and steps, whatever a hand-edited settings file holds.
#include "core/baskiduzeltme.h"

#include <QString>
#include <memory>

class QSettings;

namespace lokumix {

class YaziciAyarlari {
  public:
    // The program's own settings.
    YaziciAyarlari();
    // Settings of the caller's; not owned, must outlive this.
    explicit YaziciAyarlari(QSettings& ayarlar);
    ~YaziciAyarlari();
    YaziciAyarlari(const YaziciAyarlari&) = delete;
    YaziciAyarlari& operator=(const YaziciAyarlari&) = delete;

    // The printer's correction; no correction when nothing is stored for it. A value that is not a
    // number is taken as none (a decimal comma is read too); one out of range is brought onto it.
    BaskiDuzeltmesi oku(const QString& kuyruk) const;
    // Whether anything is stored for the printer.
    bool kayitli(const QString& kuyruk) const;
    // Stores the correction (limited as oku would read it); no correction removes the printer's
    // entry. False when the settings could not be written.
    bool yaz(const QString& kuyruk, const BaskiDuzeltmesi& d);

  private:
    std::unique_ptr<QSettings> sahip_;
    QSettings& st_;
};

// The group a printer's values are kept under: the queue name with '/', '\\' and '%' escaped, so
// that "ad/örnek" stays one entry.
QString yaziciAnahtari(const QString& kuyruk);

} // namespace lokumix
