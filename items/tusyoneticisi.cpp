#include "items/tusyoneticisi.h"

#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/kirpmaaraci.h"
#include "sheet/gecmis.h"

#include <QApplication>
#include <QKeyEvent>

namespace lokumix {

TusYoneticisi::TusYoneticisi(Tanasayfa& pencere) : w_(pencere) {
    kirpmaModunda = [this] { return w_.belge().kirpilan() != 0; };
    cerceveyiKaydir = [this](QPoint adim) {
        if (!w_.kespanel) return;
        if (auto* cerceve = w_.kespanel->findChild<QWidget*>(QStringLiteral("kescizgi")))
            cerceve->move(cerceve->pos() + adim);
    };
    kirpmadanCik = [this] {
        w_.resimtemizle();
        w_.kirpmaAraci().sifirlaBasligiYaz(QStringLiteral("Resim Sıfırla"));
    };
    qApp->installEventFilter(this);
}

TusYoneticisi::~TusYoneticisi() {
    qApp->removeEventFilter(this);
}

bool TusYoneticisi::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress || !nesne->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(nesne);
    if (w->window() != &w_) return false;
    // A key the focused control ignores travels on to its parents as the same event: the window
    // sees it once, when it reaches its first receiver.
    QWidget* odak = QApplication::focusWidget();
    if (w == odak || (!odak && w == &w_)) tuslar(static_cast<QKeyEvent*>(olay));
    return false;
}

// The main window itself has the keyboard: no dialog, message box or menu of its own is open.
bool TusYoneticisi::anaPencereEtkin() const {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    const QWidget* etkin = QApplication::activeWindow();
    return !etkin || etkin == &w_;
}

// The user types in a box of the text panel or of the size entry: the keys are that box's.
bool TusYoneticisi::kutudaYaziliyor() const {
    QWidget* odak = QApplication::focusWidget();
    if (!odak) return false;
    const bool kutu = qobject_cast<QLineEdit*>(odak) || qobject_cast<QComboBox*>(odak) ||
                      qobject_cast<QComboBox*>(odak->parentWidget());
    return kutu && (w_.yazipanel->isAncestorOf(odak) || w_.ebatgirpanel->isAncestorOf(odak));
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
            w_.sayfakaydetClick();
        else
            w_.yazdir->click();
        return;
    }

    if (kutudaYaziliyor()) return;
    const OgeDurumu* secili = w_.belge().oge(w_.belge().secim().secili);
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
        okTusu(okYonu(*komut) * okAdimi(w_.belge().sayfa().olcek));
        break;
    case TusKomutu::Vazgec:
        if (kirpmaModunda()) kirpmadanCik();
        break;
    case TusKomutu::Sil:
        if (secili->hint == RESIM)
            w_.resimsilClick();
        else if (secili->hint == YAZI)
            w_.yazisilClick();
        break;
    default:
        break;
    }
}

void TusYoneticisi::okTusu(QPoint adim) {
    if (kirpmaModunda()) {
        cerceveyiKaydir(adim);
        return;
    }
    // Moves with the keys make one step per pause.
    const GecmisAdimi gecmisAdimi(w_.gecmis(), QStringLiteral("Taşı"), true);
    Belge& b = w_.belge();
    const OgeKimligi k = b.secim().secili;
    if (const OgeDurumu* o = b.oge(k))
        b.kutuAyarla(k, QRect(okIleKaydir(o->kutu, adim, b.panel()), o->kutu.size()));
}

} // namespace lokumix
