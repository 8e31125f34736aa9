#pragma once
// The window's key handler: an application event filter that sees every key press of the main
// window before the focused control does, looks the key up in the table of items/kisayol.h and
// runs the window's command for it. The key is never consumed: the focused control gets it next.
#include "items/kisayol.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace lokumix {

class Tanasayfa;

class TusYoneticisi : public QObject {
    Q_OBJECT
  public:
    // Installs itself on the application: it must be made after any filter that drops keys before
    // they reach a box (the window's Enter and Esc filter), so that it sees those keys first.
    explicit TusYoneticisi(Tanasayfa& pencere);
    ~TusYoneticisi() override;

    // Runs the command of one key press of the window.
    void tuslar(QKeyEvent* e);

    // Crop mode, as the crop tool keeps it. The arrow keys move its frame while it is on, and Esc
    // leaves it. Until the crop tool says otherwise: the overlay kespanel is shown, its frame is
    // the overlay's child "kescizgi", and leaving is resimtemizle with gerial reading
    // "Resim Sıfırla".
    std::function<bool()> kirpmaModunda;
    std::function<void(QPoint adim)> cerceveyiKaydir;
    std::function<void()> kirpmadanCik;

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    bool anaPencereEtkin() const;
    bool kutudaYaziliyor() const;
    void okTusu(QPoint adim);

    Tanasayfa& w_;
    bool kisayolCalisiyor_ = false; // a save or print started from the keyboard is still running
};

} // namespace lokumix
