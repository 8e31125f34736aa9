#pragma once
// The program's own artwork, drawn in code: button icons, the vendor logo and the window icon.
#include <QIcon>
#include <QImage>

namespace lokumix {

enum class Simge {
    YeniSayfa, // file strip: new page, save page, print
    SayfaKaydet,
    Yazdir,
    Dikey, // orientation chooser: portrait and landscape sheet
    Yatay,
    DosyaAc, // picture panel: open file, scanner, save, delete
    Tarayici,
    Kaydet,
    Sil,
    Kucult, // sizing: zoom out, zoom in, fit to sheet, centre, rotate left, rotate right
    Buyult,
    Sigdir,
    Ortala,
    SolaCevir,
    SagaCevir,
    KoseliKes, // cropping: square frame, round frame, cut, erase selection, reset picture
    YuvarlakKes,
    Kirp,
    KesileniSil,
    Sifirla,
    YaziEkle, // texts: new text, delete text
    YaziSil,
    YonUst, // text direction: 0, 90, 180 and 270 degrees
    YonSag,
    YonAlt,
    YonSol,
    Onizleme,    // file strip: print preview
    YaziciAyari, // file strip: printer calibration
    GeriAl,      // history strip: undo, redo
    Yinele,
    IsKaydet, // file strip: save the job, open a job, the recent jobs
    IsAc,
    SonIsler
};

// Every icon, in declaration order.
inline constexpr Simge tumSimgeler[] = {
    Simge::YeniSayfa, Simge::SayfaKaydet, Simge::Yazdir,      Simge::Dikey,       Simge::Yatay,
    Simge::DosyaAc,   Simge::Tarayici,    Simge::Kaydet,      Simge::Sil,         Simge::Kucult,
    Simge::Buyult,    Simge::Sigdir,      Simge::Ortala,      Simge::SolaCevir,   Simge::SagaCevir,
    Simge::KoseliKes, Simge::YuvarlakKes, Simge::Kirp,        Simge::KesileniSil, Simge::Sifirla,
    Simge::YaziEkle,  Simge::YaziSil,     Simge::YonUst,      Simge::YonSag,      Simge::YonAlt,
    Simge::YonSol,    Simge::Onizleme,    Simge::YaziciAyari, Simge::GeriAl,      Simge::Yinele,
    Simge::IsKaydet,  Simge::IsAc,        Simge::SonIsler};

// A vector-drawn icon, sharp at any size and device pixel ratio; QIcon::Disabled renders in light grey.
QIcon simge(Simge s);

// The vendor logo, 240 x 90 on a transparent background: the cupcake mark beside the product name.
// `kat` times as many pixels each way, for showing it large or on a high-density screen.
QImage logoResmi(int kat = 1);

// The cupcake mark alone, square, for the window title bar and the task bar.
QIcon pencereSimgesi();

} // namespace lokumix
