#pragma once
// The size-entry panel: width and height of the selected picture in centimetres, typed into two
// boxes on a small panel that lies centred over the work area. The panel owns its boxes, their
// keys (Enter moves on from the width to the height and applies from the height, Esc closes, the
// keypad's decimal key writes the locale's decimal separator) and whether it is open; the window
// decides what an entry means (read in the default locale).
#include <QFrame>

class QLineEdit;
class QPushButton;
class QShortcut;

namespace lokumix {

class EbatPaneli : public QFrame {
    Q_OBJECT
  public:
    // A child of the work area it centres itself in; hidden until opened.
    explicit EbatPaneli(QWidget* masa);

    QLineEdit* ebatw;          // width, centimetres
    QLineEdit* ebath;          // height, centimetres
    QPushButton* ebatgiriptal; // "X" on the title strip: closes the panel
    QPushButton* ebatgirtamam; // "Tamam": applies the entry

    bool acik() const { return !isHidden(); }
    // Centres the panel in the work area, shows it with these texts and puts the cursor into the
    // width box.
    void ac(const QString& en, const QString& boy);
    // Hides the panel; its texts stay as they are.
    void kapat();

  signals:
    // "Tamam", or Enter in the height box.
    void uygula();
    // "X", or Esc anywhere in the window while the panel is open.
    void kapatIstendi();

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    void ortala();
    QShortcut* esc_;
};

} // namespace lokumix
