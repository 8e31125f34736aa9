#pragma once
// ZIP containers through libzip: what job files are made of.
//
// The reader takes nothing on trust: an entry name that could point outside a folder is refused
// with the whole archive, every entry is checked against its CRC as it is read, and the bytes
// actually inflated are counted across all entries, so a header that lies about sizes cannot make
// it inflate more than its limit. The writer makes the archive under a temporary name in the
// target's folder, flushes it to the disk (the file, then the folder) and only then renames it
// over the target, so that a failure or a power cut leaves the old file or the new one, never a
// broken one. Messages are Turkish, ready to follow the file's name.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lokumix {

// Why an archive or one of its entries could not be read; what() is the cause in the user's words
// (UTF-8), without the file's name.
class ZipHatasi : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    QString neden() const { return QString::fromUtf8(what()); }
};

// The most a reader inflates in total, whatever the headers say.
constexpr qint64 AZAMI_ACILAN = qint64(1) << 30;

// Whether an entry name is safe to use: not empty, no "..", no leading '/', no backslash.
bool zipAdiGuvenli(const QString& ad);

class ZipOkuyucu {
  public:
    // Opens an archive file, or an archive held in memory (the bytes are kept by the reader).
    // Throws ZipHatasi: not a ZIP ("ZIP dosyası değil."), a ZIP cut short or damaged, an unsafe
    // entry name anywhere in it, a file that cannot be read.
    explicit ZipOkuyucu(const QString& dosya, qint64 acmaSiniri = AZAMI_ACILAN);
    static std::unique_ptr<ZipOkuyucu> bellekten(const QByteArray& veri, qint64 acmaSiniri = AZAMI_ACILAN);
    ~ZipOkuyucu();
    ZipOkuyucu(const ZipOkuyucu&) = delete;
    ZipOkuyucu& operator=(const ZipOkuyucu&) = delete;

    // Every entry's name, in the archive's order.
    QStringList adlar() const;
    bool var(const QString& ad) const;
    // The entry's bytes, whole. Throws ZipHatasi when it is not there, fails its CRC, is cut
    // short, is not the size its header gives, or when it would take the bytes inflated by this
    // reader past the limit (reading stops there); std::bad_alloc when memory runs out.
    QByteArray oku(const QString& ad);
    // The same, for an entry that may not be larger than `azami` bytes: reading stops past them
    // ("Girdi çok büyük: ad").
    QByteArray oku(const QString& ad, qint64 azami);
    // Bytes inflated so far, every entry read counted.
    qint64 acilan() const { return acilan_; }

  private:
    struct Ic;
    ZipOkuyucu(std::unique_ptr<Ic> ic, qint64 sinir);
    std::unique_ptr<Ic> ic_;
    qint64 sinir_;
    qint64 acilan_ = 0;
};

class ZipYazici {
  public:
    // An archive that becomes `dosya` on kapat(); nothing appears at `dosya` before.
    explicit ZipYazici(QString dosya);
    // Unless kapat() succeeded, nothing is left behind.
    ~ZipYazici();
    ZipYazici(const ZipYazici&) = delete;
    ZipYazici& operator=(const ZipYazici&) = delete;

    // An entry with these bytes (shared, not copied), stored as they are or deflated.
    void ekle(const QString& ad, const QByteArray& veri, bool sikistir);
    // Writes the archive under a temporary name in the folder, flushes it (fsync of the file, then
    // of the folder) and renames it over `dosya`. Empty on success, else why it failed in the
    // user's words ("Diske yazılamadı; disk dolu olabilir.", "Bu klasöre yazma izniniz yok.",
    // ...); the old file then stays as it was.
    QString kapat();

  private:
    struct Girdi {
        QString ad;
        QByteArray veri;
        bool sikistir;
    };
    QString dosya_;
    std::vector<Girdi> girdiler_;
};

} // namespace lokumix
