#pragma once
// Saving the page and single items to picture files.
//
// Every file is written to a temporary file in the target's folder and renamed over the target
// only once it is complete, so a failed save never leaves a truncated file and never destroys the
// file it was to replace. Failures come back as a Turkish message, ready to be shown as it is.
#include "output/sayfaciz.h"
#include "platform/bitmap.h"

#include <QIODevice>
#include <QSize>
#include <QString>
#include <functional>

namespace lokumix {

struct Sonuc {
    QString dosya; // the name written (or that was to be written)
    QString hata;  // empty on success
    bool tamam() const { return hata.isEmpty(); }
    explicit operator bool() const { return tamam(); }
};

// The name that is really written for the name n chosen in the dialog and the extension E (".jpg"
// or ".png"): n + E when the file-name part of n (after the last '/') has no dot, otherwise n with
// everything from that part's last dot replaced by E. pasta -> pasta.jpg, pasta.png -> pasta.jpg,
// Pasta.JPG -> Pasta.jpg, /home/u/my.photos/pasta -> /home/u/my.photos/pasta.jpg.
QString dosyaAdiKurali(const QString& n, const QString& E);

// Whether saving under the chosen name would replace an existing file; judged on the name that
// dosyaAdiKurali gives, which is the one written.
bool uzerineYazilacakMi(const QString& secilen, const QString& E);

// The message for a file that could not be saved: its name, then why.
QString kaydedilemedi(const QString& dosya, const QString& neden);

// What stands in the way of writing `dosya`, known before anything is written: its folder is not
// there, a folder has that name, or the name is longer than the file system takes. The message
// ready to be shown; empty when nothing does.
QString kayitEngeli(const QString& dosya);

// Writes the file `dosya` through `yazici`, which fills the device and returns false (with a
// message) when it fails. The old file stays as it was unless the whole new one is written.
using Yazici = std::function<bool(QIODevice& hedef, QString* hata)>;
Sonuc guvenliYaz(const QString& dosya, const Yazici& yazici);

// Page save: the page composed at 300 dpi, JPEG quality 100 with a density of 300 dpi (so other
// programs print it at its true size), to dosyaAdiKurali(secilen, ".jpg").
Sonuc sayfaKaydet(const SayfaGirdisi& girdi, const QString& secilen);

// The page save's encoding into any device: the same JPEG, the page composed band by band on a
// second thread while this one encodes the bands already finished, so that the whole page never
// needs to be in memory at once. Returns once both sides have stopped, on failure as well.
bool sayfaJpegYaz(QIODevice& hedef, const SayfaGirdisi& girdi, QString* hata = nullptr);

// The bitmap an item is saved as: the picture's own width W and the aspect of its box on the
// sheet, H = Ceil(box height * W / box width); white, with the picture stretched over it,
// honouring its key colour when seffaf. Its key is automatic (the bottom-left pixel). Empty for an
// empty picture or box.
Bitmap ogeResmi(const Bitmap& resim, QSize kutu, bool seffaf);

enum class OgeBicimi { Jpeg, Png };

// The dialog offers "JPEG Resmi|*.jpg|PNG Resmi|*.png" for a picture, only PNG for a text: a text
// is always PNG, a picture is PNG only when the second filter (counted from 1) was chosen.
OgeBicimi ogeBicimi(bool yazi, int filtreSirasi);

// Item save: ogeResmi written as JPEG (quality 90) or as PNG whose transparent colour is the
// bottom-left pixel's, to dosyaAdiKurali(secilen, ".jpg" or ".png").
Sonuc ogeKaydet(const Bitmap& resim, QSize kutu, bool seffaf, OgeBicimi bicim, const QString& secilen);

} // namespace lokumix
