#include "app/tanasayfa.h"
#include "platform/bellek.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    lokumix::bellekAyarla();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lokumix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vemora Lokumix"));
    QApplication::setOrganizationName(QStringLiteral("Vemora"));
    // The program speaks Turkish whatever the desktop's language: so do the toolkit's own dialogs.
    QTranslator qtCeviri;
    if (qtCeviri.load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtCeviri);
    lokumix::Tanasayfa anasayfa;
    anasayfa.showMaximized();
    return app.exec();
}
