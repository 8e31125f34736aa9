/*
 * Keeps one window's job file in step with the sheet's history and the stored list of recent jobs.
 * Saving takes the sheet as a job through the context and writes it under the busy cursor; opening
 * reads and checks the whole file first, then hands it to the window's loader. Each save or open
 * that succeeds sets `dosya_`, marks the history saved, moves the file to the head of the recent
 * list and rewrites the title. Every way of opening a job first asks about unsaved changes through
 * `birakilabilir`.
 */
#include "app/isyoneticisi.h"

#include "pictures/resim_mesajlari.h"
#include "sheet/gecmis.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QWidget>

namespace lokumix {

namespace {

const QString FILTRE = QStringLiteral("Lokumix İşi|*.lokumix");

} // namespace

IsYoneticisi::IsYoneticisi(IsBaglami baglam, QSettings& ayarlar, QObject* ebeveyn)
    : QObject(ebeveyn), b_(std::move(baglam)), ayarlar_(ayarlar) {
    // The history's saved/unsaved signal rewrites the title, and the call below sets it once at
    // the start.
    connect(b_.gecmis, &Gecmis::kayitDurumuDegisti, this, [this] { basligiYaz(); });
    basligiYaz();
}

QString IsYoneticisi::baslik() const {
    // The desktop adds the program's name after a title that is not the name itself.
    if (!dosya_.isEmpty()) return QFileInfo(dosya_).fileName() + QStringLiteral("[*]");
    // Without a job file, unsaved changes give "Adsız İş"; an untouched sheet shows the program's
    // name alone.
    if (b_.gecmis->kaydedilmemis()) return QStringLiteral("Adsız İş[*]");
    return PROGRAM_ADI;
}

void IsYoneticisi::basligiYaz() {
    if (!b_.pencere) return;
    b_.pencere->setWindowTitle(baslik());
    b_.pencere->setWindowModified(b_.gecmis->kaydedilmemis());
}

bool IsYoneticisi::kaydet(bool farkli) {
    if (!b_.sayfaVar()) return false;
    // A job that already has a file is saved over it without a dialog unless `farkli` asks for a
    // new name.
    if (!farkli && !dosya_.isEmpty()) return yaz(dosya_);
    const auto secilen = b_.diyaloglar->kaydet(b_.pencere, QStringLiteral("İş Kaydet"), FILTRE,
                                               dosya_.isEmpty() ? QString() : dosya_, 1);
    if (!secilen || secilen->dosya.isEmpty()) return false;
    const QString dosya = isDosyaAdi(secilen->dosya);
    if (const QString engel = kayitEngeli(dosya); !engel.isEmpty()) {
        b_.mesaj(engel);
        return false;
    }
    // Declining to overwrite counts as not saved, so the caller stays where it was.
    if (QFileInfo::exists(dosya) &&
        !b_.diyaloglar->sor(b_.pencere, QStringLiteral("Dosya Var"),
                            QFileInfo(dosya).fileName() +
                                QStringLiteral(" zaten var.\nÜzerine yazılsın mı?")))
        return false;
    return yaz(dosya);
}

bool IsYoneticisi::yaz(const QString& dosya) {
    Sonuc s;
    // Running out of memory while building or writing the job becomes an ordinary failed result
    // with the out-of-memory text; other exceptions are not caught here.
    try {
        const Is is = b_.is();
        b_.mesgulIken([&] { s = isKaydet(dosya, is); });
    } catch (const std::bad_alloc&) {
        s = Sonuc{dosya, kaydedilemedi(dosya, bellekYetmedi())};
    }
    if (!s) {
        b_.mesaj(s.hata);
        return false;
    }
    // The file is taken as the job's only after the write succeeded, so a failed "Farklı Kaydet"
    // keeps the old name and title.
    dosya_ = dosya;
    b_.gecmis->kaydedildi();
    sonIslereKoy(dosya);
    basligiYaz();
    return true;
}

void IsYoneticisi::acSor() {
    if (!birakilabilir()) return;
    const QString dosya = b_.diyaloglar->dosyaAc(b_.pencere, FILTRE);
    if (dosya.isEmpty()) return;
    dosyadanAc(dosya);
}

bool IsYoneticisi::ac(const QString& dosya) {
    // A recent job whose file is gone is dropped from the list before any question about unsaved
    // changes.
    if (!QFileInfo::exists(dosya)) {
        b_.mesaj(QStringLiteral("\"%1\" artık yok; son işler listesinden çıkarıldı.")
                     .arg(QDir::toNativeSeparators(dosya)));
        sonIslerdenCikar(dosya);
        return false;
    }
    if (!birakilabilir()) return false;
    return dosyadanAc(dosya);
}

bool IsYoneticisi::dosyadanAc(const QString& dosya) {
    // The whole job is read and checked before anything on the sheet changes.
    Is is;
    try {
        b_.mesgulIken([&] { is = isAc(dosya); });
    } catch (const IsHatasi& e) {
        b_.mesaj(e.mesaj());
        return false;
    } catch (const std::bad_alloc&) {
        b_.mesaj(
            QStringLiteral("\"%1\" açılamadı.\n%2").arg(QDir::toNativeSeparators(dosya), bellekYetmedi()));
        return false;
    }
    // When the loader fails it has told the user and left the sheet as it was, so the job name and
    // history stay untouched too.
    if (!b_.yukle(is)) return false;
    // The absolute path is stored so it matches the recent list's entries.
    dosya_ = QFileInfo(dosya).absoluteFilePath();
    b_.gecmis->kaydedildi();
    sonIslereKoy(dosya_);
    basligiYaz();
    if (b_.acildi) b_.acildi();
    return true;
}

bool IsYoneticisi::birakilabilir() {
    if (!b_.gecmis->kaydedilmemis()) return true;
    // A sheet without a job that holds nothing has nothing to lose.
    if (dosya_.isEmpty() && b_.bos()) return true;
    const QString metin =
        dosya_.isEmpty() ? QStringLiteral("Sayfada kaydedilmemiş değişiklikler var.\nKaydedilsin mi?")
                         : QStringLiteral("\"%1\" işinde kaydedilmemiş değişiklikler var.\nKaydedilsin mi?")
                               .arg(QFileInfo(dosya_).fileName());
    switch (b_.diyaloglar->kaydedilsinMi(b_.pencere, metin)) {
    case Diyaloglar::KayitCevabi::Kaydet:
        // If the save dialog is cancelled, `kaydet` returns false and the sheet is kept.
        return kaydet();
    case Diyaloglar::KayitCevabi::Kaydetme:
        return true;
    case Diyaloglar::KayitCevabi::Vazgec:
        break;
    }
    return false;
}

void IsYoneticisi::yeniSayfa() {
    dosya_.clear();
    b_.gecmis->kaydedildi();
    basligiYaz();
}

void IsYoneticisi::kurtarildi(const QString& kaynakDosya) {
    dosya_ = kaynakDosya;
    // The recovered sheet counts as unsaved, so the title shows it as changed.
    b_.gecmis->kaydedilmemisSay();
    basligiYaz();
}

QStringList IsYoneticisi::sonIsler() const {
    // Empty entries and anything past SON_IS_SAYISI in the settings are dropped on reading.
    QStringList l = ayarlar_.value(SON_ISLER_ANAHTARI).toStringList();
    l.removeAll(QString());
    while (l.size() > SON_IS_SAYISI)
        l.removeLast();
    return l;
}

void IsYoneticisi::sonIslereKoy(const QString& dosya) {
    const QString tam = QFileInfo(dosya).absoluteFilePath();
    QStringList l = sonIsler();
    // Removing before prepending moves a reopened job to the front: [a, b, c] with b saved becomes
    // [b, a, c].
    l.removeAll(tam);
    l.prepend(tam);
    while (l.size() > SON_IS_SAYISI)
        l.removeLast();
    ayarlar_.setValue(SON_ISLER_ANAHTARI, l);
    // Syncing writes the list at once, so other windows reading the settings see it.
    ayarlar_.sync();
}

void IsYoneticisi::sonIslerdenCikar(const QString& dosya) {
    QStringList l = sonIsler();
    // Entries are matched by the exact string; paths from the menu are the stored absolute ones.
    l.removeAll(dosya);
    ayarlar_.setValue(SON_ISLER_ANAHTARI, l);
    ayarlar_.sync();
}

void IsYoneticisi::sonIslerMenusunuDoldur(QMenu* menu) {
    // Rebuilt on every show, so files saved or removed since appear at once.
    menu->clear();
    const QStringList l = sonIsler();
    if (l.isEmpty()) {
        menu->addAction(QStringLiteral("Son iş yok"))->setEnabled(false);
        return;
    }
    for (const QString& dosya : l) {
        QAction* a = menu->addAction(QFileInfo(dosya).fileName());
        a->setToolTip(QDir::toNativeSeparators(dosya));
        a->setStatusTip(QDir::toNativeSeparators(dosya));
        // The path is captured by value; `ac` checks the file still exists when chosen.
        connect(a, &QAction::triggered, this, [this, dosya] { ac(dosya); });
    }
}

} // namespace lokumix
