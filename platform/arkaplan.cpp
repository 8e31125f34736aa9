#include "platform/arkaplan.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <system_error>
#include <thread>

namespace lokumix {

void arkaplandaCalistir(const std::function<void(const std::atomic<bool>& iptal)>& is) {
    std::atomic<bool> iptal{false};
    if (!QCoreApplication::instance()) {
        is(iptal);
        return;
    }
    QEventLoop dongu;
    std::atomic<bool> bitti{false};
    std::exception_ptr hata;
    std::thread isci;
    try {
        isci = std::thread([&] {
            try {
                is(iptal);
            } catch (...) {
                hata = std::current_exception();
            }
            bitti = true;
            // Queued: it runs inside dongu.exec(), also when posted before exec() began.
            QMetaObject::invokeMethod(&dongu, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        is(iptal);
        return;
    }
    // The wait cursor only for work that takes a while: short imports do not flicker.
    bool imlec = false;
    QTimer saat;
    saat.setSingleShot(true);
    QObject::connect(&saat, &QTimer::timeout, [&] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            imlec = true;
        }
    });
    saat.start(300);
    if (!bitti) dongu.exec(QEventLoop::ExcludeUserInputEvents);
    saat.stop();
    // Left early: the program is quitting. The work stops at its next look at iptal.
    if (!bitti) iptal = true;
    isci.join();
    if (imlec) QApplication::restoreOverrideCursor();
    if (hata) std::rethrow_exception(hata);
}

} // namespace lokumix
