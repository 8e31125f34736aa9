#pragma once
// Processes and signals: whether a process is still running, and the ending signals (SIGTERM,
// SIGHUP, SIGINT) turned into an ordinary event of the event loop.
#include <QObject>
#include <QString>
#include <QtGlobal>

class QSocketNotifier;

namespace lokumix {

// This process: its id and its start time (in clock ticks since boot), which together name it even
// after the id has been reused.
qint64 buSurec();
qint64 surecBaslangici(qint64 pid); // -1 when there is no such process

// Whether the process that had this id and start time is still running. An id now held by another
// process (a different start time) counts as gone.
bool surecYasiyor(qint64 pid, qint64 baslangic);

// Puts SinyalBekcisi's handler back for each of SIGTERM, SIGHUP and SIGINT that something else (a
// scanner backend starting its reader, say) has taken over since; does nothing while no watcher
// runs. Cheap (three sigaction calls), and safe on any thread.
void sinyalleriGeriAl();

// Keeps SIGTERM, SIGHUP and SIGINT away from the calling thread and from the threads it starts from
// now on, so that they reach the window's thread; a device call on this thread is then never cut
// short by them either.
void sinyalleriEngelle();

// Catches SIGTERM, SIGHUP and SIGINT while it lives and reports each as the signal `geldi`, through
// the event loop (the handler itself only writes a byte to a pipe). One at a time per process.
class SinyalBekcisi : public QObject {
    Q_OBJECT
  public:
    explicit SinyalBekcisi(QObject* ebeveyn = nullptr);
    ~SinyalBekcisi() override;
    bool calisiyor() const { return notifier_ != nullptr; }

  signals:
    void geldi(int sinyal);

  private:
    void oku();
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace lokumix
