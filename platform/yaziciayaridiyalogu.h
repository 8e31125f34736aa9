#pragma once
// "Yazıcı Ayarı": the printer chooser (the print system's queues, the current print printer first
// chosen), the printer's correction in four boxes (offsets in millimetres, -10 to 10 by 0.1; scales
// in percent, 95 to 105 by 0.05; written with the Turkish decimal comma). Each box holds and shows
// the value that will be applied: a typed value is brought onto the step (ties to even) and into the
// range, written back so when the box loses focus, and a note under the boxes says so when that
// is not what was typed ("Yatay ölçek: 105,00 olarak ayarlandı."). "Ayar Sayfası Yazdır",
// which prints the test page with the values in the boxes, "Sıfırla", and "Tamam" / "Vazgeç".
// Values edited for several printers are kept while the dialog is open and all stored on "Tamam".
#include "platform/diyaloglar.h"
#include "platform/yaziciayarlari.h"

#include <QDialog>
#include <QMap>
#include <array>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace lokumix {

class YaziciAyariDiyalogu : public QDialog {
    Q_OBJECT
  public:
    // `ayarlar`: where the corrections are read from and stored; must outlive the dialog.
    YaziciAyariDiyalogu(const YaziciAyariIstegi& istek, YaziciAyarlari& ayarlar, QWidget* sahip = nullptr);

    // Runs the dialog modally on the program's settings; true when "Tamam" stored them. hazirla,
    // when given, sees the dialog before it is shown (tests script it there).
    static bool calistir(QWidget* sahip, const YaziciAyariIstegi& istek,
                         const std::function<void(YaziciAyariDiyalogu*)>& hazirla = {});

    // The values in the boxes.
    BaskiDuzeltmesi duzeltme() const;
    void duzeltmeGoster(const BaskiDuzeltmesi& d);
    // The printer whose values the boxes show.
    QString yazici() const;

    QComboBox* yaziciKutusu;
    QDoubleSpinBox* yatayKayma;
    QDoubleSpinBox* dikeyKayma;
    QDoubleSpinBox* yatayOlcek;
    QDoubleSpinBox* dikeyOlcek;
    QPushButton* ayarSayfasiDugmesi;
    QPushButton* sifirlaDugmesi;
    QPushButton* tamamDugmesi;
    QPushButton* vazgecDugmesi;
    QLabel* ayarNotu; // under the boxes: the value a typed one was brought to
    QLabel* durumEtiketi;

  public slots:
    void accept() override; // stores every printer's values; stays open, saying why, when it cannot

  private:
    void yaziciSecildi();
    void ayarSayfasiYazdir();
    void durumYaz(const QString& metin, bool hata = false);
    std::array<QDoubleSpinBox*, 4> kutular() const;

    YaziciAyariIstegi istek_;
    YaziciAyarlari& ayarlar_;
    QString gosterilen_;                     // the printer the boxes belong to
    QMap<QString, BaskiDuzeltmesi> degisen_; // values of the printers shown so far
};

} // namespace lokumix
