#pragma once
// The history of the sheet: every change as a step that can be undone and redone.
//
// A step holds the sheet as it was before and after the change (SayfaDurumu values, which share
// their pictures' pixels with the sheet and with each other). A handler marks its work as one step
// with a GecmisAdimi on its stack; steps started inside another belong to it. The state before is
// read when the outermost begins, the state after when it ends, and a step that left the sheet as
// it was is not kept. Typing a text and moving with the keys make one step per pause: steps of the
// same name on the same item less than a second apart become one. A drag is one step from press to
// release.
//
// At most AZAMI_ADIM steps and AZAMI_PIKSEL bytes of pixels that only the history holds are kept;
// the oldest steps go first. A working copy stays on disk while the sheet or any kept step names it,
// and is removed when none does.
#include "sheet/sayfadurumu.h"

#include <QObject>
#include <QSet>
#include <QUndoStack>
#include <functional>
#include <memory>

class QAbstractButton;
class QWidget;

namespace lokumix {

class Gecmis : public QObject {
    Q_OBJECT
  public:
    static constexpr int AZAMI_ADIM = 100;
    static constexpr qint64 AZAMI_PIKSEL = qint64(256) << 20;
    static constexpr qint64 BIRLESME_MS = 1000;

    using Durum = std::shared_ptr<const SayfaDurumu>;

    // oku reads the sheet as it is; goster shows a state on the sheet.
    Gecmis(std::function<SayfaDurumu()> oku, std::function<void(const SayfaDurumu&)> goster);
    ~Gecmis() override;

    // ---- steps ----
    void basla();
    void bitir(const QString& ad, bool birlesir);
    // A drag: the state before is read at the press, the step made at the release.
    void suruklemeBasladi();
    void suruklemeBitti(const QString& ad);

    // ---- undo and redo; nothing while a step is being made or other work runs ----
    void geriAl();
    void yinele();
    bool geriAlinabilir() const { return yigin_.canUndo(); }
    bool yinelenebilir() const { return yigin_.canRedo(); }
    QString geriAlAdi() const { return yigin_.undoText(); }
    QString yineleAdi() const { return yigin_.redoText(); }
    int adimSayisi() const { return yigin_.count(); }
    // The values the steps hold, each counted once: a step that begins where the one below it
    // ended shares that value with it.
    int tutulanDurumSayisi() const;
    const QUndoStack& yigin() const { return yigin_; }

    // Bytes of pixels the kept steps hold that the sheet does not.
    qint64 tutulanPiksel() const;
    void setPikselSiniri(qint64 bayt) { pikselSiniri_ = bayt; }
    // The working copies the kept steps name (a step in the making and a drag's start included).
    QSet<QString> tutulanDosyalar() const;
    // Forgets every step; working copies nobody needs any more are removed. The sheet as it is
    // counts as saved.
    void temizle();

    // ---- saved or not ----
    // The sheet as it is now is the one saved (or one with nothing to save).
    void kaydedildi();
    // Whether the sheet differs from the one last saved: undo and redo back to it make it the same
    // again; once its step has fallen off the history, or been replaced by a new one, it never is.
    bool kaydedilmemis() const { return !yigin_.isClean(); }
    // The sheet as it is now counts as not saved (a recovered sheet, whatever the history holds).
    void kaydedilmemisSay();

    // ---- the window ----
    // The two buttons: enabled while there is something to do, their tool tips name the step.
    void dugmeleriBagla(QAbstractButton* geriAl, QAbstractButton* yinele);
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, wherever the focus is in the window, before any
    // box's own undo sees the key.
    void tuslariDinle(QWidget* pencere);

    // The clock steps are timed by (milliseconds); tests set their own.
    std::function<qint64()> saat;
    // Called once steps have been let go (the oldest past the limits, the undone ones a new step
    // replaces, all of them on clearing): the pixels only they held are free now.
    std::function<void()> adimlarBirakildi;

    class Komut;

  signals:
    // kaydedilmemis() changed.
    void kayitDurumuDegisti(bool kaydedilmemis);
    // A step was kept (a new one, or one merged into the last); ad is its name.
    void adimTutuldu(const QString& ad);

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    friend class Komut;
    void kaydet(const QString& ad, Durum once, bool birlesir);
    void sonrasi();
    bool eskileriAt();
    void dosyalariSupur();
    void dugmeleriGuncelle();

    std::function<SayfaDurumu()> oku_;
    std::function<void(const SayfaDurumu&)> goster_;
    QUndoStack yigin_;
    int derinlik_ = 0;
    Durum once_;
    Durum suruklemeOncesi_;
    bool gosteriliyor_ = false; // a state is being shown: the handlers it wakes make no steps
    bool yeniden_ = false;      // the stack is being rebuilt: commands neither show nor merge
    qint64 pikselSiniri_ = AZAMI_PIKSEL;
    QSet<QString> bilinenDosyalar_;
    QAbstractButton* geriDugme_ = nullptr;
    QAbstractButton* ileriDugme_ = nullptr;
    QWidget* pencere_ = nullptr;
    bool kaydedilmemis_ = false; // as last announced
};

// One step of a handler, from its construction to its end of scope (see Gecmis).
class GecmisAdimi {
  public:
    GecmisAdimi(Gecmis& gecmis, QString ad, bool birlesir = false);
    ~GecmisAdimi();
    GecmisAdimi(const GecmisAdimi&) = delete;
    GecmisAdimi& operator=(const GecmisAdimi&) = delete;

  private:
    Gecmis& g_;
    QString ad_;
    bool birlesir_;
};

} // namespace lokumix
