#pragma once
// An item on the sheet: a picture or a text shown stretched to its box. Its kind is its hint
// ("resim" or "yazi"), its tag the slot number; the order of the sheet's children is the
// stacking order.
#include "platform/bitmap.h"

#include <QWidget>

namespace lokumix {

class Oge : public QWidget {
    Q_OBJECT
  public:
    Oge(const QString& hint, int tag, QWidget* ebeveyn);

    const QString& hint() const { return hint_; }
    int tag() const { return tag_; }
    bool resimMi() const;
    bool yaziMi() const;

    const Bitmap& resim() const { return resim_; }
    void setResim(const Bitmap& resim);
    // The same pixels held in another buffer (the document's): taken over, the drawing cache kept,
    // so that the widget holds no second copy of them.
    void ayniResmiPaylas(const Bitmap& resim) { resim_ = resim; }
    bool seffaf() const { return seffaf_; }
    void setSeffaf(bool seffaf);

  signals:
    // Positions are the cursor's, in screen coordinates.
    void basildi(lokumix::Oge* oge, Qt::MouseButton tus, QPoint ekranKonumu);
    void suruklendi(lokumix::Oge* oge, QPoint ekranKonumu);
    void birakildi(lokumix::Oge* oge, Qt::MouseButton tus);
    // A left press and release over the item.
    void tiklandi(lokumix::Oge* oge);
    void menuIstendi(lokumix::Oge* oge, QPoint ekranKonumu);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    QString hint_;
    int tag_;
    Bitmap resim_;
    bool seffaf_ = false;
    bool solBasili_ = false;
    // What is stretched over the box when painting: the picture itself, or its halvings for a box
    // much smaller than it (see cizimIcin). Never larger than the picture, whatever the box: only
    // the part of the box that is exposed is drawn, straight from it.
    QImage onbellek_;
    QSize onbellekBoyutu_;
    bool onbellekSeffaf_ = false;
};

} // namespace lokumix
