/*
 * Asks CUPS about print queues: whether any exists, one queue's state, and the current user's jobs
 * on a queue. A printer name "queue/instance" is split at its first slash. A caller can note
 * sonIsNo before submitting a job, then find the job with yeniIs by its title and id, and follow
 * it with isDurumu.
 */
#include "platform/yazicilar.h"

#include <QByteArray>
#include <QFile>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace lokumix {

namespace {

struct Ad {
    QByteArray kuyruk, ornek; // name and instance
};

Ad ayir(const QString& yazici) {
    const QByteArray b = yazici.toUtf8();
    const qsizetype bolu = b.indexOf('/');
    // Without a slash, the whole name is the queue and there is no instance.
    if (bolu < 0) return {b, {}};
    return {b.left(bolu), b.mid(bolu + 1)};
}

// The jobs of this user on the queue, done or not; released with the object.
class Isler {
  public:
    explicit Isler(const QString& yazici) {
        const Ad ad = ayir(yazici);
        // Only the current user's jobs (the 1), finished ones included. A negative count from a
        // failed query becomes 0, so iteration sees no jobs.
        sayi_ = cupsGetJobs2(CUPS_HTTP_DEFAULT, &isler_, ad.kuyruk.constData(), 1, CUPS_WHICHJOBS_ALL);
        if (sayi_ < 0) sayi_ = 0;
    }
    ~Isler() { cupsFreeJobs(sayi_, isler_); }
    Isler(const Isler&) = delete;
    Isler& operator=(const Isler&) = delete;
    const cups_job_t* begin() const { return isler_; }
    const cups_job_t* end() const { return isler_ + sayi_; }

  private:
    cups_job_t* isler_ = nullptr;
    int sayi_ = 0;
};

} // namespace

bool yaziciKurulu() {
    cups_dest_t* hedefler = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &hedefler);
    cupsFreeDests(n, hedefler);
    return n > 0;
}

QStringList yaziciAdlari() {
    return QPrinterInfo::availablePrinterNames();
}

QString varsayilanYazici() {
    return QPrinterInfo::defaultPrinterName();
}

std::optional<YaziciDurumu> yaziciDurumu(const QString& yazici) {
    const Ad ad = ayir(yazici);
    if (ad.kuyruk.isEmpty()) return std::nullopt;
    cups_dest_t* hedef = cupsGetNamedDest(CUPS_HTTP_DEFAULT, ad.kuyruk.constData(),
                                          ad.ornek.isEmpty() ? nullptr : ad.ornek.constData());
    // No such destination: the queue is unknown, or CUPS could not give it.
    if (!hedef) return std::nullopt;
    YaziciDurumu d;
    const char* durum = cupsGetOption("printer-state", hedef->num_options, hedef->options);
    d.durdu = durum && QByteArray(durum).toInt() == IPP_PSTATE_STOPPED;
    const char* kabul = cupsGetOption("printer-is-accepting-jobs", hedef->num_options, hedef->options);
    // A missing attribute counts as accepting; only the exact text "false" means refused.
    d.kabulEder = !kabul || qstrcmp(kabul, "false") != 0;
    const char* mesaj = cupsGetOption("printer-state-message", hedef->num_options, hedef->options);
    if (mesaj) d.mesaj = QString::fromUtf8(mesaj).trimmed();
    cupsFreeDests(1, hedef);
    return d;
}

int sonIsNo(const QString& yazici) {
    int en = 0;
    // 0 when the queue has no jobs of this user.
    for (const cups_job_t& is : Isler(yazici))
        en = std::max(en, is.id);
    return en;
}

int yeniIs(const QString& yazici, int sonra, const QString& baslik) {
    const QByteArray b = baslik.toUtf8();
    int bulunan = 0;
    for (const cups_job_t& is : Isler(yazici))
        if (is.id > sonra && is.title && b == is.title && (bulunan == 0 || is.id < bulunan)) bulunan = is.id;
    return bulunan;
}

IsDurumu isDurumu(const QString& yazici, int no) {
    for (const cups_job_t& is : Isler(yazici)) {
        if (is.id != no) continue;
        switch (is.state) {
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
            return IsDurumu::Bekliyor;
        case IPP_JSTATE_PROCESSING:
            return IsDurumu::Basiliyor;
        case IPP_JSTATE_STOPPED:
            return IsDurumu::Durdu;
        case IPP_JSTATE_CANCELED:
            return IsDurumu::Iptal;
        case IPP_JSTATE_ABORTED:
            return IsDurumu::Yarida;
        case IPP_JSTATE_COMPLETED:
            return IsDurumu::Tamam;
        }
    }
    // Also returned for a job not among this user's jobs on the queue.
    return IsDurumu::Yok;
}

} // namespace lokumix
