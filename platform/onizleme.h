#pragma once
// The print preview: the page exactly as the printer gets it. The page is drawn on the preview's
// printer by the same routine that draws it on the real one, on the same paper in the job's
// orientation, so what shows is what prints: the whole paper at true size with the sheet in place.
#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace lokumix {

class BaskiOnizleme : public QDialog {
    Q_OBJECT
  public:
    // `ciz` draws the page on a printer as printing does; `yazdir` runs the print command.
    BaskiOnizleme(QPrinter& yazici, std::function<void(QPrinter&)> ciz, std::function<void()> yazdir,
                  QWidget* sahip = nullptr);

    QPrintPreviewWidget* onizleyici() const { return onizleyici_; }

    // The previewed page (the whole paper) as the preview holds it, drawn at `dpi` dots per inch.
    // Empty when there is no page.
    QImage sayfaResmi(int dpi) const;

  private:
    void yakinlikGoster();
    QPrinter* yazici_;
    QPrintPreviewWidget* onizleyici_;
    QLabel* yakinlik_;
};

} // namespace lokumix
