// Job files: the strip of their buttons, the sheet handed to a job, and a job put on the sheet.
#include "app/isyoneticisi.h"
#include "app/simgeler.h"
#include "app/tanasayfa.h"
#include "pictures/calismakopyasi.h"
#include "pictures/kirpmaaraci.h"
#include "pictures/resim_mesajlari.h"
#include "platform/kodlayici.h"
#include "platform/mesgul.h"
#include "sheet/gecmis.h"
#include "texts/yazici.h"
#include "texts/yazisiniri.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QSettings>

namespace lokumix {

namespace {

QToolButton* isDugmesi(QWidget* ebeveyn, const char* ad, const QString& ipucu, Simge s, int y) {
    auto* b = new QToolButton(ebeveyn);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAccessibleName(ipucu);
    b->setToolTip(ipucu);
    b->setIcon(simge(s));
    b->setIconSize(QSize(22, 22));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setGeometry(2, y, 30, 30);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

} // namespace

void Tanasayfa::isSeridiniKur() {
    // Under the file strip, in a strip of its own: a job can be opened while the page chooser shows.
    isSeridi_ = new QFrame(panelmasa);
    isSeridi_->setObjectName(QStringLiteral("isseridi"));
    isSeridi_->setAccessibleName(QStringLiteral("İş"));
    isSeridi_->setStyleSheet(QStringLiteral("QFrame#isseridi{background:white;}"));
    isSeridi_->setGeometry(1, dosyalar->y() + dosyalar->height() + 5, 34, 100);
    isKaydet_ = isDugmesi(isSeridi_, "isKaydet", QStringLiteral("İş Kaydet"), Simge::IsKaydet, 2);
    isAc_ = isDugmesi(isSeridi_, "isAc", QStringLiteral("İş Aç"), Simge::IsAc, 35);
    sonIsler_ = isDugmesi(isSeridi_, "sonIsler", QStringLiteral("Son İşler"), Simge::SonIsler, 68);
    auto* kaydetMenusu = new QMenu(isKaydet_);
    kaydetMenusu->setObjectName(QStringLiteral("isKaydetMenusu"));
    QAction* farkli = kaydetMenusu->addAction(QStringLiteral("Farklı Kaydet"));
    farkli->setObjectName(QStringLiteral("isFarkliKaydet"));
    isKaydet_->setMenu(kaydetMenusu);
    isKaydet_->setPopupMode(QToolButton::MenuButtonPopup);
    auto* sonMenu = new QMenu(sonIsler_);
    sonMenu->setObjectName(QStringLiteral("sonIslerMenusu"));
    sonIsler_->setMenu(sonMenu);
    sonIsler_->setPopupMode(QToolButton::InstantPopup);
    if (gecmisSeridi_) gecmisSeridi_->move(1, isSeridi_->y() + isSeridi_->height() + 5);

    ayarlar_ = std::make_unique<QSettings>(QStringLiteral("Vemora"), QStringLiteral("lokumix"));
    IsBaglami b;
    b.pencere = this;
    b.diyaloglar = diyaloglar_;
    b.gecmis = gecmis_.get();
    b.is = [this] { return isHali(); };
    b.sayfaVar = [this] { return sayfa().sayfasecildi; };
    b.bos = [this] { return belge_->ogeler().empty(); };
    b.yukle = [this](const Is& is) { return isYukle(is); };
    b.mesaj = [this](const QString& m) { mesajGoster(m); };
    // Pictures dropped on the page chooser come in once the job has chosen the page: changes of
    // the opened job.
    b.acildi = [this] { bekleyenleriAc(); };
    b.mesgulIken = [](const std::function<void()>& is) { mesgulIken(is); };
    isler_ = new IsYoneticisi(std::move(b), *ayarlar_, this);

    connect(isKaydet_, &QToolButton::clicked, this, [this] {
        resimtemizle();
        isler_->kaydet();
    });
    connect(farkli, &QAction::triggered, this, [this] {
        resimtemizle();
        isler_->kaydet(true);
    });
    connect(isAc_, &QToolButton::clicked, this, [this] { isler_->acSor(); });
    connect(sonMenu, &QMenu::aboutToShow, this, [this, sonMenu] { isler_->sonIslerMenusunuDoldur(sonMenu); });
    isDugmeleriniGuncelle();
}

void Tanasayfa::isDugmeleriniGuncelle() {
    if (isKaydet_) isKaydet_->setEnabled(sayfa().sayfasecildi);
    if (isSeridi_) isSeridi_->raise();
}

Is Tanasayfa::isHali() const {
    Is is = isYap(durum());
    is.panel = belge_->panel();
    return is;
}

bool Tanasayfa::isYukle(const Is& is) {
    // What may fail comes first: the working copies the resets load from, and the texts drawn again.
    // When any of it fails, what was written goes and the sheet stays as it was.
    QStringList yazilanlar;
    const auto geriAl = [&] {
        for (const QString& f : yazilanlar)
            QFile::remove(f);
    };
    const QString klasor = QDir::cleanPath(gecicidizin);
    std::vector<QString> yollar(is.ogeler.size());
    std::vector<YaziResmi> yazilar(is.ogeler.size());
    QStringList eksikFontlar;
    const QStringList fontlar = QFontDatabase::families();
    // Texts are bounded by the paper as this window will lay it out for the job.
    SayfaModeli yeniSayfa = sayfa();
    if (is.yon == SayfaYonu::Yatay)
        yeniSayfa.yatay();
    else
        yeniSayfa.dikey();
    const auto yerlesim = kagitYerlesimi(panelmasa->width(), panelmasa->height(), yeniSayfa);
    const QSize kagit = yerlesim ? yerlesim->kagit.size() : QSize();
    for (size_t i = 0; i < is.ogeler.size(); ++i) {
        const IsOgesi& io = is.ogeler[i];
        if (io.oge.hint == RESIM) {
            QByteArray veri = io.sifirlaVeri;
            QString uz = io.sifirlaUzanti;
            if (veri.isEmpty()) {
                // No reset source in the job: the colour master stands in for it.
                const Bitmap& b = io.resim.resimrenkli.bos() ? io.oge.resim : io.resim.resimrenkli;
                veri = pngKodla(b.goruntu(), 1);
                uz = QStringLiteral(".png");
            }
            const QString yol =
                calismaKopyasiAdi(klasor, QDateTime::currentDateTime(), QStringLiteral("is") + uz);
            QFile f(yol);
            if (veri.isEmpty() || gecicidizin.isEmpty() ||
                !f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(veri) != veri.size() ||
                !f.flush()) {
                f.remove();
                geriAl();
                mesajGoster(QStringLiteral(
                    "İş açılamadı: resimlerin çalışma kopyaları yazılamadı; disk dolu olabilir."));
                return false;
            }
            f.close();
            yazilanlar << yol;
            yollar[i] = yol;
        } else {
            const YaziSlotu& s = io.yazi;
            const YaziStili stil = yaziStili(s);
            // A family drawn in another font than where the job was saved (or, for a job that does
            // not say, one not installed here) is told, and the text drawn again in its stand-in.
            const bool degisti = io.cizilenFont.isEmpty() ? !fontlar.contains(s.yazifontadi)
                                                          : cizilenAile(stil) != io.cizilenFont;
            if (degisti && !eksikFontlar.contains(s.yazifontadi)) eksikFontlar << s.yazifontadi;
            if (!degisti && !io.oge.resim.bos()) {
                // The picture the text was drawn as: three times its box, turned with it.
                YaziResmi r{io.oge.resim, 0, 0};
                const bool donuk = s.yaziaci == 90 || s.yaziaci == 270;
                r.W = (donuk ? r.resim.yukseklik() : r.resim.genislik()) / YAZIKAT;
                r.H = (donuk ? r.resim.genislik() : r.resim.yukseklik()) / YAZIKAT;
                yazilar[i] = r;
                continue;
            }
            bool olur = yaziBoyuOlabilir(s.yazifontboyu, 2.0 * s.yazifontboyu * logicalDpiY() / 72.0, kagit);
            if (olur) {
                const QSize etiket = olcumEtiketi(s.yazimetni, etiketFontu(stil));
                olur = yaziKutusuOlabilir(QSize(kutuEni(stil.S, etiket.width()), etiket.height()), kagit,
                                          s.yaziaci != 0);
            }
            YaziResmi r;
            if (olur) r = duzyazi(s.yazimetni, stil, s.yaziaci);
            if (!olur || r.resim.bos() || r.W <= 0 || r.H <= 0) {
                geriAl();
                mesajGoster(
                    QStringLiteral("İş açılamadı: '%1' boyutunda yazı çizilemiyor.").arg(s.yazifontboyu));
                return false;
            }
            r.resim.setSeffafRenk(clWhite);
            yazilar[i] = r;
        }
    }

    // The page the job was made on, laid out in this window: the boxes follow the sheet panel's size.
    belge_->sayfaAyarla(yeniSayfa);
    kagitboyut();
    const QSize panel = belge_->panel();

    SayfaDurumu d = durum();
    d.kayit = Kayit();
    d.ogeler.clear();
    for (size_t i = 0; i < is.ogeler.size(); ++i) {
        const IsOgesi& io = is.ogeler[i];
        OgeDurumu o = io.oge;
        o.kutu = isKutusuOlcekle(io.oge.kutu, is.panel, panel);
        if (o.hint == RESIM) {
            ++d.kayit.resimsayisi;
            o.tag = d.kayit.yeniResimSlotu();
            ResimSlotu r = io.resim;
            r.resimyol = yollar[i];
            r.calismaKopyasi = true;
            d.kayit.resim(o.tag) = r;
        } else {
            ++d.kayit.yazisayisi;
            o.tag = d.kayit.yeniYaziSlotu();
            YaziSlotu y = io.yazi;
            y.yazien = yazilar[i].W;
            y.yaziboy = yazilar[i].H;
            y.yaziyerlesti = true;
            d.kayit.yazi(o.tag) = y;
            o.resim = yazilar[i].resim;
        }
        d.ogeler.push_back(std::move(o));
    }
    // As at the start of the program: nothing selected, the tools idle, no size read out.
    d.secim = BelgeSecimi{};
    d.yeniyazi = true;
    d.sayfa = sayfa();
    d.griEtkin = d.griSecili = false;
    d.beyazEtkin = false;
    d.beyazSecili = true;
    d.yaziSilEtkin = false;
    d.sifirla = QStringLiteral("Sıfırla");
    d.en.clear();
    d.boy.clear();
    d.onizleme = OnizlemeDurumu{};
    d.yaziKutusu.clear();
    // The sheet's own working copies go with it, like those only the history held.
    QSet<QString> eskiDosyalar;
    calismaDosyalari(durum(), eskiDosyalar);
    durumGoster(d);
    altcubukPanel[2]->setText(yonMetni(sayfa().yon));
    gecmis_->temizle();
    for (const QString& f : std::as_const(eskiDosyalar))
        QFile::remove(f);
    isDugmeleriniGuncelle();
    if (!eksikFontlar.isEmpty())
        mesajGoster(QStringLiteral("Bu bilgisayarda olmayan yazı tipleri benzerleriyle değiştirildi: %1")
                        .arg(eksikFontlar.join(QStringLiteral(", "))));
    return true;
}

} // namespace lokumix
