#include "core/adim.h"

#include <algorithm>

namespace lokumix {

namespace {

long long onUssu(int n) {
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Splits the text into sign, digits before and after the separator; false when it is no such text.
bool parcala(const QString& metin, bool& eksi, QString& tam, QString& kesir, bool& ayiricili) {
    const QString m = metin.trimmed();
    qsizetype i = 0;
    eksi = false;
    ayiricili = false;
    tam.clear();
    kesir.clear();
    if (i < m.size() && (m[i] == QLatin1Char('-') || m[i] == QLatin1Char('+')))
        eksi = m[i++] == QLatin1Char('-');
    for (; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            (ayiricili ? kesir : tam) += c;
        else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !ayiricili)
            ayiricili = true;
        else
            return false;
    }
    return tam.size() + kesir.size() <= ONDALIK_BASAMAK;
}

} // namespace

std::optional<Ondalik> ondalikOku(const QString& metin) {
    bool eksi, ayiricili;
    QString tam, kesir;
    if (!parcala(metin, eksi, tam, kesir, ayiricili) || tam.size() + kesir.size() == 0) return std::nullopt;
    long long sayi = 0;
    for (const QChar c : tam + kesir)
        sayi = sayi * 10 + (c.unicode() - '0');
    return Ondalik{eksi ? -sayi : sayi, int(kesir.size())};
}

bool ondalikBasi(const QString& metin) {
    bool eksi, ayiricili;
    QString tam, kesir;
    return parcala(metin, eksi, tam, kesir, ayiricili);
}

long long adimaGetir(const Ondalik& d, const AdimIzgarasi& izgara) {
    // d.sayi / 10^basamak * adimda steps: p / q, floored, the remainder deciding. At most 12 digits
    // times a step count of at most 10^6 stays well inside 63 bits.
    const long long p = d.sayi * izgara.adimda, q = onUssu(d.basamak);
    long long n = p / q, r = p % q;
    if (r < 0) { // floor, and a remainder 0 <= r < q
        --n;
        r += q;
    }
    if (2 * r > q || (2 * r == q && n % 2 != 0)) ++n;
    return std::clamp(n, izgara.enAz, izgara.enCok);
}

bool adimaEsit(const Ondalik& d, long long n, int adimda) {
    return d.sayi * adimda == n * onUssu(d.basamak);
}

int adimBasamagi(int adimda) {
    int b = 0;
    while (b < 6 && onUssu(b) % adimda != 0)
        ++b;
    return b;
}

QString adimMetni(long long n, int adimda, QChar ayirici) {
    const int b = adimBasamagi(adimda);
    const long long q = onUssu(b);
    const long long m = (n < 0 ? -n : n) * (q / adimda); // the value in units of 10^-b
    QString s = QString::number(m / q);
    if (b > 0) s += ayirici + QString::number(m % q).rightJustified(b, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + s : s;
}

} // namespace lokumix
