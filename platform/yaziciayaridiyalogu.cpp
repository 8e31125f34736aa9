#include "platform/yaziciayaridiyalogu.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace lokumix {

namespace {

// A box that writes the decimal comma and takes a typed point for one: in Turkish the point
// groups thousands, and "2.5" would otherwise be read as 25.
class OndalikKutusu : public QDoubleSpinBox {
  public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString& metin, int& konum) const override {
        metin.replace(QLatin1Char('.'), QLatin1Char(','));
        return QDoubleSpinBox::validate(metin, konum);
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->text() == QStringLiteral(".")) {
            QKeyEvent virgul(e->type(), Qt::Key_Comma, e->modifiers() & ~Qt::KeypadModifier,
                             QStringLiteral(","), e->isAutoRepeat(), ushort(e->count()));
            QDoubleSpinBox::keyPressEvent(&virgul);
            e->setAccepted(virgul.isAccepted());
            return;
        }
        QDoubleSpinBox::keyPressEvent(e);
    }

  public:
    double valueFromText(const QString& metin) const override {
        QString m = metin;
        m.replace(QLatin1Char('.'), QLatin1Char(','));
        return QDoubleSpinBox::valueFromText(m);
    }
};

QDoubleSpinBox* sayiKutusu(QWidget* ebeveyn, const QString& ad, Genis enAz, Genis enCok, int adimda,
                           int ondalik) {
    auto* k = new OndalikKutusu(ebeveyn);
    k->setAccessibleName(ad);
    k->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey)); // "1,5", whatever the desktop's language
    k->setDecimals(ondalik);
    k->setRange(double(enAz), double(enCok));
    k->setSingleStep(1.0 / adimda);
    k->setAlignment(Qt::AlignRight);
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
        sayiKutusu(this, QStringLiteral("Yatay kaydırma (mm)"), KAYMA_EN_AZ, KAYMA_EN_COK, KAYMA_ADIMDA, 1);
    yatayKayma->setToolTip(QStringLiteral("Artı değer baskıyı sağa, eksi değer sola kaydırır."));
    dikeyKayma =
        sayiKutusu(this, QStringLiteral("Dikey kaydırma (mm)"), KAYMA_EN_AZ, KAYMA_EN_COK, KAYMA_ADIMDA, 1);
    dikeyKayma->setToolTip(QStringLiteral("Artı değer baskıyı aşağı, eksi değer yukarı kaydırır."));
    yatayOlcek =
        sayiKutusu(this, QStringLiteral("Yatay ölçek (%)"), OLCEK_EN_AZ, OLCEK_EN_COK, OLCEK_ADIMDA, 2);
    yatayOlcek->setToolTip(QStringLiteral("100'den büyük değer baskıyı enine büyütür."));
    dikeyOlcek =
        sayiKutusu(this, QStringLiteral("Dikey ölçek (%)"), OLCEK_EN_AZ, OLCEK_EN_COK, OLCEK_ADIMDA, 2);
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
    ayarSayfasiDugmesi->setAutoDefault(false);
    sifirlaDugmesi = new QPushButton(QStringLiteral("Sıfırla"), this);
    sifirlaDugmesi->setAccessibleName(sifirlaDugmesi->text());
    sifirlaDugmesi->setToolTip(QStringLiteral("Düzeltme yok: kaydırma 0, ölçek %100"));
    sifirlaDugmesi->setAutoDefault(false);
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
    dis->addLayout(araclar);
    dis->addWidget(durumEtiketi);
    dis->addLayout(dugmeler);
    setMinimumWidth(460);

    const int ilk = int(istek_.yazicilar.indexOf(istek_.secili));
    yaziciKutusu->setCurrentIndex(ilk >= 0 ? ilk : 0);
    yaziciSecildi();
    const bool yaziciVar = !istek_.yazicilar.isEmpty();
    for (QWidget* w :
         std::initializer_list<QWidget*>{yaziciKutusu, yatayKayma, dikeyKayma, yatayOlcek, dikeyOlcek,
                                         ayarSayfasiDugmesi, sifirlaDugmesi, tamamDugmesi})
        w->setEnabled(yaziciVar);
    if (!yaziciVar) durumYaz(QStringLiteral("Bu bilgisayarda kurulu bir yazıcı yok."), true);
    if (!istek_.ayarSayfasiBas) ayarSayfasiDugmesi->setEnabled(false);

    connect(yaziciKutusu, &QComboBox::currentIndexChanged, this, &YaziciAyariDiyalogu::yaziciSecildi);
    connect(ayarSayfasiDugmesi, &QPushButton::clicked, this, &YaziciAyariDiyalogu::ayarSayfasiYazdir);
    connect(sifirlaDugmesi, &QPushButton::clicked, this, [this] { duzeltmeGoster({}); });
    connect(tamamDugmesi, &QPushButton::clicked, this, &YaziciAyariDiyalogu::accept);
    connect(vazgecDugmesi, &QPushButton::clicked, this, &YaziciAyariDiyalogu::reject);
}

bool YaziciAyariDiyalogu::calistir(QWidget* sahip, const YaziciAyariIstegi& istek,
                                   const std::function<void(YaziciAyariDiyalogu*)>& hazirla) {
    YaziciAyarlari ayarlar;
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
    yatayKayma->setValue(double(d.yatayKayma));
    dikeyKayma->setValue(double(d.dikeyKayma));
    yatayOlcek->setValue(double(d.yatayOlcek));
    dikeyOlcek->setValue(double(d.dikeyOlcek));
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
    if (gosterilen_.isEmpty()) {
        duzeltmeGoster({});
        return;
    }
    duzeltmeGoster(degisen_.contains(gosterilen_) ? degisen_.value(gosterilen_) : ayarlar_.oku(gosterilen_));
}

void YaziciAyariDiyalogu::ayarSayfasiYazdir() {
    if (gosterilen_.isEmpty() || !istek_.ayarSayfasiBas) return;
    for (QDoubleSpinBox* k : {yatayKayma, dikeyKayma, yatayOlcek, dikeyOlcek})
        k->interpretText();
    const QString hata = istek_.ayarSayfasiBas(gosterilen_, duzeltme());
    if (hata.isEmpty())
        durumYaz(QStringLiteral("Ayar sayfası '%1' yazıcısına gönderildi.").arg(gosterilen_));
    else
        durumYaz(hata, true);
}

void YaziciAyariDiyalogu::accept() {
    for (QDoubleSpinBox* k : {yatayKayma, dikeyKayma, yatayOlcek, dikeyOlcek})
        k->interpretText();
    if (!gosterilen_.isEmpty()) degisen_[gosterilen_] = duzeltme();
    for (auto i = degisen_.cbegin(); i != degisen_.cend(); ++i)
        if (!ayarlar_.yaz(i.key(), i.value())) {
            durumYaz(QStringLiteral("Ayarlar kaydedilemedi."), true);
            return;
        }
    QDialog::accept();
}

} // namespace lokumix
