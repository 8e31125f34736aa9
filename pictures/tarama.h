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
// same second get distinct names. Returns the file's path; throws TaramaKayitHatasi.
QString taramaKaydet(const QImage& goruntu, const QString& klasor, const QDateTime& an);

} // namespace lokumix
