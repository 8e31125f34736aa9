/*
 * Scanner dialog that keeps every device call on a detached worker thread: the dialog queues
 * closures through isteGonder, calis runs them one at a time, and each result comes back through
 * geriBildir as a queued call on the dialog. The shared TaramaIsi outlives the dialog, and birak
 * cuts the link under its lock so that late reports are dropped and an unclaimed scan file is
 * removed. Listing, opening a device, changing an option and scanning each disable the controls
 * until their answer arrives. The last device, mode and resolution are saved when a scan starts
 * and are offered again next time.
 */
#include "platform/taramadiyalogu.h"

#include "platform/arkaplan.h"
#include "platform/surec.h"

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
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace lokumix {

namespace {

// Keys under which taraTiklandi remembers the device, mode and resolution; the listing and option
// steps read them back.
const QString ANAHTAR_AYGIT = QStringLiteral("tarayici/aygit");
const QString ANAHTAR_KIP = QStringLiteral("tarayici/kip");
const QString ANAHTAR_COZUNURLUK = QStringLiteral("tarayici/cozunurluk");

// The program's settings, also when a test runs without the application's names.
QSettings* ayarlar(QObject* ebeveyn) {
    // Every caller here passes nullptr and wraps the result in a unique_ptr, so it is deleted
    // after each use.
    return new QSettings(QStringLiteral("Vemora"), QStringLiteral("lokumix"), ebeveyn);
}

// Ranks modes by their display name: grey first, then colour, then black and white; any other
// mode, halftone included, gets rank 3 and sorts after them.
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

// The dialog's thread and what it works with. Shared by the dialog and the thread, so that the
// thread can finish a device call on its own after the dialog has gone.
struct detay::TaramaIsi {
    explicit TaramaIsi(const TaramaIstegi& i) : istek(i) {}

    const TaramaIstegi istek;
    std::unique_ptr<Tarayici> aygit; // the thread's only
    TaramaIlerlemesi ilerleme;       // written by the thread, read by the dialog's timer
    // Set by reject and birak without the lock; the scan job checks it before scanning, after
    // scanning and between saving and loading.
    std::atomic<bool> vazgec{false};

    std::mutex kilit; // guards what follows
    std::condition_variable kosul;
    std::deque<std::function<void(TaramaIsi&)>> kuyruk;
    TaramaDiyalogu* diyalog = nullptr; // null once the dialog has let the thread go
    Tarayici* taranan = nullptr;       // the device while it transfers
    QString yazilan;                   // a scan file written but not yet handed over

    // Runs f on the user-interface thread, as long as the dialog is there to take it (posted under
    // the lock, so a dialog letting go cannot be half gone meanwhile).
    void geriBildir(std::function<void(TaramaDiyalogu*)> f) {
        std::lock_guard k(kilit);
        if (!diyalog) return;
        TaramaDiyalogu* d = diyalog;
        // The pointer is copied while the lock is held; if the dialog object is deleted before the
        // queued call runs, Qt drops the call together with its context object.
        QMetaObject::invokeMethod(
            d, [d, f = std::move(f)] { f(d); }, Qt::QueuedConnection);
    }

    // Holds its own share of the work object, so the loop keeps running on it whatever happens to
    // the dialog.
    static void calis(const std::shared_ptr<TaramaIsi>& is, std::unique_ptr<SaneIsi> sane) {
        // Ending signals go to the window's thread, and neither the backend's calls here nor the
        // threads it starts are interrupted by them.
        sinyalleriEngelle();
        for (;;) {
            std::function<void(TaramaIsi&)> f;
            {
                std::unique_lock k(is->kilit);
                // Wakes for a new job, or when birak has cleared diyalog and notified.
                is->kosul.wait(k, [&] { return !is->kuyruk.empty() || !is->diyalog; });
                // Nothing is queued, so the wait ended because the dialog let go; birak also
                // empties the queue, so no job runs after that.
                if (is->kuyruk.empty()) break;
                f = std::move(is->kuyruk.front());
                is->kuyruk.pop_front();
            }
            // Runs outside the lock, so the dialog can queue, cancel and let go while a device
            // call blocks.
            f(*is);
        }
        is->aygit.reset(); // the device is closed on this thread
        // Released only after the device, as the last thing the thread does.
        sane.reset();
    }
};

// Maps a backend mode to a display name by case-insensitive substring, tested in this order:
// "Gray" gives Gri, "Color" gives Renkli, "Lineart" gives Siyah Beyaz. A name matching none is
// returned as it is, and a name holding both "gray" and "color" counts as Gri.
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
    // A stable sort keeps the device's own order among modes of equal rank, such as two unknown
    // ones.
    std::stable_sort(l.begin(), l.end(),
                     [](const QString& a, const QString& b) { return kipSirasi(a) < kipSirasi(b); });
    return l;
}

// Builds the controls, starts the worker thread with its own share of is_ and a fresh SaneIsi,
// then queues the first listing.
TaramaDiyalogu::TaramaDiyalogu(const TaramaIstegi& istek, QWidget* sahip)
    : QDialog(sahip), is_(std::make_shared<detay::TaramaIsi>(istek)) {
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
    // Room for two lines is kept, so a wrapped message does not resize the dialog.
    durumEtiketi->setMinimumHeight(2 * fontMetrics().height());
    durumEtiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ilerlemeCubugu = new QProgressBar(this);
    ilerlemeCubugu->setAccessibleName(QStringLiteral("İlerleme"));
    // A range of 0 to 1000 shows progress in tenths of a percent; ilerlemeGoster scales to it.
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
    connect(kipKutusu, &QComboBox::currentIndexChanged, this, [this] { secenekDegisti(true); });
    connect(cozunurlukKutusu, &QComboBox::currentIndexChanged, this, [this] { secenekDegisti(false); });
    connect(taraDugmesi, &QPushButton::clicked, this, &TaramaDiyalogu::taraTiklandi);
    connect(vazgecDugmesi, &QPushButton::clicked, this, &TaramaDiyalogu::reject);
    ilerlemeSaati_.setInterval(50);
    connect(&ilerlemeSaati_, &QTimer::timeout, this, &TaramaDiyalogu::ilerlemeGoster);

    // Set before the thread starts, so its first wait does not see a null dialog and leave at
    // once.
    is_->diyalog = this;
    try {
        std::thread(detay::TaramaIsi::calis, is_, std::make_unique<SaneIsi>()).detach();
    } catch (const std::system_error&) {
        is_->diyalog = nullptr;
        is_.reset();
        // With no thread, every control stays disabled and every later isteGonder does nothing;
        // only Vazgeç is left.
        hazir(false);
        durumYaz(QStringLiteral("Tarayıcı için iş parçacığı başlatılamadı."), true);
        return;
    }
    listele();
}

TaramaDiyalogu::~TaramaDiyalogu() {
    // Letting go is what ends the thread's loop, so it happens here even when kapat was never
    // called.
    birak();
}

TaramaSonucu TaramaDiyalogu::calistir(QWidget* sahip, const TaramaIstegi& istek,
                                      const std::function<void(TaramaDiyalogu*)>& hazirla) {
    // Until the check succeeds, it is repeated in steps of 50 through arkaplandaCalistir; a second
    // check afterwards tells success from cancellation.
    if (!saneIsleriniBekle(0)) {
        // An earlier dialog's thread is still in a device call: the new one waits for it to end.
        arkaplandaCalistir([](const std::atomic<bool>& iptal) {
            while (!iptal && !saneIsleriniBekle(50)) {
            }
        });
        if (!saneIsleriniBekle(0)) return TaramaSonucu{}; // the program is ending
    }
    // A QPointer, because the dialog may be deleted while exec runs its event loop; only a dialog
    // that survives gives its result and is deleted here.
    QPointer<TaramaDiyalogu> d = new TaramaDiyalogu(istek, sahip);
    // Lets the caller reach the dialog, for signal connections say, before it is shown.
    if (hazirla) hazirla(d);
    d->exec();
    TaramaSonucu s;
    if (d) {
        s = d->sonuc();
        delete d.data();
    }
    return s;
}

void TaramaDiyalogu::isteGonder(std::function<void(detay::TaramaIsi&)> f) {
    if (!is_) return;
    {
        std::lock_guard k(is_->kilit);
        is_->kuyruk.push_back(std::move(f));
    }
    // Notified after unlocking, so the woken thread can take the lock at once.
    is_->kosul.notify_all();
}

void TaramaDiyalogu::durumYaz(const QString& metin, bool hata) {
    durumEtiketi->setText(metin);
    durumEtiketi->setStyleSheet(hata ? QStringLiteral("color: #b00020;") : QString());
}

void TaramaDiyalogu::hazir(bool evet) {
    // Empty boxes stay disabled, and Tara also needs an opened device, so hazir(true) enables
    // scanning only after seceneklerGeldi has set acikAygit_.
    aygitKutusu->setEnabled(evet && aygitKutusu->count() > 0);
    yenileDugmesi->setEnabled(evet);
    kipKutusu->setEnabled(evet && kipKutusu->count() > 0);
    cozunurlukKutusu->setEnabled(evet && cozunurlukKutusu->count() > 0);
    taraDugmesi->setEnabled(evet && !acikAygit_.isEmpty());
}

// ---- the device list ----

void TaramaDiyalogu::listele() {
    // With acikAygit_ cleared, Tara and option changes stay off until a device is opened again.
    acikAygit_.clear();
    hazir(false);
    durumYaz(QStringLiteral("Tarayıcılar aranıyor..."));
    isteGonder([](detay::TaramaIsi& is) {
        // The previous device is closed on the thread before the search.
        is.aygit.reset();
        QList<TarayiciAygiti> l;
        QString hata;
        try {
            l = tarayicilar();
        } catch (const std::exception& e) {
            hata = hataMetni(e);
        }
        // The list and the error are copied into the report; after an exception the list is empty
        // and aygitlarGeldi shows the error text.
        is.geriBildir([l, hata](TaramaDiyalogu* d) { d->aygitlarGeldi(l, hata); });
    });
}

void TaramaDiyalogu::aygitlarGeldi(const QList<TarayiciAygiti>& aygitlar, const QString& hata) {
    // Only the answer to the constructor's listing counts as first: an empty first list ends the
    // dialog with an error result, while an empty one after Yenile only shows the reason.
    const bool ilk = ilkListe_;
    ilkListe_ = false;
    {
        // Signals are blocked so that filling and selecting do not run aygitSecildi once per item;
        // it is called once at the end.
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
            // For example, two scanners both shown as "X Y" become "X Y (name1)" and "X Y
            // (name2)"; the item's data is always the backend name used to open it.
            aygitKutusu->addItem(adlar.count(ad) > 1 ? ad + " (" + a.ad + ")" : ad, a.ad);
            aygitKutusu->setItemData(aygitKutusu->count() - 1,
                                     a.ad + (a.tur.isEmpty() ? QString() : " (" + a.tur + ")"),
                                     Qt::ToolTipRole);
        }
        std::unique_ptr<QSettings> st(ayarlar(nullptr));
        const int son = aygitKutusu->findData(st->value(ANAHTAR_AYGIT).toString());
        // The remembered device if it is still listed, else the first; an empty box keeps no
        // selection.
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
    // An empty box, or an item without a name, does nothing.
    if (ad.isEmpty()) return;
    acikAygit_.clear();
    kipKutusu->clear();
    cozunurlukKutusu->clear();
    hazir(false);
    durumYaz(QStringLiteral("Tarayıcı hazırlanıyor..."));
    // The resolutions offered may depend on the mode: the device is put in the remembered one first.
    const QString sonKip = std::unique_ptr<QSettings>(ayarlar(nullptr))->value(ANAHTAR_KIP).toString();
    isteGonder([ad, sonKip](detay::TaramaIsi& is) {
        is.aygit.reset();
        QStringList kipler;
        QList<int> cozunurlukler;
        QString hata;
        try {
            is.aygit = std::make_unique<Tarayici>(ad);
            kipler = is.aygit->kipler();
            // Only a remembered mode that the device lists is tried, and the modes are read again
            // after a change; a refusal leaves the device in its current mode.
            if (kipler.contains(sonKip)) {
                try {
                    if (is.aygit->kipSec(sonKip)) kipler = is.aygit->kipler();
                } catch (const TarayiciHatasi&) {
                    // The device's own mode then; the user may choose again.
                }
            }
            cozunurlukler = is.aygit->cozunurlukler();
        } catch (const std::exception& e) {
            // A half-opened device is dropped, so later option changes and Tara find none.
            is.aygit.reset();
            hata = hataMetni(e);
        }
        is.geriBildir([ad, kipler, cozunurlukler, hata](TaramaDiyalogu* d) {
            d->seceneklerGeldi(ad, kipler, cozunurlukler, hata);
        });
    });
}

void TaramaDiyalogu::seceneklerGeldi(const QString& aygit, const QStringList& kipler,
                                     const QList<int>& cozunurlukler, const QString& hata) {
    // An answer for a device that is no longer selected is dropped; the job for the current choice
    // is queued behind it and will answer.
    if (aygit != aygitKutusu->currentData().toString()) return; // another choice is on its way
    if (!hata.isEmpty()) {
        // acikAygit_ stays empty: another device can be chosen or the list refreshed, but Tara
        // stays off.
        hazir(true);
        durumYaz(QStringLiteral("Tarayıcı açılamadı: ") + hata, true);
        emit secenekleriAlinamadi();
        return;
    }
    acikAygit_ = aygit;
    std::unique_ptr<QSettings> st(ayarlar(nullptr));
    kipleriGoster(kipler, st->value(ANAHTAR_KIP).toString());
    const int sonCoz = st->value(ANAHTAR_COZUNURLUK).toInt();
    // A remembered resolution the device lacks gives way to VARSAYILAN_COZUNURLUK, which
    // cozunurlukleriGoster then brings to the nearest one offered.
    cozunurlukleriGoster(cozunurlukler, cozunurlukler.contains(sonCoz) ? sonCoz : VARSAYILAN_COZUNURLUK);
    hazir(true);
    durumYaz(QStringLiteral("Resmi tarayıcıya yerleştirip “Tara” düğmesine basın."));
    emit secenekleriHazir();
}

void TaramaDiyalogu::kipleriGoster(const QStringList& kipler, const QString& secili) {
    QSignalBlocker b(kipKutusu);
    kipKutusu->clear();
    QStringList gorulen;
    for (const QString& k : kipSirala(kipler)) {
        QString ad = kipAdi(k);
        // When two modes map to one display name, the later one shows its raw name, so the box
        // never lists the same name twice.
        if (gorulen.contains(ad)) ad = k;
        gorulen << ad;
        kipKutusu->addItem(ad, k);
    }
    // Matched on the raw mode held as item data; when it is not found, the first item, which is
    // the best-ranked, is chosen.
    const int i = kipKutusu->findData(secili);
    kipKutusu->setCurrentIndex(i >= 0 ? i : 0);
}

void TaramaDiyalogu::cozunurlukleriGoster(const QList<int>& cozunurlukler, int secili) {
    QSignalBlocker b(cozunurlukKutusu);
    cozunurlukKutusu->clear();
    for (int r : cozunurlukler)
        cozunurlukKutusu->addItem(QStringLiteral("%1 dpi").arg(r), r);
    // The one asked for, or the nearest the device offers.
    cozunurlukKutusu->setCurrentIndex(cozunurlukKutusu->findData(enYakin(cozunurlukler, secili)));
}

void TaramaDiyalogu::secenekDegisti(bool kipMi) {
    // Ignored during a scan and before a device is open; the fill functions block the boxes'
    // signals, so only the user's choices arrive here.
    if (acikAygit_.isEmpty() || taraniyor_) return;
    const QString aygit = acikAygit_;
    const QString kip = kipKutusu->currentData().toString();
    const int dpi = cozunurlukKutusu->currentData().toInt();
    // Only the box that changed needs to hold a value.
    if (kipMi ? kip.isEmpty() : dpi <= 0) return;
    isteGonder([aygit, kipMi, kip, dpi](detay::TaramaIsi& is) {
        if (!is.aygit) return;
        try {
            // A false answer means the device changed nothing, so no report is sent.
            if (!(kipMi ? is.aygit->kipSec(kip) : is.aygit->cozunurlukSec(dpi))) return;
            const QStringList kipler = is.aygit->kipler();
            const QList<int> cozunurlukler = is.aygit->cozunurlukler();
            is.geriBildir([aygit, kipler, cozunurlukler](TaramaDiyalogu* d) {
                d->seceneklerGuncellendi(aygit, kipler, cozunurlukler);
            });
        } catch (const std::exception& e) {
            // Said now; "Tara" sets the options again and reports a refusal as it happens.
            const QString hata = hataMetni(e);
            is.geriBildir([hata](TaramaDiyalogu* d) {
                if (!d->taraniyor_) d->durumYaz(hata, true);
            });
        }
    });
}

void TaramaDiyalogu::seceneklerGuncellendi(const QString& aygit, const QStringList& kipler,
                                           const QList<int>& cozunurlukler) {
    // Stale when another device was chosen or a scan began meanwhile.
    if (aygit != acikAygit_ || taraniyor_) return;
    // The current choices are kept, and the resolution moves to the nearest one still offered.
    kipleriGoster(kipler, kipKutusu->currentData().toString());
    cozunurlukleriGoster(cozunurlukler, cozunurlukKutusu->currentData().toInt());
    hazir(true);
    emit seceneklerYenilendi();
}

// ---- the transfer ----

void TaramaDiyalogu::taraTiklandi() {
    // Guards against a second click, no open device, or no thread.
    if (taraniyor_ || acikAygit_.isEmpty() || !is_) return;
    const QString kip = kipKutusu->currentData().toString();
    const int dpi = cozunurlukKutusu->currentData().toInt();
    {
        // The choices are saved before scanning, so a failed scan still remembers them; an empty
        // mode or a resolution of zero or less is not written.
        std::unique_ptr<QSettings> st(ayarlar(nullptr));
        st->setValue(ANAHTAR_AYGIT, acikAygit_);
        if (!kip.isEmpty()) st->setValue(ANAHTAR_KIP, kip);
        if (dpi > 0) st->setValue(ANAHTAR_COZUNURLUK, dpi);
    }
    taraniyor_ = true;
    hazir(false);
    vazgecDugmesi->setEnabled(true);
    durumYaz(QStringLiteral("Taranıyor..."));
    // Reset before the job is queued; the thread writes these values and the timer reads them
    // directly.
    is_->ilerleme.okunan = 0;
    is_->ilerleme.toplam = 0;
    ilerlemeCubugu->setRange(0, 1000);
    ilerlemeCubugu->setValue(0);
    ilerlemeCubugu->show();
    ilerlemeSaati_.start();
    emit taramaBasladi();

    // On the thread, the job sets the mode and resolution, scans with the device recorded in
    // taranan so that reject can cancel it, saves through istek.kaydet, loads the file back
    // through istek.yukle, and reports once. Every failure becomes a TaramaSonucu.
    isteGonder([kip, istenen = dpi](detay::TaramaIsi& is) {
        int dpi = istenen;
        TaramaSonucu s;
        int buyukEn = 0, buyukBoy = 0;
        try {
            if (!is.aygit) throw TarayiciHatasi("Tarayıcı açık değil.");
            // Only a mode change re-checks the resolution; e.g. 300 asked while the new mode
            // offers 150 and 600 gives 150.
            if (!kip.isEmpty() && is.aygit->kipSec(kip) && dpi > 0) {
                // The mode changed what the device offers just now: the nearest resolution it does.
                const QList<int> l = is.aygit->cozunurlukler();
                if (!l.isEmpty()) dpi = enYakin(l, dpi);
            }
            if (dpi > 0) is.aygit->cozunurlukSec(dpi);
            QImage img;
            {
                std::unique_lock k(is.kilit);
                // The flag is checked and taranan set under one lock, so reject either sees
                // taranan and calls iptal or has set vazgec before this check.
                if (is.vazgec) throw TaramaIptal();
                is.taranan = is.aygit.get();
                k.unlock();
                // Clears taranan on every way out of tara, exceptions included, so iptal never
                // reaches a device that is no longer transferring.
                struct Birak {
                    detay::TaramaIsi& is;
                    ~Birak() {
                        std::lock_guard k(is.kilit);
                        is.taranan = nullptr;
                    }
                } birak{is};
                img = tara(*is.aygit, &is.ilerleme);
            }
            // A cancel that came as the transfer ended still wins.
            if (is.vazgec) throw TaramaIptal();
            is.geriBildir([](TaramaDiyalogu* d) { d->durumYaz(QStringLiteral("Kaydediliyor...")); });
            const QString dosya = is.istek.kaydet(img);
            // The image is freed before the file is loaded back.
            img = QImage();
            try {
                if (is.vazgec) throw TaramaIptal();
                try {
                    s.resim = is.istek.yukle(dosya);
                } catch (const std::bad_alloc&) {
                    throw;
                } catch (const std::exception&) {
                    throw TarayiciHatasi("Taranan görüntü okunamadı.");
                }
                if (is.vazgec) throw TaramaIptal();
                s.durum = TaramaSonucu::Tamam;
                s.dosya = dosya;
                // yazilan is set under the same lock birak takes: either birak sees the file and
                // removes it, or this code sees diyalog null and the file is removed below.
                std::lock_guard k(is.kilit);
                // Nobody to hand it to: the dialog has gone meanwhile.
                if (!is.diyalog) throw TaramaIptal();
                is.yazilan = dosya;
            } catch (...) {
                QFile::remove(dosya); // nothing half-done stays behind
                throw;
            }
        } catch (const TaramaIptal&) {
            // A cancel gives an empty result, which taramaBitti turns into a rejected dialog.
            s = TaramaSonucu{};
        } catch (const TaramaCokBuyuk& e) {
            buyukEn = e.genislik;
            buyukBoy = e.yukseklik;
        } catch (const std::bad_alloc&) {
            // As an opened picture that does not fit in memory says.
            s = TaramaSonucu{TaramaSonucu::Hata, {}, {}, QStringLiteral("Resim için yeterli bellek yok.")};
        } catch (const std::exception& e) {
            s = TaramaSonucu{TaramaSonucu::Hata, {}, {}, hataMetni(e)};
        }
        // Too large: the device stays open and the dialog stays up for a lower resolution, and dpi
        // is the value actually used.
        if (buyukEn > 0) {
            is.geriBildir(
                [buyukEn, buyukBoy, dpi](TaramaDiyalogu* d) { d->cokBuyuk(buyukEn, buyukBoy, dpi); });
        } else {
            // The dialog closes now: the device is closed here, not on the user-interface thread.
            is.aygit.reset();
            is.geriBildir([s](TaramaDiyalogu* d) { d->taramaBitti(s); });
        }
    });
}

void TaramaDiyalogu::ilerlemeGoster() {
    // While the backend's reader runs it may take SIGTERM over between two of the thread's calls.
    sinyalleriGeriAl();
    if (!is_) return;
    const long long toplam = is_->ilerleme.toplam, okunan = is_->ilerleme.okunan;
    if (toplam > 0) {
        ilerlemeCubugu->setRange(0, 1000);
        // For example, 250 of 1000 rows give 250; okunan is capped, so an overrun never shows more
        // than full.
        ilerlemeCubugu->setValue(int(std::min(okunan, toplam) * 1000 / toplam));
    } else {
        ilerlemeCubugu->setRange(0, 0); // the device does not know its height: the bar pulses
    }
}

void TaramaDiyalogu::taramaBitti(const TaramaSonucu& s) {
    // A report arriving after kapat or a finished scan is ignored.
    if (!taraniyor_) return;
    ilerlemeSaati_.stop();
    taraniyor_ = false;
    sonuc_ = s;
    if (is_) {
        std::lock_guard k(is_->kilit);
        // Once it is in sonuc_, the file belongs to the caller, and birak no longer removes it.
        is_->yazilan.clear(); // handed over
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
    // A cancel during an oversized scan closes the dialog instead of offering another try.
    if (iptalEdiliyor_) {
        sonuc_ = TaramaSonucu{};
        done(QDialog::Rejected);
        return;
    }
    ilerlemeCubugu->hide();
    hazir(true);
    // A height of zero or less means the device reported no height.
    const QString boyut = yukseklik > 0 ? QStringLiteral("%1 × %2 piksel").arg(genislik).arg(yukseklik)
                                        : QStringLiteral("%1 piksel genişliğinde, çok uzun").arg(genislik);
    durumYaz(QStringLiteral("Bu tarama %1 dpi ile çok büyük (%2). Daha düşük bir çözünürlük seçin.")
                 .arg(dpi)
                 .arg(boyut),
             true);
    emit taramaReddedildi();
}

void TaramaDiyalogu::reject() {
    if (taraniyor_ && is_) {
        // A second cancel while the first is pending does nothing.
        if (iptalEdiliyor_) return;
        iptalEdiliyor_ = true;
        is_->vazgec = true;
        {
            std::lock_guard k(is_->kilit);
            // Under the lock, so taranan cannot be cleared between the check and iptal.
            if (is_->taranan) is_->taranan->iptal();
        }
        hazir(false);
        vazgecDugmesi->setEnabled(false);
        durumYaz(QStringLiteral("İptal ediliyor..."));
        return; // the thread's report closes the dialog
    }
    // Listing or opening a device may take long: the dialog does not wait for it (see birak).
    sonuc_ = TaramaSonucu{};
    QDialog::reject();
}

void TaramaDiyalogu::birak() {
    ilerlemeSaati_.stop();
    if (!is_) return;
    // Set so that a scan job still running throws away its result instead of reporting it.
    is_->vazgec = true;
    {
        std::lock_guard k(is_->kilit);
        // With diyalog null, geriBildir drops every later report, and calis leaves its loop after
        // the current job.
        is_->diyalog = nullptr;
        is_->kuyruk.clear();
        if (is_->taranan) is_->taranan->iptal();
        // A scan that was complete but not yet handed over goes with the dialog.
        if (!is_->yazilan.isEmpty()) QFile::remove(is_->yazilan);
        is_->yazilan.clear();
    }
    is_->kosul.notify_all();
    // The thread keeps its own share; dropping this one makes every later isteGonder do nothing.
    is_.reset();
}

void TaramaDiyalogu::kapat() {
    birak();
    // The dialog ends at once with an empty result, without waiting for the thread.
    taraniyor_ = false;
    sonuc_ = TaramaSonucu{};
    done(QDialog::Rejected);
}

} // namespace lokumix
