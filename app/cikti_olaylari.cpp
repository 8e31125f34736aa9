// Printing the page, saving the page, and saving the selected item on its own.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "output/belge_sayfasi.h"
#include "output/is_takibi.h"
#include "output/kaydet.h"
#include "output/yazdir.h"
#include "platform/mesgul.h"
#include "platform/yaziciayarlari.h"
#include "platform/yazicilar.h"

#include <QFileInfo>
#include <QPrinter>
#include <new>

namespace lokumix {

namespace {

// The file that will really be written may be there already: ask before replacing it. A name that
// cannot be written at all (a folder of that name, a name too long) is said at once instead.
bool yazilabilir(Tanasayfa& w, const QString& secilen, const QString& E) {
    const QString dosya = dosyaAdiKurali(secilen, E);
    if (const QString engel = kayitEngeli(dosya); !engel.isEmpty()) {
        w.mesajGoster(engel);
        return false;
    }
    if (!uzerineYazilacakMi(secilen, E)) return true;
    return w.diyaloglar().sor(&w, QStringLiteral("Dosya Var"),
                              QFileInfo(dosya).fileName() +
                                  QStringLiteral(" zaten var.\nÜzerine yazılsın mı?"));
}

// The orientation chosen for the page.
QPageLayout::Orientation sayfaYonu(const Tanasayfa& w) {
    return w.belge().sayfa().yon == SayfaYonu::Dikey ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// What every printer of the program starts with: A4, and the job's name.
void a4Hazirla(QPrinter& yazici) {
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setDocName(QStringLiteral("Vemora Lokumix"));
}

} // namespace

QPrinter& Tanasayfa::baskiYazicisi() {
    if (!yazici_) {
        yazici_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        a4Hazirla(*yazici_);
    }
    return *yazici_;
}

void Tanasayfa::yazdirClick() {
    resimtemizle();
    if (kayit().resimsayisi <= 0 && kayit().yazisayisi <= 0) return;
    // With no printer at all the print dialog would quietly offer a PDF file: say so first.
    if (!diyaloglar_->yaziciKurulu() &&
        !diyaloglar_->sor(this, QStringLiteral("Yazdır"),
                          QStringLiteral("Bu bilgisayarda kurulu bir yazıcı yok.\nSayfa bir PDF dosyasına "
                                         "yazdırılsın mı?")))
        return;
    QPrinter& yazici = baskiYazicisi();
    if (!diyaloglar_->yaziciSec(this, yazici)) return;
    // A printer (not a file): a queue that is stopped or turns jobs away is said before sending.
    const bool kuyruk = yazici.outputFormat() == QPrinter::NativeFormat;
    const QString ad = yazici.printerName();
    bool durdugunuBiliyor = false;
    if (kuyruk) {
        const std::optional<YaziciDurumu> d = yaziciDurumu(ad);
        const QString yaziciNotu =
            d && !d->mesaj.isEmpty() ? QStringLiteral("\nYazıcının bildirdiği: ") + d->mesaj : QString();
        if (!d) {
            mesajGoster(QStringLiteral("'%1' yazıcısına ulaşılamıyor; sayfa gönderilmedi.").arg(ad));
            return;
        }
        if (!d->kabulEder) {
            mesajGoster(
                QStringLiteral("'%1' yazıcısı şu anda iş kabul etmiyor; sayfa gönderilmedi.").arg(ad) +
                yaziciNotu);
            return;
        }
        if (d->durdu) {
            if (!diyaloglar_->sor(
                    this, QStringLiteral("Yazdır"),
                    QStringLiteral("'%1' yazıcısı durdurulmuş: gönderilen sayfa, yazıcı yeniden "
                                   "başlatılana dek kuyrukta bekler.")
                            .arg(ad) +
                        yaziciNotu + QStringLiteral("\nYine de gönderilsin mi?")))
                return;
            durdugunuBiliyor = true;
        }
    }
    const int oncekiIs = kuyruk ? sonIsNo(ad) : 0;
    const QPageLayout::Orientation yon = sayfaYonu(*this);
    const SayfaGirdisi girdi = sayfaGirdisi(*belge_);
    yaziciyiHazirla(yazici, yon);
    // The printer's correction, as set in "Yazıcı Ayarı"; none for a file or a printer never set.
    const BaskiDuzeltmesi duzeltme = kuyruk ? YaziciAyarlari().oku(ad) : BaskiDuzeltmesi{};
    if (!hamurSigar(yazici.pageLayout(), girdi, duzeltme) &&
        !diyaloglar_->sor(this, QStringLiteral("Yazdır"),
                          QStringLiteral("Seçilen yazıcı şeker hamurunun tamamını basamıyor: kenarlara yakın "
                                         "kısımlar kesilebilir.\nYine de yazdırılsın mı?")))
        return;
    // The page is composed before the job opens: without the memory for it nothing is sent.
    QImage sayfa;
    try {
        sayfa = mesgulIken([&] { return sayfaciz(girdi, 300); });
    } catch (const std::bad_alloc&) {
        sayfa = QImage();
    }
    if (sayfa.isNull()) {
        mesajGoster(baskiIcinBellekYok());
        return;
    }
    const QString hata = mesgulIken([&] { return sayfayiBas(yazici, sayfa, yon, 300, duzeltme); });
    if (!hata.isEmpty()) {
        mesajGoster(hata);
        return;
    }
    // Sent: followed for a few seconds, so that a job the printer drops is not lost without a word.
    if (kuyruk && !durdugunuBiliyor)
        if (const int is = yeniIs(ad, oncekiIs, yazici.docName()); is > 0)
            new IsTakibi(
                ad, is, [this](const QString& m) { mesajGoster(m); }, this);
}

void Tanasayfa::sayfakaydetClick() {
    resimtemizle();
    if (kayit().resimsayisi <= 0 && kayit().yazisayisi <= 0) return;
    const auto secilen =
        diyaloglar_->kaydet(this, QStringLiteral("Sayfayı Kaydet"), QStringLiteral("JPEG Resmi|*.jpg"),
                            kaydedici.fileName, kaydedici.filterIndex);
    if (secilen) {
        kaydedici.filterIndex = secilen->filtreSirasi;
        if (yazilabilir(*this, secilen->dosya, QStringLiteral(".jpg"))) {
            const SayfaGirdisi girdi = sayfaGirdisi(*belge_);
            const Sonuc s = mesgulIken([&] { return sayfaKaydet(girdi, secilen->dosya); });
            if (!s) mesajGoster(s.hata);
        }
    }
    kaydedici.fileName.clear();
}

void Tanasayfa::farklikaydetClick() {
    resimtemizle();
    kaydedici.fileName.clear();
    const OgeDurumu* secili = this->secili();
    if ((secim().aktifresim == 0 && secim().aktifyazi == 0) || !secili) {
        mesajGoster(QStringLiteral("Önce Resmi Seçmelisiniz..."));
        return;
    }
    const bool yaziMi = secili->hint == YAZI;
    const int slot = secili->tag;
    QString baslik = QStringLiteral("Resmi Farklı Kaydet");
    QString filtre;
    if (yaziMi) {
        filtre = QStringLiteral("PNG Resmi|*.png");
        baslik = QStringLiteral("Yazıyı Resim Olarak Kaydet");
    } else {
        const QString& kaynak = kayit().resim(slot).resimkaynak;
        if (kaynak != TARAYICI) kaydedici.fileName = dosyaAdiKismi(kaynak);
        filtre = QStringLiteral("JPEG Resmi|*.jpg|PNG Resmi|*.png");
    }
    const auto secilen = diyaloglar_->kaydet(this, baslik, filtre, kaydedici.fileName, kaydedici.filterIndex);
    if (!secilen) return;
    kaydedici.fileName = secilen->dosya;
    kaydedici.filterIndex = secilen->filtreSirasi;
    const OgeBicimi bicim = ogeBicimi(yaziMi, secilen->filtreSirasi);
    const QString E = bicim == OgeBicimi::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png");
    if (!yazilabilir(*this, secilen->dosya, E)) return;
    const QSize kutu = secili->kutu.size();
    const bool seffaf = secili->seffaf;
    // A copy of its own for the saving thread: the window keeps painting the item meanwhile, and a
    // bitmap's keyed copy is made on first use.
    const Sonuc s = mesgulIken(
        [&, resim = secili->resim] { return ogeKaydet(resim, kutu, seffaf, bicim, secilen->dosya); });
    if (!s) {
        mesajGoster(s.hata);
        return;
    }
    if (!yaziMi)
        belge_->kayitDuzenle([&](Kayit& k) { k.resim(slot).resimkaynak = secilen->dosya; }, {RESIM, slot});
}

// The page as it will print: composed once, shown on the paper in the job's orientation by the
// same drawing as the print; the preview's own print button runs the print command.
void Tanasayfa::onizlemeClick() {
    resimtemizle();
    if (kayit().resimsayisi <= 0 && kayit().yazisayisi <= 0) return;
    const QPageLayout::Orientation yon = sayfaYonu(*this);
    const SayfaGirdisi girdi = sayfaGirdisi(*belge_);
    const QImage sayfa = mesgulIken([&] { return sayfaciz(girdi, 300); });
    QPrinter yazici(QPrinter::HighResolution);
    a4Hazirla(yazici);
    yaziciyiHazirla(yazici, yon);
    diyaloglar_->onizle(
        this, yazici, [&](QPrinter& p) { sayfayiBas(p, sayfa, yon, 300); }, [this] { yazdirClick(); });
}

} // namespace lokumix
