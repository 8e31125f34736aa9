/*
 * Compares page states field by field and gathers what a state holds outside itself: its pixel
 * buffers and its working-copy files. Pictures compare by transparency mode and pixels. The
 * registry compares by its counters and its picture and text tables, and tables still shared are
 * skipped. yalinResim and yalinKayit strip keyed copies from pictures before a state is kept.
 * sayfaFarkli looks only at the sheet, and operator== adds the selection, the tools and the
 * preview.
 */
#include "sheet/sayfadurumu.h"

#include <algorithm>

namespace lokumix {

namespace {

bool ayni(const ResimSlotu& a, const ResimSlotu& b) {
    return a.resimkaynak == b.resimkaynak && a.resimyol == b.resimyol && a.resimbeyazfon == b.resimbeyazfon &&
           a.resimgriton == b.resimgriton && a.calismaKopyasi == b.calismaKopyasi &&
           ayniResim(a.resimrenkli, b.resimrenkli);
}

bool ayni(const YaziSlotu& a, const YaziSlotu& b) {
    return a.yazimetni == b.yazimetni && a.yazifontboyu == b.yazifontboyu && a.yazifontadi == b.yazifontadi &&
           a.yazikalin == b.yazikalin && a.yaziitalik == b.yaziitalik &&
           a.yazikonturboyu == b.yazikonturboyu && a.yazigolgeboyu == b.yazigolgeboyu &&
           a.yazirenk == b.yazirenk && a.yazikonturrenk == b.yazikonturrenk &&
           a.yazigolgerenk == b.yazigolgerenk && a.yaziaci == b.yaziaci && a.yazien == b.yazien &&
           a.yaziboy == b.yaziboy && a.yaziyerlesti == b.yaziyerlesti;
}

bool ayni(const OgeDurumu& a, const OgeDurumu& b) {
    return a.hint == b.hint && a.tag == b.tag && a.kutu == b.kutu && a.seffaf == b.seffaf &&
           a.gorunur == b.gorunur && ayniResim(a.resim, b.resim);
}

// A table grown for a long run holds empty entries past its last picture: those are no change.
bool ayniKayit(const Kayit& a, const Kayit& b) {
    // The four counters are checked first, since they are cheaper than walking the tables.
    if (a.resimsayisi != b.resimsayisi || a.yazisayisi != b.yazisayisi || a.sonresim != b.sonresim ||
        a.sonyazi != b.sonyazi)
        return false;
    // Tables still shared are the same at once.
    const auto& ra = a.resimTablosu();
    const auto& rb = b.resimTablosu();
    if (!ra.isSharedWith(rb)) {
        const ResimSlotu bos;
        // Entry 0 is skipped. A slot past the end of the shorter table compares as a default
        // ResimSlotu, so a table of size 5 equals one of size 9 whose entries 5 to 8 are empty.
        for (qsizetype i = 1; i < std::max(ra.size(), rb.size()); ++i) {
            const ResimSlotu& x = i < ra.size() ? ra.at(i) : bos;
            const ResimSlotu& y = i < rb.size() ? rb.at(i) : bos;
            if (!ayni(x, y)) return false;
        }
    }
    const auto& ya = a.yaziTablosu();
    const auto& yb = b.yaziTablosu();
    if (!ya.isSharedWith(yb))
        for (qsizetype i = 1; i < ya.size(); ++i)
            if (!ayni(ya.at(i), yb.at(i))) return false;
    return true;
}

void ekle(const Bitmap& b, std::unordered_map<qint64, qint64>& tamponlar) {
    // An empty bitmap adds nothing. emplace keeps the first entry for a cache key, so a buffer
    // shared by several pictures is counted once.
    if (b.bos()) return;
    tamponlar.emplace(b.goruntu().cacheKey(), qint64(b.goruntu().sizeInBytes()));
}

} // namespace

Bitmap yalinResim(const Bitmap& b) {
    Bitmap y = b;
    // The QImage copy shares its pixel data through Qt's implicit sharing. A picture that is not
    // onbellekli is returned as it is.
    if (y.onbellekli()) y.ata(QImage(b.goruntu()));
    return y;
}

Kayit yalinKayit(const Kayit& kayit) {
    // Read first: the copy shares its tables until a keyed copy has to go.
    Kayit k = kayit;
    // Slots run from 1 to resimKapasitesi inclusive. A registry with no onbellekli master comes
    // back as a plain copy.
    for (int slot = 1; slot <= kayit.resimKapasitesi(); ++slot)
        if (kayit.resim(slot).resimrenkli.onbellekli())
            k.resim(slot).resimrenkli = yalinResim(kayit.resim(slot).resimrenkli);
    return k;
}

bool ayniResim(const Bitmap& a, const Bitmap& b) {
    if (a.kip() != b.kip()) return false;
    // Only the Sabit mode also compares the transparent colour. Other modes compare the mode and
    // the pixels alone.
    if (a.kip() == SeffafKip::Sabit && a.seffafRenk() != b.seffafRenk()) return false;
    return a.goruntu() == b.goruntu();
}

bool sayfaFarkli(const SayfaDurumu& a, const SayfaDurumu& b) {
    const SayfaModeli& p = a.sayfa;
    const SayfaModeli& q = b.sayfa;
    if (p.kagiten != q.kagiten || p.kagitboy != q.kagitboy || p.hamuren != q.hamuren ||
        p.hamurboy != q.hamurboy || p.sayfasecildi != q.sayfasecildi || p.yon != q.yon)
        return true;
    // Items are compared position by position, so the same items in another stacking order count
    // as a change.
    if (a.ogeler.size() != b.ogeler.size()) return true;
    for (std::size_t i = 0; i < a.ogeler.size(); ++i)
        if (!ayni(a.ogeler[i], b.ogeler[i])) return true;
    return !ayniKayit(a.kayit, b.kayit);
}

bool operator==(const SayfaDurumu& a, const SayfaDurumu& b) {
    // The sheet part goes through sayfaFarkli. The preview picture goes through ayniResim, so a
    // preview holding shared pixels compares without a pixel walk.
    return !sayfaFarkli(a, b) && a.secim == b.secim && a.yeniyazi == b.yeniyazi && a.griEtkin == b.griEtkin &&
           a.griSecili == b.griSecili && a.beyazEtkin == b.beyazEtkin && a.beyazSecili == b.beyazSecili &&
           a.yaziSilEtkin == b.yaziSilEtkin && a.sifirla == b.sifirla && a.en == b.en && a.boy == b.boy &&
           ayniResim(a.onizleme.resim, b.onizleme.resim) && a.onizleme.seffaf == b.onizleme.seffaf &&
           a.onizleme.boyut == b.onizleme.boyut && a.onizleme.ad == b.onizleme.ad &&
           a.yaziKutusu == b.yaziKutusu && a.kalin == b.kalin && a.italik == b.italik;
}

void pikselTamponlari(const SayfaDurumu& d, std::unordered_map<qint64, qint64>& tamponlar) {
    for (const OgeDurumu& o : d.ogeler)
        ekle(o.resim, tamponlar);
    // The preview picture is counted even when no item shows it.
    ekle(d.onizleme.resim, tamponlar);
    const auto& tablo = d.kayit.resimTablosu();
    for (qsizetype i = 1; i < tablo.size(); ++i)
        ekle(tablo.at(i).resimrenkli, tamponlar);
}

void calismaDosyalari(const SayfaDurumu& d, QSet<QString>& dosyalar) {
    const auto& tablo = d.kayit.resimTablosu();
    for (qsizetype i = 1; i < tablo.size(); ++i)
        if (tablo.at(i).calismaKopyasi && !tablo.at(i).resimyol.isEmpty())
            dosyalar.insert(tablo.at(i).resimyol);
}

} // namespace lokumix
