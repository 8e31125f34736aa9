/*
 * Turns a print job's state into a message for the user, and watches one job on a timer until it
 * ends, fails or its time runs out. The constructor starts the timer at once, and each tick runs
 * bak, which asks isDurumu for the job's state. A troubled state with a non-empty message is
 * reported once through soyle_, then the watcher stops. Otherwise the watcher stops when the job
 * is gone or done, or when kalan_ reaches zero.
 */
#include "output/is_takibi.h"

namespace lokumix {

namespace {

QString yaziciNotu(const std::optional<YaziciDurumu>& d) {
    return d && !d->mesaj.isEmpty() ? QStringLiteral("\nYazıcının bildirdiği: %1").arg(d->mesaj) : QString();
}

} // namespace

QString isMesaji(IsDurumu durum, const QString& yazici, const std::optional<YaziciDurumu>& d) {
    switch (durum) {
    case IsDurumu::Yarida:
        return QStringLiteral("'%1' yazıcısında yazdırma işi yarıda kaldı; sayfa basılmadı.").arg(yazici) +
               yaziciNotu(d);
    case IsDurumu::Iptal:
        return QStringLiteral("'%1' yazıcısındaki yazdırma işi iptal edildi; sayfa basılmadı.").arg(yazici);
    case IsDurumu::Durdu:
        return QStringLiteral("'%1' yazıcısı durdu; yazdırma işi kuyrukta bekliyor.").arg(yazici) +
               yaziciNotu(d);
    case IsDurumu::Bekliyor:
        // A waiting job is news only when the printer itself reports it stopped; otherwise waiting
        // is normal and gives no message.
        if (d && d->durdu)
            return QStringLiteral("'%1' yazıcısı durdu; yazdırma işi kuyrukta bekliyor.").arg(yazici) +
                   yaziciNotu(d);
        return {};
    case IsDurumu::Yok:
    case IsDurumu::Basiliyor:
    case IsDurumu::Tamam:
        return {};
    }
    return {};
}

// kalan_ counts ticks: the defaults give 10000 / 250 = 40. A non-positive interval gives 0, so the
// first tick ends the watch.
IsTakibi::IsTakibi(const QString& yazici, int is, std::function<void(const QString&)> soyle, QObject* ebeveyn,
                   int sureMs, int aralikMs)
    : QObject(ebeveyn), yazici_(yazici), is_(is), soyle_(std::move(soyle)),
      kalan_(aralikMs > 0 ? sureMs / aralikMs : 0) {
    connect(&saat_, &QTimer::timeout, this, &IsTakibi::bak);
    saat_.start(aralikMs);
}

void IsTakibi::bak() {
    const IsDurumu durum = isDurumu(yazici_, is_);
    // Short-circuit: kalan_ is only counted down when the job is neither gone nor done, which end
    // the watch anyway.
    bool bitti = durum == IsDurumu::Yok || durum == IsDurumu::Tamam || --kalan_ <= 0;
    const bool sorunlu = durum == IsDurumu::Yarida || durum == IsDurumu::Iptal || durum == IsDurumu::Durdu ||
                         durum == IsDurumu::Bekliyor;
    if (sorunlu) {
        const QString mesaj = isMesaji(durum, yazici_, yaziciDurumu(yazici_));
        // An empty message (a queued job on a running printer) falls through, so the job stays
        // watched until the ticks run out.
        if (!mesaj.isEmpty()) {
            saat_.stop();
            deleteLater();
            // deleteLater only queues the deletion, so the object is still alive while soyle_
            // runs.
            soyle_(mesaj);
            return;
        }
    }
    if (bitti) {
        saat_.stop();
        deleteLater();
    }
}

} // namespace lokumix
