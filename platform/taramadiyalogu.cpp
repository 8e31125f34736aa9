#include "platform/taramadiyalogu.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>

namespace lokumix {

namespace {

const QString ANAHTAR_AYGIT = QStringLiteral("tarayici/aygit");
const QString ANAHTAR_KIP = QStringLiteral("tarayici/kip");
const QString ANAHTAR_COZUNURLUK = QStringLiteral("tarayici/cozunurluk");

// The program's settings, also when a test runs without the application's names.
QSettings* ayarlar(QObject* ebeveyn) {
    return new QSettings(QStringLiteral("Vemora"), QStringLiteral("lokumix"), ebeveyn);
}

int kipSirasi(const QString& kip) {
    static const QStringList sira = {QStringLiteral("Gri"), QStringLiteral("Renkli"),
                                     QStringLiteral("Siyah Beyaz")};
    const int i = int(sira.indexOf(kipAdi(kip)));
    return i < 0 ? int(sira.size()) : i;
}

QString hataMetni(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

QString kipAdi(const QString& saneKipi) {
    const QString k = saneKipi.toLower();
    if (k.contains(QStringLiteral("gray")) || k.contains(QStringLiteral("grey")))
        return QStringLiteral("Gri");
    if (k.contains(QStringLiteral("color")) || k.contains(QStringLiteral("colour")))
        return QStringLiteral("Renkli");
    if (k.contains(QStringLiteral("lineart")) || k.contains(QStringLiteral("binary")) ||
        k.contains(QStringLiteral("black")))
        return QStringLiteral("Siyah Beyaz");
    if (k.contains(QStringLiteral("halftone"))) return QStringLiteral("Yarım Ton");
    return saneKipi;
}

QStringList kipSirala(const QStringList& kipler) {
    QStringList l = kipler;
    std::stable_sort(l.begin(), l.end(),
                     [](const QString& a, const QString& b) { return kipSirasi(a) < kipSirasi(b); });
    return l;
}

TaramaDiyalogu::TaramaDiyalogu(const TaramaIstegi& istek, QWidget* sahip) : QDialog(sahip), istek_(istek) {
    setWindowTitle(QStringLiteral("Tarayıcıdan Resim Al"));
    setAccessibleName(windowTitle());
    setModal(true);

    aygitKutusu = new QComboBox(this);
    aygitKutusu->setAccessibleName(QStringLiteral("Tarayıcı"));
    aygitKutusu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    aygitKutusu->setMinimumContentsLength(24);
    yenileDugmesi = new QPushButton(QStringLiteral("Yenile"), this);
    yenileDugmesi->setAccessibleName(yenileDugmesi->text());
    yenileDugmesi->setToolTip(QStringLiteral("Tarayıcıları yeniden ara"));
    yenileDugmesi->setAutoDefault(false);
    kipKutusu = new QComboBox(this);
    kipKutusu->setAccessibleName(QStringLiteral("Renk"));
    cozunurlukKutusu = new QComboBox(this);
    cozunurlukKutusu->setAccessibleName(QStringLiteral("Çözünürlük"));
    durumEtiketi = new QLabel(this);
    durumEtiketi->setWordWrap(true);
    durumEtiketi->setMinimumHeight(2 * fontMetrics().height());
    durumEtiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ilerlemeCubugu = new QProgressBar(this);
    ilerlemeCubugu->setAccessibleName(QStringLiteral("İlerleme"));
    ilerlemeCubugu->setRange(0, 1000);
    ilerlemeCubugu->setValue(0);
    ilerlemeCubugu->setTextVisible(false);
    // Shown only while a scan runs; its room is kept so the dialog does not jump.
    QSizePolicy yer = ilerlemeCubugu->sizePolicy();
    yer.setRetainSizeWhenHidden(true);
    ilerlemeCubugu->setSizePolicy(yer);
    ilerlemeCubugu->hide();
    taraDugmesi = new QPushButton(QStringLiteral("Tara"), this);
    taraDugmesi->setAccessibleName(taraDugmesi->text());
    taraDugmesi->setDefault(true);
    vazgecDugmesi = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgecDugmesi->setAccessibleName(vazgecDugmesi->text());
    vazgecDugmesi->setAutoDefault(false);

    auto* aygitSatiri = new QHBoxLayout;
    aygitSatiri->addWidget(aygitKutusu, 1);
    aygitSatiri->addWidget(yenileDugmesi);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Tarayıcı:"), aygitSatiri);
    form->addRow(QStringLiteral("Renk:"), kipKutusu);
    form->addRow(QStringLiteral("Çözünürlük:"), cozunurlukKutusu);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(taraDugmesi);
    dugmeler->addWidget(vazgecDugmesi);
    auto* dis = new QVBoxLayout(this);
    dis->addLayout(form);
    dis->addSpacing(4);
    dis->addWidget(durumEtiketi);
    dis->addWidget(ilerlemeCubugu);
    dis->addSpacing(4);
    dis->addLayout(dugmeler);
    setMinimumWidth(460);

    connect(yenileDugmesi, &QPushButton::clicked, this, &TaramaDiyalogu::listele);
    connect(aygitKutusu, &QComboBox::currentIndexChanged, this, &TaramaDiyalogu::aygitSecildi);
    connect(taraDugmesi, &QPushButton::clicked, this, &TaramaDiyalogu::taraTiklandi);
    connect(vazgecDugmesi, &QPushButton::clicked, this, &TaramaDiyalogu::reject);
    ilerlemeSaati_.setInterval(50);
    connect(&ilerlemeSaati_, &QTimer::timeout, this, &TaramaDiyalogu::ilerlemeGoster);

    isci_ = new QObject;
    isci_->moveToThread(&is_);
    is_.start();
    listele();
}

TaramaDiyalogu::~TaramaDiyalogu() {
    durdur();
    delete isci_;
}

TaramaSonucu TaramaDiyalogu::calistir(QWidget* sahip, const TaramaIstegi& istek,
                                      const std::function<void(TaramaDiyalogu*)>& hazirla) {
    QPointer<TaramaDiyalogu> d = new TaramaDiyalogu(istek, sahip);
    if (hazirla) hazirla(d);
    d->exec();
    TaramaSonucu s;
    if (d) {
        s = d->sonuc();
        delete d.data();
    }
    return s;
}

void TaramaDiyalogu::isteGonder(std::function<void()> f) {
    QMetaObject::invokeMethod(isci_, std::move(f), Qt::QueuedConnection);
}

void TaramaDiyalogu::geriBildir(std::function<void()> f) {
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void TaramaDiyalogu::durumYaz(const QString& metin, bool hata) {
    durumEtiketi->setText(metin);
    durumEtiketi->setStyleSheet(hata ? QStringLiteral("color: #b00020;") : QString());
}

void TaramaDiyalogu::hazir(bool evet) {
    aygitKutusu->setEnabled(evet && aygitKutusu->count() > 0);
    yenileDugmesi->setEnabled(evet);
    kipKutusu->setEnabled(evet && kipKutusu->count() > 0);
    cozunurlukKutusu->setEnabled(evet && cozunurlukKutusu->count() > 0);
    taraDugmesi->setEnabled(evet && !acikAygit_.isEmpty());
}

// ---- the device list ----

void TaramaDiyalogu::listele() {
    acikAygit_.clear();
    hazir(false);
    durumYaz(QStringLiteral("Tarayıcılar aranıyor..."));
    isteGonder([this] {
        aygit_.reset();
        QList<TarayiciAygiti> l;
        QString hata;
        try {
            l = tarayicilar();
        } catch (const std::exception& e) {
            hata = hataMetni(e);
        }
        geriBildir([this, l, hata] { aygitlarGeldi(l, hata); });
    });
}

void TaramaDiyalogu::aygitlarGeldi(const QList<TarayiciAygiti>& aygitlar, const QString& hata) {
    const bool ilk = ilkListe_;
    ilkListe_ = false;
    {
        QSignalBlocker b(aygitKutusu);
        aygitKutusu->clear();
        kipKutusu->clear();
        cozunurlukKutusu->clear();
        QStringList adlar;
        for (const TarayiciAygiti& a : aygitlar)
            adlar << a.gorunenAd();
        for (const TarayiciAygiti& a : aygitlar) {
            // Two devices of the same make and model are told apart by SANE's name for them.
            const QString ad = a.gorunenAd();
            aygitKutusu->addItem(adlar.count(ad) > 1 ? ad + " (" + a.ad + ")" : ad, a.ad);
            aygitKutusu->setItemData(aygitKutusu->count() - 1,
                                     a.ad + (a.tur.isEmpty() ? QString() : " (" + a.tur + ")"),
                                     Qt::ToolTipRole);
        }
        std::unique_ptr<QSettings> st(ayarlar(nullptr));
        const int son = aygitKutusu->findData(st->value(ANAHTAR_AYGIT).toString());
        aygitKutusu->setCurrentIndex(son >= 0 ? son : 0);
    }
    if (aygitlar.isEmpty()) {
        const QString neden = hata.isEmpty() ? QStringLiteral("Bağlı bir tarayıcı bulunamadı.") : hata;
        emit aygitlarListelendi();
        if (ilk) {
            // Nothing to choose from: the command reports it like any other device failure.
            sonuc_ = TaramaSonucu{TaramaSonucu::Hata, {}, {}, neden};
            done(QDialog::Rejected);
            return;
        }
        hazir(false);
        yenileDugmesi->setEnabled(true);
        durumYaz(neden, true);
        return;
    }
    emit aygitlarListelendi();
    aygitSecildi();
}

void TaramaDiyalogu::aygitSecildi() {
    const QString ad = aygitKutusu->currentData().toString();
    if (ad.isEmpty()) return;
    acikAygit_.clear();
    kipKutusu->clear();
    cozunurlukKutusu->clear();
    hazir(false);
    durumYaz(QStringLiteral("Tarayıcı hazırlanıyor..."));
    isteGonder([this, ad] {
        aygit_.reset();
        QStringList kipler;
        QList<int> cozunurlukler;
        QString hata;
        try {
            aygit_ = std::make_unique<Tarayici>(ad);
            kipler = aygit_->kipler();
            cozunurlukler = aygit_->cozunurlukler();
        } catch (const std::exception& e) {
            aygit_.reset();
            hata = hataMetni(e);
        }
        geriBildir(
            [this, ad, kipler, cozunurlukler, hata] { seceneklerGeldi(ad, kipler, cozunurlukler, hata); });
    });
}

void TaramaDiyalogu::seceneklerGeldi(const QString& aygit, const QStringList& kipler,
                                     const QList<int>& cozunurlukler, const QString& hata) {
    if (aygit != aygitKutusu->currentData().toString()) return; // another choice is on its way
    if (!hata.isEmpty()) {
        hazir(true);
        durumYaz(QStringLiteral("Tarayıcı açılamadı: ") + hata, true);
        emit secenekleriAlinamadi();
        return;
    }
    acikAygit_ = aygit;
    std::unique_ptr<QSettings> st(ayarlar(nullptr));
    {
        QSignalBlocker b1(kipKutusu), b2(cozunurlukKutusu);
        QStringList gorulen;
        for (const QString& k : kipSirala(kipler)) {
            QString ad = kipAdi(k);
            if (gorulen.contains(ad)) ad = k;
            gorulen << ad;
            kipKutusu->addItem(ad, k);
        }
        const int sonKip = kipKutusu->findData(st->value(ANAHTAR_KIP).toString());
        kipKutusu->setCurrentIndex(sonKip >= 0 ? sonKip : 0);
        for (int r : cozunurlukler)
            cozunurlukKutusu->addItem(QStringLiteral("%1 dpi").arg(r), r);
        const int sonCoz = cozunurlukKutusu->findData(st->value(ANAHTAR_COZUNURLUK).toInt());
        cozunurlukKutusu->setCurrentIndex(
            sonCoz >= 0 ? sonCoz : cozunurlukKutusu->findData(enYakin(cozunurlukler, VARSAYILAN_COZUNURLUK)));
    }
    hazir(true);
    durumYaz(QStringLiteral("Resmi tarayıcıya yerleştirip “Tara” düğmesine basın."));
    emit secenekleriHazir();
}

// ---- the transfer ----

void TaramaDiyalogu::taraTiklandi() {
    if (taraniyor_ || acikAygit_.isEmpty()) return;
    const QString kip = kipKutusu->currentData().toString();
    const int dpi = cozunurlukKutusu->currentData().toInt();
    {
        std::unique_ptr<QSettings> st(ayarlar(nullptr));
        st->setValue(ANAHTAR_AYGIT, acikAygit_);
        if (!kip.isEmpty()) st->setValue(ANAHTAR_KIP, kip);
        if (dpi > 0) st->setValue(ANAHTAR_COZUNURLUK, dpi);
    }
    taraniyor_ = true;
    hazir(false);
    vazgecDugmesi->setEnabled(true);
    durumYaz(QStringLiteral("Taranıyor..."));
    ilerleme_.okunan = 0;
    ilerleme_.toplam = 0;
    ilerlemeCubugu->setRange(0, 1000);
    ilerlemeCubugu->setValue(0);
    ilerlemeCubugu->show();
    ilerlemeSaati_.start();
    emit taramaBasladi();

    isteGonder([this, kip, dpi] {
        TaramaSonucu s;
        int buyukEn = 0, buyukBoy = 0;
        try {
            if (!aygit_) throw TarayiciHatasi("Tarayıcı açık değil.");
            if (!kip.isEmpty()) aygit_->kipSec(kip);
            if (dpi > 0) aygit_->cozunurlukSec(dpi);
            QImage img;
            {
                std::unique_lock k(kilit_);
                if (vazgec_) throw TaramaIptal();
                taranan_ = aygit_.get();
                k.unlock();
                struct Birak {
                    TaramaDiyalogu* d;
                    ~Birak() {
                        std::lock_guard k(d->kilit_);
                        d->taranan_ = nullptr;
                    }
                } birak{this};
                img = tara(*aygit_, &ilerleme_);
            }
            if (vazgec_) throw TaramaIptal();
            geriBildir([this] { durumYaz(QStringLiteral("Kaydediliyor...")); });
            const QString dosya = istek_.kaydet(img);
            img = QImage();
            try {
                if (vazgec_) throw TaramaIptal();
                try {
                    s.resim = istek_.yukle(dosya);
                } catch (const std::exception&) {
                    throw TarayiciHatasi("Taranan görüntü okunamadı.");
                }
                if (vazgec_) throw TaramaIptal();
            } catch (...) {
                QFile::remove(dosya); // nothing half-done stays behind
                throw;
            }
            s.durum = TaramaSonucu::Tamam;
            s.dosya = dosya;
            std::lock_guard k(kilit_);
            yazilan_ = dosya;
        } catch (const TaramaIptal&) {
            s = TaramaSonucu{};
        } catch (const TaramaCokBuyuk& e) {
            buyukEn = e.genislik;
            buyukBoy = e.yukseklik;
        } catch (const std::exception& e) {
            s = TaramaSonucu{TaramaSonucu::Hata, {}, {}, hataMetni(e)};
        }
        if (buyukEn > 0) {
            geriBildir([this, buyukEn, buyukBoy, dpi] { cokBuyuk(buyukEn, buyukBoy, dpi); });
        } else {
            // The dialog closes now: the device is closed here, not on the user-interface thread.
            aygit_.reset();
            geriBildir([this, s] { taramaBitti(s); });
        }
    });
}

void TaramaDiyalogu::ilerlemeGoster() {
    const long long toplam = ilerleme_.toplam, okunan = ilerleme_.okunan;
    if (toplam > 0) {
        ilerlemeCubugu->setRange(0, 1000);
        ilerlemeCubugu->setValue(int(std::min(okunan, toplam) * 1000 / toplam));
    } else {
        ilerlemeCubugu->setRange(0, 0); // the device does not know its height: the bar pulses
    }
}

void TaramaDiyalogu::taramaBitti(const TaramaSonucu& s) {
    if (!taraniyor_) return;
    ilerlemeSaati_.stop();
    taraniyor_ = false;
    sonuc_ = s;
    {
        std::lock_guard k(kilit_);
        yazilan_.clear();
    }
    if (iptalEdiliyor_ && s.durum == TaramaSonucu::Tamam) {
        // The transfer ended just as the user cancelled: the cancel wins.
        QFile::remove(s.dosya);
        sonuc_ = TaramaSonucu{};
    }
    if (sonuc_.durum == TaramaSonucu::Tamam) {
        ilerlemeCubugu->setRange(0, 1000);
        ilerlemeCubugu->setValue(1000);
        done(QDialog::Accepted);
    } else {
        done(QDialog::Rejected);
    }
}

void TaramaDiyalogu::cokBuyuk(int genislik, int yukseklik, int dpi) {
    ilerlemeSaati_.stop();
    taraniyor_ = false;
    if (iptalEdiliyor_) {
        sonuc_ = TaramaSonucu{};
        done(QDialog::Rejected);
        return;
    }
    ilerlemeCubugu->hide();
    hazir(true);
    const QString boyut = yukseklik > 0 ? QStringLiteral("%1 × %2 piksel").arg(genislik).arg(yukseklik)
                                        : QStringLiteral("%1 piksel genişliğinde, çok uzun").arg(genislik);
    durumYaz(QStringLiteral("Bu tarama %1 dpi ile çok büyük (%2). Daha düşük bir çözünürlük seçin.")
                 .arg(dpi)
                 .arg(boyut),
             true);
    emit taramaReddedildi();
}

void TaramaDiyalogu::reject() {
    if (taraniyor_) {
        if (iptalEdiliyor_) return;
        iptalEdiliyor_ = true;
        vazgec_ = true;
        {
            std::lock_guard k(kilit_);
            if (taranan_) taranan_->iptal();
        }
        hazir(false);
        vazgecDugmesi->setEnabled(false);
        durumYaz(QStringLiteral("İptal ediliyor..."));
        return; // the thread's report closes the dialog
    }
    sonuc_ = TaramaSonucu{};
    QDialog::reject();
}

void TaramaDiyalogu::durdur() {
    vazgec_ = true;
    {
        std::lock_guard k(kilit_);
        if (taranan_) taranan_->iptal();
    }
    if (is_.isRunning()) {
        // The device is closed on the dialog's thread, after whatever it is doing now.
        isteGonder([this] {
            aygit_.reset();
            QThread::currentThread()->quit();
        });
        is_.wait();
    }
    aygit_.reset();
    ilerlemeSaati_.stop();
}

void TaramaDiyalogu::kapat() {
    durdur();
    taraniyor_ = false;
    {
        // A scan that was complete but not yet handed over goes with the dialog.
        std::lock_guard k(kilit_);
        if (!yazilan_.isEmpty()) QFile::remove(yazilan_);
        yazilan_.clear();
    }
    sonuc_ = TaramaSonucu{};
    done(QDialog::Rejected);
}

} // namespace lokumix
