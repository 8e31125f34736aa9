// Composition of the main window: every control with its caption, hint, look and designed size.
#include "app/simgeler.h"
#include "app/tanasayfa.h"

#include "items/surukleyici.h"
#include "pictures/kirpmaaraci.h"
#include "platform/erisim.h"
#include "platform/kabuk.h"
#include "platform/sarmalidugme.h"
#include "sheet/gecmis.h"

#include <QFont>

namespace lokumix {

namespace {

// Sized in pixels rather than points, so text keeps to the fixed pixel boxes the controls below
// are given; bold and italic are off unless asked for.
QFont pikselFont(const QString& aile, int piksel, bool kalin = false, bool italik = false) {
    QFont f(aile);
    f.setPixelSize(piksel);
    f.setBold(kalin);
    f.setItalic(italik);
    return f;
}

// Sets two separate names: the Latin-1 object name, which the style sheets below select on
// (QFrame#panelmasa and the like), and the accessible name a screen reader announces.
void adlandir(QWidget* w, const char* nesneAdi, const QString& erisimAdi) {
    w->setObjectName(QString::fromLatin1(nesneAdi));
    w->setAccessibleName(erisimAdi);
}

// A glyph button with an optional caption under its icon and a hint shown as a tool tip.
template <class Dugme = QToolButton>
Dugme* dugme(QWidget* ebeveyn, const char* ad, const QString& baslik, const QString& ipucu, Simge s,
             QRect kutu, int simgeBoyu = 24) {
    // Dugme is QToolButton unless another class is named, as SarmaliDugme is for gerial. With no
    // caption the accessible name falls back to the hint. When both are empty (yazieklebutton,
    // yazisil, the direction buttons, dikeysayfa, yataysayfa) the name is left empty and each
    // caller sets it right after.
    auto* b = new Dugme(ebeveyn);
    adlandir(b, ad, baslik.isEmpty() ? ipucu : baslik);
    b->setIcon(simge(s));
    b->setIconSize(QSize(simgeBoyu, simgeBoyu));
    // A caption puts its text under the icon; without one the button shows only the glyph.
    if (!baslik.isEmpty()) {
        b->setText(baslik);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    if (!ipucu.isEmpty()) b->setToolTip(ipucu);
    // No layouts are used: each control sits at fixed pixel coordinates relative to its parent.
    b->setGeometry(kutu);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Styled frame that fills its own background, so the white window palette set in olustur shows
// behind its controls.
QFrame* panel(QWidget* ebeveyn, const char* ad, const QString& erisimAdi) {
    auto* p = new QFrame(ebeveyn);
    adlandir(p, ad, erisimAdi);
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    return p;
}

// Inset by one pixel on each side so the panel's border stays visible: for en = 276 the title
// strip is 274 wide and 22 high, which is why the first row of controls starts at y 28.
QLabel* baslikEtiketi(QWidget* ebeveyn, const QString& metin, int en) {
    auto* l = new QLabel(metin, ebeveyn);
    l->setGeometry(1, 1, en - 2, 22);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(pikselFont(QStringLiteral("Tahoma"), 12, true));
    l->setStyleSheet(QStringLiteral("background:#800000;color:white;"));
    return l;
}

// Editable, but NoInsert keeps typed text from being added to the list; the popup shows at most 16
// rows before scrolling.
QComboBox* kutu(QWidget* ebeveyn, const char* ad, const QString& erisimAdi, QRect yer) {
    auto* c = new QComboBox(ebeveyn);
    adlandir(c, ad, erisimAdi);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(16);
    c->setGeometry(yer);
    return c;
}

// Widths of the two left panels and of the right preset panel; sagpanel is only given a size here,
// not a position.
constexpr int SOL_EN = 276;
constexpr int SAG_EN = 120;

} // namespace

// Order matters: olusturMasa hands gerial, kesilenikirp, kesilenisil and birebir to the crop tool,
// so olusturResimPaneli must run before it. It also dereferences belge_ and gecmis_, which must
// already exist when olustur is called.
void Tanasayfa::olustur() {
    setObjectName(QStringLiteral("anasayfa"));
    setWindowTitle(QStringLiteral("Vemora Lokumix"));
    setAccessibleName(QStringLiteral("Vemora Lokumix"));
    setWindowIcon(pencereSimgesi());
    setFont(pikselFont(QStringLiteral("Tahoma"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // Starting size; olusturDurumCubugu reads width() afterwards, so the bar starts 949 wide.
    resize(949, 640);

    olusturResimPaneli();
    olusturYaziPaneli();
    olusturSagPanel();
    olusturMasa();
    olusturMenuler();
    olusturDurumCubugu();

    siparisetiket = new TiklanirEtiket(QStringLiteral("Yenilebilir Kağıt Siparişi Ver..."), this);
    adlandir(siparisetiket, "siparisetiket", siparisetiket->text());
    // Built in a lambda called at once, because pikselFont has no underline parameter: 16 px,
    // bold, italic, then underlined.
    siparisetiket->setFont([] {
        QFont f = pikselFont(QStringLiteral("Tahoma"), 16, true, true);
        f.setUnderline(true);
        return f;
    }());
    siparisetiket->setStyleSheet(QStringLiteral("color:#008000;"));
    siparisetiket->setCursor(Qt::PointingHandCursor);
    siparisetiket->setToolTip(SATICI_ADI + QStringLiteral(" sayfasına bağlanacak."));
    // Only the size is fitted to the text here; the label's position is not set in this method.
    siparisetiket->adjustSize();

    logo = new TiklanirEtiket(this);
    adlandir(logo, "logo", QStringLiteral("Logo"));
    // Drawn large enough to stay sharp when stretched over the column on a 200 % screen.
    const QImage logoResim = logoResmi(3);
    // The drawn size is kept in logoBoyutu_. Because setScaledContents is on, the pixmap is
    // stretched to whatever geometry the label gets, not shown at this size.
    logoBoyutu_ = logoResim.size();
    logo->setPixmap(QPixmap::fromImage(logoResim));
    logo->setScaledContents(true);
    logo->setCursor(Qt::PointingHandCursor);

    // Lies beneath the work area: it takes the focus after a selection so keys reach the window.
    gizlitext = new QLineEdit(this);
    adlandir(gizlitext, "gizlitext", QStringLiteral("Gizli"));
    // A 20×20 box at (300, 40); lower() sends it to the bottom of its siblings' stacking order, so
    // panels drawn over it hide it while it can still take focus.
    gizlitext->setGeometry(300, 40, 20, 20);
    gizlitext->lower();

    // Puts the work area above its siblings, gizlitext among them.
    panelmasa->raise();

    // Labels and buttons named by their caption are read as their caption reads, also after it changes.
    erisimAdlariniIzle(this);
}

void Tanasayfa::olusturResimPaneli() {
    // Left column, first panel: x 4, y 4, 276×214. Rows of controls sit at y 28, 90, 132 and 180
    // under the 22-pixel title.
    resimpanel = panel(this, "resimpanel", QStringLiteral("Resim Seç ve Düzenle"));
    resimpanel->setGeometry(4, 4, SOL_EN, 214);
    baslikEtiketi(resimpanel, QStringLiteral("Resim Seç ve Düzenle"), SOL_EN);

    const int y1 = 28;
    // Four 60×55 buttons 64 px apart, at x 5, 69, 133 and 197; the last ends at 257, inside the
    // 276-wide panel.
    dosyaac = dugme(resimpanel, "dosyaac", QStringLiteral("Dosya Aç"), QStringLiteral("Dosyadan Resim Al"),
                    Simge::DosyaAc, QRect(5, y1, 60, 55));
    resimtara = dugme(resimpanel, "resimtara", QStringLiteral("Tarayıcı"),
                      QStringLiteral("Tarayıcıdan Resim Al"), Simge::Tarayici, QRect(69, y1, 60, 55));
    farklikaydet =
        dugme(resimpanel, "farklikaydet", QStringLiteral("Kaydet"),
              QStringLiteral("Seçili Olan Resimi Kaydeder"), Simge::Kaydet, QRect(133, y1, 60, 55));
    resimsil = dugme(resimpanel, "resimsil", QStringLiteral("Sil"), QStringLiteral("Seçilen Resimi Sil"),
                     Simge::Sil, QRect(197, y1, 60, 55));

    const int y2 = 90;
    // Square 36-pixel slots every 42 px: i = 0 gives x 5, and i = 5 gives x 215, ending at 251.
    auto sira = [](int i, int y) { return QRect(5 + i * 42, y, 36, 36); };
    kucult = dugme(resimpanel, "kucult", {}, QStringLiteral("Küçült"), Simge::Kucult, sira(0, y2));
    // A dynamic "Tag" property stores a value on each paired button: -1 shrink and 1 grow here; 0
    // left and 1 right for the turns; 0 square and 1 round for the cuts.
    kucult->setProperty("Tag", -1);
    buyult = dugme(resimpanel, "buyult", {}, QStringLiteral("Büyült"), Simge::Buyult, sira(1, y2));
    buyult->setProperty("Tag", 1);
    sinirla = dugme(resimpanel, "sinirla", {}, QStringLiteral("Resmi Sığdır"), Simge::Sigdir, sira(2, y2));
    ortala = dugme(resimpanel, "ortala", {}, QStringLiteral("Resmi Ortala"), Simge::Ortala, sira(3, y2));
    solacevir =
        dugme(resimpanel, "solacevir", {}, QStringLiteral("Sola Çevir"), Simge::SolaCevir, sira(4, y2));
    solacevir->setProperty("Tag", 0);
    sagacevir =
        dugme(resimpanel, "sagacevir", {}, QStringLiteral("Sağa Çevir"), Simge::SagaCevir, sira(5, y2));
    sagacevir->setProperty("Tag", 1);

    const int y3 = 132;
    BitBtn1 = dugme(resimpanel, "BitBtn1", {}, QStringLiteral("Köşeli Kes"), Simge::KoseliKes, sira(0, y3));
    BitBtn1->setProperty("Tag", 0);
    BitBtn2 =
        dugme(resimpanel, "BitBtn2", {}, QStringLiteral("Yuvarlak Kes"), Simge::YuvarlakKes, sira(1, y3));
    BitBtn2->setProperty("Tag", 1);
    kesilenikirp = dugme(resimpanel, "kesilenikirp", QStringLiteral("Kırp"),
                         QStringLiteral("Secilen Kısmı Kes"), Simge::Kirp, sira(2, y3), 16);
    // Cut and delete-selection start disabled. The crop tool built in olusturMasa receives these
    // same buttons.
    kesilenikirp->setEnabled(false);
    kesilenisil = dugme(resimpanel, "kesilenisil", QStringLiteral("Sil"), QStringLiteral("Seçilen Kısmı Sil"),
                        Simge::KesileniSil, sira(3, y3), 16);
    kesilenisil->setEnabled(false);
    // Its caption wraps: "Resim Sıfırla" takes two lines.
    gerial = dugme<SarmaliDugme>(resimpanel, "gerial", QStringLiteral("Sıfırla"),
                                 QStringLiteral("Resmi İlk Yüklendiği Duruma Getir"), Simge::Sifirla,
                                 QRect(5 + 4 * 42, y3, 50, 36), 16);
    birebir = new QCheckBox(QStringLiteral("Eşit"), resimpanel);
    adlandir(birebir, "birebir", QStringLiteral("Eşit"));
    birebir->setToolTip(QStringLiteral("En Boy Eşit Oranda Kes"));
    birebir->setChecked(true);
    // gerial is 50 wide rather than 36, so the checkbox follows at 5 + 4*42 + 56 = 229, y 140, and
    // ends at 229 + 46 = 275, one pixel inside the panel.
    birebir->setGeometry(5 + 4 * 42 + 56, y3 + 8, 46, 20);

    const int y4 = 180;
    // Last row: two 110-wide checkboxes at x 8 and 134. White background starts checked and
    // greyscale unchecked.
    gritonbuton = new QCheckBox(QStringLiteral("Siyah Beyaz"), resimpanel);
    adlandir(gritonbuton, "gritonbuton", QStringLiteral("Siyah Beyaz"));
    gritonbuton->setGeometry(8, y4, 110, 22);
    beyazfonbuton = new QCheckBox(QStringLiteral("Beyaz Fon"), resimpanel);
    adlandir(beyazfonbuton, "beyazfonbuton", QStringLiteral("Beyaz Fon"));
    beyazfonbuton->setChecked(true);
    beyazfonbuton->setGeometry(134, y4, 110, 22);
}

void Tanasayfa::olusturYaziPaneli() {
    // Second left panel, at y 226: the picture panel ends at 4 + 214 = 218, leaving an 8-pixel
    // gap.
    yazipanel = panel(this, "yazipanel", QStringLiteral("Yazı Ekle ve Düzenle"));
    yazipanel->setGeometry(4, 226, SOL_EN, 186);
    baslikEtiketi(yazipanel, QStringLiteral("Yazı Ekle ve Düzenle"), SOL_EN);

    yazi = new QLineEdit(yazipanel);
    adlandir(yazi, "yazi", QStringLiteral("Yazı"));
    // Typed text is capped at 100 characters.
    yazi->setMaxLength(100);
    yazi->setGeometry(5, 30, 184, 26);
    // Both text strings are empty, so neither button gets a tool tip, and the accessible name
    // adlandir left empty is set on the next line.
    yazieklebutton = dugme(yazipanel, "yazieklebutton", {}, {}, Simge::YaziEkle, QRect(193, 30, 30, 26), 20);
    yazieklebutton->setAccessibleName(QStringLiteral("Yeni Yazı"));
    yazisil = dugme(yazipanel, "yazisil", {}, {}, Simge::YaziSil, QRect(227, 30, 30, 26), 20);
    yazisil->setAccessibleName(QStringLiteral("Yazıyı Sil"));

    fontliste = kutu(yazipanel, "fontliste", QStringLiteral("Yazı Tipi"), QRect(5, 62, 184, 26));
    // Bold and italic toggles are plain tool buttons showing the letters "B" and "i", each drawn
    // in its own font; the letters are also their accessible names.
    kalinyazi = new QToolButton(yazipanel);
    adlandir(kalinyazi, "kalinyazi", QStringLiteral("B"));
    kalinyazi->setText(QStringLiteral("B"));
    kalinyazi->setFont(pikselFont(QStringLiteral("Arial"), 15, true));
    kalinyazi->setGeometry(193, 62, 30, 26);
    italikyazi = new QToolButton(yazipanel);
    adlandir(italikyazi, "italikyazi", QStringLiteral("i"));
    italikyazi->setText(QStringLiteral("i"));
    italikyazi->setFont(pikselFont(QStringLiteral("Times New Roman"), 17, true, true));
    italikyazi->setGeometry(227, 62, 30, 26);
    stilRenkleri();

    // Builds one size row: a 46-wide label, a 62-wide editable combo at x 51 named after the
    // label, and a 40-wide colour button at x 117. The new widgets are returned through the
    // reference parameters k and r. Rows lie 30 px apart, at y 96, 126 and 156.
    auto satir = [this](int y, const QString& etiket, const char* kutuAdi, QComboBox*& k, const char* renkAdi,
                        RenkDugmesi*& r, const QString& renkIpucu) {
        auto* l = new QLabel(etiket, yazipanel);
        l->setGeometry(5, y, 46, 26);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        k = kutu(yazipanel, kutuAdi, etiket, QRect(51, y, 62, 26));
        // setBuddy ties the label to its combo.
        l->setBuddy(k);
        r = new RenkDugmesi(yazipanel);
        adlandir(r, renkAdi, renkIpucu);
        r->setToolTip(renkIpucu);
        r->setGeometry(117, y, 40, 26);
    };
    satir(96, QStringLiteral("Yazı"), "fontboyuu", fontboyuu, "yazirengi", yazirengi,
          QStringLiteral("Yazı Rengi Seç"));
    satir(126, QStringLiteral("Gölge"), "golgeboyuu", golgeboyuu, "golgerengi", golgerengi,
          QStringLiteral("Gölge Rengi Seç"));
    satir(156, QStringLiteral("Kontur"), "konturboyuu", konturboyuu, "konturrengi", konturrengi,
          QStringLiteral("Çerçeve Rengi Seç"));

    // The direction buttons, laid out as a compass: 0 above, 90 right, 180 below, 270 left.
    auto yon = [this](const char* ad, const QString& erisim, int aci, Simge s, QRect r) {
        // Flat until hovered (autoRaise), with its angle in degrees as the "Tag". Around the 50×49
        // centre at (184, 118): up ends at y 117, right starts at x 236, down at y 168, and left
        // spans x 162 to 182.
        auto* b = dugme(yazipanel, ad, {}, {}, s, r, 16);
        b->setAccessibleName(erisim);
        b->setAutoRaise(true);
        b->setProperty("Tag", aci);
        return b;
    };
    SpeedButton5 =
        yon("SpeedButton5", QStringLiteral("Yazı Yönü Düz"), 0, Simge::YonUst, QRect(184, 98, 50, 19));
    SpeedButton6 =
        yon("SpeedButton6", QStringLiteral("Yazı Yönü 90"), 90, Simge::YonSag, QRect(236, 118, 20, 49));
    SpeedButton8 =
        yon("SpeedButton8", QStringLiteral("Yazı Yönü 180"), 180, Simge::YonAlt, QRect(184, 168, 50, 19));
    SpeedButton7 =
        yon("SpeedButton7", QStringLiteral("Yazı Yönü 270"), 270, Simge::YonSol, QRect(162, 118, 20, 49));
    // The maroon "A" fills the compass centre between the four direction buttons.
    auto* pusula = new QLabel(QStringLiteral("A"), yazipanel);
    pusula->setGeometry(184, 118, 50, 49);
    pusula->setAlignment(Qt::AlignCenter);
    pusula->setFont(pikselFont(QStringLiteral("Times New Roman"), 22, true, true));
    pusula->setStyleSheet(QStringLiteral("color:#800000;"));
    pusula->setAccessibleName(QStringLiteral("Yön"));

    // Created unchecked, disabled and hidden, so the user can neither see nor change it.
    yuvarlak = new QCheckBox(QStringLiteral("Yuvarlak"), yazipanel);
    adlandir(yuvarlak, "yuvarlak", QStringLiteral("Yuvarlak"));
    yuvarlak->setChecked(false);
    yuvarlak->setEnabled(false);
    yuvarlak->hide();
    // Overrides the 186 given by setGeometry: the lower direction button ends at 168 + 19 = 187,
    // past the old bottom edge.
    yazipanel->resize(SOL_EN, 192);
}

void Tanasayfa::olusturSagPanel() {
    sagpanel = panel(this, "sagpanel", QStringLiteral("Hazır Ebatlar"));
    sagpanel->resize(SAG_EN, 600);
    struct Hazir {
        const char* ad;
        const char* baslik;
        const char* renk;
    };
    // Each preset carries its object name, caption and text colour: blue for page and baton sizes,
    // red for round ones, green for square ones.
    const Hazir hazirlar[8] = {
        {"BitBtn3", "Tam Sayfa", "#0000FF"},      {"BitBtn4", "2 Baton", "#0000FF"},
        {"BitBtn5", "0 No Yuvarlak ", "#FF0000"}, {"BitBtn6", "1 No Yuvarlak ", "#FF0000"},
        {"BitBtn7", "2 No Yuvarlak ", "#FF0000"}, {"BitBtn8", "0 No Kare", "#008000"},
        {"BitBtn9", "1 No Kare", "#008000"},      {"BitBtn10", "2 No Kare", "#008000"},
    };
    // Eight 110-wide, 32-high buttons every 36 px from y 6; the last sits at y 258 and ends at
    // 290. The disabled style greys the text to #a0a0a0. presetler must hold at least eight
    // entries.
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(hazirlar[i].baslik), sagpanel);
        adlandir(b, hazirlar[i].ad, b->text());
        b->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;font-weight:bold;}QPushButton:disabled{color:#a0a0a0;}")
                .arg(QLatin1String(hazirlar[i].renk)));
        b->setGeometry(5, 6 + i * 36, SAG_EN - 10, 32);
        b->setCursor(Qt::PointingHandCursor);
        presetler[i] = b;
    }
    // Caption and 100×100 white box for the active layer preview; both are only sized here. The
    // ResimKutusu inside takes 90×90 at (3, 3).
    tabakaadi = new QLabel(QStringLiteral("Aktif Tabaka"), sagpanel);
    adlandir(tabakaadi, "tabakaadi", QStringLiteral("Aktif Tabaka"));
    tabakaadi->setFont(pikselFont(QStringLiteral("Tahoma"), 11));
    tabakaadi->setStyleSheet(QStringLiteral("color:#800000;"));
    tabakaadi->setAlignment(Qt::AlignCenter);
    tabakaadi->resize(100, 18);
    tabakapanel = new QFrame(sagpanel);
    adlandir(tabakapanel, "tabakapanel", QStringLiteral("Tabaka"));
    tabakapanel->setFrameShape(QFrame::Box);
    tabakapanel->setStyleSheet(
        QStringLiteral("QFrame#tabakapanel{background:white;border:1px solid #c8c8c8;}"));
    tabakapanel->resize(100, 100);
    tabaka = new ResimKutusu(tabakapanel);
    adlandir(tabaka, "tabaka", QStringLiteral("Tabaka Önizleme"));
    tabaka->setGeometry(3, 3, 90, 90);
}

void Tanasayfa::olusturMasa() {
    // Selecting by object name (#panelmasa) keeps the grey background and border from spreading to
    // child QFrames such as dosyalar and panelkagit.
    panelmasa = new QFrame(this);
    adlandir(panelmasa, "panelmasa", QStringLiteral("Çalışma Alanı"));
    panelmasa->setFrameShape(QFrame::Box);
    panelmasa->setStyleSheet(
        QStringLiteral("QFrame#panelmasa{background:#ababab;border:1px solid #7a7a7a;}"));

    dosyalar = new QFrame(panelmasa);
    adlandir(dosyalar, "dosyalar", QStringLiteral("Dosya"));
    dosyalar->setStyleSheet(QStringLiteral("QFrame#dosyalar{background:white;}"));
    dosyalar->setGeometry(1, 1, 34, 100);
    // File buttons are 30×30 and 33 px apart, at y 2, 35, 68, 101 and 134.
    yenidosya = dugme(dosyalar, "yenidosya", {}, QStringLiteral("Yeni Sayfa"), Simge::YeniSayfa,
                      QRect(2, 2, 30, 30), 22);
    kaydet = dugme(dosyalar, "kaydet", {}, QStringLiteral("A4 Sayfa düzenini kaydeder."), Simge::SayfaKaydet,
                   QRect(2, 35, 30, 30), 22);
    yazdir = dugme(dosyalar, "yazdir", {}, QStringLiteral("Yazdır"), Simge::Yazdir, QRect(2, 68, 30, 30), 22);
    onizleme = dugme(dosyalar, "onizleme", {}, QStringLiteral("Baskı Önizleme"), Simge::Onizleme,
                     QRect(2, 101, 30, 30), 22);
    onizleme->setAutoRaise(true);
    dosyalar->resize(34, 133);
    yaziciayari_ = dugme(dosyalar, "yaziciayari", {}, QStringLiteral("Yazıcı Ayarı"), Simge::YaziciAyari,
                         QRect(2, 134, 30, 30), 22);
    yaziciayari_->setAutoRaise(true);
    // Final height 166 covers the fifth button (134 + 30 = 164) plus a 2-pixel margin. The undo
    // strip below is placed from this height, at y 171, so it must come after this resize.
    dosyalar->resize(34, 166);
    for (QToolButton* b : {yenidosya, kaydet, yazdir})
        b->setAutoRaise(true);

    gecmisSeridi_ = new QFrame(panelmasa);
    adlandir(gecmisSeridi_, "gecmisseridi", QStringLiteral("Geçmiş"));
    gecmisSeridi_->setStyleSheet(QStringLiteral("QFrame#gecmisseridi{background:white;}"));
    gecmisSeridi_->setGeometry(1, dosyalar->height() + 5, 34, 67);
    geriAlDugmesi_ =
        dugme(gecmisSeridi_, "geriAl", {}, QStringLiteral("Geri Al"), Simge::GeriAl, QRect(2, 2, 30, 30), 22);
    yineleDugmesi_ =
        dugme(gecmisSeridi_, "yinele", {}, QStringLiteral("Yinele"), Simge::Yinele, QRect(2, 35, 30, 30), 22);
    // Undo and redo start disabled and flat.
    for (QToolButton* b : {geriAlDugmesi_, yineleDugmesi_}) {
        b->setAutoRaise(true);
        b->setEnabled(false);
    }

    // Orientation question: a 320×160 box with its caption across the top and two 90×90 buttons
    // with 72-pixel icons at x 50 and 180. It is hidden at start.
    sayfaturupanel = new QFrame(panelmasa);
    adlandir(sayfaturupanel, "sayfaturupanel", QStringLiteral("Sayfa Yönü"));
    sayfaturupanel->setStyleSheet(
        QStringLiteral("QFrame#sayfaturupanel{background:white;border:1px solid #7a7a7a;}"));
    sayfaturupanel->setCursor(Qt::PointingHandCursor);
    sayfaturupanel->resize(320, 160);
    Label1 = new QLabel(QStringLiteral("Resim Yataymı? Dikeymi?"), sayfaturupanel);
    adlandir(Label1, "Label1", Label1->text());
    Label1->setFont(pikselFont(QStringLiteral("Times New Roman"), 24, false, true));
    Label1->setStyleSheet(QStringLiteral("color:#FF0000;"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 8, 320, 34);
    dikeysayfa = dugme(sayfaturupanel, "dikeysayfa", {}, {}, Simge::Dikey, QRect(50, 54, 90, 90), 72);
    dikeysayfa->setAccessibleName(QStringLiteral("Dikey"));
    yataysayfa = dugme(sayfaturupanel, "yataysayfa", {}, {}, Simge::Yatay, QRect(180, 54, 90, 90), 72);
    yataysayfa->setAccessibleName(QStringLiteral("Yatay"));
    sayfaturupanel->hide();

    // The size panel builds its own fields; copying its four pointers lets the window's code use
    // the same member names directly.
    ebatgirpanel = new EbatPaneli(panelmasa);
    ebatw = ebatgirpanel->ebatw;
    ebath = ebatgirpanel->ebath;
    ebatgiriptal = ebatgirpanel->ebatgiriptal;
    ebatgirtamam = ebatgirpanel->ebatgirtamam;

    // The paper, with its maroon title label and the clickable panelhamur inside, starts hidden.
    panelkagit = new QFrame(panelmasa);
    adlandir(panelkagit, "panelkagit", QStringLiteral("Kağıt"));
    panelkagit->setAutoFillBackground(true);
    isim = new QLabel(QStringLiteral("Vemora Lokumix 2.01"), panelkagit);
    adlandir(isim, "isim", isim->text());
    isim->setFont(pikselFont(QStringLiteral("Arial"), 12, true));
    isim->setAlignment(Qt::AlignCenter);
    isim->setStyleSheet(QStringLiteral("background:#800000;color:white;"));

    panelhamur = new TiklanirPanel(panelkagit);
    adlandir(panelhamur, "panelhamur", QStringLiteral("Hamur"));
    panelhamur->setFrameShape(QFrame::Box);
    panelhamur->setLineWidth(1);
    panelhamur->setAutoFillBackground(true);

    // The crop tool builds its overlay (kespanel with kesbox and kescizgi), hidden.
    kirpma_ =
        new KirpmaAraci({*belge_, *gecmis_, panelhamur, this, gerial, kesilenikirp, kesilenisil, birebir,
                         [this](const QString& m) { mesajGoster(m); }, [this] { resimtemizle(); },
                         [this] { resimyenile(); }, [this] { TabakaGoster(); },
                         [this](bool acik) { beyazFonGoster(acik); }, [this] { gizlitext->setFocus(); },
                         [this] {
                             // If a drag is in progress, a left-button release with a null sender
                             // is sent to MouseUp so the drag ends before the crop tool goes on.
                             if (surukleyici_ && surukleyici_->surukleniyor())
                                 MouseUp(nullptr, Qt::LeftButton);
                         }});
    // kespanel is read back only after the crop tool has built its overlay.
    kespanel = kirpma_->kespanel();

    // Hidden label on the cutting surface, given the accessible name "Yazı Ölçüsü".
    resimyazisi = new QLabel(panelhamur);
    adlandir(resimyazisi, "resimyazisi", QStringLiteral("Yazı Ölçüsü"));
    resimyazisi->hide();
    panelkagit->hide();
}

void Tanasayfa::olusturMenuler() {
    resimmenu = new QMenu(this);
    resimmenu->setObjectName(QStringLiteral("resimmenu"));
    // Every action added through this lambda gets a Latin-1 object name, so it can be found by
    // name just like the widgets.
    auto ekle = [](QMenu* m, const char* ad, const QString& baslik) {
        QAction* a = m->addAction(baslik);
        a->setObjectName(QString::fromLatin1(ad));
        return a;
    };
    ArkayaGnder1 = ekle(resimmenu, "ArkayaGnder1", QStringLiteral("Arkaya Gönder"));
    Snrla1 = ekle(resimmenu, "Snrla1", QStringLiteral("Sayfaya Sığdır"));
    Ortala1 = ekle(resimmenu, "Ortala1", QStringLiteral("Ortala"));
    Saaevr1 = ekle(resimmenu, "Saaevr1", QStringLiteral("Sağa Çevir"));
    // Tag 1, the same value sagacevir carries; Solaevir1 gets no Tag here.
    Saaevr1->setProperty("Tag", 1);
    Solaevir1 = ekle(resimmenu, "Solaevir1", QStringLiteral("Sola Çevir"));
    ebatgir = ekle(resimmenu, "ebatgir", QStringLiteral("Ebat Gir"));
    cogalt = ekle(resimmenu, "cogalt", QStringLiteral("Çoğalt"));
    YuvarlakYap1 = ekle(resimmenu, "YuvarlakYap1", QStringLiteral("Yuvarlak Yap"));
    KareYap1 = ekle(resimmenu, "KareYap1", QStringLiteral("Kare Yap"));
    Sil1 = ekle(resimmenu, "Sil1", QStringLiteral("Sil"));
    Snrla1->setIcon(simge(Simge::Sigdir));
    Ortala1->setIcon(simge(Simge::Ortala));
    Saaevr1->setIcon(simge(Simge::SagaCevir));
    Solaevir1->setIcon(simge(Simge::SolaCevir));
    Sil1->setIcon(simge(Simge::Sil));

    // Context menu for text items: four actions, two of them with icons.
    yazimenu = new QMenu(this);
    yazimenu->setObjectName(QStringLiteral("yazimenu"));
    neGetir1 = ekle(yazimenu, "neGetir1", QStringLiteral("Öne Getir"));
    MenuItem4 = ekle(yazimenu, "MenuItem4", QStringLiteral("Ortala"));
    MenuItem8 = ekle(yazimenu, "MenuItem8", QStringLiteral("Çoğalt"));
    MenuItem11 = ekle(yazimenu, "MenuItem11", QStringLiteral("Sil"));
    MenuItem4->setIcon(simge(Simge::Ortala));
    MenuItem11->setIcon(simge(Simge::Sil));
}

void Tanasayfa::olusturDurumCubugu() {
    altcubuk = new QFrame(this);
    adlandir(altcubuk, "altcubuk", QStringLiteral("Durum Çubuğu"));
    altcubuk->setStyleSheet(QStringLiteral("QFrame#altcubuk{background:#f0f0f0;border-top:1px solid #c8c8c8;}"
                                           "QLabel{border-right:1px solid #c8c8c8;padding-left:3px;}"));
    // Eight cells laid left to right with x accumulating: "En :" starts at 315, and the widths add
    // up to 761. The cells with empty text start blank.
    const int genislik[8] = {100, 65, 50, 100, 30, 50, 35, 331};
    const QString metin[8] = {QStringLiteral("Kağıt Ebat: A4"), QStringLiteral("Kullanım :"),
                              QStringLiteral("Dikey"),          QString(),
                              QStringLiteral("En :"),           QString(),
                              QStringLiteral("Boy :"),          QString()};
    int x = 0;
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(metin[i], altcubuk);
        l->setObjectName(QStringLiteral("altcubuk%1").arg(i));
        QFont f = pikselFont(QStringLiteral("Segoe UI"), 12);
        // If Segoe UI is missing, the text falls back to Liberation Sans and then Arial.
        f.setFamilies(
            {QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        l->setFont(f);
        l->setGeometry(x, 1, genislik[i], 21);
        x += genislik[i];
        // altcubukPanel keeps the eight cells for later access; it must hold at least eight
        // entries.
        altcubukPanel[i] = l;
    }
    // Takes the window's width at this moment and a 23-pixel height; the bar's position is not set
    // here.
    altcubuk->resize(width(), 23);
}

} // namespace lokumix
