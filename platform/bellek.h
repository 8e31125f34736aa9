#pragma once
#include <QObject>
#include <QTimer>

namespace lokumix {

// Keeps large freed blocks (text pictures of tens of megabytes are made again on every keystroke)
// in the process instead of handing them back to the system, so the next one reuses pages that are
// already mapped rather than faulting in fresh ones. The program calls it once at start.
void bellekAyarla();

// Hands the memory freed so far back to the system: the pages of every free block, which
// bellekAyarla otherwise keeps. For moments when the large blocks are not about to be made again:
// the page emptied, steps of the history let go, the program idle.
void bellekVer();

// Hands freed memory back once the program has been idle for a while: a single-shot timer that
// every input event of the application starts again, so a run of keystrokes keeps its blocks and
// the pause after it gives them back.
class BostaBellekVerici : public QObject {
  public:
    static constexpr int BEKLEME_MS = 1000;
    explicit BostaBellekVerici(QObject* ebeveyn = nullptr, int beklemeMs = BEKLEME_MS);
    ~BostaBellekVerici() override;

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    QTimer zamanlayici_;
};

} // namespace lokumix
