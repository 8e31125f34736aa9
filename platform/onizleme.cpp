/*
 * Shows a print preview dialog for the caller's printer. The preview widget's repaint requests are
 * forwarded to the caller's drawing routine, so the caller's code, not this class, draws every
 * page. Toolbar actions print, change the zoom and close, and the zoom label is refreshed after
 * each zoom action and whenever the preview is redrawn. sayfaResmi finds the preview widget's
 * internal graphics view and renders its topmost page into an image at a chosen resolution.
 */
#include "platform/onizleme.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace lokumix {

// yazici_ keeps only the printer's address, so the printer must outlive the dialog for sayfaResmi
// to work.
BaskiOnizleme::BaskiOnizleme(QPrinter& yazici, std::function<void(QPrinter&)> ciz,
                             std::function<void()> yazdir, QWidget* sahip)
    : QDialog(sahip), yazici_(&yazici) {
    setObjectName(QStringLiteral("baskionizleme"));
    setWindowTitle(QStringLiteral("Baskı Önizleme"));
    setAccessibleName(windowTitle());
    setSizeGripEnabled(true);

    onizleyici_ = new QPrintPreviewWidget(&yazici, this);
    onizleyici_->setObjectName(QStringLiteral("onizleyici"));
    onizleyici_->setAccessibleName(QStringLiteral("Sayfa"));
    onizleyici_->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The lambda owns the moved drawing routine and calls it with the preview's printer each time
    // the preview regenerates.
    connect(onizleyici_, &QPrintPreviewWidget::paintRequested, this,
            [ciz = std::move(ciz)](QPrinter* p) { ciz(*p); });
    connect(onizleyici_, &QPrintPreviewWidget::previewChanged, this, &BaskiOnizleme::yakinlikGoster);

    auto* cubuk = new QToolBar(this);
    cubuk->setObjectName(QStringLiteral("onizlemecubugu"));
    cubuk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds one toolbar action, sets its shortcut only when one is given, and gives its tool button
    // the same accessible name. The action is returned so that callers can connect more slots to
    // it.
    auto eylem = [&](const char* ad, const QString& baslik, const QString& ipucu, QKeySequence kisayol,
                     auto&& yap) {
        QAction* a = cubuk->addAction(baslik);
        a->setObjectName(QString::fromLatin1(ad));
        a->setToolTip(ipucu);
        if (!kisayol.isEmpty()) a->setShortcut(kisayol);
        connect(a, &QAction::triggered, this, yap);
        if (auto* b = qobject_cast<QToolButton*>(cubuk->widgetForAction(a))) b->setAccessibleName(baslik);
        return a;
    };
    eylem("onizlemeyazdir", QStringLiteral("Yazdır"), QStringLiteral("Sayfayı Yazdır"), QKeySequence::Print,
          [yazdir = std::move(yazdir)] { yazdir(); });
    cubuk->addSeparator();
    // The zoom commands; each shows the new zoom beside them.
    const auto yakinlikEylemi = [&](const char* ad, const QString& baslik, const QString& ipucu,
                                    QKeySequence kisayol, auto&& yap) {
        // This connection is made after the one inside eylem, and Qt calls slots in connection
        // order, so the label reads the zoom only after it has changed.
        connect(eylem(ad, baslik, ipucu, kisayol, yap), &QAction::triggered, this,
                &BaskiOnizleme::yakinlikGoster);
    };
    yakinlikEylemi("sayfayasigdir", QStringLiteral("Sayfaya Sığdır"),
                   QStringLiteral("Sayfanın Tamamını Göster"), {}, [this] { onizleyici_->fitInView(); });
    yakinlikEylemi("genislige", QStringLiteral("Genişliğe Sığdır"),
                   QStringLiteral("Sayfayı Pencere Genişliğinde Göster"), {},
                   [this] { onizleyici_->fitToWidth(); });
    yakinlikEylemi("gercekboyut", QStringLiteral("Gerçek Boyut"),
                   QStringLiteral("Sayfayı Gerçek Boyutunda Göster"), {}, [this] {
                       onizleyici_->setZoomMode(QPrintPreviewWidget::CustomZoom);
                       onizleyici_->setZoomFactor(1.0);
                   });
    yakinlikEylemi("yakinlastir", QStringLiteral("Yakınlaştır"), QStringLiteral("Yakınlaştır"),
                   QKeySequence::ZoomIn, [this] { onizleyici_->zoomIn(); });
    yakinlikEylemi("uzaklastir", QStringLiteral("Uzaklaştır"), QStringLiteral("Uzaklaştır"),
                   QKeySequence::ZoomOut, [this] { onizleyici_->zoomOut(); });
    yakinlik_ = new QLabel(cubuk);
    yakinlik_->setObjectName(QStringLiteral("yakinlik"));
    yakinlik_->setAccessibleName(QStringLiteral("Yakınlık"));
    // The width is measured on a wide sample string so the label does not resize when the
    // percentage goes from "%75" to "%1000".
    yakinlik_->setMinimumWidth(yakinlik_->fontMetrics().horizontalAdvance(QStringLiteral(" %0000 ")));
    yakinlik_->setAlignment(Qt::AlignCenter);
    cubuk->addWidget(yakinlik_);
    cubuk->addSeparator();
    eylem("onizlemekapat", QStringLiteral("Kapat"), QStringLiteral("Önizlemeyi Kapat"), {},
          [this] { reject(); });

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cubuk);
    duzen->addWidget(onizleyici_, 1);

    // Most of the screen, the page fitted into it.
    if (QScreen* ekran = sahip ? sahip->screen() : screen()) {
        const QRect alan = ekran->availableGeometry();
        // For example, an available area of 1920×1080 gives a height of 972 and a width of
        // min(1728, max(toolbar width, 810)). That is 810 unless the toolbar is wider.
        resize(std::min(alan.width() * 9 / 10, std::max(cubuk->sizeHint().width(), alan.height() * 3 / 4)),
               alan.height() * 9 / 10);
    }
    // The page is fitted once the dialog has its final size, so the first view shows the whole
    // page.
    onizleyici_->fitInView();
}

void BaskiOnizleme::yakinlikGoster() {
    // A zoom factor of 0.746 is rounded to 75 and shown as "%75".
    yakinlik_->setText(QStringLiteral("%%1").arg(std::lround(onizleyici_->zoomFactor() * 100)));
}

QImage BaskiOnizleme::sayfaResmi(int dpi) const {
    auto* gorunum = onizleyici_->findChild<QGraphicsView*>();
    if (!gorunum || !gorunum->scene() || dpi <= 0) return {};
    // The scene holds one item per page, in printer device pixels, the paper at the item's origin.
    QGraphicsItem* sayfa = nullptr;
    // Only parentless items are compared, and the one with the smallest y is kept, which is the
    // topmost page.
    for (QGraphicsItem* oge : gorunum->scene()->items())
        if (!oge->parentItem() && (!sayfa || oge->pos().y() < sayfa->pos().y())) sayfa = oge;
    if (!sayfa) return {};
    const int cozunurluk = yazici_->resolution();
    const QSizeF kagit = yazici_->pageLayout().fullRectPixels(cozunurluk).size();
    // For example, a 1200 dpi printer and dpi 150 give a scale of 0.125, so an A4 sheet of
    // 9921×14031 device pixels becomes a 1240×1754 image.
    const qreal olcek = qreal(dpi) / cozunurluk;
    QImage resim(qRound(kagit.width() * olcek), qRound(kagit.height() * olcek), QImage::Format_RGB32);
    // Parts of the image that the scene does not cover stay white, like blank paper.
    resim.fill(Qt::white);
    QPainter p(&resim);
    // Exactly `dpi` dots per inch: the paper's edge may fall inside the last pixel.
    gorunum->scene()->render(&p, QRectF(QPointF(0, 0), kagit * olcek), QRectF(sayfa->pos(), kagit),
                             Qt::IgnoreAspectRatio);
    // The painter is ended before the image is returned, so all drawing is finished when the
    // caller gets it.
    p.end();
    return resim;
}

} // namespace lokumix
