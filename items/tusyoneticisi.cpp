#include "items/tusyoneticisi.h"

#include "sheet/belge.h"
#include "sheet/gecmis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace lokumix {

TusYoneticisi::TusYoneticisi(TusBaglami baglam) : w_(std::move(baglam)) {
    qApp->installEventFilter(this);
}

TusYoneticisi::~TusYoneticisi() {
    qApp->removeEventFilter(this);
}

bool TusYoneticisi::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress || !nesne->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(nesne);
    if (w->window() != w_.pencere) return false;
    // A key the focused control ignores travels on to its parents as the same event: the window
    // sees it once, when it reaches its first receiver.
    QWidget* odak = QApplication::focusWidget();
    if (w == odak || (!odak && w == w_.pencere)) tuslar(static_cast<QKeyEvent*>(olay));
    return false;
}

// The main window itself has the keyboard: no dialog, message box or menu of its own is open.
bool TusYoneticisi::anaPencereEtkin() const {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    const QWidget* etkin = QApplication::activeWindow();
    return !etkin || etkin == w_.pencere;
}

// The user types in a box of the text panel or of the size entry: the keys are that box's.
bool TusYoneticisi::kutudaYaziliyor() const {
    QWidget* odak = QApplication::focusWidget();
    if (!odak) return false;
    const bool kutu = qobject_cast<QLineEdit*>(odak) || qobject_cast<QComboBox*>(odak) ||
                      qobject_cast<QComboBox*>(odak->parentWidget());
    return kutu && (w_.yaziPaneli->isAncestorOf(odak) || w_.ebatPaneli->isAncestorOf(odak));
}

void TusYoneticisi::tuslar(QKeyEvent* e) {
    const std::optional<TusKomutu> komut = tusKomutu(e->key(), e->modifiers(), e->nativeVirtualKey());
    if (!komut) return;

    if (herYerde(*komut)) {
        // One save or print per press: a held key's repeats, a press while a dialog of the window
        // is open and a press while one is still running start nothing.
        if (e->isAutoRepeat() || kisayolCalisiyor_ || !anaPencereEtkin()) return;
        kisayolCalisiyor_ = true;
        struct Bitince {
            bool& b;
            ~Bitince() { b = false; }
        } bitince{kisayolCalisiyor_};
        if (*komut == TusKomutu::SayfaKaydet)
            w_.sayfaKaydet();
        else
            w_.yazdir->click();
        return;
    }

    if (kutudaYaziliyor()) return;
    const OgeDurumu* secili = w_.belge.oge(w_.belge.secim().secili);
    if (!secili) return;

    switch (*komut) {
    case TusKomutu::Kucult:
        w_.kucult->click();
        break;
    case TusKomutu::Buyult:
        w_.buyult->click();
        break;
    case TusKomutu::Sola:
    case TusKomutu::Saga:
    case TusKomutu::Yukari:
    case TusKomutu::Asagi:
        okTusu(okYonu(*komut) * okAdimi(w_.belge.sayfa().olcek));
        break;
    case TusKomutu::Vazgec:
        if (w_.kirpmaModunda()) w_.kirpmadanCik();
        break;
    case TusKomutu::Sil:
        if (secili->hint == RESIM)
            w_.resimSil();
        else if (secili->hint == YAZI)
            w_.yaziSil();
        break;
    default:
        break;
    }
}

void TusYoneticisi::okTusu(QPoint adim) {
    if (w_.kirpmaModunda()) {
        w_.cerceveyiKaydir(adim);
        return;
    }
    // Moves with the keys make one step per pause.
    const GecmisAdimi gecmisAdimi(w_.gecmis, QStringLiteral("Taşı"), true);
    Belge& b = w_.belge;
    const OgeKimligi k = b.secim().secili;
    if (const OgeDurumu* o = b.oge(k))
        b.kutuAyarla(k, QRect(okIleKaydir(o->kutu, adim, b.panel()), o->kutu.size()));
}

} // namespace lokumix
