#pragma once
// The window's keys as a table from key to command, and the arithmetic of the arrow keys.
// Widget-free: the key handler (items/tusyoneticisi.h) reads every key press through it.
#include "core/sayisal.h"

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <optional>

namespace lokumix {

enum class TusKomutu { SayfaKaydet, Yazdir, Kucult, Buyult, Sola, Saga, Yukari, Asagi, Vazgec, Sil };

// The command of a key press, or nothing. tus is the toolkit's key code, kip the modifiers held and
// yerelTus the platform's own code of the key (an X keysym). Keypad plus and minus arrive either
// as their own codes (KP_Add, KP_Subtract) or as the plain key with the keypad modifier; the plus
// and minus of the main keyboard are no command. Ctrl+S and Ctrl+P test only Ctrl: Shift or Alt
// may be held too.
std::optional<TusKomutu> tusKomutu(int tus, Qt::KeyboardModifiers kip, quint32 yerelTus);

// Saving and printing work wherever the focus is; the other commands leave the keys to a text box
// that has the focus, and act only on a selected item.
bool herYerde(TusKomutu k);

// The direction of an arrow command: (-1, 0) for left, (0, 1) for down; (0, 0) for the others.
QPoint okYonu(TusKomutu k);

// One arrow-key step: one millimetre of the sheet rounded up to whole pixels (olcek 2.2762 -> 3).
int okAdimi(Genis olcek);

// Where an arrow step puts a box lying in an area of the given size. The item stays reachable the
// way a drag keeps it: a drag holds the grabbed point on the sheet, an arrow step holds the box's
// centre inside the area, each axis on its own. A step that would take the centre out stops at
// the edge; a box already beyond an edge goes no further out but comes back freely.
QPoint okIleKaydir(QRect kutu, QPoint adim, QSize alan);

} // namespace lokumix
