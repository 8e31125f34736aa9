#pragma once
// Job files: a sheet kept on disk and opened again as it was.
//
// A job is one ZIP container (.lokumix) holding
//   is.json        the format version, the orientation, the sheet panel's size when it was saved and
//                  every item in stacking order with its box (panel pixels) and attributes;
//   resimler/N.png each bitmap once (a picture's shown bitmap and its colour master share one entry
//                  while they share pixels): truecolour PNG at zlib level IS_PNG_SEVIYESI, stored in
//                  the container as it is;
//   kaynaklar/N.x  the bytes of each picture's working copy, what "Sıfırla" loads the picture from;
//   onizleme.png   the page, ONIZLEME_KENARI pixels on its long side.
// Texts keep their characters and style, and the picture they were drawn as: the font system's
// choice of fallback fonts for letters a font lacks depends on what was drawn before, so a text drawn
// again need not come out as it was. An opened job shows that picture where the text's font is the
// one it was drawn in, and draws the text again where it is not.
//
// Reading takes nothing on trust: every value is checked against its range, the container's limits
// (see platform/zip.h) bound what is inflated, and every bitmap is decoded before the job is handed
// out, so that a job that comes back is whole.
#include "output/kaydet.h"
#include "platform/zip.h"
#include "sheet/kayit.h"
#include "sheet/sayfa.h"
#include "sheet/sayfadurumu.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <stdexcept>
#include <vector>

namespace lokumix {

constexpr int IS_SURUMU = 1;
// Level 1 of zlib: the photographs that make up most of a job shrink little more at higher levels,
// which take several times as long.
constexpr int IS_PNG_SEVIYESI = 1;
constexpr int ONIZLEME_KENARI = 256;
// Boxes are 16-bit on the sheet panel.
constexpr int IS_ASGARI_KONUM = -32768;
constexpr int IS_AZAMI_KONUM = 32767;
inline const QString IS_UZANTISI = QStringLiteral(".lokumix");

// One item of a job. For a picture: its slot data (source name, flags, colour master) and the bytes
// its reset loads; for a text: its slot data (characters and style). The slot numbers are not
// kept: an opened job hands them out again, bottom first.
struct IsOgesi {
    OgeDurumu oge;          // kind, box, shown bitmap, transparency, visibility
    ResimSlotu resim;       // pictures: resimkaynak, resimrenkli and the flags
    QByteArray sifirlaVeri; // pictures: the working copy's bytes; empty when it could not be read
    QString sifirlaUzanti;  // pictures: the working copy's extension (".jpg"), for the copy made again
    // pictures: the working copy the reset bytes are read from when the job is written (on the
    // writing thread), when sifirlaVeri is empty
    QString sifirlaYolu;
    YaziSlotu yazi;      // texts: characters, font, size, bold, italic, colours, outline, shadow, turn
    QString cizilenFont; // texts: the family really drawn in when saved (the font's stand-in, if any)
};

struct Is {
    // The job file the sheet was last saved as or opened from, kept in a recovery copy so that
    // the restored sheet has its name again; empty for none (and in a job the user saves).
    QString kaynakDosya;
    SayfaYonu yon = SayfaYonu::Dikey;
    QSize panel;                 // the sheet panel when saved
    std::vector<IsOgesi> ogeler; // bottom first
};

// A job file that cannot be opened: what() is the whole message for the user (UTF-8), naming the
// file and the cause.
class IsHatasi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    QString mesaj() const { return QString::fromUtf8(what()); }
};

// The job of a sheet: the document's items, in stacking order, with their registry data; an item that
// shows nothing (no picture, a text without characters) is left out. Each picture names its working
// file, which isKaydet reads the reset bytes from (a file that cannot be read then leaves them out).
Is isYap(const SayfaDurumu& d);

// The job's page as every output describes it (output/sayfaciz.h): its paper and sheet, its items
// shown, in stacking order. It points into the job.
SayfaGirdisi isSayfasi(const Is& is);

// The page thumbnail kept in the job.
QImage isOnizlemesi(const Is& is);

// The job written to `dosya` (the name as written: the caller adds the extension), atomically:
// the old file stays unless the whole new one is in place. The PNGs are encoded on every core.
Sonuc isKaydet(const QString& dosya, const Is& is);

// The job in `dosya`, checked and decoded whole, inflating at most `acmaSiniri` bytes in all.
// Throws IsHatasi (naming `dosya`), or std::bad_alloc when memory runs out.
Is isAc(const QString& dosya, qint64 acmaSiniri = AZAMI_ACILAN);
// The same for a job held in memory, named `ad` in the messages.
Is isAcBellekten(const QByteArray& veri, const QString& ad, qint64 acmaSiniri = AZAMI_ACILAN);

// A box of a panel of size `eski` carried to a panel of size `yeni`: each edge scaled on its own,
// left and right by the ratio of the widths, top and bottom by that of the heights, rounded half to
// even, so that items touching stay touching. The same box when the sizes are equal or either is
// empty.
QRect isKutusuOlcekle(const QRect& kutu, QSize eski, QSize yeni);

// The name a job is written under for the name chosen: `.lokumix` added when missing (any letter
// case counts as present).
QString isDosyaAdi(const QString& secilen);

} // namespace lokumix
