// The text panel: every change is applied at once to the current text, or starts a new one.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "sheet/gecmis.h"
#include "texts/yazici.h"
#include "texts/yazisiniri.h"

namespace lokumix {

namespace {

// A box's integer, as typed; nothing when it holds no integer.
std::optional<int> tamSayi(const QComboBox* kutu) {
    bool tamam = false;
    const int n = kutu->currentText().trimmed().toInt(&tamam);
    if (!tamam) return std::nullopt;
    return n;
}

// What the user is told when a box holds no integer.
QString sayiDegilMesaji(const QComboBox* kutu) {
    return QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(kutu->currentText());
}

} // namespace

void Tanasayfa::yaziresim() {
    // Typing in a box makes one step per pause.
    const GecmisAdimi adim(*gecmis_, yaziAdimi(sender()), true);
    yaziAraclari.kutu = yazi->text();
    const OgeDurumu* secili = this->secili();
    if (yazi->text().isEmpty() && secim().aktifyazi > 0 && secili && secili->tag == secim().aktifyazi)
        yazisilClick();
    if (yazi->text().isEmpty() || !yaziAraclari.yaziguncelle) return;

    if (yaziAraclari.yeniyazi && kayit().sonyazi >= MAKSYAZI) {
        mesajGoster(yaziSiniriMesaji(), true);
        yazi->clear();
        return;
    }
    // Every number is read before anything changes: a box that holds no integer leaves the sheet
    // as it was, and never an item without a picture.
    std::optional<int> sayilar[3];
    QComboBox* kutular[3] = {fontboyuu, konturboyuu, golgeboyuu};
    for (int i = 0; i < 3; ++i) {
        sayilar[i] = tamSayi(kutular[i]);
        if (!sayilar[i]) {
            mesajGoster(sayiDegilMesaji(kutular[i]));
            return;
        }
    }
    // A size that gives no ink (0 or less), a text larger than the page or one that would take more
    // than the memory budget is refused before anything is drawn; the text stays as it was.
    const auto cizilemiyor = [&] {
        mesajGoster(QStringLiteral("'%1' boyutunda yazı çizilemiyor.").arg(fontboyuu->currentText()));
    };
    if (!yaziBoyuOlabilir(*sayilar[0], 2.0 * *sayilar[0] * logicalDpiY() / 72.0, panelkagit->size())) {
        cizilemiyor();
        return;
    }
    YaziStili stil;
    stil.aile = fontliste->currentText();
    stil.S = 2 * *sayilar[0];
    const bool kalin = yaziAraclari.kalin;
    const bool italik = yaziAraclari.italik;
    stil.stilKodu = (kalin ? 1 : 0) + (italik ? 2 : 0);
    for (RenkDugmesi* r : {yazirengi, konturrengi, golgerengi})
        if (r->symbolColor() == clWhite) r->setSymbolColor(SEFFAFRENK);
    stil.kontur = *sayilar[1];
    stil.golge = *sayilar[2];
    stil.renk = yazirengi->symbolColor();
    stil.konturRenk = konturrengi->symbolColor();
    stil.golgeRenk = golgerengi->symbolColor();
    resimyazisi->setFont(etiketFontu(stil));
    resimyazisi->setText(yazi->text());

    // Drawn before a new item is made: a size that gives no picture (zero, negative, or too large
    // for memory) leaves the sheet as it was.
    const int aci = yaziAraclari.yeniyazi ? 0 : kayit().yazi(secim().aktifyazi).yaziaci;
    const QSize etiket = olcumEtiketi(yazi->text(), etiketFontu(stil));
    if (!yaziKutusuOlabilir(QSize(kutuEni(stil.S, etiket.width()), etiket.height()), panelkagit->size(),
                            aci != 0)) {
        cizilemiyor();
        return;
    }
    YaziResmi r = duzyazi(yazi->text(), stil, aci);
    if (r.resim.bos() || r.W <= 0 || r.H <= 0) {
        cizilemiyor();
        return;
    }
    r.resim.setSeffafRenk(clWhite);

    if (yaziAraclari.yeniyazi) yaziekle();
    const int slot = secim().aktifyazi;
    const OgeKimligi k{YAZI, secim().seciliYazi};
    const OgeDurumu* oge = belge_->oge(k);
    if (!oge || slot <= 0) return;
    YaziSlotu s = kayit().yazi(slot);
    secimDegistir([&](BelgeSecimi& sec) { sec.secili = k; });
    belge_->resimAyarla(k, r.resim);
    const QPoint yer = oge->kutu.topLeft();
    const QSize panel = belge_->panel();
    // A changed text that still lies on the sheet keeps its centre.
    const bool sayfada =
        yer.x() < panel.width() && yer.y() < panel.height() && yer.x() + r.W > 0 && yer.y() + r.H > 0;
    if (s.yaziyerlesti && sayfada) {
        belge_->kutuAyarla(
            k, QRect(yer + QPoint(bol(s.yazien - r.W, 2), bol(s.yaziboy - r.H, 2)), QSize(r.W, r.H)));
    } else {
        belge_->kutuAyarla(k, QRect(yer, QSize(r.W, r.H)));
        ogeyiOrtala(k);
        s.yaziyerlesti = true;
    }
    belge_->gorunurAyarla(k, true);

    s.yaziboy = r.H;
    s.yazien = r.W;
    s.yazimetni = yazi->text();
    s.yazifontboyu = *sayilar[0];
    s.yazifontadi = fontliste->currentText();
    s.yazikalin = kalin ? 1 : 0;
    s.yaziitalik = italik ? 1 : 0;
    s.yazikonturboyu = *sayilar[1];
    s.yazigolgeboyu = *sayilar[2];
    s.yazirenk = yazirengi->symbolColor();
    s.yazikonturrenk = konturrengi->symbolColor();
    s.yazigolgerenk = golgerengi->symbolColor();
    belge_->yaziAyarla(slot, s);

    yaziSilEtkin(true);
    TabakaGoster();
}

QString Tanasayfa::yaziAdimi(const QObject* kutu) const {
    const std::pair<const QObject*, const char*> adlar[] = {
        {fontliste, "Yazı Tipi"},     {fontboyuu, "Yazı Boyu"},  {golgeboyuu, "Gölge Boyu"},
        {konturboyuu, "Kontur Boyu"}, {yazirengi, "Yazı Rengi"}, {golgerengi, "Gölge Rengi"},
        {konturrengi, "Kontur Rengi"}};
    for (const auto& [k, ad] : adlar)
        if (kutu == k) return QString::fromUtf8(ad);
    return QStringLiteral("Yazı");
}

void Tanasayfa::stilRenkleri() {
    // Red while the style is on, black while it is off; a disabled button stays greyed.
    for (auto [dugme, acik] :
         {std::pair{kalinyazi, yaziAraclari.kalin}, std::pair{italikyazi, yaziAraclari.italik}}) {
        QPalette p = dugme->palette();
        const QColor renk = acik ? Qt::red : Qt::black;
        p.setColor(QPalette::Active, QPalette::ButtonText, renk);
        p.setColor(QPalette::Inactive, QPalette::ButtonText, renk);
        dugme->setPalette(p);
    }
}

void Tanasayfa::yeniyaziekle() {
    resimtemizle();
    yaziAraclari.yeniyazi = true;
    secimDegistir([](BelgeSecimi& s) {
        s.aktifyazi = 0;
        s.seciliYazi = 0;
    });
    yazi->clear();
}

void Tanasayfa::kalinyaziClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Kalın"));
    yaziAraclari.kalin = !yaziAraclari.kalin;
    stilRenkleri();
    if (secim().aktifyazi > 0) yaziresim();
}

void Tanasayfa::italikyaziClick() {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("İtalik"));
    yaziAraclari.italik = !yaziAraclari.italik;
    stilRenkleri();
    if (secim().aktifyazi > 0) yaziresim();
}

void Tanasayfa::yazicevirclick(int aci) {
    const GecmisAdimi adim(*gecmis_, QStringLiteral("Yazı Yönü"));
    resimtemizle();
    if (secim().aktifyazi <= 0) return;
    YaziSlotu s = kayit().yazi(secim().aktifyazi);
    if (aci == s.yaziaci) return;
    s.yaziaci = aci;
    belge_->yaziAyarla(secim().aktifyazi, s);
    yaziresim();
}

void Tanasayfa::yazibuyult() {
    // A size box that holds no number is reported here too, as a failed edit of the box is.
    const std::optional<int> boy = tamSayi(fontboyuu);
    if (!boy) {
        mesajGoster(sayiDegilMesaji(fontboyuu));
        return;
    }
    const int n = *boy + yaziAraclari.buyutyon;
    if (n < 8 || n > 100) return;
    {
        const QSignalBlocker sessiz(fontboyuu);
        fontboyuu->setCurrentText(QString::number(n));
    }
    yaziresim();
}

} // namespace lokumix
