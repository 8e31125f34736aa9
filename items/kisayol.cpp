#include "items/kisayol.h"

#include <algorithm>

namespace lokumix {

namespace {

// The platform's own codes of the keypad's plus and minus (X keysyms KP_Add and KP_Subtract).
constexpr quint32 KP_TOPLA = 0xffab;
constexpr quint32 KP_CIKAR = 0xffad;

struct TusSatiri {
    int tus;
    Qt::KeyboardModifiers gereken; // modifiers that must be held (others may be held too)
    TusKomutu komut;
};

// Looked up in order; the first row that matches is the key's command.
constexpr TusSatiri TABLO[] = {
    {Qt::Key_S, Qt::ControlModifier, TusKomutu::SayfaKaydet},
    {Qt::Key_P, Qt::ControlModifier, TusKomutu::Yazdir},
    {Qt::Key_Minus, Qt::KeypadModifier, TusKomutu::Kucult},
    {Qt::Key_Plus, Qt::KeypadModifier, TusKomutu::Buyult},
    {Qt::Key_Left, {}, TusKomutu::Sola},
    {Qt::Key_Right, {}, TusKomutu::Saga},
    {Qt::Key_Up, {}, TusKomutu::Yukari},
    {Qt::Key_Down, {}, TusKomutu::Asagi},
    {Qt::Key_Escape, {}, TusKomutu::Vazgec},
    {Qt::Key_Delete, {}, TusKomutu::Sil},
};

// One axis of an arrow step: the centre konum + boy / 2 stays within 0 .. alan.
int eksen(int konum, int boy, int adim, int alan) {
    const int yeni = konum + adim;
    if (adim > 0) return std::max(konum, std::min(yeni, taban(Genis(2LL * alan - boy) / 2)));
    if (adim < 0) return std::min(konum, std::max(yeni, tavan(-Genis(boy) / 2)));
    return konum;
}

} // namespace

std::optional<TusKomutu> tusKomutu(int tus, Qt::KeyboardModifiers kip, quint32 yerelTus) {
    if (yerelTus == KP_TOPLA) return TusKomutu::Buyult;
    if (yerelTus == KP_CIKAR) return TusKomutu::Kucult;
    for (const TusSatiri& s : TABLO)
        if (s.tus == tus && (kip & s.gereken) == s.gereken) return s.komut;
    return std::nullopt;
}

bool herYerde(TusKomutu k) {
    return k == TusKomutu::SayfaKaydet || k == TusKomutu::Yazdir;
}

QPoint okYonu(TusKomutu k) {
    switch (k) {
    case TusKomutu::Sola:
        return {-1, 0};
    case TusKomutu::Saga:
        return {1, 0};
    case TusKomutu::Yukari:
        return {0, -1};
    case TusKomutu::Asagi:
        return {0, 1};
    default:
        return {0, 0};
    }
}

int okAdimi(Genis olcek) {
    return tavan(olcek);
}

QPoint okIleKaydir(QRect kutu, QPoint adim, QSize alan) {
    return {eksen(kutu.x(), kutu.width(), adim.x(), alan.width()),
            eksen(kutu.y(), kutu.height(), adim.y(), alan.height())};
}

} // namespace lokumix
