#include "platform/mesgul.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace lokumix {

namespace {

int derinlik = 0;

// Swallows whatever the user could start something with, and refuses to close a window.
class GirdiYutucu : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* olay) override {
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        // Closing the window now would take its items away from under the work's caller.
        case QEvent::Close:
            olay->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

bool mesgulMu() {
    return derinlik > 0;
}

void detay::mesgulCalistir(const std::function<void()>& is, std::atomic<bool>* iptal) {
    if (derinlik > 0 || !qApp) {
        is();
        return;
    }
    ++derinlik;
    GirdiYutucu yutucu;
    qApp->installEventFilter(&yutucu);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    std::exception_ptr hata;
    QEventLoop dongu;
    std::atomic<bool> bitti{false};
    std::optional<std::thread> iplik;
    try {
        iplik.emplace([&] {
            try {
                is();
            } catch (...) {
                hata = std::current_exception();
            }
            bitti = true;
            QMetaObject::invokeMethod(&dongu, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
    }
    if (iplik) {
        // Paints, resizes and timers go on; input waits and is swallowed below.
        if (!bitti) dongu.exec(QEventLoop::ExcludeUserInputEvents);
        // Left early: the program is quitting. The work stops at its next look at the flag.
        if (!bitti && iptal) *iptal = true;
        iplik->join();
    } else {
        // No thread to be had: the work runs here, without repaints.
        try {
            is();
        } catch (...) {
            hata = std::current_exception();
        }
    }

    // What was clicked or typed during the work reaches the filter now and goes no further.
    QCoreApplication::processEvents();
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(&yutucu);
    --derinlik;
    if (hata) std::rethrow_exception(hata);
}

} // namespace lokumix
