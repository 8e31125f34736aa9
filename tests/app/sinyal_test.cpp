// The program ended from outside (a logout, a closed terminal, a shutdown) still removes its working
// folder, and a new start removes what killed runs left behind. Runs the program itself.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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
