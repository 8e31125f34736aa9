#pragma once
// The sheet's view: the item widgets on the sheet panel, one per item of the document, made,
// updated, restacked and deleted as the document says it changed. Nothing else writes to them; the
// widgets take the mouse and the keyboard, and the window's handlers turn that into commands.
#include "sheet/belge.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

namespace lokumix {

class Oge;

class SayfaGorunumu : public QObject {
    Q_OBJECT
  public:
    // `yeniOge` is told of every widget made, to connect its signals.
    SayfaGorunumu(Belge& belge, QWidget* panel, std::function<void(Oge*)> yeniOge);

    // The widget of an item on the sheet, null for none.
    Oge* oge(const OgeKimligi& k) const;
    // The widgets in stacking order, bottom first.
    QList<Oge*> ogeler() const;

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    void degisti(Belge::Degisiklik ne, const OgeKimligi& kim);
    // The item's widget made or updated as the document holds it; false when it was made.
    bool goster(const OgeDurumu& od);
    void kaldir(const OgeKimligi& k);
    void sirala();
    void hepsi();

    Belge& belge_;
    QWidget* panel_;
    std::function<void(Oge*)> yeniOge_;
    QHash<OgeKimligi, Oge*> ogeler_;
};

} // namespace lokumix
