// Start-up, shutdown, the Enter and Esc filter and the web links of the main window.
#include "app/tanasayfa.h"

#include "app/isyoneticisi.h"
#include "app/kurtarma.h"

#include "items/oge.h"
#include "items/sayfagorunumu.h"
#include "items/surukleyici.h"
#include "items/tusyoneticisi.h"
#include "pictures/calismakopyasi.h"
#include "pictures/kirpmaaraci.h"
#include "platform/bellek.h"
#include "platform/kabuk.h"
#include "platform/taramadiyalogu.h"
#include "sheet/gecmis.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrinter>
#include <QSettings>

namespace lokumix {

Tanasayfa::Tanasayfa(Diyaloglar* diyaloglar, QWidget* ebeveyn) : QWidget(ebeveyn) {
    if (!diyaloglar) {
        sahipDiyaloglar_ = std::make_unique<MasaustuDiyaloglari>();
        diyaloglar = sahipDiyaloglar_.get();
    }
    diyaloglar_ = diyaloglar;
    belge_ = new Belge(this);
    gecmis_ = std::make_unique<Gecmis>([this] { return durum(); },
                                       [this](const SayfaDurumu& d) { durumGoster(d); });
    olustur();
    isSeridiniKur();
    gorunum_ = new SayfaGorunumu(*belge_, panelhamur, [this](Oge* o) { ogeBagla(o); });
    surukleyici_ = std::make_unique<Surukleyici>(SuruklemeBaglami{*belge_, *gecmis_, panelhamur});
    // Memory the program no longer needs goes back to the system: the pixels of steps let go, and
    // whatever was freed once the program has been idle for a second.
    gecmis_->adimlarBirakildi = [] { bellekVer(); };
    new BostaBellekVerici(this);
    baglantilar();
    FormCreate();
    // In crop mode the arrows move the crop frame (kept inside its overlay) and Esc leaves the tool.
    tusYoneticisi_ = std::make_unique<TusYoneticisi>(
        TusBaglami{this, *belge_, *gecmis_, yazipanel, ebatgirpanel, kucult, buyult, yazdir,
                   [this] { sayfakaydetClick(); }, [this] { resimsilClick(); }, [this] { yazisilClick(); },
                   [this] { return kirpma_->aktif(); },
                   [this](QPoint adim) { kirpma_->cerceveyiKaydir(adim.x(), adim.y()); },
                   [this] { kirpma_->escBasildi(); }});
    // Made after the key handler, so that it sees Ctrl+Z and Ctrl+Y before it and before any box.
    gecmis_->dugmeleriBagla(geriAlDugmesi_, yineleDugmesi_);
    gecmis_->tuslariDinle(this);
}

Tanasayfa::~Tanasayfa() {
    qApp->removeEventFilter(this);
    kapanis();
}

void Tanasayfa::FormCreate() {
    // Working copies go into a private, owner-only folder of this run, removed at close. Folders that
    // killed runs left behind go first.
    eskiCalismaKlasorleriniSil(QDir::tempPath());
    geciciKlasor_ = calismaKlasoruAc(QDir::tempPath());
    gecicidizin = geciciKlasor_->isValid() ? geciciKlasor_->path() + QLatin1Char('/') : QString();
    resimlerim = resimlerKlasoru();

    // Files dropped anywhere on the window are pictures to import, also over a text box (which
    // would otherwise take the file's name as text).
    setAcceptDrops(true);
    for (QLineEdit* kutu : findChildren<QLineEdit*>())
        kutu->setAcceptDrops(false);
    qApp->installEventFilter(this);

    yaziAraclari.yaziguncelle = false;

    fontliste->addItems(QFontDatabase::families());

    for (int boy = 8; boy <= 200;) {
        fontboyuu->addItem(QString::number(boy));
        boy += boy < 40 ? 2 : (boy < 100 ? 5 : 10);
    }
    for (int i = 0; i <= 10; ++i) {
        golgeboyuu->addItem(QString::number(i));
        konturboyuu->addItem(QString::number(i));
    }

    yazirengi->setSymbolColor(clWhite);
    konturrengi->setSymbolColor(clRed);
    golgerengi->setSymbolColor(clBlack);

    italikyaziClick();

    seffafrenk = SEFFAFRENK;

    QPalette kagitRengi = panelkagit->palette();
    kagitRengi.setColor(QPalette::Window, tcolorRenk(0xF5F5F8));
    panelkagit->setPalette(kagitRengi);
    QPalette hamurRengi = panelhamur->palette();
    hamurRengi.setColor(QPalette::Window, Qt::white);
    panelhamur->setPalette(hamurRengi);

    golgeboyuu->setCurrentText(QStringLiteral("3"));
    konturboyuu->setCurrentText(QStringLiteral("4"));
    fontboyuu->setCurrentText(QStringLiteral("30"));
    fontliste->setCurrentText(QStringLiteral("Times New Roman"));

    yaziAraclari.yaziguncelle = true;
    yaziAraclari.yeniyazi = true;
}

void Tanasayfa::closeEvent(QCloseEvent* e) {
    // Unsaved work is asked about first; "Vazgeç" keeps the window open.
    if (!kapandi_ && isler_ && !isler_->birakilabilir()) {
        e->ignore();
        return;
    }
    // A clean close: the work is saved or let go, and its recovery copy goes.
    if (kurtarici_) kurtarici_->sil(true);
    kapanis();
    QWidget::closeEvent(e);
}

void Tanasayfa::kapanis() {
    if (kapandi_) return;
    kapandi_ = true;
    // The recovery copy stays as it is (a clean close has removed it already): the sheet taken
    // apart below is no change of the user's.
    kurtarici_.reset();
    // A scan in progress is cancelled and its thread joined before anything goes.
    for (TaramaDiyalogu* d : findChildren<TaramaDiyalogu*>())
        d->kapat();
    saneKapat();
    // The items go, top first, each picture with its working copy; then what else lies on the sheet.
    const std::vector<OgeDurumu> liste = belge_->ogeler();
    for (auto it = liste.crbegin(); it != liste.crend(); ++it) {
        const OgeKimligi k = kimlik(*it);
        if (k.tur == RESIM) {
            tempsil(k.slot);
            belge_->kayitDuzenle([&](Kayit& r) { r.resimBirak(k.slot); });
        }
        belge_->sil(k);
    }
    for (QObject* cocuk : panelhamur->children())
        if (cocuk->isWidgetType()) delete cocuk;
    kespanel = nullptr;
    resimyazisi = nullptr;
    geciciKlasor_.reset();
}

void Tanasayfa::tempsil(int slot) {
    if (slot <= 0) return;
    const ResimSlotu& s = kayit().resim(slot);
    if (!s.calismaKopyasi || s.resimyol.isEmpty() || !QFileInfo::exists(s.resimyol)) return;
    // A duplicate shares its source's file: it stays while another picture still uses it.
    if (kayit().calismaDosyasiKullanicisi(s.resimyol) > 1) return;
    QFile::remove(s.resimyol);
}

bool Tanasayfa::sessiz(int tus) {
    return tus == Qt::Key_Escape || tus == Qt::Key_Return || tus == Qt::Key_Enter;
}

void Tanasayfa::siparisetiketClick() {
    webSayfasiAc(SATICI_SITESI + URUNLER_YOLU);
}

void Tanasayfa::logoClick() {
    webSayfasiAc(SATICI_SITESI);
}

void Tanasayfa::tuslar(QKeyEvent* e) {
    if (tusYoneticisi_) tusYoneticisi_->tuslar(e);
}

QList<Oge*> Tanasayfa::ogeler() const {
    return gorunum_->ogeler();
}

Oge* Tanasayfa::ogeWidget(const OgeKimligi& k) const {
    return gorunum_->oge(k);
}

void Tanasayfa::secimDegistir(const std::function<void(BelgeSecimi&)>& degisiklik) {
    BelgeSecimi s = belge_->secim();
    degisiklik(s);
    belge_->sec(s);
}

const OgeDurumu* Tanasayfa::seciliResim() const {
    return secim().seciliResim > 0 ? belge_->oge({RESIM, secim().seciliResim}) : nullptr;
}

const OgeDurumu* Tanasayfa::secili() const {
    return belge_->oge(secim().secili);
}

void Tanasayfa::kutuyaGetir(const QRect& kutu) {
    const OgeDurumu* resim = seciliResim();
    if (!resim) return;
    belge_->kutuAyarla(kimlik(*resim), QRect(kutu.topLeft(), resim->kutu.size()));
    secimDegistir([&](BelgeSecimi& s) {
        s.hedefen = kutu.width();
        s.hedefboy = kutu.height();
    });
    resimyenile();
}

void Tanasayfa::ogeyiOrtala(const OgeKimligi& k) {
    if (const OgeDurumu* o = belge_->oge(k))
        belge_->kutuAyarla(k, QRect(ortaKonum(belge_->panel(), o->kutu.size()), o->kutu.size()));
}

void Tanasayfa::mesajGoster(const QString& metin, bool ekranOrtasi) {
    diyaloglar_->mesaj(this, metin, ekranOrtasi);
}

bool Tanasayfa::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress || !nesne->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(nesne);
    if (w->window() != this) return false;
    auto* tus = static_cast<QKeyEvent*>(olay);
    // The window's key handler (TusYoneticisi) has seen the key already.
    if (!sessiz(tus->key())) return false;
    for (QWidget* kutu : {static_cast<QWidget*>(gizlitext), static_cast<QWidget*>(yazi),
                          static_cast<QWidget*>(fontliste), static_cast<QWidget*>(fontboyuu),
                          static_cast<QWidget*>(golgeboyuu), static_cast<QWidget*>(konturboyuu)})
        if (w == kutu || kutu->isAncestorOf(w)) return true;
    return false;
}

void Tanasayfa::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void Tanasayfa::dropEvent(QDropEvent* e) {
    QStringList dosyalar;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) dosyalar << u.toLocalFile();
    e->acceptProposedAction();
    if (!dosyalar.isEmpty()) suruklebirak(dosyalar);
}

void Tanasayfa::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    kagitboyut();
}

} // namespace lokumix
