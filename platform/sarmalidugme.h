#pragma once
// A small tool button whose caption wraps onto more lines when it does not fit on one: its icon
// above a one-line caption when both fit, otherwise the caption alone, broken at its spaces and
// centred. The caption colour is the palette's button text, so it can be set like any button's.
#include <QToolButton>

namespace lokumix {

class SarmaliDugme : public QToolButton {
    Q_OBJECT
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace lokumix
