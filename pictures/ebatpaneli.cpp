/*
 * Builds the size entry panel: a fixed 210 x 130 frame with a title bar holding a close button,
 * width and height boxes, and an OK button. It stays hidden until ac shows it centred over its
 * parent. It emits uygula for OK, or for Enter in the height box, and kapatIstendi for the close
 * button or Esc; the caller reads ebatw and ebath and hides it with kapat. An event filter on both
 * boxes and on the parent recentres the panel on resize and handles the keys.
 */
#include "pictures/ebatpaneli.h"

#include "sheet/sayfa.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>

namespace lokumix {

namespace {

// The accessible name lets a screen reader tell the two boxes apart; input is limited to 100
// characters.
QLineEdit* kutu(QWidget* ebeveyn, const char* ad, const QString& erisimAdi, QRect yer) {
    auto* k = new QLineEdit(ebeveyn);
    k->setObjectName(QString::fromLatin1(ad));
    k->setAccessibleName(erisimAdi);
    k->setAlignment(Qt::AlignCenter);
    k->setMaxLength(100);
    k->setGeometry(yer);
    return k;
}

} // namespace

EbatPaneli::EbatPaneli(QWidget* masa) : QFrame(masa) {
    setObjectName(QStringLiteral("ebatgirpanel"));
    setAccessibleName(QStringLiteral("Resim Ebatı Gir"));
    setStyleSheet(QStringLiteral("QFrame#ebatgirpanel{background:white;border:1px solid #7a7a7a;}"));
    resize(210, 130);

    auto* Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setStyleSheet(QStringLiteral("background:#808080;"));
    Panel2->setGeometry(1, 1, 208, 24);
    auto* Label7 = new QLabel(QStringLiteral("Resim Ebatı Gir"), Panel2);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setStyleSheet(QStringLiteral("color:white;font-weight:bold;"));
    Label7->setGeometry(6, 0, 160, 24);
    ebatgiriptal = new QPushButton(QStringLiteral("X"), Panel2);
    ebatgiriptal->setObjectName(QStringLiteral("ebatgiriptal"));
    ebatgiriptal->setAccessibleName(QStringLiteral("X"));
    ebatgiriptal->setToolTip(QStringLiteral("Kapat"));
    ebatgiriptal->setGeometry(184, 2, 22, 20);

    auto* Label9 = new QLabel(QStringLiteral("Genişlik"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setGeometry(12, 32, 80, 18);
    ebatw = kutu(this, "ebatw", QStringLiteral("Genişlik"), QRect(12, 52, 80, 24));
    Label9->setBuddy(ebatw);
    auto* Label8 = new QLabel(QStringLiteral("X"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setGeometry(94, 52, 22, 24);
    auto* Label10 = new QLabel(QStringLiteral("Yükseklik"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setGeometry(118, 32, 80, 18);
    ebath = kutu(this, "ebath", QStringLiteral("Yükseklik"), QRect(118, 52, 80, 24));
    Label10->setBuddy(ebath);
    ebatgirtamam = new QPushButton(QStringLiteral("Tamam"), this);
    ebatgirtamam->setObjectName(QStringLiteral("ebatgirtamam"));
    ebatgirtamam->setAccessibleName(QStringLiteral("Tamam"));
    ebatgirtamam->setGeometry(65, 90, 80, 28);
    // Tab moves from the width box to the height box and then to OK.
    setTabOrder(ebatw, ebath);
    setTabOrder(ebath, ebatgirtamam);

    connect(ebatgirtamam, &QPushButton::clicked, this, &EbatPaneli::uygula);
    connect(ebatgiriptal, &QPushButton::clicked, this, &EbatPaneli::kapatIstendi);
    // The panel's cancel button: Esc anywhere in the window closes it while it is open (a hidden
    // panel's shortcut does not fire).
    esc_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc_->setContext(Qt::WindowShortcut);
    connect(esc_, &QShortcut::activated, this, [this] {
        // Esc is routed through the close button, so Esc and X both end in kapatIstendi.
        if (acik()) ebatgiriptal->click();
    });

    ebatw->installEventFilter(this);
    ebath->installEventFilter(this);
    // masa is also the QFrame's parent, which is what eventFilter compares with parentWidget().
    masa->installEventFilter(this);
    hide();
}

void EbatPaneli::ac(const QString& en, const QString& boy) {
    // The panel is centred before it is shown; the width box then gets the focus with its text
    // selected, so typing replaces it.
    ortala();
    show();
    raise();
    ebatw->setText(en);
    ebath->setText(boy);
    ebatw->setFocus();
    ebatw->selectAll();
}

void EbatPaneli::kapat() {
    hide();
}

void EbatPaneli::ortala() {
    move(ortaKonum(parentWidget()->size(), size()));
}

bool EbatPaneli::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == parentWidget()) {
        if (olay->type() == QEvent::Resize && acik()) ortala();
        // The parent's events are only watched, never consumed.
        return false;
    }
    if (olay->type() != QEvent::KeyPress) return false;
    const auto* tusOlayi = static_cast<QKeyEvent*>(olay);
    const int tus = tusOlayi->key();
    // The keypad's decimal key writes the separator the entry is read with, whichever mark the
    // keyboard gives it; a point from the main keyboard stays a point.
    if ((tusOlayi->modifiers() & Qt::KeypadModifier) && (tus == Qt::Key_Period || tus == Qt::Key_Comma)) {
        // The parent returned earlier, so only the two boxes reach this point and the object is a
        // QLineEdit.
        static_cast<QLineEdit*>(nesne)->insert(QLocale().decimalPoint());
        return true;
    }
    // The Esc key press is consumed in the boxes; closing is left to esc_.
    if (tus == Qt::Key_Escape) return true;
    if (tus != Qt::Key_Return && tus != Qt::Key_Enter) return false;
    // Enter in the width box moves to the height box, and Enter there confirms, so two presses of
    // Enter apply both values.
    if (nesne == ebatw)
        ebath->setFocus();
    else if (nesne == ebath)
        emit uygula();
    return true;
}

} // namespace lokumix
