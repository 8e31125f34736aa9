#include "pictures/kirpmaaraci.h"

#include "items/oge.h"
#include "pictures/gorunum.h"
#include "pictures/resim_mesajlari.h"
#include "sheet/belge.h"
#include "sheet/gecmis.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <new>

namespace lokumix {

namespace {

// The overlay takes every click over its picture: nothing beneath it is selected or dragged, and
// the sheet does not see a click to start a new text.
class KesimPaneli : public QFrame {
  public:
    using QFrame::QFrame;

  protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
};

Qt::CursorShape imlecSekli(KesImlec imlec) {
    switch (imlec) {
    case KesImlec::Tasi:
        return Qt::SizeAllCursor;
    case KesImlec::SolUstSagAlt:
        return Qt::SizeFDiagCursor;
    case KesImlec::SagUstSolAlt:
        return Qt::SizeBDiagCursor;
    case KesImlec::Normal:
        break;
    }
    return Qt::ArrowCursor;
}

void basligiBoya(QWidget* dugme, Qt::GlobalColor renk) {
    QPalette p = dugme->palette();
    p.setColor(QPalette::ButtonText, renk);
    dugme->setPalette(p);
}

} // namespace

// The copy of the picture under the frame, stretched over the overlay and opaque, drawn as the item
// draws it. What can be seen of it is drawn once per picture and size and kept: a moving frame only
// has the part it uncovers copied again. The box of a zoomed picture can be many times larger than
// the sheet, so only the part that can be seen is kept, never the whole box.
class KesimResmi : public QWidget {
  public:
    using QWidget::QWidget;
    void setResim(const Bitmap& resim) {
        resim_ = resim;
        cizilecek_ = QImage();
        onbellek_ = QImage();
        update();
    }
    // Bytes held beyond the picture itself.
    qint64 bellek() const {
        qint64 b = onbellek_.sizeInBytes();
        if (!cizilecek_.isNull() && cizilecek_.cacheKey() != resim_.goruntu().cacheKey())
            b += cizilecek_.sizeInBytes();
        return b;
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (resim_.bos() || width() <= 0 || height() <= 0) return;
        const QRect gorunen = e->rect() & rect();
        if (gorunen.isEmpty()) return;
        if (cizilecek_.isNull() || cizilecekBoyutu_ != size()) {
            cizilecek_ = cizimIcin(resim_, size(), false);
            cizilecekBoyutu_ = size();
            onbellek_ = QImage();
        }
        if (cizilecek_.isNull()) return;
        QPainter p(this);
        if (onbellek_.isNull() || !onbellekYeri_.contains(gorunen)) {
            const QRect alan = visibleRegion().boundingRect() & rect();
            if (!alan.contains(gorunen)) {
                // Drawn from outside the screen (a grab of the whole box): straight from the picture.
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                const qreal sx = qreal(cizilecek_.width()) / width(),
                            sy = qreal(cizilecek_.height()) / height();
                p.drawImage(
                    QRectF(gorunen), cizilecek_,
                    QRectF(gorunen.x() * sx, gorunen.y() * sy, gorunen.width() * sx, gorunen.height() * sy));
                return;
            }
            onbellek_ = kutuParcasi(cizilecek_, size(), alan);
            onbellekYeri_ = alan;
            if (onbellek_.isNull()) return;
        }
        p.drawImage(gorunen.topLeft(), onbellek_, gorunen.translated(-onbellekYeri_.topLeft()));
    }

  private:
    Bitmap resim_;
    QImage cizilecek_; // the picture, or its halvings for a box much smaller than it
    QSize cizilecekBoyutu_;
    QImage onbellek_; // the part onbellekYeri_ of the box, drawn
    QRect onbellekYeri_;
};

// The frame: its picture drawn without its white, so only the red lines, handles and dots show.
// Its mouse events are the tool's.
class KesimCercevesi : public QWidget {
  public:
    KesimCercevesi(KirpmaAraci& arac, QWidget* ebeveyn) : QWidget(ebeveyn), arac_(arac) {
        setMouseTracking(true);
    }
    void setCizim(const Bitmap& cizim) {
        cizim_ = cizim;
        update();
    }
    const Bitmap& cizim() const { return cizim_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        gerdir(p, rect(), cizim_, true);
    }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        arac_.k_mousedown(e->button(), e->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        if (e->buttons() == Qt::NoButton) {
            // Hovering shows what a press would do.
            setCursor(imlecSekli(tutmaBolgesi(rect(), e->position().toPoint()).imlec));
            return;
        }
        arac_.k_mousemove(e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        arac_.k_mouseup();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        QPointer<KesimCercevesi> ben(this);
        arac_.k_mouseup();
        arac_.resimkirp();
        // A crop too small to apply leaves crop mode on: the second press then acts as a press.
        if (ben && arac_.aktif()) arac_.k_mousedown(e->button(), e->globalPosition().toPoint());
    }

  private:
    KirpmaAraci& arac_;
    Bitmap cizim_;
};

KirpmaAraci::KirpmaAraci(KirpmaBaglami baglam) : QObject(baglam.pencere), w_(std::move(baglam)) {
    auto* panel = new KesimPaneli(w_.panel);
    panel->setObjectName(QStringLiteral("kespanel"));
    panel->setAccessibleName(QStringLiteral("Kesim"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xab, 0xab, 0xab)); // the work area's colour
    panel->setPalette(pal);
    kespanel_ = panel;

    kesbox_ = new KesimResmi(panel);
    kesbox_->setObjectName(QStringLiteral("kesbox"));
    kesbox_->setAccessibleName(QStringLiteral("Kesilecek Resim"));
    kescizgi_ = new KesimCercevesi(*this, panel);
    kescizgi_->setObjectName(QStringLiteral("kescizgi"));
    kescizgi_->setAccessibleName(QStringLiteral("Kesim Çerçevesi"));
    panel->hide();

    // A drag of the frame ends when the window loses the focus.
    w_.pencere->installEventFilter(this);
    // Crop mode ends with its picture, and with a state restored: the overlay goes with it.
    connect(&w_.belge, &Belge::degisti, this, [this](Belge::Degisiklik ne) {
        if ((ne == Belge::Degisiklik::Kirpma || ne == Belge::Degisiklik::Hepsi) && !aktif() && kespanel_ &&
            !kespanel_->isHidden())
            birak();
    });
}

KirpmaAraci::~KirpmaAraci() {
    if (imlecDegisti_) QGuiApplication::restoreOverrideCursor();
}

QWidget* KirpmaAraci::kesbox() const {
    return kesbox_.data();
}

qint64 KirpmaAraci::kesboxBellegi() const {
    return kesbox_ ? kesbox_->bellek() : 0;
}

QWidget* KirpmaAraci::kescizgi() const {
    return kescizgi_.data();
}

bool KirpmaAraci::aktif() const {
    return w_.belge.kirpilan() != 0;
}

QRect KirpmaAraci::cerceve() const {
    return kescizgi_ ? kescizgi_->geometry() : QRect();
}

const Bitmap& KirpmaAraci::cerceveResmi() const {
    static const Bitmap bos;
    return kescizgi_ ? kescizgi_->cizim() : bos;
}

const OgeDurumu* KirpmaAraci::resim() const {
    const Belge& b = w_.belge;
    if (kaynakSlot_ <= 0 || b.kirpilan() != kaynakSlot_ || b.secim().seciliResim != kaynakSlot_ ||
        b.secim().aktifresim != kaynakSlot_)
        return nullptr;
    return b.oge({RESIM, kaynakSlot_});
}

void KirpmaAraci::kirpbutonClick(int tag) {
    const Belge& b = w_.belge;
    const OgeDurumu* r = b.secim().seciliResim > 0 ? b.oge({RESIM, b.secim().seciliResim}) : nullptr;
    if (b.secim().aktifresim == 0 || !r) {
        w_.mesaj(QStringLiteral("Resim Seçili Değil..."));
        return;
    }
    kessekli_ = tag == 1 ? YUVARLAK : KARE;
    if (aktif()) {
        if (resim()) {
            kescizgisi();
            return;
        }
        // The overlay lies over another picture than the selected one: start again over this one.
        w_.kirpmadanCik();
    }
    if (!kespanel_ || !kesbox_ || !kescizgi_) return;
    // The item drag and the frame drag never run at once.
    w_.suruklemeyiBitir();

    kaynakSlot_ = b.secim().aktifresim;
    kesbox_->setResim(r->resim);
    kespanel_->show();
    kespanel_->setGeometry(r->kutu);
    kesbox_->setGeometry(QRect(QPoint(0, 0), r->kutu.size()));
    kespanel_->raise();
    kescizgi_->setGeometry(ilkCerceve(r->kutu.size()));
    w_.belge.kirpilanAyarla(kaynakSlot_);
    kescizgisi();

    sifirlaBasligiYaz(QStringLiteral("Vazgeç"));
    basligiBoya(w_.sifirla, Qt::red);
    w_.sil->setEnabled(true);
    w_.kirp->setEnabled(true);
    w_.odakla();
}

void KirpmaAraci::kescizgisi() {
    if (!kescizgi_) return;
    try {
        kescizgi_->setCizim(kesimCizgisi(kescizgi_->size(), kessekli_ == YUVARLAK));
    } catch (const std::bad_alloc&) {
        // The frame keeps its last picture.
    }
}

void KirpmaAraci::birak() {
    suruklemeyiBitir();
    if (kespanel_) kespanel_->hide();
    // The copy is not needed any more; the next entry takes a fresh one.
    if (kesbox_) kesbox_->setResim(Bitmap());
    kaynakSlot_ = 0;
    w_.belge.kirpilanAyarla(0);
}

void KirpmaAraci::vazgec() {
    w_.kirpmadanCik();
    sifirlaBasligiYaz(QStringLiteral("Sıfırla"));
}

void KirpmaAraci::sifirlaBasligiYaz(const QString& baslik) {
    sifirlaBasligi_ = baslik;
    w_.sifirla->setText(baslik);
}

bool KirpmaAraci::escBasildi() {
    if (!aktif()) return false;
    w_.kirpmadanCik();
    sifirlaBasligiYaz(QStringLiteral("Resim Sıfırla"));
    return true;
}

void KirpmaAraci::cerceveyiKaydir(int dx, int dy) {
    if (!aktif() || !kescizgi_) return;
    kescizgi_->move(kaydirilmis(cerceve(), QPoint(dx, dy), kespanel_->size()).topLeft());
}

void KirpmaAraci::imlecGoster(KesImlec imlec) {
    if (imlec == KesImlec::Normal) {
        if (imlecDegisti_) QGuiApplication::restoreOverrideCursor();
        imlecDegisti_ = false;
        return;
    }
    if (imlecDegisti_)
        QGuiApplication::changeOverrideCursor(imlecSekli(imlec));
    else
        QGuiApplication::setOverrideCursor(imlecSekli(imlec));
    imlecDegisti_ = true;
}

void KirpmaAraci::suruklemeyiBitir() {
    imlecGoster(KesImlec::Normal);
    surukleniyor_ = false;
}

void KirpmaAraci::k_mousedown(Qt::MouseButton tus, QPoint imlec) {
    if (!aktif()) return;
    w_.suruklemeyiBitir();
    const QPoint O = kespanel_->mapToGlobal(QPoint(0, 0));
    tutma_ = tutmaBolgesi(cerceve().translated(O), imlec);
    imlecGoster(tutma_.imlec);
    if (tus == Qt::LeftButton) {
        sonimlec_ = imlec;
        surukleniyor_ = true;
    } else {
        surukleniyor_ = false;
    }
}

void KirpmaAraci::k_mousemove(QPoint imlec) {
    if (!surukleniyor_ || !aktif()) return;
    const QRect once = cerceve();
    const QRect yeni = cerceveAdimi(once, tutma_, imlec - sonimlec_, kespanel_->size(), w_.esit->isChecked());
    sonimlec_ = imlec;
    if (yeni.size() != once.size()) {
        kescizgi_->setGeometry(yeni);
        kescizgisi();
    } else if (yeni.topLeft() != once.topLeft()) {
        kescizgi_->move(yeni.topLeft());
    }
}

void KirpmaAraci::k_mouseup() {
    suruklemeyiBitir();
}

bool KirpmaAraci::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == w_.pencere && olay->type() == QEvent::WindowDeactivate) suruklemeyiBitir();
    return false;
}

void KirpmaAraci::resimkirp() {
    if (!aktif()) return;
    const GecmisAdimi adim(w_.gecmis, QStringLiteral("Kırp"));
    const OgeDurumu* r = resim();
    if (!r) {
        w_.kirpmadanCik();
        return;
    }
    Belge& b = w_.belge;
    const OgeKimligi k = kimlik(*r);
    const QRect kutu = r->kutu;
    const QRect c = cerceve();
    const auto kaynak = kirpmaKaynagi(r->resim.boyut(), kutu.size(), c);
    if (!kaynak) return;
    const int slot = kaynakSlot_;
    ResimSlotu s = b.kayit().resim(slot);
    const bool gri = s.resimgriton;
    // Everything is made before anything changes: when memory runs out, nothing has.
    Bitmap parca, gorunen;
    try {
        parca = parcaal(gri ? s.resimrenkli : r->resim, *kaynak);
        if (kessekli_ == YUVARLAK) parca = yuvarlakkes(parca);
        gorunen = gri ? gritonla(parca) : parca;
    } catch (const std::bad_alloc&) {
        w_.mesaj(bellekYetmedi());
        return;
    }
    suruklemeyiBitir();
    const QRect yeniKutu = kirpilmisKutu(kutu, c);
    b.kutuAyarla(k, QRect(yeniKutu.topLeft(), kutu.size()));
    BelgeSecimi sec = b.secim();
    sec.hedefen = yeniKutu.width();
    sec.hedefboy = yeniKutu.height();
    b.sec(sec);
    s.resimrenkli = parca;
    b.resimSlotuAyarla(slot, s);
    b.resimAyarla(k, gorunen);
    w_.resimyenile();
    w_.kirpmadanCik();
    sifirlaBasligiYaz(QStringLiteral("Resim Sıfırla"));
}

void KirpmaAraci::silici() {
    if (!aktif()) return;
    const GecmisAdimi adim(w_.gecmis, QStringLiteral("Seçilen Kısmı Sil"));
    const OgeDurumu* r = resim();
    if (!r) {
        w_.kirpmadanCik();
        return;
    }
    const auto bolge = silmeBolgesi(r->resim.boyut(), r->kutu.size(), cerceve());
    if (!bolge) return;
    Belge& b = w_.belge;
    const OgeKimligi kim = kimlik(*r);
    const int slot = kaynakSlot_;
    // The slot as the registry holds it, read before anything changes it: a copy would hold the
    // master twice, and it would never be erased in place.
    const ResimSlotu& s = b.kayit().resimTablosu().at(slot);
    const bool gri = s.resimgriton;
    const TColor k = r->resim.seffafRenk();
    const bool yuvarlak = kessekli_ == YUVARLAK;
    // In gray the box shows the gray of the colour master, and only the erased part of either
    // changes: the gray is copied with the region filled with its gray, and the master, which the
    // slot holds alone unless something kept a copy, is erased where it lies.
    const bool griBolgede = gri && r->resim.boyut() == s.resimrenkli.boyut();
    const bool yerinde = griBolgede && tekSahipli(s.resimrenkli);
    Bitmap silinmis, gorunen;
    try {
        if (griBolgede) {
            gorunen = griBolgeSil(r->resim, *bolge, yuvarlak, k);
            if (!yerinde) silinmis = bolgeSil(s.resimrenkli, *bolge, yuvarlak, k);
        } else {
            silinmis = bolgeSil(gri ? s.resimrenkli : r->resim, *bolge, yuvarlak, k);
            gorunen = gri ? gritonla(silinmis) : silinmis;
        }
    } catch (const std::bad_alloc&) {
        w_.mesaj(bellekYetmedi());
        return;
    }
    suruklemeyiBitir();
    b.seffafAyarla(kim, true);
    b.kayitDuzenle(
        [&](Kayit& kayit) {
            ResimSlotu& m = kayit.resim(slot);
            if (yerinde)
                bolgeSilYerinde(m.resimrenkli, *bolge, yuvarlak, k);
            else
                m.resimrenkli = silinmis;
            // The picture is see-through now: its white background is off, and the box says so.
            m.resimbeyazfon = false;
        },
        kim);
    b.resimAyarla(kim, gorunen);
    w_.beyazFonGoster(false);
    w_.tabakaGoster();
    w_.kirpmadanCik();
}

} // namespace lokumix
