#pragma once
// The one window of the program: it owns the document, its view, the history and the tools, builds
// the controls (which carry the names the rest of the program knows them by) and runs the
// commands of its buttons and menus. Its handlers are in app/, one file per subject:
//   tanasayfa.cpp, olustur.cpp, baglantilar.cpp   start-up, the controls, shutdown
//   sayfa_olaylari.cpp                             page layout and orientation, new page
//   kayit_olaylari.cpp, surukle.cpp, cogalt.cpp    creating, selecting, dragging, duplicating
//   ice_aktar_olaylari.cpp, tara_olaylari.cpp      import and scan
//   boyut_olaylari.cpp, gorunum_olaylari.cpp       sizing, turning, appearance
//   yazi_olaylari.cpp                              the text panel
//   cikti_olaylari.cpp, yazici_ayari_olaylari.cpp  printing and saving
//   durum_olaylari.cpp                             the sheet as a value, for the history
//   is_olaylari.cpp                                job files (IsYoneticisi keeps the job itself)
// The crop tool and the key handler are classes of their own on narrow interfaces.
#include "core/boyutlama.h"
#include "pictures/ebatpaneli.h"
#include "platform/bilesenler.h"
#include "platform/diyaloglar.h"
#include "platform/renkdugmesi.h"
#include "sheet/belge.h"
#include "sheet/kayit.h"
#include "sheet/sayfa.h"
#include "sheet/sayfadurumu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <memory>

class QPrinter;
class QSettings;

namespace lokumix {

class Oge;
class TusYoneticisi;
class KirpmaAraci;
class Gecmis;
class SayfaGorunumu;
class Surukleyici;
class IsYoneticisi;
class Kurtarici;
struct Is;

// The state of the text panel that is not in its controls.
struct YaziAraclari {
    bool yaziguncelle = false; // while false, changes of the panel render nothing
    bool yeniyazi = true;      // the next change of the text box starts a new text
    int buyutyon = 0;          // +1 or -1 for a size step
    bool kalin = false;        // the bold and italic toggles: the style of the text being typed
    bool italik = false;
    // The text box as its change handler last took it: a step begun by typing reads the text from
    // before the key, which the box no longer shows.
    QString kutu;
};

// What the save dialog remembers between uses.
struct KayitDiyalogu {
    QString fileName;
    int filterIndex = 1;
};

class Tanasayfa : public QWidget {
    Q_OBJECT
  public:
    explicit Tanasayfa(Diyaloglar* diyaloglar = nullptr, QWidget* ebeveyn = nullptr);
    ~Tanasayfa() override;

    // ---- the document and its view ----
    Belge& belge() { return *belge_; }
    const Belge& belge() const { return *belge_; }
    const SayfaGorunumu& gorunum() const { return *gorunum_; }
    const Surukleyici& surukleyici() const { return *surukleyici_; }

    // ---- state of the tools ----
    YaziAraclari yaziAraclari;
    KayitDiyalogu kaydedici;
    QString gecicidizin; // this run's private folder for working copies, ending in '/'
    QString resimlerim;  // the user's pictures folder
    TColor seffafrenk = 0;

    // ---- top level ----
    TiklanirEtiket* siparisetiket;
    TiklanirEtiket* logo;
    QLineEdit* gizlitext;
    QFrame* panelmasa;
    QWidget* altcubuk;
    QLabel* altcubukPanel[8];
    QFrame* resimpanel;
    QFrame* yazipanel;
    QFrame* sagpanel;
    QMenu* resimmenu;
    QMenu* yazimenu;

    // ---- work area ----
    QFrame* dosyalar;
    QToolButton* yenidosya;
    QToolButton* kaydet;
    QToolButton* yazdir;
    QToolButton* onizleme;
    QFrame* sayfaturupanel;
    QLabel* Label1;
    QToolButton* dikeysayfa;
    QToolButton* yataysayfa;
    EbatPaneli* ebatgirpanel;
    QLineEdit* ebatw;
    QLineEdit* ebath;
    QPushButton* ebatgiriptal;
    QPushButton* ebatgirtamam;
    QFrame* panelkagit;
    QLabel* isim;
    TiklanirPanel* panelhamur;
    QFrame* kespanel;
    QLabel* resimyazisi;

    // ---- picture tools ----
    QToolButton *dosyaac, *resimtara, *farklikaydet, *resimsil;
    QToolButton *kucult, *buyult, *sinirla, *ortala, *solacevir, *sagacevir;
    QToolButton *BitBtn1, *BitBtn2, *kesilenikirp, *kesilenisil, *gerial;
    QCheckBox *birebir, *gritonbuton, *beyazfonbuton;

    // ---- text tools ----
    QLineEdit* yazi;
    QToolButton *yazieklebutton, *yazisil;
    QComboBox* fontliste;
    QToolButton *kalinyazi, *italikyazi;
    QComboBox *fontboyuu, *golgeboyuu, *konturboyuu;
    RenkDugmesi *yazirengi, *golgerengi, *konturrengi;
    QToolButton *SpeedButton5, *SpeedButton6, *SpeedButton8, *SpeedButton7;
    QCheckBox* yuvarlak;

    // ---- presets and layer ----
    QPushButton* presetler[8]; // BitBtn3 .. BitBtn10
    QLabel* tabakaadi;
    QFrame* tabakapanel;
    ResimKutusu* tabaka;

    // ---- menus ----
    QAction *ArkayaGnder1, *Snrla1, *Ortala1, *Saaevr1, *Solaevir1, *ebatgir, *cogalt, *YuvarlakYap1,
        *KareYap1, *Sil1;
    QAction *neGetir1, *MenuItem4, *MenuItem8, *MenuItem11;

    Diyaloglar& diyaloglar() { return *diyaloglar_; }
    // The sheet's item widgets in stacking order, bottom first.
    QList<Oge*> ogeler() const;
    // The widget of an item on the sheet, null for none.
    Oge* ogeWidget(const OgeKimligi& k) const;
    void mesajGoster(const QString& metin, bool ekranOrtasi = false);

    // ---- start-up and shutdown ----
    // Recovery copies: those that programs no longer running left are offered ("Geri Yükle", "Sil",
    // "Sonra"), then this program's own is kept while the sheet has unsaved work. The program calls
    // it once its window shows; without it no copy is written.
    void kurtarmayiBaslat();
    // A quit by signal (a logout, a shutdown): the recovery copy is written now, and kept.
    void sinyalleKapaniyor();
    void FormCreate();
    void kapanis();
    void tempsil(int slot);
    static bool sessiz(int tus); // true when the key is dropped before it reaches the box
    void siparisetiketClick();
    void logoClick();
    void tuslar(QKeyEvent* e);

    // ---- page ----
    void kagitboyut();
    void dikeysayfaClick();
    void yataysayfaClick();
    void yenidosyaClick();
    static void resimortala(QWidget* gelen1, QWidget* gelen2);

    // ---- registry and selection ----
    Oge* resimekle();
    Oge* yaziekle();
    void resimsilClick();
    void yazisilClick();
    void resimsecici(Oge* sender);
    void yazisecici(Oge* sender);
    void resimyenile();
    void TabakaGoster();
    void resimtemizle();
    void cogaltClick();

    // ---- dragging and arranging ----
    void mousedown(Oge* sender, Qt::MouseButton tus, QPoint imlec);
    void mousemove(Oge* sender, QPoint imlec);
    void MouseUp(Oge* sender, Qt::MouseButton tus);
    void arkayaGonder();
    void neGetir1Click();
    void ortalaa();

    // ---- picture import ----
    void dosyaacClick();
    void suruklebirak(const QStringList& dosyalar);
    // The pictures named on the command line: opened as dropped files, after the page is chosen.
    void acilisDosyalari(const QStringList& dosyalar);
    bool DosyaOku(const QString& dosya);
    // Shows `bmp`, the current picture's file already decoded (a scan is decoded off this thread),
    // fitted and centred.
    void resimciz(const Bitmap& bmp);
    void resimsinirla(bool kutuoranli);
    void resimtaraClick();

    // ---- picture sizing and turning ----
    void buyultt(int yon); // the Tag of "Büyült" (+1) or "Küçült" (-1)
    void sinirlaa();
    void resimebat(Genis w, Genis h);
    void baton3();
    void baton2();
    void Yuvarlak0no();
    void Yuvarlak1no();
    void Yuvarlak2no();
    void Kare0no();
    void Kare1no();
    void Kare2no();
    void ebatgirClick();
    void ebatgirkapat();
    void ebatgirtamamClick();
    void resimcevir(int tag); // Tag 1 turns right, anything else left
    void KareYap1Click();
    void YuvarlakYap1Click();

    // ---- picture appearance ----
    void gritonbutonclick();
    void beyazfonbutonclick();
    // The "Siyah Beyaz" and "Beyaz Fon" boxes show a picture's flags (kept as the tools' state).
    void griGoster(bool acik);
    void beyazFonGoster(bool acik);
    void resimyuvarla();
    void gerialClick();

    // ---- crop tool ----
    KirpmaAraci& kirpmaAraci() { return *kirpma_; }

    // ---- undo and redo ----
    Gecmis& gecmis() { return *gecmis_; }
    // The sheet as a value, and a value shown on the sheet with every control that shows it.
    SayfaDurumu durum() const;
    void durumGoster(const SayfaDurumu& d);

    // ---- texts ----
    void yaziresim();
    void yeniyaziekle();
    void kalinyaziClick();
    void italikyaziClick();
    void yazicevirclick(int aci);
    void yazibuyult();
    void stilRenkleri(); // the captions of the bold and italic toggles show whether each is on

    // ---- output ----
    void yazdirClick();
    void sayfakaydetClick();
    void farklikaydetClick();
    void onizlemeClick();
    void yaziciAyariClick(); // "Yazıcı Ayarı": each printer's correction and its test page

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    Belge* belge_ = nullptr;           // a child of the window
    SayfaGorunumu* gorunum_ = nullptr; // a child of the sheet panel
    std::unique_ptr<Surukleyici> surukleyici_;
    const Kayit& kayit() const { return belge_->kayit(); }
    const SayfaModeli& sayfa() const { return belge_->sayfa(); }
    const BelgeSecimi& secim() const { return belge_->secim(); }
    // The selection changed by `degisiklik`, through the document.
    void secimDegistir(const std::function<void(BelgeSecimi&)>& degisiklik);
    // The current picture and the selected item, as the document holds them; null for none.
    const OgeDurumu* seciliResim() const;
    const OgeDurumu* secili() const;
    // The item's box moved to the middle of the sheet panel.
    void ogeyiOrtala(const OgeKimligi& k);
    // The current picture's box becomes `kutu`: placed there, its size the size target, shown
    // through resimyenile.
    void kutuyaGetir(const QRect& kutu);
    void olustur();
    void olusturResimPaneli();
    void olusturYaziPaneli();
    void olusturSagPanel();
    void olusturMasa();
    void olusturMenuler();
    void olusturDurumCubugu();
    void baglantilar();
    void ogeBagla(Oge* oge);
    void durumCubuguYerlesim();
    void hazirEbatUygula(int hangi);
    QSize logoBoyutu_;
    std::unique_ptr<Diyaloglar> sahipDiyaloglar_;
    Diyaloglar* diyaloglar_;
    std::unique_ptr<QTemporaryDir> geciciKlasor_;
    bool kapandi_ = false;
    // One printer for the run: the print dialog opens on the printer, copies and options last chosen.
    std::unique_ptr<QPrinter> yazici_;
    QPrinter& baskiYazicisi();
    std::unique_ptr<TusYoneticisi> tusYoneticisi_;
    QStringList bekleyenDosyalar_; // named on the command line, waiting for the page to be chosen
    void bekleyenleriAc();
    KirpmaAraci* kirpma_ = nullptr; // a child of the window
    // The history of the sheet, with its two buttons in a strip of their own under the file strip:
    // it stays usable while the page chooser is shown.
    std::unique_ptr<Gecmis> gecmis_;
    QFrame* gecmisSeridi_ = nullptr;
    QToolButton* geriAlDugmesi_ = nullptr;
    QToolButton* yineleDugmesi_ = nullptr;
    OnizlemeDurumu onizleme_; // what the layer preview shows
    // Whether the gray and white-background boxes and the text delete button are on; kept here, as
    // the size entry disables their panels while it is open.
    struct Etkinlik {
        bool gri = true, beyaz = true, yaziSil = true;
    } etkin_;
    // What the gray and white-background boxes show: the current picture's flags, or what the user
    // last clicked with no picture current.
    struct Isaretler {
        bool gri = false, beyaz = true;
    } isaret_;
    // The status bar's size read-out, as resimyenile last wrote it (a new page keeps it).
    QString enMetni_, boyMetni_;
    void olcuGoster(const QString& en, const QString& boy);
    void resimKutulariEtkin(bool etkin); // the gray and white-background boxes
    void yaziSilEtkin(bool etkin);
    void onizlemeGoster();                        // the layer preview and its name show onizleme_
    void yaziPaneliniDoldur();                    // the text tools show the selected text
    QString yaziAdimi(const QObject* kutu) const; // the step a change of a text tool makes

    QToolButton* yaziciayari_ = nullptr; // "Yazıcı Ayarı", under the print preview

    // Job files: their strip under the file strip (usable while the page chooser shows), the
    // program's settings (the recent jobs) and the job the sheet is.
    QFrame* isSeridi_ = nullptr;
    QToolButton* isKaydet_ = nullptr; // "Farklı Kaydet" on its drop-down
    QToolButton* isAc_ = nullptr;
    QToolButton* sonIsler_ = nullptr;
    std::unique_ptr<QSettings> ayarlar_;
    IsYoneticisi* isler_ = nullptr;        // a child of the window
    std::unique_ptr<Kurtarici> kurtarici_; // from kurtarmayiBaslat on
    void kurtariciyiKur(const QString& klasor);
    void isSeridiniKur();
    void isDugmeleriniGuncelle(); // "İş Kaydet" needs a page
    Is isHali() const;            // the sheet as a job
    // Puts an opened job on the sheet, as if the program had started with it; false (the sheet as
    // it was, the user told why) when its working copies or texts could not be made.
    bool isYukle(const Is& is);
};

} // namespace lokumix
