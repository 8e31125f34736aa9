// A long, seeded random run of the main window: files opened and dropped, texts typed and styled,
// every button, check box and menu item found at run time, keys, drags of items and of the crop
// frame, saves and prints, new pages and orientations. After every step the window must still be
// sound; every 500 steps a saved page must show every item as the window does.
//
// LOKUMIX_RASTGELE_TOHUM and LOKUMIX_RASTGELE_ADIM choose the seed and the number of steps. A
// failure names the seed, the step and the last actions, so that the run can be repeated.
#include "items/oge.h"
#include "output/belge_sayfasi.h"
#include "output/sayfaciz.h"
#include "pictures/kirpmaaraci.h"
#include "pictures/ornekler.h"
#include "platform/okuyucu.h"
#include "sheet/gecmis.h"
#include "support/pencere.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMap>
#include <QMimeData>
#include <QPrinter>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <random>

using namespace lokumix;
using namespace lokumix::test;

namespace {

// The default seed and step count are used when the environment variables are unset or do not read
// as numbers.
constexpr quint64 VARSAYILAN_TOHUM = 20261213;
constexpr int VARSAYILAN_ADIM = 1000;
// With the default 1000 steps the page and job checks run at steps 500 and 1000.
constexpr int SAYFA_DENETIMI = 500; // a saved page is checked every this many steps

// Reads an unsigned number from the environment; an unset, empty or non-numeric value gives the
// default.
quint64 ortamSayisi(const char* ad, quint64 varsayilan) {
    bool tamam = false;
    const quint64 n = qEnvironmentVariable(ad).toULongLong(&tamam);
    return tamam ? n : varsayilan;
}

// The mean colour of a rectangle of a picture, per channel.
struct Ortalama {
    double r = 0, g = 0, b = 0;
    // fark is the largest single-channel difference, so one channel off by 30 fails the 24 limit
    // even when the other two match exactly.
    double fark(const Ortalama& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
};
// The rectangle is clipped to the image first; an empty or fully outside rectangle yields the zero
// mean.
Ortalama ortalama(const QImage& img, QRect r) {
    r &= img.rect();
    Ortalama o;
    if (r.isEmpty()) return o;
    // Converting to RGB32 lets every scan line be read as QRgb words, whatever format the source
    // had.
    const QImage k = img.convertToFormat(QImage::Format_RGB32);
    double sr = 0, sg = 0, sb = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* satir = reinterpret_cast<const QRgb*>(k.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            sr += qRed(satir[x]);
            sg += qGreen(satir[x]);
            sb += qBlue(satir[x]);
        }
    }
    // QRect's right and bottom are inclusive, so the loops cover exactly width times height
    // pixels: a 4 by 5 box sums 20.
    const double n = double(r.width()) * r.height();
    return {sr / n, sg / n, sb / n};
}

// Types a text key by key, letters beyond ASCII too (as a keyboard with those letters sends them).
void tuslaYaz(QWidget* w, const QString& metin) {
    // ASCII characters go through keyClicks, which maps them to keys; others, such as ğ, are sent
    // as a raw press and release with Key_unknown carrying the text, which a line edit inserts as
    // typed.
    for (QChar c : metin) {
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A control's own enabled state, whatever its panel's (the size entry disables whole panels).
bool kendiAcik(const QWidget* w) {
    // Qt sets WA_ForceDisabled only on a widget disabled itself, not on one whose parent is
    // disabled, so this tells a button turned off from one that merely sits in a disabled panel.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// Drives one window fixture through a seeded series of random actions. Each step fills the fake
// dialogs' answers, runs one weighted action, clears the answers, lets events run and checks the
// window's consistency; at the set steps and at the end it also compares a saved page and a
// reopened job with the window.
class RastgeleCalisma {
  public:
    // The generator is seeded once here, so the same seed and step count give the same series of
    // draws.
    RastgeleCalisma(quint64 tohum, int adimSayisi) : tohum_(tohum), adimSayisi_(adimSayisi), rng_(tohum) {}

    void calistir() {
        ASSERT_TRUE(klasor_.isValid());
        // The recent jobs start empty: a run sees only the jobs it saved itself.
        QSettings(QStringLiteral("Vemora"), QStringLiteral("lokumix")).remove(QStringLiteral("isler/son"));
        dosyalariHazirla();
        p_->resize(1200, 800);
        QApplication::processEvents();
        // adim_ is a member so that kaydet and rapor can stamp every action and failure with the
        // current step.
        for (adim_ = 1; adim_ <= adimSayisi_; ++adim_) {
            cevaplariHazirla();
            birAdim();
            cevaplariTemizle();
            QApplication::processEvents();
            enCokResim_ = std::max(enCokResim_, p_->belge().kayit().resimsayisi);
            enCokYazi_ = std::max(enCokYazi_, p_->belge().kayit().yazisayisi);
            // The first failed check ends the run, since later steps would only pile failures onto
            // a broken state; the report carries the seed and step needed to repeat it.
            if (const QString hata = denetle(); !hata.isEmpty()) {
                ADD_FAILURE() << rapor(hata);
                return;
            }
            // With 750 steps the checks would run at 500 and at 750, the last step.
            if (adim_ % SAYFA_DENETIMI == 0 || adim_ == adimSayisi_) {
                sayfaDenetimi();
                // An ASSERT inside sayfaDenetimi or isDenetimi only returns from that method, so
                // HasFailure is checked here to stop the run as well.
                if (::testing::Test::HasFailure()) return;
                isDenetimi();
                if (::testing::Test::HasFailure()) return;
            }
        }
        // What the run did, to see that it reached every kind of command.
        QStringList ozet;
        // QMap keeps its keys sorted, so the summary lists action kinds alphabetically with their
        // counts.
        for (auto it = eylemSayisi_.cbegin(); it != eylemSayisi_.cend(); ++it)
            ozet << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        // mesajToplami_ holds the messages already cleared by cevaplariTemizle; the rest are still
        // in the list.
        std::printf("random run: at most %d pictures and %d texts at once, %d messages; %s\n", enCokResim_,
                    enCokYazi_, mesajToplami_ + int(p_.diyaloglar.mesajlar.size()),
                    qPrintable(ozet.join(", ")));
    }

  private:
    // ---- randomness ----
    int zar(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    // Both ends are included: aralik(1, 3) gives 1, 2 or 3.
    int aralik(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    // sans(30) is true for 30 of the 100 equally likely values 0 to 99.
    bool sans(int yuzde) { return zar(100) < yuzde; }
    // Callers check for an empty list first, since zar(0) would ask for the range 0 to -1.
    template <class T> const T& birini(const QList<T>& l) { return l[zar(int(l.size()))]; }

    void kaydet(const QString& eylem) {
        // The first word of the trimmed action counts its kind, so "  chose 'x'" counts as
        // "chose".
        ++eylemSayisi_[eylem.trimmed().section(QLatin1Char(' '), 0, 0)];
        gecmis_.push_back(QStringLiteral("%1: %2").arg(adim_).arg(eylem));
        // Only the last 12 actions are kept for the failure report.
        if (gecmis_.size() > 12) gecmis_.pop_front();
    }
    std::string rapor(const QString& hata) const {
        QString r = QStringLiteral("seed %1, step %2 of %3: %4\nlast actions:\n")
                        .arg(tohum_)
                        .arg(adim_)
                        .arg(adimSayisi_)
                        .arg(hata);
        for (const QString& g : gecmis_)
            r += QStringLiteral("  ") + g + QLatin1Char('\n');
        // The repeat line uses the failing step as the step count, so a repeated run stops right
        // after the failure.
        r += QStringLiteral("repeat: LOKUMIX_RASTGELE_TOHUM=%1 LOKUMIX_RASTGELE_ADIM=%2")
                 .arg(tohum_)
                 .arg(adim_);
        return r.toStdString();
    }

    // ---- the pictures the run opens ----
    void dosyalariHazirla() {
        // Writes the inputs once per run into the test's temporary folder: pictures that must open
        // go into resimler_, broken or missing files into bozuklar_.
        const QString d = klasor_.path() + QStringLiteral("/girdi/");
        QDir().mkpath(d);
        // The output folder receives the saves, prints and the page and job checks.
        QDir().mkpath(klasor_.path() + QStringLiteral("/cikti"));
        const QRgb r = qRgb(200, 40, 40), g = qRgb(30, 160, 60), b = qRgb(40, 60, 200),
                   s = qRgb(240, 200, 20);
        auto ekle = [&](const QString& ad) { resimler_ << d + ad; };
        ornek::jpegYaz(d + "duz.jpg", ornek::dortlu(320, 200, r, g, b, s));
        ekle("duz.jpg");
        // One JPEG per orientation value is written, each with its own EXIF block; the second
        // argument is true only for 6.
        for (unsigned yon : {3u, 6u, 8u}) {
            ornek::JpegSecenek js;
            js.app1 = ornek::exifBlogu(yon, yon == 6);
            const QString ad = QStringLiteral("exif%1.JPG").arg(yon);
            ornek::jpegYaz(d + ad, ornek::dortlu(240, 160, s, b, g, r), js);
            ekle(ad);
        }
        ornek::JpegSecenek gri;
        gri.renk = ornek::JpegRenk::Gri;
        ornek::jpegYaz(d + "gri.jpeg", ornek::dortlu(200, 300, r, g, b, s), gri);
        ekle("gri.jpeg");
        ornek::jpegYaz(d + "buyuk.jpg", ornek::dortlu(2200, 1400, g, r, s, b));
        ekle("buyuk.jpg");
        // A clear 180 by 180 picture with an opaque 100 by 100 block from 40 to 139 in both
        // directions, so it has both see-through and solid parts.
        QImage seffaf(180, 180, QImage::Format_ARGB32);
        seffaf.fill(Qt::transparent);
        for (int y = 40; y < 140; ++y)
            for (int x = 40; x < 140; ++x)
                seffaf.setPixel(x, y, qRgba(20, 120, 220, 255));
        ornek::pngYaz(d + "seffaf.png", seffaf);
        ekle("seffaf.png");
        ornek::pngYaz(d + "dortlu.png",
                      ornek::dortlu(150, 250, b, s, r, g).convertToFormat(QImage::Format_ARGB32));
        ekle("dortlu.png");
        // For index i the row is i / 64 and the column i % 64, and the value is (row / 12 + column
        // / 16) % 3: blocks 12 rows by 16 columns using palette entries 0 to 2. For row 13, column
        // 20 that is (1 + 1) % 3 = 2.
        std::vector<unsigned char> kare(64 * 48);
        for (int i = 0; i < int(kare.size()); ++i)
            kare[i] = (i / 64 / 12 + i % 64 / 16) % 3;
        ornek::gifYaz(d + "palet.gif", 64, 48, {r, g, b, qRgb(255, 255, 255)}, {kare}, 3);
        ekle("palet.gif");
        ASSERT_TRUE(ornek::dortlu(130, 90, s, r, g, b).save(d + "resim.bmp", "BMP"));
        ekle("resim.bmp");
        // Files that are no pictures: refused with a message, nothing changes.
        ornek::dosyaYaz(d + "bozuk.jpg", QByteArray("\xFF\xD8\xFF\xE0 bu bir resim degil", 24));
        bozuklar_ << d + "bozuk.jpg";
        ornek::dosyaYaz(d + "bos.png", QByteArray());
        bozuklar_ << d + "bos.png";
        ornek::dosyaYaz(d + "not.txt", QByteArray("metin"));
        bozuklar_ << d + "not.txt";
        // yok.jpg is listed but never written, so it stands for a file that does not exist.
        bozuklar_ << d + "yok.jpg";
    }

    QString rastgeleDosya() {
        // 15 in 100 picks go to the broken or missing files.
        if (sans(15)) return birini(bozuklar_);
        return birini(resimler_);
    }

    // ---- what the dialogs answer during one step ----
    void cevaplariHazirla() {
        SahteDiyaloglar& d = p_.diyaloglar;
        // Exactly one open answer, a file or an empty string, is queued every step, so dosyaAc's
        // front() always finds one.
        d.acilacaklar.push_back(sans(85) ? rastgeleDosya() : QString());
        const QString cikti = klasor_.path() + QStringLiteral("/cikti/");
        // Saves and prints are the costly commands: most of their dialogs are cancelled.
        if (sans(30))
            d.kayitCevaplari.push_back(Diyaloglar::Kayit{
                cikti + (sans(50) ? QStringLiteral("sayfa") : QStringLiteral("oge")), aralik(1, 2)});
        d.yaziciCevabi = sans(25);
        // An accepted print writes a PDF into the output folder.
        d.yaziciHazirla = [cikti](QPrinter& y) {
            y.setOutputFormat(QPrinter::PdfFormat);
            y.setOutputFileName(cikti + QStringLiteral("baski.pdf"));
        };
        d.sorCevabi = sans(70);
        d.renkCevabi =
            sans(80) ? std::optional<QColor>(QColor::fromRgb(aralik(0, 255), aralik(0, 255), aralik(0, 255)))
                     : std::nullopt;
        // Reset first so that a scan answer from an earlier step never carries over. Half the
        // steps set a new one: 80 in 100 of those succeed with a plain picture and the first
        // input's path, the rest fail with a reason.
        d.taramaCevabi.reset();
        if (sans(50)) {
            TaramaSonucu t;
            t.durum = sans(80) ? TaramaSonucu::Tamam : TaramaSonucu::Hata;
            if (t.durum == TaramaSonucu::Tamam) {
                t.dosya = resimler_.first();
                t.resim = duzResim(QSize(aralik(50, 400), aralik(50, 400)), qRgb(90, 140, 60));
            } else {
                t.neden = QStringLiteral("Cihaz meşgul");
            }
            d.taramaCevabi = t;
        }
    }
    void cevaplariTemizle() {
        SahteDiyaloglar& d = p_.diyaloglar;
        d.acilacaklar.clear();
        d.kayitCevaplari.clear();
        // Keeps what each step said short: every message has been seen by the checks above it.
        if (d.mesajlar.size() > 200) {
            mesajToplami_ += int(d.mesajlar.size());
            d.mesajlar.clear();
        }
    }

    // ---- one step ----
    void birAdim() {
        struct Eylem {
            int agirlik;
            void (RastgeleCalisma::*f)();
        };
        static const Eylem eylemler[] = {
            {6, &RastgeleCalisma::dosyaAc}, {4, &RastgeleCalisma::birak},
            {26, &RastgeleCalisma::dugme},  {9, &RastgeleCalisma::menu},
            {12, &RastgeleCalisma::tus},    {9, &RastgeleCalisma::yaziYaz},
            {7, &RastgeleCalisma::kutuSec}, {9, &RastgeleCalisma::surukle},
            {8, &RastgeleCalisma::kirpma},  {3, &RastgeleCalisma::sayfayaTikla},
            {4, &RastgeleCalisma::ebatGir}, {3, &RastgeleCalisma::ogeSec},
        };
        // The weights add up to 100, so each one is a percentage of steps; clicking a found
        // button, at 26, is the most common action.
        int toplam = 0;
        for (const Eylem& e : eylemler)
            toplam += e.agirlik;
        // Walks the table subtracting weights: with z = 12, dosyaAc (6) leaves 6, birak (4) leaves
        // 2, and dugme (26) is chosen.
        int z = zar(toplam);
        for (const Eylem& e : eylemler) {
            if (z < e.agirlik) {
                (this->*e.f)();
                return;
            }
            z -= e.agirlik;
        }
    }

    void dosyaAc() {
        // The open is logged with the queued answer's file name even when the button is hidden or
        // disabled and no click follows.
        kaydet(QStringLiteral("open %1").arg(QFileInfo(p_.diyaloglar.acilacaklar.front()).fileName()));
        if (p_->dosyaac->isEnabled() && p_->dosyaac->isVisible())
            QTest::mouseClick(p_->dosyaac, Qt::LeftButton);
    }

    void birak() {
        QList<QUrl> urller;
        QStringList adlar;
        // One to three random files, broken and missing ones included, make up one drop.
        for (int i = aralik(1, 3); i > 0; --i) {
            const QString d = rastgeleDosya();
            urller << QUrl::fromLocalFile(d);
            adlar << QFileInfo(d).fileName();
        }
        kaydet(QStringLiteral("drop %1").arg(adlar.join(QLatin1Char(' '))));
        QMimeData veri;
        veri.setUrls(urller);
        // The point is anywhere in the window, so the drop may land on any panel.
        const QPoint yer(aralik(0, p_->width() - 1), aralik(0, p_->height() - 1));
        QDragEnterEvent giris(yer, Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p_.w.get(), &giris);
        // As with a real drag, the drop is sent only if the window accepted the enter event.
        if (!giris.isAccepted()) return;
        QDropEvent birakma(QPointF(yer), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p_.w.get(), &birakma);
    }

    // Names a control for the log by its accessible name, falling back to the object name.
    QString ad(const QObject* o) const {
        const auto* w = qobject_cast<const QWidget*>(o);
        QString a = w ? w->accessibleName() : QString();
        if (a.isEmpty()) a = o->objectName();
        return a;
    }

    // Every button and check box the user can reach now: shown and enabled.
    void dugme() {
        QList<QAbstractButton*> dugmeler;
        for (QAbstractButton* b : p_->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->window() == p_.w.get()) dugmeler << b;
        if (dugmeler.isEmpty()) return;
        QAbstractButton* b = birini(dugmeler);
        // "Yeni Sayfa" clears the sheet: taken less often, so that the sheet fills up.
        if (b == p_->yenidosya && sans(60)) b = birini(dugmeler);
        kaydet(QStringLiteral("click '%1'").arg(ad(b)));
        // A button whose click opens its menu ("Son İşler") waits in the menu: a choice is made there.
        auto* tb = qobject_cast<QToolButton*>(b);
        // An InstantPopup button opens its menu on the click, and the menu runs its own event loop
        // inside mouseClick, so the choice is made from a zero-delay timer that fires inside that
        // loop.
        const bool menulu = tb && tb->menu() && tb->popupMode() == QToolButton::InstantPopup;
        QString secilen;
        QTimer zamanlayici;
        if (menulu) {
            zamanlayici.setSingleShot(true);
            QObject::connect(&zamanlayici, &QTimer::timeout, [&] { secilen = menudenSec(); });
            zamanlayici.start(0);
        }
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        zamanlayici.stop();
        if (!secilen.isEmpty()) kaydet(QStringLiteral("  chose '%1'").arg(secilen));
    }

    // On the open pop-up menu: one of its enabled entries chosen, or (now and then) the menu closed.
    QString menudenSec() {
        // Only an open QMenu is handled; when the timer fires with no pop-up open, nothing is
        // chosen and nothing is logged.
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m) return {};
        QList<QAction*> eylemler;
        for (QAction* a : m->actions())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator()) eylemler << a;
        // An empty menu is closed; otherwise 5 in 100 menus are closed without a choice.
        if (eylemler.isEmpty() || sans(5)) {
            m->close();
            return QStringLiteral("(closed)");
        }
        QAction* a = birini(eylemler);
        // The action is made current and chosen with Return, as a keyboard user would do it.
        m->setActiveAction(a);
        QTest::keyClick(m, Qt::Key_Return);
        return a->text();
    }

    // A pop-up menu: opened over an item when there is one, its choice made on the open menu;
    // otherwise an action of the window's menus triggered as a key shortcut would.
    void menu() {
        const QList<Oge*> ogeler = p_->ogeler();
        // Without items, or in 15 of 100 cases, an enabled action of any of the window's menus is
        // triggered directly.
        if (ogeler.isEmpty() || sans(15)) {
            QList<QAction*> eylemler;
            for (QMenu* m : p_->findChildren<QMenu*>())
                for (QAction* a : m->actions())
                    if (a->isEnabled() && a->isVisible() && !a->isSeparator()) eylemler << a;
            if (eylemler.isEmpty()) return;
            QAction* a = birini(eylemler);
            kaydet(QStringLiteral("trigger '%1'").arg(a->text()));
            a->trigger();
            return;
        }
        Oge* o = birini(ogeler);
        // max(0, width - 1) keeps the range valid for an item of zero width or height.
        const QPoint yerel(aralik(0, std::max(0, o->width() - 1)), aralik(0, std::max(0, o->height() - 1)));
        QString secilen;
        QTimer zamanlayici;
        zamanlayici.setSingleShot(true);
        QObject::connect(&zamanlayici, &QTimer::timeout, [&] { secilen = menudenSec(); });
        zamanlayici.start(0);
        kaydet(QStringLiteral("menu over %1").arg(o->objectName()));
        // The context menu event carries both the point inside the item and the same point in
        // screen coordinates.
        QContextMenuEvent olay(QContextMenuEvent::Mouse, yerel, o->mapToGlobal(yerel));
        QApplication::sendEvent(o, &olay);
        zamanlayici.stop();
        if (!secilen.isEmpty()) kaydet(QStringLiteral("  chose '%1'").arg(secilen));
    }

    void tus() {
        struct Tus {
            Qt::Key tus;
            Qt::KeyboardModifiers kip;
            const char* ad;
        };
        static const Tus tuslar[] = {
            {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},
            {Qt::Key_Delete, Qt::NoModifier, "Delete"},
            {Qt::Key_Escape, Qt::NoModifier, "Esc"},
            {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Plus, Qt::KeypadModifier, "KP+"},
            {Qt::Key_Minus, Qt::KeypadModifier, "KP-"},
            {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
            {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"},
            {Qt::Key_D, Qt::ControlModifier, "Ctrl+D"},
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        };
        // Each entry of the table is equally likely, including Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
        const Tus& t = tuslar[zar(int(std::size(tuslar)))];
        QWidget* odak = QApplication::focusWidget();
        // When focus is nowhere or in another window, the key goes to the main window itself.
        if (!odak || odak->window() != p_.w.get()) odak = p_.w.get();
        kaydet(QStringLiteral("key %1 on '%2'").arg(QLatin1String(t.ad), ad(odak)));
        QTest::keyClick(odak, t.tus, t.kip);
    }

    void yaziYaz() {
        // Nothing is logged when the text box cannot be typed in.
        if (!p_->yazi->isEnabled() || !p_->yazi->isVisible()) return;
        static const QStringList parcalar = {
            QStringLiteral("Doğum"),  QStringLiteral("Günün"),  QStringLiteral("Kutlu"),
            QStringLiteral("Olsun"),  QStringLiteral("İyi ki"), QStringLiteral("Şeker"),
            QStringLiteral("ğüşıöç"), QStringLiteral("AVWM"),   QStringLiteral(" "),
            QStringLiteral("2026"),   QStringLiteral("!?")};
        p_->yazi->setFocus();
        // Of ten outcomes, six type a fragment, two press Backspace and two clear the whole box.
        const int tur = zar(10);
        if (tur < 6) {
            const QString t = birini(parcalar);
            kaydet(QStringLiteral("type '%1'").arg(t));
            tuslaYaz(p_->yazi, t);
        } else if (tur < 8) {
            kaydet(QStringLiteral("backspace"));
            QTest::keyClick(p_->yazi, Qt::Key_Backspace);
        } else {
            kaydet(QStringLiteral("clear the text box"));
            QTest::keyClick(p_->yazi, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(p_->yazi, Qt::Key_Delete);
        }
    }

    // The text panel's boxes: a listed choice, or something typed (not always a number).
    void kutuSec() {
        QList<QComboBox*> kutular = {p_->fontliste, p_->fontboyuu, p_->golgeboyuu, p_->konturboyuu};
        QComboBox* k = birini(kutular);
        if (!k->isEnabled() || !k->isVisible()) return;
        // The size boxes sometimes get free text: letters, zero, a negative number, an empty
        // string, or 250, which is beyond the 200 that ends the font size list. The font list
        // never gets typed text.
        if (k != p_->fontliste && sans(20)) {
            static const QStringList yazilanlar = {QStringLiteral("abc"),
                                                   QStringLiteral("0"),
                                                   QStringLiteral("-3"),
                                                   QStringLiteral("12"),
                                                   QStringLiteral("7"),
                                                   QStringLiteral("250"),
                                                   QString()};
            const QString t = birini(yazilanlar);
            kaydet(QStringLiteral("type '%1' in '%2'").arg(t, ad(k)));
            k->lineEdit()->selectAll();
            QTest::keyClick(k->lineEdit(), Qt::Key_Delete);
            QTest::keyClicks(k->lineEdit(), t);
            return;
        }
        // Fonts far down the list add nothing but time: the first few are enough.
        const int n = k == p_->fontliste ? std::min(k->count(), 6) : k->count();
        // A box with no entries is left alone, since zar(0) has no range.
        if (n <= 0) return;
        const int i = zar(n);
        kaydet(QStringLiteral("choose '%1' in '%2'").arg(k->itemText(i), ad(k)));
        k->setCurrentIndex(i);
    }

    Oge* rastgeleOge() {
        const QList<Oge*> ogeler = p_->ogeler();
        return ogeler.isEmpty() ? nullptr : birini(ogeler);
    }

    // A random point in the widget's own coordinates; a zero-size widget gives (0, 0).
    QPoint icinde(const QWidget* w) {
        return QPoint(aralik(0, std::max(0, w->width() - 1)), aralik(0, std::max(0, w->height() - 1)));
    }

    // Presses inside an item, moves one to four times by up to 150 pixels each way, possibly past
    // the sheet's edge, and releases.
    void surukle() {
        Oge* o = rastgeleOge();
        if (!o || !o->isVisible()) return;
        const QPoint bas = icinde(o);
        kaydet(QStringLiteral("drag %1 from (%2,%3)").arg(o->objectName()).arg(bas.x()).arg(bas.y()));
        // The QPointer stops the moves and the release once the item widget has been destroyed.
        QPointer<Oge> oge(o);
        QTest::mousePress(o, Qt::LeftButton, Qt::NoModifier, bas);
        QPoint yer = bas;
        for (int i = aralik(1, 4); i > 0 && oge; --i) {
            yer += QPoint(aralik(-150, 150), aralik(-150, 150));
            QTest::mouseMove(o, yer);
        }
        if (oge) QTest::mouseRelease(o, Qt::LeftButton, Qt::NoModifier, yer);
    }

    void ogeSec() {
        Oge* o = rastgeleOge();
        if (!o || !o->isVisible()) return;
        kaydet(QStringLiteral("click %1").arg(o->objectName()));
        QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, icinde(o));
    }

    void sayfayaTikla() {
        // Only clicks made while the sheet is shown are tried.
        if (!p_->panelhamur->isVisible()) return;
        const QPoint yer = icinde(p_->panelhamur);
        // A point over a child widget is skipped, so the click lands on the sheet itself.
        if (p_->panelhamur->childAt(yer)) return;
        kaydet(QStringLiteral("click the sheet at (%1,%2)").arg(yer.x()).arg(yer.y()));
        QTest::mouseClick(p_->panelhamur, Qt::LeftButton, Qt::NoModifier, yer);
    }

    // The crop tool: into crop mode over the selected picture, the frame dragged by a handle or its
    // middle, then cropped, erased, cancelled or left as it is.
    void kirpma() {
        KirpmaAraci& k = p_->kirpmaAraci();
        if (!k.aktif()) {
            // One of the two crop-mode buttons is picked at random; a disabled or hidden one ends
            // the step.
            QAbstractButton* b = sans(50) ? p_->BitBtn1 : p_->BitBtn2;
            if (!b->isEnabled() || !b->isVisible()) return;
            kaydet(QStringLiteral("crop mode '%1'").arg(ad(b)));
            QTest::mouseClick(b, Qt::LeftButton);
            // If the click did not turn crop mode on, the step ends there.
            if (!k.aktif()) return;
        }
        QWidget* c = k.kescizgi();
        // Zero to two drags follow, each only while crop mode is still on and the frame exists.
        for (int i = aralik(0, 2); i > 0 && c && k.aktif(); --i) {
            // A corner handle, or anywhere inside.
            QPoint bas = icinde(c);
            if (sans(50)) {
                const int kose = zar(4);
                // The corner is one pixel inside the frame: kose % 2 picks the right edge (width -
                // 2) and kose / 2 the bottom (height - 2), so kose 3 gives (width - 2, height -
                // 2).
                bas = QPoint(kose % 2 ? c->width() - 2 : 1, kose / 2 ? c->height() - 2 : 1);
            }
            const QPoint fark(aralik(-120, 120), aralik(-120, 120));
            kaydet(QStringLiteral("drag the crop frame (%1,%2) by (%3,%4)")
                       .arg(bas.x())
                       .arg(bas.y())
                       .arg(fark.x())
                       .arg(fark.y()));
            // The frame may be destroyed by the press or a move, so each later event is sent only
            // while it still exists.
            QPointer<QWidget> cerceve(c);
            QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, bas);
            if (cerceve) QTest::mouseMove(c, bas + fark / 2);
            if (cerceve) QTest::mouseMove(c, bas + fark);
            if (cerceve) QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, bas + fark);
        }
        if (!k.aktif()) return;
        // Of six outcomes two crop, one erases, one double-clicks the frame and two leave crop
        // mode on.
        switch (zar(6)) {
        case 0:
        case 1:
            kaydet(QStringLiteral("crop"));
            QTest::mouseClick(p_->kesilenikirp, Qt::LeftButton);
            break;
        case 2:
            kaydet(QStringLiteral("erase"));
            QTest::mouseClick(p_->kesilenisil, Qt::LeftButton);
            break;
        case 3:
            if (c) {
                kaydet(QStringLiteral("double click the crop frame"));
                QTest::mouseDClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
            }
            break;
        default:
            break; // left in crop mode for the next steps
        }
    }

    // The size entry: values typed (some wrong), then applied or closed.
    void ebatGir() {
        if (!p_->ebatgirpanel->isVisible()) {
            // The size entry is opened only with a selected item.
            if (!p_->ebatgir->isEnabled() || !seciliOge(*p_)) return;
            kaydet(QStringLiteral("trigger 'Ebat Gir'"));
            p_->ebatgir->trigger();
            if (!p_->ebatgirpanel->isVisible()) return;
        }
        // The values mix comma and dot decimals, whole numbers, zero, a large value, letters and
        // an empty string.
        static const QStringList degerler = {
            QStringLiteral("5"),   QStringLiteral("10,5"), QStringLiteral("7.5"),
            QStringLiteral("19"),  QStringLiteral("0"),    QStringLiteral("abc"),
            QStringLiteral("300"), QStringLiteral("2,25"), QString()};
        for (QLineEdit* kutu : {p_->ebatw, p_->ebath}) {
            // Each box is typed into in 70 of 100 steps, after its old text is selected and
            // deleted.
            if (!sans(70)) continue;
            const QString t = birini(degerler);
            kaydet(QStringLiteral("type '%1' in '%2'").arg(t, ad(kutu)));
            kutu->setFocus();
            kutu->selectAll();
            QTest::keyClick(kutu, Qt::Key_Delete);
            QTest::keyClicks(kutu, t);
        }
        // Tamam, İptal, Enter in the width box, or leaving the entry open for later steps, each
        // with one chance in four.
        switch (zar(4)) {
        case 0:
            kaydet(QStringLiteral("click 'Tamam'"));
            QTest::mouseClick(p_->ebatgirtamam, Qt::LeftButton);
            break;
        case 1:
            kaydet(QStringLiteral("click 'İptal'"));
            QTest::mouseClick(p_->ebatgiriptal, Qt::LeftButton);
            break;
        case 2:
            kaydet(QStringLiteral("Enter in the size entry"));
            QTest::keyClick(p_->ebatw, Qt::Key_Return);
            break;
        default:
            break;
        }
    }

    // ---- the checks after every step ----
    QString denetle() {
        // Returns an empty string when every rule holds, otherwise a description of the first
        // broken one, which the run reports with its seed and step.
        Tanasayfa& w = *p_.w;
        const QList<Oge*> ogeler = w.ogeler();
        // The sheet panel holds one widget per item of the document, in its order, each showing it.
        const std::vector<OgeDurumu>& belgede = w.belge().ogeler();
        QList<Oge*> panelde;
        for (QObject* c : w.panelhamur->children())
            if (auto* o = qobject_cast<Oge*>(c)) panelde << o;
        // panelde is built from the sheet panel's direct children in child order; it must equal
        // the window's item list, and that list's length must equal the document's.
        if (panelde != ogeler || std::size_t(ogeler.size()) != belgede.size())
            return QStringLiteral("%1 item widgets on the panel, %2 items in the document")
                .arg(panelde.size())
                .arg(belgede.size());
        for (std::size_t i = 0; i < belgede.size(); ++i) {
            const OgeDurumu& od = belgede[i];
            const Oge* o = ogeler[qsizetype(i)];
            // isHidden() == od.gorunur is true exactly when widget and document disagree on
            // visibility. Pixels are compared by cacheKey, which QImage shares between copies of
            // the same data.
            if (o->hint() != od.hint || o->tag() != od.tag || o->geometry() != od.kutu ||
                o->isHidden() == od.gorunur || o->seffaf() != od.seffaf ||
                o->resim().goruntu().cacheKey() != od.resim.goruntu().cacheKey())
                return QStringLiteral(
                           "%1 does not show the document's item %2 %3 (kind %4, box %5, shown %6, "
                           "transparency %7, pixels %8)")
                    .arg(o->objectName(), od.hint)
                    .arg(od.tag)
                    .arg(o->hint() == od.hint && o->tag() == od.tag)
                    .arg(o->geometry() == od.kutu)
                    .arg(o->isHidden() != od.gorunur)
                    .arg(o->seffaf() == od.seffaf)
                    .arg(o->resim().goruntu().cacheKey() == od.resim.goruntu().cacheKey());
        }
        const BelgeSecimi& sec = w.belge().secim();
        // A selection of 0 means none; any other value must name an item that exists.
        if ((sec.secili.gecerli() && !w.belge().oge(sec.secili)) ||
            (sec.seciliResim > 0 && !w.belge().oge({RESIM, sec.seciliResim})) ||
            (sec.seciliYazi > 0 && !w.belge().oge({YAZI, sec.seciliYazi})))
            return QStringLiteral("the selection names an item not on the sheet");
        // The overlay must be shown exactly when crop mode is on; equal values here mean they
        // disagree.
        if (w.kirpmaAraci().aktif() == w.kespanel->isHidden())
            return QStringLiteral("crop mode is %1 with the overlay %2")
                .arg(w.kirpmaAraci().aktif() ? "on" : "off")
                .arg(w.kespanel->isHidden() ? "hidden" : "shown");
        int resimler = 0, yazilar = 0;
        QSet<QString> kullanilan;
        for (Oge* o : ogeler) {
            if (o->resimMi()) {
                ++resimler;
                const auto s = [&] { return w.belge().kayit().resim(o->tag()); };
                // The file names of flagged working copies are collected for the folder check
                // below.
                if (s().calismaKopyasi) kullanilan.insert(QFileInfo(s().resimyol).fileName());
                if (s().resimrenkli.bos())
                    return QStringLiteral("%1 has no colour master").arg(o->objectName());
            } else if (o->yaziMi()) {
                ++yazilar;
            }
            if (o->resim().bos()) return QStringLiteral("%1 has no picture").arg(o->objectName());
            if (o->width() <= 0 || o->height() <= 0)
                return QStringLiteral("%1 has an empty box %2x%3")
                    .arg(o->objectName())
                    .arg(o->width())
                    .arg(o->height());
        }
        // The counts are also held to MAKSRESIM and MAKSYAZI.
        if (resimler > MAKSRESIM) return QStringLiteral("%1 pictures on the sheet").arg(resimler);
        if (yazilar > MAKSYAZI) return QStringLiteral("%1 texts on the sheet").arg(yazilar);
        if (resimler != w.belge().kayit().resimsayisi)
            return QStringLiteral("%1 pictures, the counter says %2")
                .arg(resimler)
                .arg(w.belge().kayit().resimsayisi);
        if (yazilar != w.belge().kayit().yazisayisi)
            return QStringLiteral("%1 texts, the counter says %2")
                .arg(yazilar)
                .arg(w.belge().kayit().yazisayisi);

        Oge* resim = seciliResimOgesi(w);
        if (resim) {
            if (!ogeler.contains(resim)) return QStringLiteral("the selected picture is not on the sheet");
            // The selected picture's box must have the size stored as hedefen by hedefboy.
            if (resim->size() != QSize(w.belge().secim().hedefen, w.belge().secim().hedefboy))
                return QStringLiteral("hedefen x hedefboy %1x%2, the selected picture's box %3x%4")
                    .arg(w.belge().secim().hedefen)
                    .arg(w.belge().secim().hedefboy)
                    .arg(resim->width())
                    .arg(resim->height());
            // The status bar text is worked out with cmMetni from the pixel size and the page
            // scale, in the default QLocale.
            const QLocale yerel;
            const QString en = cmMetni(resim->width(), w.belge().sayfa().olcek, yerel);
            const QString boy = cmMetni(resim->height(), w.belge().sayfa().olcek, yerel);
            if (w.altcubukPanel[5]->text() != en || w.altcubukPanel[7]->text() != boy)
                return QStringLiteral("the status bar reads %1 x %2, the selected picture is %3 x %4")
                    .arg(w.altcubukPanel[5]->text(), w.altcubukPanel[7]->text(), en, boy);
            // For the current picture, the gray and white background boxes must mirror its slot,
            // and a picture with a white background must not be see-through.
            if (w.belge().secim().aktifresim == resim->tag()) {
                const auto s = [&] { return w.belge().kayit().resim(resim->tag()); };
                if (w.gritonbuton->isChecked() != s().resimgriton ||
                    w.beyazfonbuton->isChecked() != s().resimbeyazfon)
                    return QStringLiteral(
                               "the boxes read gray %1, white %2; the picture has gray %3, white %4")
                        .arg(w.gritonbuton->isChecked())
                        .arg(w.beyazfonbuton->isChecked())
                        .arg(s().resimgriton)
                        .arg(s().resimbeyazfon);
                if (s().resimbeyazfon == resim->seffaf())
                    return QStringLiteral("white background %1 but the item is %2")
                        .arg(s().resimbeyazfon)
                        .arg(resim->seffaf() ? "see-through" : "opaque");
            }
        }
        if (seciliOge(w) && !ogeler.contains(seciliOge(w)))
            return QStringLiteral("the selection is not on the sheet");
        // A nonzero aktifresim must be the tag of the selected picture.
        if (w.belge().secim().aktifresim > 0 && (!resim || resim->tag() != w.belge().secim().aktifresim))
            return QStringLiteral("aktifresim %1 names no selected picture")
                .arg(w.belge().secim().aktifresim);
        // The title marks unsaved changes exactly when the history says there are.
        if (w.isWindowModified() != w.gecmis().kaydedilmemis())
            return QStringLiteral("the title's unsaved mark is %1, the history says %2")
                .arg(w.isWindowModified())
                .arg(w.gecmis().kaydedilmemis());
        // The orientation chooser must be shown exactly when no page is chosen.
        if (w.dikeysayfa->isVisible() == w.belge().sayfa().sayfasecildi)
            return QStringLiteral("the orientation chooser is %1 with the page %2")
                .arg(w.dikeysayfa->isVisible() ? "shown" : "hidden")
                .arg(w.belge().sayfa().sayfasecildi ? "chosen" : "not chosen");

        KirpmaAraci& k = w.kirpmaAraci();
        if (k.aktif()) {
            if (!resim || w.belge().secim().aktifresim != resim->tag())
                return QStringLiteral("crop mode is on with no current picture");
            // In crop mode the overlay covers the current picture exactly and the crop frame stays
            // inside it.
            if (w.kespanel->geometry() != resim->geometry())
                return QStringLiteral("the crop overlay lies at %1,%2 %3x%4, the picture at %5,%6 %7x%8")
                    .arg(w.kespanel->x())
                    .arg(w.kespanel->y())
                    .arg(w.kespanel->width())
                    .arg(w.kespanel->height())
                    .arg(resim->x())
                    .arg(resim->y())
                    .arg(resim->width())
                    .arg(resim->height());
            if (!w.kespanel->rect().contains(k.cerceve()))
                return QStringLiteral("the crop frame leaves its overlay");
            // kendiAcik is used because the panel holding Kırp and Sil may be disabled by the size
            // entry while the buttons themselves are on.
            if (!kendiAcik(w.kesilenikirp)) return QStringLiteral("crop mode is on and 'Kırp' is off");
        } else if (kendiAcik(w.kesilenikirp) || kendiAcik(w.kesilenisil)) {
            return QStringLiteral("crop mode is off and 'Kırp' or 'Sil' is on");
        }

        // Working copies: every file of the run's folder belongs to a picture on the sheet or to a
        // step the history keeps, and every such file is there.
        QSet<QString> tutulan;
        // File names the history still needs for its steps.
        for (const QString& yol : w.gecmis().tutulanDosyalar())
            tutulan.insert(QFileInfo(yol).fileName());
        const QStringList dosyalar =
            QDir(w.gecicidizin).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        // Files whose names start with a dot are ignored; every other file must be a flagged copy
        // in use or be kept by the history.
        for (const QString& d : dosyalar)
            if (!d.startsWith(QLatin1Char('.')) && !kullanilan.contains(d) && !tutulan.contains(d))
                return QStringLiteral("the working file %1 belongs to no picture and no kept step").arg(d);
        for (const QString& d : kullanilan)
            if (!dosyalar.contains(d)) return QStringLiteral("the working file %1 is gone").arg(d);
        for (const QString& d : tutulan)
            if (!dosyalar.contains(d))
                return QStringLiteral("the working file %1 a kept step needs is gone").arg(d);
        return {};
    }

    // ---- the saved page against the window ----
    void sayfaDenetimi() {
        // Makes sure a page is chosen, the size entry is closed and at least one item exists, then
        // saves the page through the save button as denetim followed by the step number.
        Tanasayfa& w = *p_.w;
        if (!w.belge().sayfa().sayfasecildi) {
            kaydet(QStringLiteral("(page check) click 'Dikey'"));
            QTest::mouseClick(w.dikeysayfa, Qt::LeftButton);
        }
        if (w.ebatgirpanel->isVisible()) QTest::mouseClick(w.ebatgiriptal, Qt::LeftButton);
        if (w.ogeler().isEmpty()) {
            kaydet(QStringLiteral("(page check) open %1").arg(resimler_.first()));
            p_.diyaloglar.acilacaklar.push_back(resimler_.first());
            QTest::mouseClick(w.dosyaac, Qt::LeftButton);
        }
        const QString dosya = klasor_.path() + QStringLiteral("/cikti/denetim%1").arg(adim_);
        p_.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{dosya, 1});
        // Any message added by the save counts as a failure; the streamed text, and so last(), is
        // only evaluated when the assertion fails.
        const int mesajlar = int(p_.diyaloglar.mesajlar.size());
        kaydet(QStringLiteral("(page check) save the page"));
        QTest::mouseClick(w.kaydet, Qt::LeftButton);
        p_.diyaloglar.kayitCevaplari.clear();
        QApplication::processEvents();
        ASSERT_EQ(p_.diyaloglar.mesajlar.size(), mesajlar)
            << rapor(QStringLiteral("the page save said: ") + p_.diyaloglar.mesajlar.last().metin);
        QImage sayfa;
        try {
            sayfa = jpegOku(
                dosya + QStringLiteral(".jpg"), [](int a, int b) { return QSize(a, b); }, 0xFFFFFF);
        } catch (const std::exception& e) {
            FAIL() << rapor(QStringLiteral("the saved page does not decode: ") + QString::fromUtf8(e.what()));
        }
        const SayfaGeometrisi g = sayfaGeometrisi(sayfaGirdisi(w.belge()), 300);
        // The decoded page must have exactly the size sayfaGeometrisi gives for the document's
        // page input.
        ASSERT_EQ(sayfa.size(), g.sayfa) << rapor(QStringLiteral("the saved page's size"));

        // What the window shows of the sheet, and the same rectangles on the page.
        const QImage ekran = w.panelhamur->grab().toImage();
        int denenen = 0;
        for (Oge* o : w.ogeler()) {
            // The sheet's outline, drawn along its edge in the window, is not on the page.
            const QRect kutu = o->geometry() & w.panelhamur->rect().adjusted(2, 2, -2, -2);
            if (kutu.width() < 4 || kutu.height() < 4) continue; // too small to compare in the mean
            // recct scales the box by the page scale, hamurdanSayfaya moves it into page
            // coordinates, and the result is clipped to the sheet area of the page.
            const QRect sayfada = hamurdanSayfaya(recct(kutu, g.olcek), g) & g.hamurAlani;
            const Ortalama e = ortalama(ekran, kutu), s = ortalama(sayfa, sayfada);
            ++denenen;
            // A difference of up to 24 out of 255 per channel is allowed between the two means.
            EXPECT_LT(e.fark(s), 24.0) << rapor(QStringLiteral("%1 at %2,%3 %4x%5: the window shows mean "
                                                               "(%6,%7,%8), the saved page (%9,%10,%11)")
                                                    .arg(o->objectName())
                                                    .arg(kutu.x())
                                                    .arg(kutu.y())
                                                    .arg(kutu.width())
                                                    .arg(kutu.height())
                                                    .arg(e.r, 0, 'f', 0)
                                                    .arg(e.g, 0, 'f', 0)
                                                    .arg(e.b, 0, 'f', 0)
                                                    .arg(s.r, 0, 'f', 0)
                                                    .arg(s.g, 0, 'f', 0)
                                                    .arg(s.b, 0, 'f', 0));
            // Something is seen where the window shows something.
            if (std::min({e.r, e.g, e.b}) < 235) {
                // When any channel of the window's mean is below 235 the item shows something
                // there, so the darkest channel on the page must be below 245.
                EXPECT_LT(std::min({s.r, s.g, s.b}), 245.0)
                    << rapor(QStringLiteral("%1 is blank on the saved page").arg(o->objectName()));
            }
        }
        // At least one item must have been large enough to compare.
        EXPECT_GT(denenen, 0) << rapor(QStringLiteral("no item to compare on the page"));
        // The checked page is removed so the output folder does not fill up over a long run.
        QFile::remove(dosya + QStringLiteral(".jpg"));
    }

    // ---- the sheet saved as a job and opened again: the same items, pixel for pixel ----
    void isDenetimi() {
        Tanasayfa& w = *p_.w;
        // With no page chosen or no item there is no job to compare.
        if (!w.belge().sayfa().sayfasecildi || w.ogeler().isEmpty()) return;
        if (w.ebatgirpanel->isVisible()) QTest::mouseClick(w.ebatgiriptal, Qt::LeftButton);
        // Pictures dropped on the page chooser wait for a page; an undo that brings a page back
        // leaves them waiting, and an opened job, which chooses its page, lets them in. They come
        // in first here, so that the job opens alone.
        w.acilisDosyalari({});
        // The document state is taken before the save, to compare with what the reopened job
        // holds.
        const SayfaDurumu once = w.durum();
        const QString dosya = klasor_.path() + QStringLiteral("/cikti/is%1").arg(adim_);
        const int mesajlar = int(p_.diyaloglar.mesajlar.size());
        p_.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{dosya, 1});
        kaydet(QStringLiteral("(job check) save the job"));
        // The job is saved through the action found by its object name, with the save dialog
        // answered from the queue.
        w.findChild<QAction*>(QStringLiteral("isFarkliKaydet"))->trigger();
        p_.diyaloglar.kayitCevaplari.clear();
        ASSERT_EQ(p_.diyaloglar.mesajlar.size(), mesajlar)
            << rapor(QStringLiteral("the job save said: ") + p_.diyaloglar.mesajlar.last().metin);
        // A successful job save must clear the title's unsaved mark.
        ASSERT_FALSE(w.isWindowModified()) << rapor(QStringLiteral("unsaved after the job save"));
        p_.diyaloglar.acilacaklar.push_back(dosya + QStringLiteral(".lokumix"));
        kaydet(QStringLiteral("(job check) open it again"));
        // The job is opened again through the button found by its object name, answered with the
        // saved file's path.
        QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("isAc")), Qt::LeftButton);
        p_.diyaloglar.acilacaklar.clear();
        ASSERT_EQ(p_.diyaloglar.mesajlar.size(), mesajlar)
            << rapor(QStringLiteral("the job open said: ") + p_.diyaloglar.mesajlar.last().metin);
        const std::vector<OgeDurumu>& sonra = w.belge().ogeler();
        // Items without a picture or texts without characters show nothing and are not kept.
        std::vector<const OgeDurumu*> gorunenler;
        // Only items that show something are expected back: a picture item with pixels, or an item
        // with pixels that is a picture or a text with characters.
        for (const OgeDurumu& o : once.ogeler)
            if (!o.resim.bos() && (o.hint == RESIM || !once.kayit.yazi(o.tag).yazimetni.isEmpty()))
                gorunenler.push_back(&o);
        ASSERT_EQ(sonra.size(), gorunenler.size()) << rapor(QStringLiteral("items after reopening the job"));
        for (size_t i = 0; i < sonra.size(); ++i) {
            const OgeDurumu &a = *gorunenler[i], &b = sonra[i];
            // Kind, box, transparency, visibility and every pixel must match, item by item in
            // document order; the message gives both boxes and both sizes.
            EXPECT_TRUE(a.hint == b.hint && a.kutu == b.kutu && a.seffaf == b.seffaf &&
                        a.gorunur == b.gorunur && a.resim.goruntu() == b.resim.goruntu())
                << rapor(QStringLiteral(
                             "item %1 (%2 %3) differs after reopening the job: box %4,%5 %6x%7 / %8,%9 "
                             "%10x%11, picture %12x%13 / %14x%15, same pixels %16")
                             .arg(i)
                             .arg(a.hint)
                             .arg(a.tag)
                             .arg(a.kutu.x())
                             .arg(a.kutu.y())
                             .arg(a.kutu.width())
                             .arg(a.kutu.height())
                             .arg(b.kutu.x())
                             .arg(b.kutu.y())
                             .arg(b.kutu.width())
                             .arg(b.kutu.height())
                             .arg(a.resim.genislik())
                             .arg(a.resim.yukseklik())
                             .arg(b.resim.genislik())
                             .arg(b.resim.yukseklik())
                             .arg(a.resim.goruntu() == b.resim.goruntu()));
        }
        // The job file is removed once compared.
        QFile::remove(dosya + QStringLiteral(".lokumix"));
    }

    quint64 tohum_;
    int adimSayisi_;
    // A 64-bit Mersenne Twister, so a run depends only on the seed and on how the window reacts.
    std::mt19937_64 rng_;
    int adim_ = 0;
    Pencere p_;
    QTemporaryDir klasor_;
    QStringList resimler_, bozuklar_;
    // Holds the last 12 logged actions for the failure report.
    std::deque<QString> gecmis_;
    // Counts each action kind for the closing summary.
    QMap<QString, int> eylemSayisi_;
    int enCokResim_ = 0, enCokYazi_ = 0, mesajToplami_ = 0;
};

} // namespace

TEST(RastgeleCalisma, PencereHerAdimdaTutarli) {
    const quint64 tohum = ortamSayisi("LOKUMIX_RASTGELE_TOHUM", VARSAYILAN_TOHUM);
    const int adim = int(ortamSayisi("LOKUMIX_RASTGELE_ADIM", VARSAYILAN_ADIM));
    QElapsedTimer sure;
    sure.start();
    // The run is a temporary that is destroyed right after calistir, so the elapsed time printed
    // includes the window's cleanup.
    RastgeleCalisma(tohum, adim).calistir();
    std::printf("random run: seed %llu, %d steps, %.1f s\n", static_cast<unsigned long long>(tohum), adim,
                sure.elapsed() / 1000.0);
}
