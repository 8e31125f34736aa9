#include "platform/surec.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lokumix {

namespace {

constexpr int SINYALLER[] = {SIGTERM, SIGHUP, SIGINT};
int boru[2] = {-1, -1}; // [0] read by the event loop, [1] written by the handler
struct sigaction eskiler[3];
// Guards the installing and restoring of the handlers; kurulu while the watcher's are in place.
std::mutex kurulumKilidi;
bool kurulu = false;

extern "C" void sinyalGeldi(int sinyal) {
    const int kayitliHata = errno;
    const unsigned char b = static_cast<unsigned char>(sinyal);
    [[maybe_unused]] const ssize_t n = ::write(boru[1], &b, 1);
    errno = kayitliHata;
}

void isleyiciKur(int sinyal, struct sigaction* eski) {
    struct sigaction sa = {};
    sa.sa_handler = sinyalGeldi;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sinyal, &sa, eski);
}

} // namespace

qint64 buSurec() {
    return ::getpid();
}

qint64 surecBaslangici(qint64 pid) {
    if (pid <= 0) return -1;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray satir = f.readAll();
    // pid (comm) state ppid ...: the name may hold anything, so fields are counted from its end.
    const qsizetype son = satir.lastIndexOf(')');
    if (son < 0) return -1;
    const QList<QByteArray> alanlar = satir.mid(son + 2).split(' ');
    // Field 22 of the line is the start time; after the name, field 3 (state) is index 0.
    if (alanlar.size() < 20) return -1;
    bool tamam = false;
    const qint64 t = alanlar[19].toLongLong(&tamam);
    return tamam ? t : -1;
}

bool surecYasiyor(qint64 pid, qint64 baslangic) {
    if (pid <= 0) return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return false;
    const qint64 simdiki = surecBaslangici(pid);
    // Without /proc the id alone has to do.
    return simdiki < 0 || simdiki == baslangic;
}

void sinyalleriGeriAl() {
    std::lock_guard kilit(kurulumKilidi);
    if (!kurulu) return;
    for (int sinyal : SINYALLER) {
        struct sigaction simdiki = {};
        if (::sigaction(sinyal, nullptr, &simdiki) != 0) continue;
        if ((simdiki.sa_flags & SA_SIGINFO) || simdiki.sa_handler != sinyalGeldi)
            isleyiciKur(sinyal, nullptr);
    }
}

void sinyalleriEngelle() {
    sigset_t kume;
    sigemptyset(&kume);
    for (int sinyal : SINYALLER)
        sigaddset(&kume, sinyal);
    ::pthread_sigmask(SIG_BLOCK, &kume, nullptr);
}

SinyalBekcisi::SinyalBekcisi(QObject* ebeveyn) : QObject(ebeveyn) {
    if (boru[0] >= 0) return; // one watcher per process
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, boru) != 0) {
        boru[0] = boru[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(boru[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SinyalBekcisi::oku);
    std::lock_guard kilit(kurulumKilidi);
    for (int i = 0; i < 3; ++i)
        isleyiciKur(SINYALLER[i], &eskiler[i]);
    kurulu = true;
}

SinyalBekcisi::~SinyalBekcisi() {
    if (!notifier_) return;
    {
        std::lock_guard kilit(kurulumKilidi);
        kurulu = false;
        for (int i = 0; i < 3; ++i)
            ::sigaction(SINYALLER[i], &eskiler[i], nullptr);
    }
    delete notifier_;
    notifier_ = nullptr;
    ::close(boru[0]);
    ::close(boru[1]);
    boru[0] = boru[1] = -1;
}

void SinyalBekcisi::oku() {
    unsigned char b[16];
    for (;;) {
        const ssize_t n = ::read(boru[0], b, sizeof b);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i)
            emit geldi(int(b[i]));
    }
}

} // namespace lokumix
