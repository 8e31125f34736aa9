/*
 * Implements the desktop dialogs with Qt's message boxes and its file, print and colour dialogs,
 * and passes scanning and printer calibration to dialogs of their own. Message boxes carry Turkish
 * button texts and map the clicked button back to an answer, with closing taken as the cautious
 * one. The file dialogs share one remembered folder, checked on every use and moved to wherever
 * the user last picked a file.
 */
#include "platform/diyaloglar.h"

#include "platform/kabuk.h"
#include "platform/onizleme.h"
#include "platform/taramadiyalogu.h"
#include "platform/yaziciayaridiyalogu.h"
#include "platform/yazicilar.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace lokumix {

QStringList filtreListesi(const QString& filtre) {
    // 'Ad|*.a;*.b|Ad2|*.c' splits into four parts and gives 'Ad (*.a *.b)' and 'Ad2 (*.c)'. A last
    // name with no pattern after it is dropped, and an empty string gives an empty list.
    const QStringList parcalar = filtre.split(QLatin1Char('|'));
    QStringList sonuc;
    for (int i = 0; i + 1 < parcalar.size(); i += 2) {
        QString desen = parcalar[i + 1];
        desen.replace(QLatin1Char(';'), QLatin1Char(' '));
        sonuc << parcalar[i] + QStringLiteral(" (") + desen + QLatin1Char(')');
    }
    return sonuc;
}

TaramaSonucu Diyaloglar::tara(QWidget* sahip, const TaramaIstegi& istek) {
    // Handed straight to the scanner dialog's static calistir.
    return TaramaDiyalogu::calistir(sahip, istek);
}

bool Diyaloglar::yaziciAyari(QWidget* sahip, const YaziciAyariIstegi& istek) {
    return YaziciAyariDiyalogu::calistir(sahip, istek);
}

void MasaustuDiyaloglari::mesaj(QWidget* sahip, const QString& metin, bool ekranOrtasi) {
    QMessageBox kutu(QMessageBox::NoIcon, QApplication::applicationDisplayName(), metin, QMessageBox::Ok,
                     sahip);
    // The text also serves as the box's accessible name.
    kutu.setAccessibleName(metin);
    if (ekranOrtasi) {
        // Sized first so that rect() holds the final size when the box is centred. It goes on its
        // owner's screen, or on the primary screen when there is no owner.
        kutu.adjustSize();
        if (QScreen* ekran = sahip ? sahip->screen() : QGuiApplication::primaryScreen())
            kutu.move(ekran->geometry().center() - kutu.rect().center());
    }
    kutu.exec();
}

bool MasaustuDiyaloglari::sor(QWidget* sahip, const QString& baslik, const QString& metin) {
    QMessageBox kutu(QMessageBox::Question, baslik, metin, QMessageBox::NoButton, sahip);
    QPushButton* evet = kutu.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    kutu.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    kutu.exec();
    // Any other outcome, the Hayır button or closing the box, answers false.
    return kutu.clickedButton() == static_cast<QAbstractButton*>(evet);
}

Diyaloglar::KayitCevabi MasaustuDiyaloglari::kaydedilsinMi(QWidget* sahip, const QString& metin) {
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Kaydedilmemiş Değişiklikler"), metin,
                     QMessageBox::NoButton, sahip);
    QPushButton* kaydet = kutu.addButton(QStringLiteral("Kaydet"), QMessageBox::AcceptRole);
    QPushButton* kaydetme = kutu.addButton(QStringLiteral("Kaydetme"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(kaydet);
    kutu.setEscapeButton(vazgec);
    // Wide enough that the title bar shows the title whole, with the program's name the desktop
    // puts after it.
    if (auto* izgara = qobject_cast<QGridLayout*>(kutu.layout()))
        izgara->addItem(new QSpacerItem(460, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                        izgara->rowCount(), 0, 1, izgara->columnCount());
    kutu.exec();
    // Escape presses Vazgeç, and a box closed any other way falls through to Vazgec too.
    if (kutu.clickedButton() == static_cast<QAbstractButton*>(kaydet)) return KayitCevabi::Kaydet;
    if (kutu.clickedButton() == static_cast<QAbstractButton*>(kaydetme)) return KayitCevabi::Kaydetme;
    return KayitCevabi::Vazgec;
}

Diyaloglar::KurtarmaCevabi MasaustuDiyaloglari::kurtarilsinMi(QWidget* sahip, const KurtarmaSorusu& soru) {
    // The month is written out in Turkish, whatever the system locale.
    const QString zaman = QLocale(QLocale::Turkish).toString(soru.zaman, QStringLiteral("d MMMM yyyy HH:mm"));
    // Only the file name of the job is shown, not its folder.
    const QString metin =
        soru.isAdi.isEmpty()
            ? QStringLiteral("Kapanmadan önce kaydedilmemiş bir sayfa bulundu.\nSon yazıldığı an: %1")
                  .arg(zaman)
            : QStringLiteral("\"%1\" işinin kaydedilmemiş hali bulundu.\nSon yazıldığı an: %2")
                  .arg(QFileInfo(soru.isAdi).fileName(), zaman);
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Kurtarılan iş"), metin, QMessageBox::NoButton,
                     sahip);
    // The thumbnail, fitted into 160 x 160 with its proportions kept, takes the place of the
    // question icon.
    if (!soru.onizleme.isNull())
        kutu.setIconPixmap(QPixmap::fromImage(
            soru.onizleme.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    QPushButton* yukle = kutu.addButton(QStringLiteral("Geri Yükle"), QMessageBox::AcceptRole);
    QPushButton* sil = kutu.addButton(QStringLiteral("Sil"), QMessageBox::DestructiveRole);
    QPushButton* sonra = kutu.addButton(QStringLiteral("Sonra"), QMessageBox::RejectRole);
    kutu.setDefaultButton(yukle);
    kutu.setEscapeButton(sonra);
    kutu.exec();
    if (kutu.clickedButton() == static_cast<QAbstractButton*>(yukle)) return KurtarmaCevabi::GeriYukle;
    if (kutu.clickedButton() == static_cast<QAbstractButton*>(sil)) return KurtarmaCevabi::Sil;
    return KurtarmaCevabi::Sonra;
}

QString MasaustuDiyaloglari::klasor() {
    // Checked on every call, so a remembered folder deleted since then falls back to the pictures
    // folder, and failing that to the home folder.
    if (klasor_.isEmpty() || !QFileInfo(klasor_).isDir()) {
        klasor_ = resimlerKlasoru();
        if (klasor_.isEmpty() || !QFileInfo(klasor_).isDir()) klasor_ = QDir::homePath();
    }
    return klasor_;
}

QString MasaustuDiyaloglari::dosyaAc(QWidget* sahip, const QString& filtre) {
    QFileDialog d(sahip);
    d.setDirectory(klasor());
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setNameFilters(filtreListesi(filtre));
    d.setSizeGripEnabled(true);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    // The chosen file's folder becomes where the next dialog opens.
    klasor_ = QFileInfo(d.selectedFiles().first()).absolutePath();
    return d.selectedFiles().first();
}

std::optional<Diyaloglar::Kayit> MasaustuDiyaloglari::kaydet(QWidget* sahip, const QString& baslik,
                                                             const QString& filtre, const QString& oneri,
                                                             int filtreSirasi) {
    QFileDialog d(sahip, baslik);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setDirectory(klasor());
    const QStringList filtreler = filtreListesi(filtre);
    d.setNameFilters(filtreler);
    // filtreSirasi counts from 1; a value outside the list leaves the dialog's own first choice.
    if (filtreSirasi >= 1 && filtreSirasi <= filtreler.size())
        d.selectNameFilter(filtreler[filtreSirasi - 1]);
    if (!oneri.isEmpty()) d.selectFile(oneri);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    Kayit k;
    k.dosya = d.selectedFiles().first();
    klasor_ = QFileInfo(k.dosya).absolutePath();
    // indexOf gives -1 for a filter not in the list, which makes 0 here, raised to 1 below.
    k.filtreSirasi = int(filtreler.indexOf(d.selectedNameFilter())) + 1;
    if (k.filtreSirasi < 1) k.filtreSirasi = 1;
    return k;
}

bool MasaustuDiyaloglari::yaziciSec(QWidget* sahip, QPrinter& yazici) {
    QPrintDialog d(&yazici, sahip);
    // Printing to a file is offered besides the installed printers.
    d.setOption(QAbstractPrintDialog::PrintToFile, true);
    return d.exec() == QDialog::Accepted;
}

std::optional<QColor> MasaustuDiyaloglari::renkSec(QWidget* sahip, const QColor& baslangic) {
    const QColor c = QColorDialog::getColor(baslangic, sahip);
    // The colour dialog returns an invalid colour when cancelled.
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool Diyaloglar::yaziciKurulu() {
    // Qualified so that the free function is called; unqualified, the name would find this member
    // and call it again.
    return lokumix::yaziciKurulu();
}

void MasaustuDiyaloglari::onizle(QWidget* sahip, QPrinter& yazici, const std::function<void(QPrinter&)>& ciz,
                                 const std::function<void()>& yazdir) {
    BaskiOnizleme d(yazici, ciz, yazdir, sahip);
    d.exec();
}

} // namespace lokumix
