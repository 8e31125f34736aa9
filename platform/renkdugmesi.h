#pragma once
// A small colour button: shows its colour, opens the colour dialog, and reports a click only when
// a colour has been confirmed.
#include "core/renk.h"

#include <QToolButton>
#include <functional>
#include <optional>

namespace lokumix {

class RenkDugmesi : public QToolButton {
    Q_OBJECT
  public:
    explicit RenkDugmesi(QWidget* ebeveyn = nullptr);

    TColor symbolColor() const { return renk_; }
    void setSymbolColor(TColor renk);
    // Asks for a colour; the default asks the desktop's colour dialog.
    std::function<std::optional<QColor>(QColor)> renkSor;
    // As if the user had confirmed this colour in the dialog.
    void onayla(TColor renk);

  signals:
    void renkSecildi();

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void sor();
    TColor renk_ = clBlack;
};

} // namespace lokumix
