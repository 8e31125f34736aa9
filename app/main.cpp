#include "app/tanasayfa.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lokumix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vemora Lokumix"));
    QApplication::setOrganizationName(QStringLiteral("Vemora"));
    lokumix::Tanasayfa anasayfa;
    anasayfa.showMaximized();
    return app.exec();
}
