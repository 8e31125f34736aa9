/*
 * Keeps the sheet's undo history on a QUndoStack whose commands each hold the sheet value before
 * and after one change, read through oku_ and shown back through goster_. A handler wraps a change
 * in basla and bitir (or the drag pair), and kaydet then pushes a Komut, lets typing steps merge,
 * drops the oldest steps once their pixels pass the limit, and removes working files no kept value
 * names. Undo and redo run with gosteriliyor_ set, so the handlers goster_ wakes record nothing. A
 * stack rebuild runs with yeniden_ set, so commands neither show nor merge.
 */
#include "sheet/gecmis.h"

#include "platform/mesgul.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace lokumix {

// A step: the sheet before and after. Pushed after the change is made, so its first redo does
// nothing.
class Gecmis::Komut : public QUndoCommand {
  public:
    Komut(Gecmis& g, const QString& ad, Durum once, Durum sonra, bool birlesir, qint64 zaman)
        : QUndoCommand(ad), g_(g), once_(std::move(once)), sonra_(std::move(sonra)), birlesir_(birlesir),
          zaman_(zaman) {}

    void undo() override {
        if (!g_.yeniden_) g_.goster_(*once_);
    }
    void redo() override {
        // QUndoStack::push calls redo at once, and the sheet is already in the after state, so
        // only later redos show sonra_.
        if (ilk_) {
            ilk_ = false;
            return;
        }
        if (!g_.yeniden_) g_.goster_(*sonra_);
    }
    // QUndoStack tries mergeWith only between commands of equal id other than -1, so only steps
    // made with birlesir can join.
    int id() const override { return birlesir_ ? 1 : -1; }

    // The same kind of step, going on with the item the last one left selected, within the pause.
    bool mergeWith(const QUndoCommand* diger) override {
        if (g_.yeniden_) return false;
        const auto* k = static_cast<const Komut*>(diger);
        // diger is the newer step being pushed. A merge also needs this step to end with an item
        // selected.
        if (!k->birlesir_ || k->text() != text() || sonra_->secim.secili.slot == 0) return false;
        const auto ayniOge = [](const SayfaDurumu& a, const SayfaDurumu& b) {
            return a.secim.secili == b.secim.secili;
        };
        // It starts on that item and ends on it, or with it gone (a text typed away).
        if (!ayniOge(*k->once_, *sonra_)) return false;
        if (k->sonra_->secim.secili.slot != 0 && !ayniOge(*k->sonra_, *sonra_)) return false;
        // The pause runs from the last merged step: steps at 1000, 1800 and 2700 ms make one, as
        // each gap is at most BIRLESME_MS; a clock that went back stops the merge.
        if (k->zaman_ < zaman_ || k->zaman_ - zaman_ > BIRLESME_MS) return false;
        sonra_ = k->sonra_;
        zaman_ = k->zaman_;
        // A merge that brings the sheet back to where the step began is marked obsolete, and
        // QUndoStack then removes the step.
        if (!sayfaFarkli(*once_, *sonra_)) setObsolete(true);
        return true;
    }

    Gecmis& g_;
    Durum once_, sonra_;
    bool birlesir_;
    qint64 zaman_;
    bool ilk_ = true;
};

namespace {

const Gecmis::Komut* komut(const QUndoStack& y, int i) {
    return static_cast<const Gecmis::Komut*>(y.command(i));
}

// Sets a flag for a scope, also when the scope is left by an exception.
struct Bayrak {
    bool& b;
    explicit Bayrak(bool& bayrak) : b(bayrak) { b = true; }
    ~Bayrak() { b = false; }
};

} // namespace

Gecmis::Gecmis(std::function<SayfaDurumu()> oku, std::function<void(const SayfaDurumu&)> goster)
    : saat([] { return QDateTime::currentMSecsSinceEpoch(); }), oku_(std::move(oku)),
      goster_(std::move(goster)) {
    // Past AZAMI_ADIM commands QUndoStack deletes the oldest at each push; kaydet notices this by
    // the count.
    yigin_.setUndoLimit(AZAMI_ADIM);
    connect(&yigin_, &QUndoStack::indexChanged, this, &Gecmis::dugmeleriGuncelle);
}

Gecmis::~Gecmis() {
    if (pencere_) qApp->removeEventFilter(this);
    yeniden_ = true; // the commands go without showing anything
    yigin_.clear();
}

void Gecmis::basla() {
    // derinlik_ rises even when nothing is read, so bitir's decrement stays balanced. Only the
    // outermost step reads the before state, and none does while a state is shown or the stack
    // rebuilt.
    if (++derinlik_ > 1 || gosteriliyor_ || yeniden_) return;
    try {
        once_ = std::make_shared<const SayfaDurumu>(oku_());
    } catch (const std::bad_alloc&) {
        once_.reset(); // out of memory: this change makes no step
    }
}

void Gecmis::bitir(const QString& ad, bool birlesir) {
    // An unbalanced bitir is ignored. Inner steps only lower the depth, and a step whose before
    // state was not read records nothing.
    if (derinlik_ <= 0 || --derinlik_ > 0 || !once_) return;
    Durum once = std::move(once_);
    once_.reset();
    kaydet(ad, std::move(once), birlesir);
}

void Gecmis::suruklemeBasladi() {
    // A press inside a running step or while a state is shown reads nothing, so its release makes
    // no step.
    if (derinlik_ > 0 || gosteriliyor_) return;
    suruklemeOncesi_ = std::make_shared<const SayfaDurumu>(oku_());
}

void Gecmis::suruklemeBitti(const QString& ad) {
    if (!suruklemeOncesi_ || derinlik_ > 0 || gosteriliyor_) return;
    Durum once = std::move(suruklemeOncesi_);
    suruklemeOncesi_.reset();
    kaydet(ad, std::move(once), false);
}

void Gecmis::kaydet(const QString& ad, Durum once, bool birlesir) {
    auto sonra = std::make_shared<const SayfaDurumu>(oku_());
    // A change that left the sheet as it was makes no step, so the redo steps above are not cut
    // either.
    if (!sayfaFarkli(*once, *sonra)) return;
    const int altta = yigin_.index();
    const Komut* ust = altta > 0 ? komut(yigin_, altta - 1) : nullptr;
    // One copy of each value: a step that begins where the last one ended shares its value.
    if (ust && *ust->sonra_ == *once) once = ust->sonra_;
    // Both values' working files become known, so dosyalariSupur can remove each once nothing
    // names it.
    calismaDosyalari(*once, bilinenDosyalar_);
    calismaDosyalari(*sonra, bilinenDosyalar_);
    // A new step replaces the undone ones above it, and past the step limit the oldest goes; a step
    // merged into the last one adds none.
    const bool ileriGider = yigin_.count() > altta;
    yigin_.push(new Komut(*this, ad, std::move(once), std::move(sonra), birlesir, saat()));
    // The push merged if ust is still on top. The count should then be altta, or altta + 1 for a
    // new step; one fewer means the step limit deleted the oldest: at 100 applied steps the count
    // stays 100, not 101.
    const bool birlesti = ust && yigin_.count() > 0 && yigin_.command(yigin_.count() - 1) == ust;
    bool birakildi = ileriGider || yigin_.count() < (birlesti ? altta : altta + 1);
    // eskileriAt comes first so it runs even when steps were already let go.
    birakildi = eskileriAt() || birakildi;
    sonrasi();
    if (birakildi && adimlarBirakildi) adimlarBirakildi();
    emit adimTutuldu(ad);
}

void Gecmis::geriAl() {
    // Refused while a step is being made, a state is being shown or mesgulMu() is true, so an undo
    // does not land inside a change.
    if (derinlik_ > 0 || gosteriliyor_ || mesgulMu() || !yigin_.canUndo()) return;
    // A drag whose start is undone makes no step at its release.
    suruklemeOncesi_.reset();
    {
        // While goster_ runs, basla and suruklemeBasladi in the handlers it wakes record nothing;
        // the flag is down again before sonrasi.
        const Bayrak b(gosteriliyor_);
        yigin_.undo();
    }
    sonrasi();
}

void Gecmis::yinele() {
    if (derinlik_ > 0 || gosteriliyor_ || mesgulMu() || !yigin_.canRedo()) return;
    suruklemeOncesi_.reset();
    {
        const Bayrak b(gosteriliyor_);
        yigin_.redo();
    }
    sonrasi();
}

int Gecmis::tutulanDurumSayisi() const {
    QSet<const SayfaDurumu*> durumlar;
    for (int i = 0; i < yigin_.count(); ++i) {
        durumlar.insert(komut(yigin_, i)->once_.get());
        durumlar.insert(komut(yigin_, i)->sonra_.get());
    }
    return int(durumlar.size());
}

qint64 Gecmis::tutulanPiksel() const {
    std::unordered_map<qint64, qint64> simdi, tutulan;
    // pikselTamponlari gathers buffers by key, so a buffer shared by several steps counts once,
    // and one the sheet also holds costs the history nothing.
    pikselTamponlari(oku_(), simdi);
    for (int i = 0; i < yigin_.count(); ++i) {
        pikselTamponlari(*komut(yigin_, i)->once_, tutulan);
        pikselTamponlari(*komut(yigin_, i)->sonra_, tutulan);
    }
    qint64 toplam = 0;
    for (const auto& [anahtar, bayt] : tutulan)
        if (!simdi.contains(anahtar)) toplam += bayt;
    return toplam;
}

bool Gecmis::eskileriAt() {
    if (tutulanPiksel() <= pikselSiniri_) return false;
    // The pixels the steps from `ilk` on hold beyond the sheet's.
    std::unordered_map<qint64, qint64> simdi;
    pikselTamponlari(oku_(), simdi);
    const auto tutulan = [&](int ilk) {
        std::unordered_map<qint64, qint64> t;
        for (int i = ilk; i < yigin_.count(); ++i) {
            pikselTamponlari(*komut(yigin_, i)->once_, t);
            pikselTamponlari(*komut(yigin_, i)->sonra_, t);
        }
        qint64 toplam = 0;
        for (const auto& [anahtar, bayt] : t)
            if (!simdi.contains(anahtar)) toplam += bayt;
        return toplam;
    };
    // at is the number of oldest steps to drop, at least one: three steps each holding 100 MB of
    // their own against a 256 MB limit drop one and keep 200 MB. If none fits, every step goes.
    int at = 1;
    while (at < yigin_.count() && tutulan(at) > pikselSiniri_)
        ++at;

    // QUndoStack drops only past its count limit: the stack is built again from the steps kept.
    struct Adim {
        QString ad;
        Durum once, sonra;
        bool birlesir;
        qint64 zaman;
    };
    std::vector<Adim> kalan;
    for (int i = at; i < yigin_.count(); ++i) {
        const Komut* k = komut(yigin_, i);
        // kalan keeps the shared values alive after clear deletes the commands.
        kalan.push_back({k->text(), k->once_, k->sonra_, k->birlesir_, k->zaman_});
    }
    const int indeks = yigin_.index();
    // The saved state keeps its place among the steps kept, unless it went with the others.
    const int kayitli = yigin_.cleanIndex() >= at ? yigin_.cleanIndex() - at : -1;
    const Bayrak b(yeniden_);
    yigin_.clear();
    // clear leaves index 0 clean, which stays only when the saved state is the new bottom.
    if (kayitli != 0) yigin_.resetClean();
    for (Adim& a : kalan) {
        yigin_.push(new Komut(*this, a.ad, std::move(a.once), std::move(a.sonra), a.birlesir, a.zaman));
        // After a push the index equals the count, so setClean marks this step's end as saved.
        if (yigin_.count() == kayitli) yigin_.setClean();
    }
    // setIndex undoes the steps above the old index with yeniden_ still set, so nothing is shown:
    // count 10, index 8 and at 3 keep 7 steps at index 5. An index among the dropped ones becomes
    // 0.
    yigin_.setIndex(std::max(0, indeks - at));
    return true;
}

void Gecmis::temizle() {
    suruklemeOncesi_.reset();
    {
        const Bayrak b(yeniden_);
        yigin_.clear();
    }
    sonrasi();
    if (adimlarBirakildi) adimlarBirakildi();
}

void Gecmis::sonrasi() {
    dosyalariSupur();
    dugmeleriGuncelle();
    // kayitDurumuDegisti is emitted only when the state differs from the one last announced.
    if (kaydedilmemis() != kaydedilmemis_) {
        kaydedilmemis_ = kaydedilmemis();
        emit kayitDurumuDegisti(kaydedilmemis_);
    }
}

void Gecmis::kaydedildi() {
    yigin_.setClean();
    sonrasi();
}

void Gecmis::kaydedilmemisSay() {
    // resetClean leaves no index clean, so no undo or redo reaches a saved state until kaydedildi.
    yigin_.resetClean();
    sonrasi();
}

QSet<QString> Gecmis::tutulanDosyalar() const {
    QSet<QString> dosyalar;
    for (int i = 0; i < yigin_.count(); ++i) {
        calismaDosyalari(*komut(yigin_, i)->once_, dosyalar);
        calismaDosyalari(*komut(yigin_, i)->sonra_, dosyalar);
    }
    if (suruklemeOncesi_) calismaDosyalari(*suruklemeOncesi_, dosyalar);
    if (once_) calismaDosyalari(*once_, dosyalar);
    return dosyalar;
}

void Gecmis::dosyalariSupur() {
    // Only files kaydet has recorded are ever removed.
    if (bilinenDosyalar_.isEmpty()) return;
    QSet<QString> gerekli = tutulanDosyalar();
    calismaDosyalari(oku_(), gerekli);
    for (auto it = bilinenDosyalar_.begin(); it != bilinenDosyalar_.end();) {
        if (gerekli.contains(*it)) {
            ++it;
            continue;
        }
        // A file no kept value and not the sheet names is deleted and forgotten; erase moves the
        // iterator on.
        QFile::remove(*it);
        it = bilinenDosyalar_.erase(it);
    }
}

void Gecmis::dugmeleriBagla(QAbstractButton* geriAl, QAbstractButton* yinele) {
    geriDugme_ = geriAl;
    ileriDugme_ = yinele;
    connect(geriAl, &QAbstractButton::clicked, this, &Gecmis::geriAl);
    connect(yinele, &QAbstractButton::clicked, this, &Gecmis::yinele);
    dugmeleriGuncelle();
}

void Gecmis::dugmeleriGuncelle() {
    // A button not yet bound is skipped. An enabled button's tool tip is the title, ": " and the
    // step name, and its accessible description repeats the tip.
    const auto ayarla = [](QAbstractButton* d, const QString& baslik, bool var, const QString& adim) {
        if (!d) return;
        d->setEnabled(var);
        d->setToolTip(var ? baslik + QStringLiteral(": ") + adim : baslik);
        d->setAccessibleDescription(d->toolTip());
    };
    ayarla(geriDugme_, QStringLiteral("Geri Al"), yigin_.canUndo(), yigin_.undoText());
    ayarla(ileriDugme_, QStringLiteral("Yinele"), yigin_.canRedo(), yigin_.redoText());
}

void Gecmis::tuslariDinle(QWidget* pencere) {
    // The filter goes on the application once, so it sees key presses before the focused widget; a
    // later call only changes the window.
    if (!pencere_) qApp->installEventFilter(this);
    pencere_ = pencere;
}

bool Gecmis::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress || !pencere_ || !nesne->isWidgetType()) return false;
    if (static_cast<QWidget*>(nesne)->window() != pencere_) return false;
    const auto* e = static_cast<QKeyEvent*>(olay);
    // The keypad flag is ignored and the rest must match exactly, so Ctrl+Alt+Z is passed on.
    const Qt::KeyboardModifiers tuslar = e->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = tuslar == Qt::ControlModifier;
    const bool ctrlShift = tuslar == (Qt::ControlModifier | Qt::ShiftModifier);
    if (e->key() == Qt::Key_Z && ctrl) {
        geriAl();
        // The key is consumed even with nothing to undo, so a text box's own undo never sees it.
        return true;
    }
    if ((e->key() == Qt::Key_Z && ctrlShift) || (e->key() == Qt::Key_Y && ctrl)) {
        yinele();
        return true;
    }
    return false;
}

GecmisAdimi::GecmisAdimi(Gecmis& gecmis, QString ad, bool birlesir)
    : g_(gecmis), ad_(std::move(ad)), birlesir_(birlesir) {
    g_.basla();
}

GecmisAdimi::~GecmisAdimi() {
    try {
        // A destructor is noexcept, so an exception leaving bitir would end the program; it is
        // caught here.
        g_.bitir(ad_, birlesir_);
    } catch (...) {
        // Out of memory while reading the sheet: the change stays, without a step to undo it.
    }
}

} // namespace lokumix
