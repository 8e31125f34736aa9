#pragma once
// The program as a desktop thumbnailer: `lokumix --onizleme INPUT OUTPUT SIZE` writes the page
// thumbnail a job keeps (onizleme.png) to OUTPUT as a PNG whose longer side is SIZE pixels. It runs
// before any application object is made: no window, no display, only the container and PNG code.
#include <QSize>
#include <QString>
#include <QStringList>

namespace lokumix {

constexpr int ONIZLEME_AZAMI_KENAR = 4096;
// What the thumbnail mode inflates of a job at most, in all, and the thumbnail entry at most: a
// thumbnail of ONIZLEME_KENARI pixels is a few hundred kilobytes.
constexpr qint64 ONIZLEME_ACMA_SINIRI = qint64(16) << 20;
constexpr qint64 ONIZLEME_GIRDI_SINIRI = qint64(4) << 20;
// The largest thumbnail taken from a job, a side (a job writes ONIZLEME_KENARI).
constexpr int ONIZLEME_KAYNAK_SINIRI = 1024;

// The option that starts the mode, as the first argument.
inline const char ONIZLEME_SECENEGI[] = "--onizleme";

// SIZE as given: decimal digits only, 1..ONIZLEME_AZAMI_KENAR; 0 when it is anything else.
int onizlemeKenari(const QString& metin);

// A picture of size `kaynak` scaled so that its longer side is `kenar`, the shorter side in
// proportion, rounded half up and at least 1. Empty for an empty source or a side under 1.
QSize onizlemeBoyutu(QSize kaynak, int kenar);

// The thumbnail of the job `girdi` written to `cikti` at `kenar` pixels on its long side, larger or
// smaller than the one kept (scaled smoothly), atomically: a temporary file in `cikti`'s folder
// renamed over it. Empty on success; otherwise the cause in one line, the file named, and nothing
// written at `cikti`.
QString onizlemeYaz(const QString& girdi, const QString& cikti, int kenar);

// The mode's whole run for the arguments after the program's name ("--onizleme", INPUT, OUTPUT,
// SIZE): 0 when the thumbnail is written; otherwise one line on the standard error and 1.
int onizlemeModu(const QStringList& argumanlar);

} // namespace lokumix
