#pragma once
// A display of its own (Xvfb) with a window manager, and xdotool to click and type in the real
// program as a user does.
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

namespace lokumix::test {

struct Ekran {
    QProcess xvfb, wm;
    QString ad; // ":N"

    bool ac() {
        for (const char* p : {"Xvfb", "openbox", "xdotool"})
            if (QStandardPaths::findExecutable(p).isEmpty()) return false;
        // Xvfb picks a free display and writes its number out once it is ready.
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        if (!xvfb.waitForStarted(10000)) return false;
        QElapsedTimer saat;
        saat.start();
        QByteArray cikti;
        while (!cikti.contains('\n') && saat.elapsed() < 20000) {
            xvfb.waitForReadyRead(200);
            cikti += xvfb.readAllStandardOutput();
        }
        if (!cikti.contains('\n')) return false;
        ad = ":" + QString::fromLatin1(cikti.trimmed());
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert("DISPLAY", ad);
        wm.setProcessEnvironment(o);
        wm.start("openbox", {});
        QThread::msleep(1000);
        return wm.waitForStarted(10000);
    }
    ~Ekran() {
        for (QProcess* p : {&wm, &xvfb})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished();
                }
            }
    }
    // Runs xdotool; its output, trimmed.
    QString xdotool(const QStringList& arg, int sureMs = 30000) {
        QProcess x;
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert("DISPLAY", ad);
        x.setProcessEnvironment(o);
        x.start("xdotool", arg);
        if (!x.waitForFinished(sureMs)) {
            x.kill();
            x.waitForFinished();
            return {};
        }
        return QString::fromLocal8Bit(x.readAllStandardOutput()).trimmed();
    }
    // The page chooser's "Dikey", in the middle of the work area of the window `pencere`.
    void dikeySec(const QString& pencere) {
        QMap<QString, int> g;
        for (const QString& satir : xdotool({"getwindowgeometry", "--shell", pencere}).split('\n'))
            if (const qsizetype i = satir.indexOf('='); i > 0) g[satir.left(i)] = satir.mid(i + 1).toInt();
        const int masaX = 276 + 8, masaG = g["WIDTH"] - 120 - 8 - masaX, masaY = 4,
                  masaB = g["HEIGHT"] - 23 - 8;
        const int dikeyX = masaX + (masaG - 320) / 2 + 95, dikeyY = masaY + (masaB - 160) / 2 + 99;
        xdotool({"mousemove", "--window", pencere, QString::number(dikeyX), QString::number(dikeyY), "click",
                 "1"});
    }
    // The first visible window whose title is exactly baslik, waiting for it at most sureMs.
    QString pencere(const QString& baslik, int sureMs = 30000) {
        QElapsedTimer saat;
        saat.start();
        while (saat.elapsed() < sureMs) {
            const QString w = xdotool({"search", "--onlyvisible", "--name", "^" + baslik + "$"}, 5000);
            if (!w.isEmpty()) return w.split('\n').first();
            QThread::msleep(200);
        }
        return {};
    }
};

} // namespace lokumix::test
