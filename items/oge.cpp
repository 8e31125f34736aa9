/*
 * A widget standing for one picture or text on the sheet: it draws a Bitmap scaled to its box and
 * reports presses, drags, releases, clicks and context-menu requests as signals that carry the
 * item itself. setResim drops the cached image; paintEvent rebuilds it with cizimIcin when the
 * size or transparency has changed, then resamples only the exposed part. The window connects
 * these signals in Tanasayfa::ogeBagla.
 */
#include "items/oge.h"

#include "sheet/kayit.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace lokumix {

Oge::Oge(const QString& hint, int tag, QWidget* ebeveyn) : QWidget(ebeveyn), hint_(hint), tag_(tag) {
    // Text 3 is named "gyazi3", picture 3 "resim3".
    setObjectName((hint == YAZI ? QStringLiteral("gyazi") : QStringLiteral("resim")) + QString::number(tag));
    setAccessibleName(hint == YAZI ? QStringLiteral("Yazı %1").arg(tag)
                                   : QStringLiteral("Resim %1").arg(tag));
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool Oge::resimMi() const {
    return hint_ == RESIM;
}
bool Oge::yaziMi() const {
    return hint_ == YAZI;
}

void Oge::setResim(const Bitmap& resim) {
    resim_ = resim;
    onbellek_ = QImage();
    update();
}

void Oge::setSeffaf(bool seffaf) {
    if (seffaf_ == seffaf) return;
    seffaf_ = seffaf;
    update();
}

void Oge::paintEvent(QPaintEvent* e) {
    if (resim_.bos() || width() <= 0 || height() <= 0) return;
    if (onbellek_.isNull() || onbellekBoyutu_ != size() || onbellekSeffaf_ != seffaf_) {
        onbellek_ = cizimIcin(resim_, size(), seffaf_);
        onbellekBoyutu_ = size();
        onbellekSeffaf_ = seffaf_;
    }
    if (onbellek_.isNull()) return;
    // A box can be many times larger than the sheet: only the exposed part is resampled.
    const QRect gorunen = e->rect() & rect();
    if (gorunen.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // When cizimIcin already gives the box's size, pixels are copied one to one.
    if (onbellek_.size() == size()) {
        p.drawImage(gorunen.topLeft(), onbellek_, gorunen);
        return;
    }
    // The exposed rectangle of the box and the part of the picture under it.
    const qreal sx = qreal(onbellek_.width()) / width(), sy = qreal(onbellek_.height()) / height();
    const QRectF kaynak(gorunen.x() * sx, gorunen.y() * sy, gorunen.width() * sx, gorunen.height() * sy);
    p.drawImage(QRectF(gorunen), onbellek_, kaynak);
}

void Oge::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) solBasili_ = true;
    emit basildi(this, e->button(), e->globalPosition().toPoint());
}

void Oge::mouseMoveEvent(QMouseEvent* e) {
    emit suruklendi(this, e->globalPosition().toPoint());
}

void Oge::mouseReleaseEvent(QMouseEvent* e) {
    // A slot on tiklandi may delete this widget; ben then turns null and birakildi is not sent.
    QPointer<Oge> ben(this);
    // A click needs a left press that began on this item and a release inside its box.
    const bool tik = e->button() == Qt::LeftButton && solBasili_ && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) solBasili_ = false;
    if (tik) emit tiklandi(this);
    if (ben) emit birakildi(this, e->button());
}

void Oge::contextMenuEvent(QContextMenuEvent* e) {
    emit menuIstendi(this, e->globalPos());
}

} // namespace lokumix
