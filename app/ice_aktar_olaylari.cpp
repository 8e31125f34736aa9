// Bringing pictures onto the sheet: the open command, dropped files, and loading a picture.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "pictures/calismakopyasi.h"
#include "pictures/resim_mesajlari.h"
#include "pictures/yukle.h"
#include "platform/arkaplan.h"
#include "platform/mesgul.h"
#include "sheet/gecmis.h"

#include <QDateTime>
#include <QFile>

namespace lokumix {

namespace {

const QString ACILAMIYOR = QStringLiteral("Belirtilen Dosya Açılamıyor");

// Whether the last DosyaOku failed for want of memory: the command then says so instead of that the
// file cannot be opened. Set and read on the user-interface thread only.
bool bellekYetmedi_ = false;

QString okunamadi(const QString& acilamiyor) {
    return bellekYetmedi_ ? bellekYetmedi() : acilamiyor;
}

} // namespace

void Tanasayfa::dosyaacClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Dosya Aç"));
    resimtemizle();
    if (kayit().resimsayisi >= MAKSRESIM) {
        mesajGoster(resimSiniriMesaji(), true);
        return;
    }
    const QString dosya =
        diyaloglar_->dosyaAc(this, QStringLiteral("Resim Dosyaları|*.jpg;*.png;*.gif;*.bmp;*.jpeg"));
    if (dosya.isEmpty()) return;
    if (!DosyaOku(dosya)) mesajGoster(okunamadi(ACILAMIYOR + QStringLiteral("...")));
}

void Tanasayfa::suruklebirak(const QStringList& dosyalar) {
    // Before the page is chosen there is no sheet to fit them to: they wait for the choice, as the
    // files named on the command line do.
    if (!sayfa().sayfasecildi) {
        acilisDosyalari(dosyalar);
        return;
    }
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Resim Ekle"));
    if (kayit().resimsayisi >= MAKSRESIM) {
        mesajGoster(resimSiniriMesaji(), true);
        return;
    }
    static const QStringList kabul = {QStringLiteral(".JPG"), QStringLiteral(".PNG"), QStringLiteral(".GIF"),
                                      QStringLiteral(".BMP")};
    for (const QString& dosya : dosyalar) {
        if (!kabul.contains(uzanti(dosya).toUpper())) continue;
        if (kayit().resimsayisi >= MAKSRESIM) {
            mesajGoster(resimSiniriMesaji(), true);
            return;
        }
        if (!DosyaOku(dosya)) mesajGoster(okunamadi(ACILAMIYOR));
    }
}

bool Tanasayfa::DosyaOku(const QString& dosya) {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Resim Ekle"));
    // Everything that can fail comes before the picture is registered: the copy, the decoding and
    // every allocation. A failure then has changed nothing on the sheet or in the window.
    //
    // The copy comes first: a source that is no picture file (a pipe, a device, a folder, an empty
    // or a huge file) is refused before anything else. A large one is copied on a thread of its own
    // while the window keeps painting.
    bellekYetmedi_ = false;
    if (gecicidizin.isEmpty()) return false;
    const QString kopya = calismaKopyasiAdi(gecicidizin, QDateTime::currentDateTime(), dosya);
    bool kopyalandi = false;
    try {
        arkaplandaCalistir(
            [&](const std::atomic<bool>& iptal) { kopyalandi = calismaKopyasiYap(dosya, kopya, &iptal); });
    } catch (const std::exception&) {
    }
    if (!kopyalandi) return false;

    // The copy decoded on a thread of its own and the registry's next entry grown, both before the
    // registry counts the picture.
    Bitmap bmp;
    try {
        const TColor anahtar = seffafrenk;
        bmp = mesgulIken([&] { return resimAc(kopya, anahtar); });
        if (bmp.bos()) throw std::bad_alloc();
        belge_->kayitDuzenle([](Kayit& k) { k.resim(k.sonresim + 1); });
    } catch (const std::bad_alloc&) {
        QFile::remove(kopya);
        bellekYetmedi_ = true;
        return false;
    } catch (const std::exception&) {
        QFile::remove(kopya);
        return false;
    }

    resimekle();
    const int slot = secim().aktifresim;
    ResimSlotu s = kayit().resim(slot);
    s.resimkaynak = dosya;
    s.resimyol = kopya;
    s.calismaKopyasi = true;
    belge_->resimSlotuAyarla(slot, s);
    resimciz(bmp);
    return true;
}

// Shows the picture `bmp`, decoded already, in the selected picture item, fitted and centred.
void Tanasayfa::resimciz(const Bitmap& bmp) {
    const int slot = secim().aktifresim;
    const OgeDurumu* oge = seciliResim();
    if (slot <= 0 || !oge) return;
    const OgeKimligi k = kimlik(*oge);
    ResimSlotu s = kayit().resim(slot);
    const QString uz = uzanti(s.resimkaynak);
    if (uz == QStringLiteral(".png") || uz == QStringLiteral(".gif")) s.resimbeyazfon = false;
    belge_->seffafAyarla(k, !s.resimbeyazfon);
    resimKutulariEtkin(true);
    beyazFonGoster(s.resimbeyazfon); // the box shows the flag the loader just set
    belge_->resimAyarla(k, bmp);
    s.resimrenkli = bmp;
    belge_->resimSlotuAyarla(slot, s);
    secimDegistir([&](BelgeSecimi& sec) { sec.secili = k; });
    resimsinirla(false);
    resimyenile();
    ogeyiOrtala(k);
    belge_->gorunurAyarla(k, true);
}

void Tanasayfa::resimsinirla(bool kutuoranli) {
    const OgeDurumu* oge = seciliResim();
    if (!oge) return;
    const QSize kaynak = kutuoranli ? oge->kutu.size() : oge->resim.boyut();
    if (kaynak.width() <= 0 || kaynak.height() <= 0) return;
    const Genis r = Genis(kaynak.width()) / Genis(kaynak.height());
    const Genis s = Genis(sayfa().hamuren) / Genis(sayfa().hamurboy);
    const QSize panel = belge_->panel();
    secimDegistir([&](BelgeSecimi& sec) {
        if (r < s) {
            sec.hedefboy = panel.height();
            sec.hedefen = tavan(sec.hedefboy * r);
        } else {
            sec.hedefen = panel.width();
            sec.hedefboy = tavan(sec.hedefen / r);
        }
    });
}

} // namespace lokumix
