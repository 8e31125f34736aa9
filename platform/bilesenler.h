#pragma once
// Small widgets the window is made of that the toolkit has no ready form of.
#include "platform/bitmap.h"

#include <QFrame>
#include <QLabel>

namespace lokumix {

// A panel that reports a left click (press and release inside it).
class TiklanirPanel : public QFrame {
    Q_OBJECT
  public:
    using QFrame::QFrame;
  signals:
    void tiklandi();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool basili_ = false;
};

// A label that reports a left click: the order link and the logo.
class TiklanirEtiket : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void tiklandi();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A picture shown stretched to the widget, honouring its key colour: the layer preview.
class ResimKutusu : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    void setResim(const Bitmap& resim, bool seffaf);
    const Bitmap& resim() const { return resim_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Bitmap resim_;
    bool seffaf_ = false;
    // The picture at the widget's size, made again only when either changes.
    QImage onbellek_;
};

} // namespace lokumix
