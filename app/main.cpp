#include "app/komut_satiri.h"
#include "app/tanasayfa.h"
#include "jobs/onizleme_modu.h"
#include "platform/bellek.h"
#include "platform/surec.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstring>

int main(int argc, char** argv) {
    // A desktop's thumbnailer: no window, no display, decided before any application object exists.
    if (argc >= 2 && std::strcmp(argv[1], lokumix::ONIZLEME_SECENEGI) == 0) {
        QStringList argumanlar;
        for (int i = 1; i < argc; ++i)
            argumanlar << QFile::decodeName(argv[i]);
        return lokumix::onizlemeModu(argumanlar);
    }
    lokumix::bellekAyarla();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lokumix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vemora Lokumix"));
    QApplication::setOrganizationName(QStringLiteral("Vemora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tr.com.vemora.lokumix"));
    // The program speaks Turkish whatever the desktop's language: so do the toolkit's own dialogs.
    QTranslator qtCeviri;
    if (qtCeviri.load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtCeviri);
    // Ended by a logout, a closed terminal or a shutdown: the recovery copy of unsaved work is written
    // and kept, with no question asked, and the program quits through the event loop, so that the
    // window closes as usual and takes its working copies with it.
    lokumix::SinyalBekcisi bekci;
    lokumix::Tanasayfa anasayfa;
    QObject::connect(&bekci, &lokumix::SinyalBekcisi::geldi, [&anasayfa](int sinyal) {
        anasayfa.sinyalleKapaniyor();
        QCoreApplication::exit(128 + sinyal);
    });
    anasayfa.showMaximized();
    // The names as the system gave them (the toolkit has taken its own options out of argv):
    // QApplication::arguments() has decoded them already, and a name that is not UTF-8 would not
    // survive that.
    QList<QByteArray> argumanlar;
    for (int i = 0; i < argc; ++i)
        argumanlar << QByteArray(argv[i]);
    // Recovery copies are offered first, then the files named open. Both run inside the event loop,
    // so that a signal that comes while a question waits still ends the program.
    QTimer::singleShot(0, &anasayfa, [&anasayfa, argumanlar] {
        anasayfa.kurtarmayiBaslat();
        anasayfa.acilisDosyalari(lokumix::komutSatiriDosyalari(argumanlar, anasayfa.gecicidizin));
    });
    return app.exec();
}
