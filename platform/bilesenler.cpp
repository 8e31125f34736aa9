#include "platform/bilesenler.h"

#include <QMouseEvent>
#include <QPainter>

namespace lokumix {

void TiklanirPanel::mousePressEvent(QMouseEvent* e) {
    basili_ = e->button() == Qt::LeftButton;
    QFrame::mousePressEvent(e);
}

void TiklanirPanel::mouseReleaseEvent(QMouseEvent* e) {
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
    update();
}

void ResimKutusu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    gerdir(p, rect(), resim_, seffaf_);
}

} // namespace lokumix
