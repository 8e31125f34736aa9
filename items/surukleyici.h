#pragma once
// Dragging the selected item across the sheet: a press starts it, each move shifts the item's box
// in the document by the cursor's travel (the cursor clamped to the sheet panel), the release ends
// it. The whole drag is one step of the history, from the press to the release; the move cursor
// shows while the item moves.
#include <QPoint>

class QWidget;

namespace lokumix {

class Belge;
class Gecmis;

struct SuruklemeBaglami {
    Belge& belge;
    Gecmis& gecmis;
    QWidget* panel; // the sheet panel: the cursor is clamped to it
};

class Surukleyici {
  public:
    explicit Surukleyici(SuruklemeBaglami baglam);
    ~Surukleyici();
    Surukleyici(const Surukleyici&) = delete;
    Surukleyici& operator=(const Surukleyici&) = delete;

    bool surukleniyor() const { return surukleniyor_; }

    // A left press at `imlec` (screen coordinates), the item already selected; `adim`: the press
    // was on an item, and the drag becomes a step of the history.
    void bas(QPoint imlec, bool adim);
    void tasi(QPoint imlec);
    // The release: the step ends.
    void birak();
    // The drag is dropped without a step (a state of the history is being shown).
    void unut();

  private:
    void imleciBirak();

    SuruklemeBaglami w_;
    bool surukleniyor_ = false;
    QPoint sonimlec_;
    bool imlecDegisti_ = false; // the move cursor is shown
};

} // namespace lokumix
