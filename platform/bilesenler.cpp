/*
 * A panel and a label that report clicks, and a picture box that keeps its stretched picture until
 * the picture or its size changes.
 */
#include "platform/bilesenler.h"

#include <QMouseEvent>
#include <QPainter>

namespace lokumix {

void TiklanirPanel::mousePressEvent(QMouseEvent* e) {
    basili_ = e->button() == Qt::LeftButton;
    QFrame::mousePressEvent(e);
}

void TiklanirPanel::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs a left press recorded on this panel and a left release still inside it, so
    // dragging out cancels it.
    const bool tik = basili_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    basili_ = false;
    QFrame::mouseReleaseEvent(e);
    if (tik) emit tiklandi();
}

void TiklanirEtiket::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit tiklandi();
}

void ResimKutusu::setResim(const Bitmap& resim, bool seffaf) {
    resim_ = resim;
    seffaf_ = seffaf;
    // Dropped so that the next paint scales the picture again.
    onbellek_ = QImage();
    update();
}

void ResimKutusu::paintEvent(QPaintEvent*) {
    if (resim_.bos() || width() <= 0 || height() <= 0) return;
    if (onbellek_.size() != size()) onbellek_ = olceklenmis(resim_, size(), seffaf_);
    QPainter p(this);
    p.drawImage(0, 0, onbellek_);
}

} // namespace lokumix
