#pragma once
// The printers and their queues as the print system (CUPS) reports them: whether any printer is set
// up, whether a queue is stopped or turns jobs away, and what became of a job sent to it.
#include <QString>
#include <QStringList>
#include <ctime>
#include <optional>

namespace lokumix {

// Whether the print system knows at least one printer.
bool yaziciKurulu();

// The printers by the names the print dialog gives them, and the default one (empty when none).
QStringList yaziciAdlari();
QString varsayilanYazici();

struct YaziciDurumu {
    bool durdu = false;    // stopped: jobs wait in the queue until it is started again
    bool kabulEder = true; // accepting jobs
    QString mesaj;         // the printer's own state message, when it has one
};
// The state of the printer (queue name as the print dialog gives it, "name" or "name/instance");
// nothing when the print system does not know it or cannot be reached.
std::optional<YaziciDurumu> yaziciDurumu(const QString& yazici);

enum class IsDurumu { Yok, Bekliyor, Basiliyor, Durdu, Iptal, Yarida, Tamam };

// The highest id of the jobs of this user on the printer, done or not (0 when there are none): the
// job a print sends next has a higher one.
int sonIsNo(const QString& yazici);
// The first job of this user on the printer with an id above `sonra` and this title; 0 when none.
int yeniIs(const QString& yazici, int sonra, const QString& baslik);
// The state of a job of this user on the printer.
IsDurumu isDurumu(const QString& yazici, int is);

} // namespace lokumix
