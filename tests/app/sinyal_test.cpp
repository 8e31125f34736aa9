// The program ended from outside (a logout, a closed terminal, a shutdown) still removes its working
// folder, and a new start removes what killed runs left behind. Runs the program itself.
#include "support/ekran.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList calismaKlasorleri(const QString& gecici) {
    return QDir(gecici).entryList({"lokumix-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The working folder that the program with this id has marked as its own, once it is there.
QString klasoruBekle(const QString& gecici, qint64 pid) {
    QElapsedTimer saat;
    saat.start();
    while (saat.elapsed() < 30000) {
        for (const QString& ad : calismaKlasorleri(gecici)) {
            QFile isaret(gecici + "/" + ad + "/.lokumix-surec");
            if (isaret.open(QIODevice::ReadOnly) &&
                isaret.readAll().startsWith("lokumix " + QByteArray::number(pid) + " "))
                return gecici + "/" + ad;
        }
        QThread::msleep(50);
    }
    return {};
}

} // namespace

TEST(Sinyal, SonlandirilanProgramCalismaKlasorunuSiler) {
    // An id whose process has certainly ended, for a folder a killed run left behind.
    const pid_t olu = ::fork();
    ASSERT_GE(olu, 0);
    if (olu == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(olu, nullptr, 0), olu);

    for (int sinyal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(::strsignal(sinyal));
        QTemporaryDir gecici;
        ASSERT_TRUE(gecici.isValid());
        const QString eski = gecici.filePath("lokumix-eski01");
        ASSERT_TRUE(QDir().mkpath(eski));
        {
            QFile f(eski + "/.lokumix-surec");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("lokumix " + QByteArray::number(olu) + " 1\n");
        }

        QProcess program;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert("TMPDIR", gecici.path());
        // Recovery copies of its own, none of other runs offered.
        ortam.insert("XDG_STATE_HOME", gecici.path() + "/durum");
        ortam.insert("QT_QPA_PLATFORM", "offscreen");
        // Leaks at exit are not this test's business.
        ortam.insert("ASAN_OPTIONS", "detect_leaks=0");
        program.setProcessEnvironment(ortam);
        program.start(QStringLiteral(LOKUMIX_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        const QString klasor = klasoruBekle(gecici.path(), program.processId());
        if (klasor.isEmpty()) {
            program.kill();
            program.waitForFinished();
            FAIL() << "the program made no working folder";
        }
        EXPECT_FALSE(QFileInfo::exists(eski));
        // A working copy, as an import leaves it.
        {
            QFile kopya(klasor + "/20240307090502.jpg");
            ASSERT_TRUE(kopya.open(QIODevice::WriteOnly));
            kopya.write("kopya");
        }
        ASSERT_EQ(::kill(pid_t(program.processId()), sinyal), 0);
        const bool bitti = program.waitForFinished(30000);
        if (!bitti) {
            program.kill();
            program.waitForFinished();
        }
        ASSERT_TRUE(bitti);
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 128 + sinyal);
        EXPECT_TRUE(calismaKlasorleri(gecici.path()).isEmpty())
            << calismaKlasorleri(gecici.path()).join(' ').toStdString();
    }
}

namespace {

QStringList dosyalar(const QString& klasor) {
    return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(Sinyal, TaramadanSonraSonlandirilanProgramCalismaKlasorunuSiler) {
    // The scanner's backend takes SIGTERM over when a scan starts: the program keeps its own handling
    // through and after the scan, so a logout after scanning still ends it in order.
    lokumix::test::Ekran ekran;
    if (!ekran.ac()) GTEST_SKIP() << "Xvfb, openbox or xdotool missing (scripts/deps.sh test)";
    QTemporaryDir gecici, ev, sane;
    ASSERT_TRUE(gecici.isValid() && ev.isValid() && sane.isValid());
    {
        QFile dll(sane.filePath("dll.conf")), test(sane.filePath("test.conf"));
        ASSERT_TRUE(dll.open(QIODevice::WriteOnly) && test.open(QIODevice::WriteOnly));
        dll.write("test\n");
        test.write("number_of_devices 1\nmode Gray\nresolution 50.0\ntest-picture \"Color pattern\"\n"
                   "br_x 50.0\nbr_y 50.0\n");
    }
    const QString vemora = ev.path() + "/Pictures/vemora";

    QProcess program;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert("TMPDIR", gecici.path());
    ortam.insert("HOME", ev.path());
    for (const char* d : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        ortam.remove(d);
    ortam.insert("SANE_CONFIG_DIR", sane.path());
    ortam.insert("DISPLAY", ekran.ad);
    ortam.insert("QT_QPA_PLATFORM", "xcb");
    ortam.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(ortam);
    program.start(QStringLiteral(LOKUMIX_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    auto bitir = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    const QString klasor = klasoruBekle(gecici.path(), program.processId());
    ASSERT_FALSE(klasor.isEmpty()) << "the program made no working folder";
    const QString pencere = ekran.pencere("Vemora Lokumix");
    ASSERT_FALSE(pencere.isEmpty()) << "no window";
    QThread::msleep(1000);

    // The page chooser comes first ("Dikey" in the middle of the work area), then "Tarayıcı".
    ekran.dikeySec(pencere);
    QThread::msleep(500);
    ekran.xdotool({"mousemove", "--window", pencere, "103", "59", "click", "1"});
    ASSERT_FALSE(ekran.pencere(QStringLiteral("Tarayıcıdan Resim Al")).isEmpty()) << "no scanner dialog";

    // "Tara" is the default button once the device is ready: Return until the scan is in "vemora".
    QElapsedTimer saat;
    saat.start();
    auto taramalar = [&] { return QDir(vemora).entryList({"*.bmp"}, QDir::Files); };
    while (taramalar().isEmpty() && saat.elapsed() < 60000) {
        ekran.xdotool({"key", "Return"});
        QThread::msleep(500);
    }
    ASSERT_EQ(taramalar().size(), 1) << dosyalar(vemora).join(' ').toStdString();
    const QString tarama = taramalar().first();
    EXPECT_TRUE(QRegularExpression("^\\d{14}\\.bmp$").match(tarama).hasMatch()) << tarama.toStdString();
    // The dialog has closed: the scan is on the sheet.
    saat.restart();
    while (!ekran.xdotool({"search", "--onlyvisible", "--name", QStringLiteral("^Tarayıcıdan Resim Al$")})
                .isEmpty() &&
           saat.elapsed() < 30000)
        QThread::msleep(200);

    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
    EXPECT_TRUE(calismaKlasorleri(gecici.path()).isEmpty())
        << calismaKlasorleri(gecici.path()).join(' ').toStdString();
    // The scan is the user's: it stays, alone.
    EXPECT_EQ(dosyalar(vemora), QStringList{tarama});
}
