// Recovery copies of the real program: killed after a change and a minute, the next start offers
// the copy and "Geri Yükle" brings the sheet back; a quit by signal keeps it, also while the question
// waits; a clean close leaves none; two programs at once keep theirs apart. Runs the program under a
// display of its own.
#include "jobs/isdosyasi.h"
#include "output/sayfaciz.h"
#include "support/ekran.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace lokumix;
using lokumix::test::Ekran;

namespace {

// A program run with its own home, state and temporary folders.
struct Program {
    QProcess p;
    void baslat(const QString& ekran, const QString& ev, const QString& durum,
                const QStringList& argumanlar) {
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert("HOME", ev);
        o.insert("XDG_STATE_HOME", durum);
        o.insert("XDG_CONFIG_HOME", ev + "/.config");
        o.insert("TMPDIR", ev);
        o.insert("DISPLAY", ekran);
        o.insert("QT_QPA_PLATFORM", "xcb");
        o.insert("ASAN_OPTIONS", "detect_leaks=0");
        p.setProcessEnvironment(o);
        p.start(QStringLiteral(LOKUMIX_PROGRAM), argumanlar);
    }
    ~Program() {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
};

QStringList kopyalar(const QString& durum) {
    return QDir(durum + "/lokumix").entryList({"kurtarma-*.lokumix"}, QDir::Files);
}

// Waits at most sureMs for the condition.
template <class K> bool bekle(const K& kosul, int sureMs) {
    QElapsedTimer saat;
    saat.start();
    while (saat.elapsed() < sureMs) {
        if (kosul()) return true;
        QThread::msleep(200);
    }
    return kosul();
}

// The program's window, as it starts: named by the program, of the process `pid`.
QString pencereBul(Ekran& e, qint64 pid) {
    QString w;
    bekle(
        [&] {
            w = e.xdotool(
                {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Vemora Lokumix|İş"});
            w = w.split('\n').first();
            return !w.isEmpty();
        },
        30000);
    return w;
}

// The page of a job, as saving composes it.
QImage sayfa(const Is& is) {
    return sayfaciz(isSayfasi(is), 100);
}

void resimYaz(const QString& yol, QRgb renk) {
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(renk);
    for (int x = 0; x < 300; ++x)
        img.setPixel(x, x % 200, qRgb(255, 255, 255));
    ASSERT_TRUE(img.save(yol));
}

} // namespace

TEST(KurtarmaSureci, OldurulenPrograminKopyasiGeriYuklenir) {
    Ekran ekran;
    if (!ekran.ac()) GTEST_SKIP() << "Xvfb, openbox or xdotool missing (scripts/deps.sh test)";
    QTemporaryDir ev, durum;
    resimYaz(ev.filePath("kek.png"), qRgb(200, 60, 20));

    Program ilk;
    ilk.baslat(ekran.ad, ev.path(), durum.path(), {ev.filePath("kek.png")});
    ASSERT_TRUE(ilk.p.waitForStarted(10000));
    const QString pencere = pencereBul(ekran, ilk.p.processId());
    ASSERT_FALSE(pencere.isEmpty()) << "no window";
    QThread::msleep(1000);
    ekran.dikeySec(pencere);
    // The picture named on the command line comes in: an import, written at once.
    ASSERT_TRUE(bekle([&] { return kopyalar(durum.path()).size() == 1; }, 30000));
    const QString kopya = durum.path() + "/lokumix/" + kopyalar(durum.path()).first();
    EXPECT_TRUE(kopya.contains(QStringLiteral("kurtarma-%1-").arg(ilk.p.processId())));
    EXPECT_EQ(isAc(kopya).ogeler.size(), 1u);
    // A text typed: no import, so the copy follows within the minute.
    // The text box, on the maximised window (screen coordinates, under its title bar).
    ekran.xdotool({"mousemove", "100", "284", "click", "1"});
    ekran.xdotool({"type", "--delay", "50", "Kek"});
    QThread::msleep(65000);
    ASSERT_EQ(::kill(pid_t(ilk.p.processId()), SIGKILL), 0);
    ASSERT_TRUE(ilk.p.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(kopya));
    const Is once = isAc(kopya);
    ASSERT_EQ(once.ogeler.size(), 2u);
    EXPECT_EQ(once.ogeler[1].yazi.yazimetni, "Kek");

    // The next start offers it; "Geri Yükle" is the default answer.
    Program ikinci;
    ikinci.baslat(ekran.ad, ev.path(), durum.path(), {});
    ASSERT_TRUE(ikinci.p.waitForStarted(10000));
    // "Kurtarılan iş", matched by its plain-letter start.
    QString soru;
    ASSERT_TRUE(bekle(
        [&] {
            soru = ekran
                       .xdotool({"search", "--onlyvisible", "--pid", QString::number(ikinci.p.processId()),
                                 "--name", "^Kurtar"})
                       .split('\n')
                       .first();
            return !soru.isEmpty();
        },
        30000))
        << "no question";
    ekran.xdotool({"windowactivate", "--sync", soru});
    ekran.xdotool({"key", "Return"});
    // The restored sheet is the new program's work: its own copy replaces the old.
    ASSERT_TRUE(bekle(
        [&] {
            const QStringList k = kopyalar(durum.path());
            return k.size() == 1 &&
                   k.first().contains(QStringLiteral("kurtarma-%1-").arg(ikinci.p.processId()));
        },
        30000))
        << kopyalar(durum.path()).join(' ').toStdString();
    // A quit by signal asks nothing, writes the copy and keeps it.
    ASSERT_EQ(::kill(pid_t(ikinci.p.processId()), SIGTERM), 0);
    ASSERT_TRUE(ikinci.p.waitForFinished(30000));
    EXPECT_EQ(ikinci.p.exitCode(), 128 + SIGTERM);
    ASSERT_EQ(kopyalar(durum.path()).size(), 1);
    const Is sonra = isAc(durum.path() + "/lokumix/" + kopyalar(durum.path()).first());
    ASSERT_EQ(sonra.ogeler.size(), once.ogeler.size());
    // The same page, pixel for pixel.
    EXPECT_TRUE(sayfa(sonra) == sayfa(once));
}

TEST(KurtarmaSureci, TemizKapanisKopyaBirakmazIkiProgramAyriTutar) {
    Ekran ekran;
    if (!ekran.ac()) GTEST_SKIP() << "Xvfb, openbox or xdotool missing (scripts/deps.sh test)";
    QTemporaryDir ev, durum;
    resimYaz(ev.filePath("a.png"), qRgb(20, 160, 40));
    resimYaz(ev.filePath("b.png"), qRgb(20, 40, 160));

    Program a, b;
    a.baslat(ekran.ad, ev.path(), durum.path(), {ev.filePath("a.png")});
    ASSERT_TRUE(a.p.waitForStarted(10000));
    const QString pa = pencereBul(ekran, a.p.processId());
    ASSERT_FALSE(pa.isEmpty());
    QThread::msleep(1000);
    ekran.dikeySec(pa);
    ASSERT_TRUE(bekle([&] { return kopyalar(durum.path()).size() == 1; }, 30000));
    b.baslat(ekran.ad, ev.path(), durum.path(), {ev.filePath("b.png")});
    ASSERT_TRUE(b.p.waitForStarted(10000));
    const QString pb = pencereBul(ekran, b.p.processId());
    ASSERT_FALSE(pb.isEmpty());
    QThread::msleep(1000);
    ekran.dikeySec(pb);
    // Two programs, two copies, each named by its own process and holding its own picture.
    ASSERT_TRUE(bekle([&] { return kopyalar(durum.path()).size() == 2; }, 30000));
    for (Program* p : {&a, &b}) {
        const QStringList k =
            kopyalar(durum.path()).filter(QStringLiteral("kurtarma-%1-").arg(p->p.processId()));
        ASSERT_EQ(k.size(), 1);
        const Is is = isAc(durum.path() + "/lokumix/" + k.first());
        ASSERT_EQ(is.ogeler.size(), 1u);
        EXPECT_EQ(QFileInfo(is.ogeler[0].resim.resimkaynak).fileName(), p == &a ? "a.png" : "b.png");
    }
    // a is killed: its copy stays. b undoes its import, which leaves nothing worth a copy, and is
    // closed cleanly: it asks nothing and leaves none.
    const qint64 aKimligi = a.p.processId();
    ASSERT_EQ(::kill(pid_t(aKimligi), SIGKILL), 0);
    ASSERT_TRUE(a.p.waitForFinished(10000));
    ekran.xdotool({"windowactivate", "--sync", pb});
    ekran.xdotool({"key", "ctrl+z"});
    ASSERT_TRUE(bekle([&] { return kopyalar(durum.path()).size() == 1; }, 30000));
    // Closed as a user closes it, through the window manager (Alt+F4 on the active window).
    bekle(
        [&] {
            ekran.xdotool({"windowactivate", "--sync", pb});
            ekran.xdotool({"windowfocus", "--sync", pb});
            ekran.xdotool({"key", "alt+F4"});
            return b.p.waitForFinished(2000);
        },
        30000);
    ASSERT_EQ(b.p.state(), QProcess::NotRunning);
    EXPECT_EQ(b.p.exitCode(), 0);
    ASSERT_EQ(kopyalar(durum.path()).size(), 1);
    EXPECT_TRUE(kopyalar(durum.path()).first().contains(QStringLiteral("kurtarma-%1-").arg(aKimligi)));

    // The next start offers a's copy; a logout while the question waits still ends the program,
    // and the copy stays for later.
    Program c;
    c.baslat(ekran.ad, ev.path(), durum.path(), {});
    ASSERT_TRUE(c.p.waitForStarted(10000));
    ASSERT_TRUE(bekle(
        [&] {
            return !ekran
                        .xdotool({"search", "--onlyvisible", "--pid", QString::number(c.p.processId()),
                                  "--name", "^Kurtar"})
                        .isEmpty();
        },
        30000))
        << "no question";
    ASSERT_EQ(::kill(pid_t(c.p.processId()), SIGTERM), 0);
    ASSERT_TRUE(c.p.waitForFinished(30000));
    EXPECT_EQ(c.p.exitCode(), 128 + SIGTERM);
    ASSERT_EQ(kopyalar(durum.path()).size(), 1);
    EXPECT_TRUE(kopyalar(durum.path()).first().contains(QStringLiteral("kurtarma-%1-").arg(aKimligi)));
}
