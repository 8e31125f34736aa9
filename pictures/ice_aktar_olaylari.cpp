// Bringing pictures onto the sheet: the open command, dropped files, and loading a picture.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/calismakopyasi.h"
#include "pictures/dondur.h"
#include "pictures/yukle.h"
#include "platform/arkaplan.h"
#include "platform/mesgul.h"

#include <QDateTime>
#include <QFile>

namespace lokumix {

namespace {

const QString ACILAMIYOR = QStringLiteral("Belirtilen Dosya Açılamıyor");

// What a failed import has to give back: the registry, the selection and what shows them.
struct Yedek {
    int resimsayisi, sonresim;
    Secim secim;
    bool yeniyazi;
    QObjectList sira;
    bool griAcik, griSecili, beyazAcik, beyazSecili;
    QString en, boy, tabakaAdi;
    Bitmap tabaka;
    QRect tabakaYeri;
};

} // namespace

void Tanasayfa::dosyaacClick() {
    resimtemizle();
    if (kayit.resimsayisi >= MAKSRESIM) {
        mesajGoster(resimSiniriMesaji(), true);
        return;
    }
    const QString dosya =
        diyaloglar_->dosyaAc(this, QStringLiteral("Resim Dosyaları|*.jpg;*.png;*.gif;*.bmp;*.jpeg"));
    if (dosya.isEmpty()) return;
    if (!DosyaOku(dosya)) mesajGoster(ACILAMIYOR + QStringLiteral("..."));
}

void Tanasayfa::suruklebirak(const QStringList& dosyalar) {
    if (kayit.resimsayisi >= MAKSRESIM) {
        mesajGoster(resimSiniriMesaji(), true);
        return;
    }
    static const QStringList kabul = {QStringLiteral(".JPG"), QStringLiteral(".PNG"), QStringLiteral(".GIF"),
                                      QStringLiteral(".BMP")};
    for (const QString& dosya : dosyalar) {
        if (!kabul.contains(uzanti(dosya).toUpper())) continue;
        if (kayit.resimsayisi >= MAKSRESIM) {
            mesajGoster(resimSiniriMesaji(), true);
            return;
        }
        if (!DosyaOku(dosya)) mesajGoster(ACILAMIYOR);
    }
}

bool Tanasayfa::DosyaOku(const QString& dosya) {
    Yedek y{kayit.resimsayisi,
            kayit.sonresim,
            secim,
            yaziAraclari.yeniyazi,
            panelhamur->children(),
            gritonbuton->isEnabled(),
            gritonbuton->isChecked(),
            beyazfonbuton->isEnabled(),
            beyazfonbuton->isChecked(),
            altcubukPanel[5]->text(),
            altcubukPanel[7]->text(),
            tabakaadi->text(),
            tabaka->resim(),
            tabaka->geometry()};

    // The copy comes first: a source that is no picture file (a pipe, a device, a folder, an empty
    // or a huge file) is refused before the sheet changes. A large one is copied on a thread of its
    // own while the window keeps painting.
    if (gecicidizin.isEmpty()) return false;
    const QString kopya = calismaKopyasiAdi(gecicidizin, QDateTime::currentDateTime(), dosya);
    bool kopyalandi = false;
    try {
        arkaplandaCalistir(
            [&](const std::atomic<bool>& iptal) { kopyalandi = calismaKopyasiYap(dosya, kopya, &iptal); });
    } catch (const std::exception&) {
    }
    if (!kopyalandi) return false;

    Oge* oge = resimekle();
    const int slot = secim.aktifresim;
    ResimSlotu& s = kayit.resim(slot);
    s.resimkaynak = dosya;
    s.resimyol = kopya;
    s.calismaKopyasi = true;
    try {
        resimciz();
        return true;
    } catch (const std::exception&) {
    }

    // Nothing of a failed import stays behind.
    QFile::remove(kopya);
    delete oge;
    kayit.resimBirak(slot);
    kayit.resimsayisi = y.resimsayisi;
    kayit.sonresim = y.sonresim;
    secim = y.secim;
    yaziAraclari.yeniyazi = y.yeniyazi;
    for (QObject* c : y.sira)
        if (c->isWidgetType()) static_cast<QWidget*>(c)->raise();
    gritonbuton->setEnabled(y.griAcik);
    gritonbuton->setChecked(y.griSecili);
    beyazfonbuton->setEnabled(y.beyazAcik);
    beyazfonbuton->setChecked(y.beyazSecili);
    altcubukPanel[5]->setText(y.en);
    altcubukPanel[7]->setText(y.boy);
    tabakaadi->setText(y.tabakaAdi);
    tabaka->setResim(y.tabaka, true);
    tabaka->setGeometry(y.tabakaYeri);
    return false;
}

void Tanasayfa::resimciz(const Bitmap* hazir) {
    const int slot = secim.aktifresim;
    Oge* oge = secim.seciliresim;
    if (slot <= 0 || !oge) return;
    ResimSlotu& s = kayit.resim(slot);
    Bitmap bmp;
    if (hazir) {
        bmp = *hazir; // a scan, decoded already on the scanner's thread
    } else {
        // Decoded on a thread of its own: a large picture takes a moment, and the window keeps
        // painting.
        const QString yol = s.resimyol;
        const TColor anahtar = seffafrenk;
        mesgulIken([&] {
            const int aci = exifaci(yol);
            bmp = resimyukle(yol, anahtar);
            if (aci > 0) bmp = resimdondur(bmp, aci);
        });
    }
    const QString uz = uzanti(s.resimkaynak);
    if (uz == QStringLiteral(".png") || uz == QStringLiteral(".gif")) s.resimbeyazfon = false;
    oge->setSeffaf(!s.resimbeyazfon);
    gritonbuton->setEnabled(true);
    beyazfonbuton->setEnabled(true);
    beyazfonbuton->setChecked(s.resimbeyazfon); // the box shows the flag the loader just set
    oge->setResim(bmp);
    s.resimrenkli = bmp;
    secim.secili = oge;
    resimsinirla(false);
    resimyenile();
    resimortala(panelhamur, oge);
    oge->show();
}

void Tanasayfa::resimsinirla(bool kutuoranli) {
    Oge* oge = secim.seciliresim;
    if (!oge) return;
    const QSize kaynak = kutuoranli ? oge->size() : oge->resim().boyut();
    if (kaynak.width() <= 0 || kaynak.height() <= 0) return;
    const Genis r = Genis(kaynak.width()) / Genis(kaynak.height());
    const Genis s = Genis(sayfa.hamuren) / Genis(sayfa.hamurboy);
    if (r < s) {
        secim.hedefboy = panelhamur->height();
        secim.hedefen = tavan(secim.hedefboy * r);
    } else {
        secim.hedefen = panelhamur->width();
        secim.hedefboy = tavan(secim.hedefen / r);
    }
}

} // namespace lokumix
