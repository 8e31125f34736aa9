/*
 * Builds the printer-correction dialog and the step-bound number boxes it uses. Each AdimKutusu
 * holds a double in the box's unit, while the grid it was built with holds integer step counts;
 * text is parsed, brought onto that grid and written back through it, and a note reports when the
 * kept value differs from what was typed. The dialog keeps the printer being shown in gosterilen_.
 * On every change of printer it saves the boxes into degisen_, then loads the next printer's
 * edited or stored values. Printing the test page and accepting both make every box take its typed
 * text first; accept then writes each entry of degisen_ through the YaziciAyarlari it was given.
 */
#include "platform/yaziciayaridiyalogu.h"

#include "core/adim.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace lokumix {

namespace {

// A box whose value is always the one that will be applied: a number on its grid of steps, within
// its range. A typed number is read as the decimal it is (a point as the comma: in Turkish the point
// groups thousands, and "2.5" would otherwise be read as 25) and taken onto the grid at once, ties to
// even; the text is written back as kept, with as many decimals as the step needs, when the box
// loses focus or takes Enter. When that is not what was typed, `ayarlandi` hears the text now shown.
class AdimKutusu : public QDoubleSpinBox {
  public:
    // The grid counts whole steps, and the box shows them divided back into units. For example, a
    // grid of 10 steps per unit from -100 to 100 gives the range -10..10, one arrow step of 0.1
    // and one decimal.
    AdimKutusu(QWidget* ebeveyn, const AdimIzgarasi& izgara) : QDoubleSpinBox(ebeveyn), izgara_(izgara) {
        setDecimals(adimBasamagi(izgara.adimda));
        setRange(double(izgara.enAz) / izgara.adimda, double(izgara.enCok) / izgara.adimda);
        setSingleStep(1.0 / izgara.adimda);
        // textEdited fires only for the user's own keystrokes, not for setValue, so yazilan_ holds
        // what was really typed and bitti can compare it with what was kept.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& m) { yazilan_ = m; });
        connect(this, &QAbstractSpinBox::editingFinished, this, &AdimKutusu::bitti);
    }

    // Called after an edit with an empty text when the typed value was kept as typed, and
    // otherwise with the text now shown.
    std::function<void(const QString&)> ayarlandi;

    // Rewrites a point to a comma in the text itself, so a pasted "2.5" is stored as "2,5".
    // Acceptable needs a full decimal; Intermediate lets an unfinished start such as "-" or "2,"
    // stay while typing; Invalid refuses the keystroke.
    QValidator::State validate(QString& metin, int&) const override {
        metin.replace(QLatin1Char('.'), QLatin1Char(','));
        if (ondalikOku(metin)) return QValidator::Acceptable;
        return ondalikBasi(metin) ? QValidator::Intermediate : QValidator::Invalid;
    }
    // The parsed decimal is brought onto the grid as a whole step count and divided back into
    // units. Text that does not parse leaves the current value unchanged.
    double valueFromText(const QString& metin) const override {
        const std::optional<Ondalik> d = ondalikOku(metin);
        return d ? double(adimaGetir(*d, izgara_)) / izgara_.adimda : value();
    }
    // The double is turned back into a whole step count before it is formatted, so a drifted value
    // such as 2.2999... is still written as its step.
    QString textFromValue(double v) const override {
        return adimMetni(yuvarla(Genis(v) * izgara_.adimda), izgara_.adimda);
    }
    // What the box holds, as the text it shows: the typed text taken, and what was typed told
    // apart from what is kept.
    void bitir() {
        // Takes text still being edited into the value even when the box has not lost focus, so
        // the caller reads what is on screen.
        interpretText();
        bitti();
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        // A point typed by any key, the keypad's included, is sent on as a comma, the decimal sign
        // of the box's Turkish locale. Whether the new event was accepted is copied back so the
        // key is not handled twice.
        if (e->text() == QStringLiteral(".")) {
            QKeyEvent virgul(e->type(), Qt::Key_Comma, e->modifiers() & ~Qt::KeypadModifier,
                             QStringLiteral(","), e->isAutoRepeat(), ushort(e->count()));
            QDoubleSpinBox::keyPressEvent(&virgul);
            e->setAccepted(virgul.isAccepted());
            return;
        }
        QDoubleSpinBox::keyPressEvent(e);
    }

  private:
    void bitti() {
        // exchange empties yazilan_, so a second editingFinished (Enter, then losing focus)
        // reports nothing again.
        const std::optional<Ondalik> d = ondalikOku(std::exchange(yazilan_, QString()));
        if (!d) return; // nothing typed, or a text left unfinished that the box has dropped
        // The typed decimal is compared with the kept step count. With a 0.1 grid, typing "2,34"
        // keeps 2,3 and the note shows "2,3", while typing "2,3" clears the note.
        const bool ayni = adimaEsit(*d, yuvarla(Genis(value()) * izgara_.adimda), izgara_.adimda);
        if (ayarlandi) ayarlandi(ayni ? QString() : text());
    }

    AdimIzgarasi izgara_;
    QString yazilan_; // the text as last typed, until the box takes it
};

AdimKutusu* sayiKutusu(QWidget* ebeveyn, const QString& ad, Genis enAz, Genis enCok, int adimda) {
    // The limits in units become whole step counts on the grid; for example, -10 with 10 steps per
    // unit becomes -100.
    auto* k = new AdimKutusu(ebeveyn, {adimda, yuvarla(enAz * adimda), yuvarla(enCok * adimda)});
    k->setAccessibleName(ad);
    // The Turkish locale makes the comma the box's decimal sign, whatever the desktop language is.
    k->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey)); // "1,5", whatever the desktop's language
    k->setAlignment(Qt::AlignRight);
    // The value follows each keystroke rather than waiting for the edit to finish.
    k->setKeyboardTracking(true);
    k->setMinimumWidth(110);
    return k;
}

} // namespace

YaziciAyariDiyalogu::YaziciAyariDiyalogu(const YaziciAyariIstegi& istek, YaziciAyarlari& ayarlar,
                                         QWidget* sahip)
    : QDialog(sahip), istek_(istek), ayarlar_(ayarlar) {
    setWindowTitle(QStringLiteral("Yazıcı Ayarı"));
    setAccessibleName(windowTitle());
    setModal(true);

    yaziciKutusu = new QComboBox(this);
    yaziciKutusu->setAccessibleName(QStringLiteral("Yazıcı"));
    yaziciKutusu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    yaziciKutusu->setMinimumContentsLength(24);
    yaziciKutusu->addItems(istek_.yazicilar);

    yatayKayma =
        sayiKutusu(this, QStringLiteral("Yatay kaydırma (mm)"), KAYMA_EN_AZ, KAYMA_EN_COK, KAYMA_ADIMDA);
    yatayKayma->setToolTip(QStringLiteral("Artı değer baskıyı sağa, eksi değer sola kaydırır."));
    dikeyKayma =
        sayiKutusu(this, QStringLiteral("Dikey kaydırma (mm)"), KAYMA_EN_AZ, KAYMA_EN_COK, KAYMA_ADIMDA);
    dikeyKayma->setToolTip(QStringLiteral("Artı değer baskıyı aşağı, eksi değer yukarı kaydırır."));
    yatayOlcek = sayiKutusu(this, QStringLiteral("Yatay ölçek (%)"), OLCEK_EN_AZ, OLCEK_EN_COK, OLCEK_ADIMDA);
    yatayOlcek->setToolTip(QStringLiteral("100'den büyük değer baskıyı enine büyütür."));
    dikeyOlcek = sayiKutusu(this, QStringLiteral("Dikey ölçek (%)"), OLCEK_EN_AZ, OLCEK_EN_COK, OLCEK_ADIMDA);
    dikeyOlcek->setToolTip(QStringLiteral("100'den büyük değer baskıyı boyuna büyütür."));

    auto* aciklama = new QLabel(
        QStringLiteral("Kâğıt yazıcıdan çıktığı gibi, dik tutularak ölçülür. Ayar sayfasını yazdırın, "
                       "üzerindeki yazıya göre orta çarpının yerini ve cetvellerin uzunluğunu ölçüp "
                       "düzeltmeyi girin. Bu yazıcıya her baskıda uygulanır; kaydedilen sayfa değişmez."),
        this);
    aciklama->setWordWrap(true);
    aciklama->setAccessibleName(QStringLiteral("Açıklama"));

    ayarSayfasiDugmesi = new QPushButton(QStringLiteral("Ayar Sayfası Yazdır"), this);
    ayarSayfasiDugmesi->setAccessibleName(ayarSayfasiDugmesi->text());
    ayarSayfasiDugmesi->setToolTip(QStringLiteral(
        "Çerçeve, orta çarpı ve 100 mm'lik cetvellerle bir sayfa, kutulardaki ayarla basılır."));
    // Without auto-default, a focused tool button does not take Enter; Enter reaches the default
    // button, Tamam.
    ayarSayfasiDugmesi->setAutoDefault(false);
    sifirlaDugmesi = new QPushButton(QStringLiteral("Sıfırla"), this);
    sifirlaDugmesi->setAccessibleName(sifirlaDugmesi->text());
    sifirlaDugmesi->setToolTip(QStringLiteral("Düzeltme yok: kaydırma 0, ölçek %100"));
    sifirlaDugmesi->setAutoDefault(false);
    ayarNotu = new QLabel(this);
    ayarNotu->setAccessibleName(QStringLiteral("Ayarlanan değer"));
    // The note keeps one line of height even when empty, so the layout does not jump when text
    // appears.
    ayarNotu->setMinimumHeight(fontMetrics().height());
    ayarNotu->setStyleSheet(QStringLiteral("color: #1a4f8b;"));
    durumEtiketi = new QLabel(this);
    durumEtiketi->setAccessibleName(QStringLiteral("Durum"));
    durumEtiketi->setWordWrap(true);
    durumEtiketi->setMinimumHeight(2 * fontMetrics().height());
    durumEtiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tamamDugmesi = new QPushButton(QStringLiteral("Tamam"), this);
    tamamDugmesi->setAccessibleName(tamamDugmesi->text());
    tamamDugmesi->setDefault(true);
    vazgecDugmesi = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgecDugmesi->setAccessibleName(vazgecDugmesi->text());
    vazgecDugmesi->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Yazıcı:"), yaziciKutusu);
    form->addRow(QStringLiteral("Yatay kaydırma (mm):"), yatayKayma);
    form->addRow(QStringLiteral("Dikey kaydırma (mm):"), dikeyKayma);
    form->addRow(QStringLiteral("Yatay ölçek (%):"), yatayOlcek);
    form->addRow(QStringLiteral("Dikey ölçek (%):"), dikeyOlcek);
    // Room around the captions, which the style's own margins leave tight.
    for (QPushButton* b : {ayarSayfasiDugmesi, sifirlaDugmesi, tamamDugmesi, vazgecDugmesi})
        b->setMinimumWidth(b->sizeHint().width() + 2 * fontMetrics().averageCharWidth());
    auto* araclar = new QHBoxLayout;
    araclar->addWidget(ayarSayfasiDugmesi);
    araclar->addWidget(sifirlaDugmesi);
    araclar->addStretch(1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(tamamDugmesi);
    dugmeler->addWidget(vazgecDugmesi);
    auto* dis = new QVBoxLayout(this);
    dis->addWidget(aciklama);
    dis->addSpacing(4);
    dis->addLayout(form);
    dis->addWidget(ayarNotu);
    dis->addLayout(araclar);
    dis->addWidget(durumEtiketi);
    dis->addLayout(dugmeler);
    setMinimumWidth(460);

    // When the preselected printer is not in the list, the first queue is shown. yaziciSecildi is
    // called directly because its signal is connected only further down, so the first load happens
    // exactly once.
    const int ilk = int(istek_.yazicilar.indexOf(istek_.secili));
    yaziciKutusu->setCurrentIndex(ilk >= 0 ? ilk : 0);
    yaziciSecildi();
    const bool yaziciVar = !istek_.yazicilar.isEmpty();
    // Vazgeç is left out, so the dialog can still be closed when there is no printer.
    for (QWidget* w :
         std::initializer_list<QWidget*>{yaziciKutusu, yatayKayma, dikeyKayma, yatayOlcek, dikeyOlcek,
                                         ayarSayfasiDugmesi, sifirlaDugmesi, tamamDugmesi})
        w->setEnabled(yaziciVar);
    if (!yaziciVar) durumYaz(QStringLiteral("Bu bilgisayarda kurulu bir yazıcı yok."), true);
    // Without a callback there is nothing to print the test page with, even when printers exist.
    if (!istek_.ayarSayfasiBas) ayarSayfasiDugmesi->setEnabled(false);

    connect(yaziciKutusu, &QComboBox::currentIndexChanged, this, &YaziciAyariDiyalogu::yaziciSecildi);
    connect(ayarSayfasiDugmesi, &QPushButton::clicked, this, &YaziciAyariDiyalogu::ayarSayfasiYazdir);
    connect(sifirlaDugmesi, &QPushButton::clicked, this, [this] {
        // Shows a default BaskiDuzeltmesi. setValue is not typing, so no note would follow, and
        // any old note is cleared.
        duzeltmeGoster({});
        ayarNotu->clear();
    });
    for (QDoubleSpinBox* k : kutular()) {
        // The caption is the box's accessible name up to " (": "Yatay ölçek (%)" gives "Yatay
        // ölçek".
        static_cast<AdimKutusu*>(k)->ayarlandi = [this, k](const QString& gosterilen) {
            ayarNotu->setText(
                gosterilen.isEmpty()
                    ? QString()
                    : QStringLiteral("%1: %2 olarak ayarlandı.")
                          .arg(k->accessibleName().section(QLatin1String(" ("), 0, 0), gosterilen));
        };
    }
    connect(tamamDugmesi, &QPushButton::clicked, this, &YaziciAyariDiyalogu::accept);
    connect(vazgecDugmesi, &QPushButton::clicked, this, &YaziciAyariDiyalogu::reject);
}

bool YaziciAyariDiyalogu::calistir(QWidget* sahip, const YaziciAyariIstegi& istek,
                                   const std::function<void(YaziciAyariDiyalogu*)>& hazirla) {
    // The program's own settings, which live only for this call.
    YaziciAyarlari ayarlar;
    // QPointer turns null when hazirla, or something run during exec, deletes the dialog; exec is
    // then skipped, and deleting the null pointer does nothing.
    QPointer<YaziciAyariDiyalogu> d = new YaziciAyariDiyalogu(istek, ayarlar, sahip);
    if (hazirla) hazirla(d);
    const bool kabul = d && d->exec() == QDialog::Accepted;
    delete d.data();
    return kabul;
}

BaskiDuzeltmesi YaziciAyariDiyalogu::duzeltme() const {
    BaskiDuzeltmesi d;
    d.yatayKayma = yatayKayma->value();
    d.dikeyKayma = dikeyKayma->value();
    d.yatayOlcek = yatayOlcek->value();
    d.dikeyOlcek = dikeyOlcek->value();
    // The boxes hold doubles: 2.3 comes back as 2.2999..., brought onto its step again.
    return duzeltmeSinirla(d);
}

void YaziciAyariDiyalogu::duzeltmeGoster(const BaskiDuzeltmesi& d) {
    // Values outside a box's range are clamped by setValue. No note follows, since nothing was
    // typed.
    yatayKayma->setValue(double(d.yatayKayma));
    dikeyKayma->setValue(double(d.dikeyKayma));
    yatayOlcek->setValue(double(d.yatayOlcek));
    dikeyOlcek->setValue(double(d.dikeyOlcek));
}

std::array<QDoubleSpinBox*, 4> YaziciAyariDiyalogu::kutular() const {
    return {yatayKayma, dikeyKayma, yatayOlcek, dikeyOlcek};
}

QString YaziciAyariDiyalogu::yazici() const {
    return gosterilen_;
}

void YaziciAyariDiyalogu::durumYaz(const QString& metin, bool hata) {
    durumEtiketi->setText(metin);
    durumEtiketi->setStyleSheet(hata ? QStringLiteral("color: #b00020;") : QString());
}

void YaziciAyariDiyalogu::yaziciSecildi() {
    // The values shown so far stay with their printer until "Tamam" or "Vazgeç".
    if (!gosterilen_.isEmpty()) degisen_[gosterilen_] = duzeltme();
    gosterilen_ = yaziciKutusu->currentText();
    durumYaz({});
    ayarNotu->clear();
    // With no printer in the list, the boxes show the default correction.
    if (gosterilen_.isEmpty()) {
        duzeltmeGoster({});
        return;
    }
    // Edits made earlier in this dialog take precedence over the stored values.
    duzeltmeGoster(degisen_.contains(gosterilen_) ? degisen_.value(gosterilen_) : ayarlar_.oku(gosterilen_));
}

void YaziciAyariDiyalogu::ayarSayfasiYazdir() {
    if (gosterilen_.isEmpty() || !istek_.ayarSayfasiBas) return;
    // Text still being edited counts for the page, just as it does for Tamam.
    for (QDoubleSpinBox* k : kutular())
        static_cast<AdimKutusu*>(k)->bitir();
    // The callback returns an empty text on success, or otherwise the reason for the failure.
    const QString hata = istek_.ayarSayfasiBas(gosterilen_, duzeltme());
    if (hata.isEmpty())
        durumYaz(QStringLiteral("Ayar sayfası '%1' yazıcısına gönderildi.").arg(gosterilen_));
    else
        durumYaz(hata, true);
}

void YaziciAyariDiyalogu::accept() {
    // The boxes' typed text is taken and the printer on screen is saved, so its values join
    // degisen_ like those of every printer viewed before.
    for (QDoubleSpinBox* k : kutular())
        static_cast<AdimKutusu*>(k)->bitir();
    if (!gosterilen_.isEmpty()) degisen_[gosterilen_] = duzeltme();
    // Each printer shown is written, even one whose values were only looked at. The first failure
    // stops the loop and keeps the dialog open, and entries written before it stay written.
    for (auto i = degisen_.cbegin(); i != degisen_.cend(); ++i)
        if (!ayarlar_.yaz(i.key(), i.value())) {
            durumYaz(QStringLiteral("Ayarlar kaydedilemedi."), true);
            return;
        }
    QDialog::accept();
}

} // namespace lokumix
