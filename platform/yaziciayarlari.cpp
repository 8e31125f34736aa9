/*
 * Stores each printer's four correction values in one QSettings group named after the escaped
 * queue name. Reading returns NaN for a key that is missing or not a number, then passes the
 * result through duzeltmeSinirla. Writing replaces the whole group, or only removes it when the
 * correction is empty.
 */
#include "platform/yaziciayarlari.h"

#include <QSettings>
#include <QUrl>
#include <cmath>
#include <limits>

namespace lokumix {

namespace {

const QString YATAY_KAYMA = QStringLiteral("yatayKayma");
const QString DIKEY_KAYMA = QStringLiteral("dikeyKayma");
const QString YATAY_OLCEK = QStringLiteral("yatayOlcek");
const QString DIKEY_OLCEK = QStringLiteral("dikeyOlcek");

// A stored number; NaN when there is none or it is no number. "2,5" as well as "2.5".
Genis sayi(const QSettings& st, const QString& anahtar) {
    const QVariant v = st.value(anahtar);
    if (!v.isValid()) return std::numeric_limits<Genis>::quiet_NaN();
    bool tamam = false;
    double d = v.toDouble(&tamam);
    if (!tamam) d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
    if (!tamam || !std::isfinite(d)) return std::numeric_limits<Genis>::quiet_NaN();
    return d;
}

} // namespace

QString yaziciAnahtari(const QString& kuyruk) {
    // Every byte but unreserved ones and the space is percent-encoded, so "ad/örnek" becomes
    // "ad%2F%C3%B6rnek", one group with no subgroup.
    return QStringLiteral("YaziciAyari/") + QString::fromLatin1(QUrl::toPercentEncoding(kuyruk, " "));
}

YaziciAyarlari::YaziciAyarlari()
    : sahip_(std::make_unique<QSettings>(QStringLiteral("Vemora"), QStringLiteral("lokumix"))), st_(*sahip_) {
}

YaziciAyarlari::YaziciAyarlari(QSettings& ayarlar) : st_(ayarlar) {}

YaziciAyarlari::~YaziciAyarlari() = default;

bool YaziciAyarlari::kayitli(const QString& kuyruk) const {
    if (kuyruk.isEmpty()) return false;
    st_.beginGroup(yaziciAnahtari(kuyruk));
    const bool var = !st_.childKeys().isEmpty();
    st_.endGroup();
    return var;
}

BaskiDuzeltmesi YaziciAyarlari::oku(const QString& kuyruk) const {
    if (kuyruk.isEmpty()) return {};
    st_.beginGroup(yaziciAnahtari(kuyruk));
    BaskiDuzeltmesi d;
    d.yatayKayma = sayi(st_, YATAY_KAYMA);
    d.dikeyKayma = sayi(st_, DIKEY_KAYMA);
    d.yatayOlcek = sayi(st_, YATAY_OLCEK);
    d.dikeyOlcek = sayi(st_, DIKEY_OLCEK);
    st_.endGroup();
    return duzeltmeSinirla(d);
}

bool YaziciAyarlari::yaz(const QString& kuyruk, const BaskiDuzeltmesi& d) {
    if (kuyruk.isEmpty()) return false;
    const BaskiDuzeltmesi s = duzeltmeSinirla(d);
    const QString grup = yaziciAnahtari(kuyruk);
    // The old group is removed first, so no stale key survives a new write, and an empty
    // correction leaves no entry.
    st_.remove(grup);
    if (!s.bos()) {
        st_.beginGroup(grup);
        st_.setValue(YATAY_KAYMA, double(s.yatayKayma));
        st_.setValue(DIKEY_KAYMA, double(s.dikeyKayma));
        st_.setValue(YATAY_OLCEK, double(s.yatayOlcek));
        st_.setValue(DIKEY_OLCEK, double(s.dikeyOlcek));
        st_.endGroup();
    }
    // sync writes to storage now, so the status reports whether the write succeeded.
    st_.sync();
    return st_.status() == QSettings::NoError;
}

} // namespace lokumix
