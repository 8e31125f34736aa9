/*
 * Keeps the accessible names of labels and buttons equal to their visible captions.
 * erisimAdiniIzle stores the widget's current name under a dynamic property, installs an Izleyici
 * child as event filter that re-syncs on each Paint and Show, then syncs once. erisimAdiniEsitle
 * reads the caption through okunanBaslik and falls back to the stored name while the caption is
 * empty. erisimAdlariniIzle watches only widgets whose name already equals their caption.
 */
#include "platform/erisim.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QTextDocumentFragment>

namespace lokumix {

namespace {

const char* const ILK_AD = "lokumixIlkErisimAdi";

// The caption as it reads: accelerator marks dropped ("&&" stays one "&"), line breaks as spaces,
// runs of blanks as one. Rich text is read as its plain text.
QString okunanBaslik(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QString t = l->text();
        const bool zengin =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
        return (zengin ? QTextDocumentFragment::fromHtml(t).toPlainText() : t).simplified();
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        QString t = b->text();
        QString sonuc;
        sonuc.reserve(t.size());
        for (qsizetype i = 0; i < t.size(); ++i) {
            // An "&" with a character after it is dropped and that character kept, so "&&" gives
            // "&" and "&Aç" gives "Aç"; a lone trailing "&" stays.
            if (t[i] == QLatin1Char('&') && i + 1 < t.size()) ++i;
            sonuc += t[i];
        }
        return sonuc.simplified();
    }
    return {};
}

class Izleyici : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Paint || olay->type() == QEvent::Show)
            erisimAdiniEsitle(static_cast<QWidget*>(nesne));
        // Returning false lets the event still reach the widget.
        return false;
    }
};

} // namespace

void erisimAdiniEsitle(QWidget* w) {
    if (!w) return;
    QString ad = okunanBaslik(w);
    if (ad.isEmpty()) ad = w->property(ILK_AD).toString();
    if (w->accessibleName() != ad) w->setAccessibleName(ad);
}

void erisimAdiniIzle(QWidget* w) {
    // A direct Izleyici child means the widget is already watched; going on would overwrite the
    // stored first name and add a second filter.
    if (!w || w->findChild<Izleyici*>(QString(), Qt::FindDirectChildrenOnly)) return;
    w->setProperty(ILK_AD, w->accessibleName());
    w->installEventFilter(new Izleyici(w));
    erisimAdiniEsitle(w);
}

void erisimAdlariniIzle(QWidget* kok) {
    if (!kok) return;
    QList<QWidget*> adaylar;
    for (QLabel* l : kok->findChildren<QLabel*>())
        adaylar << l;
    for (QAbstractButton* b : kok->findChildren<QAbstractButton*>())
        adaylar << b;
    for (QWidget* w : adaylar)
        if (!w->accessibleName().isEmpty() && w->accessibleName() == okunanBaslik(w)) erisimAdiniIzle(w);
}

} // namespace lokumix
