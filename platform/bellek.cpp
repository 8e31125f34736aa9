/*
 * Tunes glibc malloc to keep large freed blocks, and hands them back on demand or once input has
 * paused. The idle watcher filters every application event and restarts a single-shot timer on
 * input.
 */
#include "platform/bellek.h"

#include <QCoreApplication>
#include <QEvent>
#include <malloc.h>

namespace lokumix {

void bellekAyarla() {
    // 1 << 30 bytes: blocks below this size come from the heap rather than a mapping of their own,
    // and free heap tops below it are not trimmed.
    constexpr int BUYUK_BLOK = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, BUYUK_BLOK);
    mallopt(M_TRIM_THRESHOLD, BUYUK_BLOK);
}

void bellekVer() {
    malloc_trim(0);
}

BostaBellekVerici::BostaBellekVerici(QObject* ebeveyn, int beklemeMs) : QObject(ebeveyn) {
    zamanlayici_.setSingleShot(true);
    zamanlayici_.setInterval(beklemeMs);
    connect(&zamanlayici_, &QTimer::timeout, this, [] { bellekVer(); });
    if (QCoreApplication* uygulama = QCoreApplication::instance()) uygulama->installEventFilter(this);
    // Started at once, so memory goes back after the first pause even if no input ever arrives.
    zamanlayici_.start();
}

BostaBellekVerici::~BostaBellekVerici() {
    if (QCoreApplication* uygulama = QCoreApplication::instance()) uygulama->removeEventFilter(this);
}

bool BostaBellekVerici::eventFilter(QObject* nesne, QEvent* olay) {
    switch (olay->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        zamanlayici_.start(); // started again: the pause counts from the last input
        break;
    default:
        break;
    }
    // Input only restarts the timer; no event is swallowed.
    return QObject::eventFilter(nesne, olay);
}

} // namespace lokumix
