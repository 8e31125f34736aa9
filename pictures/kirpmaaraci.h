#pragma once
// The crop tool: a square or round frame over the selected picture that keeps only the framed part
// (crop) or makes it see-through (erase).
//
// While crop mode is on, the overlay `kespanel` lies exactly over the picture's box, shows a copy of
// the picture (`kesbox`) and carries the frame (`kescizgi`), which the mouse moves and resizes and
// the arrow keys move. Crop mode belongs to the picture it was entered for: anything that selects,
// resizes, turns or deletes leaves it through the window's resimtemizle / resimyenile, and applying
// checks that the picture is still the one under the overlay.
#include "pictures/kirpma.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;

namespace lokumix {

class Belge;
class Gecmis;
struct OgeDurumu;
class KesimResmi;
class KesimCercevesi;

// What the crop tool works with: the document and its history, the sheet panel its overlay lies on,
// the buttons it drives, and what it asks of the window.
struct KirpmaBaglami {
    Belge& belge;
    Gecmis& gecmis;
    QWidget* panel;           // the sheet panel: the overlay is a child of it
    QWidget* pencere;         // the window: when it loses the focus, a drag of the frame ends
    QAbstractButton* sifirla; // its caption and colour follow crop mode
    QAbstractButton* kirp;    // "Kırp" and the crop panel's "Sil", on in crop mode
    QAbstractButton* sil;
    QAbstractButton* esit; // "Eşit": the frame keeps equal sides
    std::function<void(const QString&)> mesaj;
    std::function<void()> kirpmadanCik; // the window leaves crop mode (resimtemizle)
    std::function<void()> resimyenile;  // the current picture's new box is shown
    std::function<void()> tabakaGoster; // the layer preview shows the current picture
    std::function<void(bool)> beyazFonGoster;
    std::function<void()> odakla;           // the keyboard focus to the sheet
    std::function<void()> suruklemeyiBitir; // a drag of an item, if one is on, ends
};

class KirpmaAraci : public QObject {
    Q_OBJECT
  public:
    // Builds the hidden overlay on the sheet panel.
    explicit KirpmaAraci(KirpmaBaglami baglam);
    ~KirpmaAraci() override;

    QFrame* kespanel() const { return kespanel_; }
    QWidget* kesbox() const;
    QWidget* kescizgi() const;
    // Bytes the picture copy under the frame holds beyond the picture itself: at most what can be
    // seen of the overlay, whatever the picture's zoom.
    qint64 kesboxBellegi() const;

    // ---- state ----
    bool aktif() const;                                   // crop mode: the document's crop picture is set
    const QString& kessekli() const { return kessekli_; } // "kare", "yuvarlak", or empty before first use
    QRect cerceve() const;                                // the frame's box in overlay (picture-box) pixels
    bool surukleniyor() const { return surukleniyor_; }
    const KoseTutma& tutma() const { return tutma_; }
    const Bitmap& cerceveResmi() const; // the frame's picture as kescizgisi drew it last

    // ---- commands ----
    // "Köşeli Kes" (tag 0) and "Yuvarlak Kes" (tag 1): enter crop mode over the selected picture, or
    // change the shape while in it.
    void kirpbutonClick(int tag);
    // "Kırp" and a double click on the frame: keep only the framed part, at full resolution.
    void resimkirp();
    // The crop panel's "Sil": fill the framed part with the picture's transparent colour.
    void silici();
    // Leaves crop mode: hides the overlay and ends a drag of the frame. The window's resimtemizle
    // calls this; it does not touch the window's buttons.
    void birak();
    // The reset button's cancel ("Vazgeç"): leaves crop mode and the caption reads "Sıfırla". The
    // picture is not changed.
    void vazgec();
    // Esc: in crop mode, leaves it and the caption reads "Resim Sıfırla"; true when it did.
    bool escBasildi();
    // The reset button's caption, kept here and shown on the button: "Vazgeç" in crop mode,
    // "Resim Sıfırla" once crop mode is left with Esc or by a crop, "Sıfırla" otherwise.
    const QString& sifirlaBasligi() const { return sifirlaBasligi_; }
    void sifirlaBasligiYaz(const QString& baslik);
    // Moves the frame by (dx, dy) in overlay pixels, kept inside the overlay (the arrow keys).
    void cerceveyiKaydir(int dx, int dy);

    // ---- the frame's mouse handling; positions are the cursor's, in screen coordinates ----
    void k_mousedown(Qt::MouseButton tus, QPoint imlec);
    void k_mousemove(QPoint imlec);
    void k_mouseup();
    // Draws the frame's picture for its current size and shape.
    void kescizgisi();

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    // The picture crop mode was entered for, while it is still the selected one; else none.
    const OgeDurumu* resim() const;
    void suruklemeyiBitir();
    void imlecGoster(KesImlec imlec);

    KirpmaBaglami w_;
    QString sifirlaBasligi_ = QStringLiteral("Sıfırla");
    QPointer<QFrame> kespanel_;
    QPointer<KesimResmi> kesbox_;
    QPointer<KesimCercevesi> kescizgi_;
    int kaynakSlot_ = 0; // the picture crop mode was entered for
    QString kessekli_;
    KoseTutma tutma_;
    bool surukleniyor_ = false;
    QPoint sonimlec_;
    bool imlecDegisti_ = false;
};

} // namespace lokumix
