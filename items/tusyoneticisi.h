#pragma once
// The window's key handler: an application event filter that sees every key press of the main
// window before the focused control does, looks the key up in the table of items/kisayol.h and
// runs the window's command for it. The key is never consumed: the focused control gets it next.
#include "items/kisayol.h"

#include <QObject>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace lokumix {

class Belge;
class Gecmis;

// What the key handler works with: the window whose keys it sees, the document and its history, the
// panels whose boxes keep their keys, the buttons it presses and the commands it runs, and crop mode
// as the crop tool keeps it (the arrow keys move its frame while it is on, and Esc leaves it).
struct TusBaglami {
    QWidget* pencere;
    Belge& belge;
    Gecmis& gecmis;
    QWidget* yaziPaneli;
    QWidget* ebatPaneli;
    QAbstractButton* kucult;
    QAbstractButton* buyult;
    QAbstractButton* yazdir;
    std::function<void()> sayfaKaydet;
    std::function<void()> resimSil;
    std::function<void()> yaziSil;
    std::function<bool()> kirpmaModunda;
    std::function<void(QPoint adim)> cerceveyiKaydir;
    std::function<void()> kirpmadanCik;
};

class TusYoneticisi : public QObject {
    Q_OBJECT
  public:
    // Installs itself on the application: it must be made after any filter that drops keys before
    // they reach a box (the window's Enter and Esc filter), so that it sees those keys first.
    explicit TusYoneticisi(TusBaglami baglam);
    ~TusYoneticisi() override;

    // Runs the command of one key press of the window.
    void tuslar(QKeyEvent* e);

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    bool anaPencereEtkin() const;
    bool kutudaYaziliyor() const;
    void okTusu(QPoint adim);

    TusBaglami w_;
    bool kisayolCalisiyor_ = false; // a save or print started from the keyboard is still running
};

} // namespace lokumix
