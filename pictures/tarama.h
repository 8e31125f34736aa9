#pragma once
// Where scans are kept: a folder "vemora" under the user's pictures folder, one BMP file per scan
// named by its time stamp. The files are the user's; the program never deletes one it handed over.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <stdexcept>

namespace lokumix {

// The scan folder; empty when there is no pictures folder.
QString taramaKlasoru(const QString& resimlerim);

// The n-th name (n from 1) for a scan taken at an: klasor/yyyyMMddHHmmss.bmp, then with "-2",
// "-3", ... before the extension.
QString taramaDosyasiAdi(const QString& klasor, const QDateTime& an, int n);

// A scan that could not be stored, with the reason in the user's words.
class TaramaKayitHatasi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the picture as a BMP file under the first free name of taramaDosyasiAdi, creating the
// folder with every missing parent. The file is written under a temporary name and renamed into
// place only when complete, and the rename never replaces an existing file: two scans within the
// same second get distinct names. The temporary name, .tarama-<pid>-<start time>-XXXXXX, names
// this process as the working folder's mark does, and the temporary files that killed runs left
// go first (eskiTaramaDosyalariniSil). Returns the file's path; throws TaramaKayitHatasi.
QString taramaKaydet(const QImage& goruntu, const QString& klasor, const QDateTime& an);

// Removes from klasor the temporary scan files that runs killed while writing left behind: only
// regular files named .tarama-<pid>-<start time>-*, owned by this user, whose process is no longer
// running. Those of running programs, of other users and anything else stay. How many went.
int eskiTaramaDosyalariniSil(const QString& klasor);

} // namespace lokumix
