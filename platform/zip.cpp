// ZIP containers through libzip.
//
// Reading: the archive is opened read-only with libzip's consistency checks, every name is checked
// before any entry is handed out, and an entry is inflated in pieces into a buffer that grows as
// the bytes come, so a header's sizes are only a hint. libzip's CRC layer checks each entry when
// its end is read.
//
// Writing: libzip writes the archive under a name of ours in the target's folder (it writes its
// own temporary file beside that one and renames it over ours on zip_close), then the file is
// given its mode, flushed, renamed over the target, and the folder flushed.
#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

namespace lokumix {

namespace {

constexpr char YEREL_BASLIK[] = "PK\x03\x04";
constexpr qint64 PARCA = 64 * 1024;
// The most a header's claimed size makes a reader set aside before the bytes arrive.
constexpr qint64 AZAMI_ON_AYIRMA = 64 * 1024 * 1024;

[[noreturn]] void hata(const QString& neden) {
    throw ZipHatasi(neden.toUtf8().toStdString());
}

QString sinirMetni(qint64 sinir) {
    constexpr qint64 MIB = qint64(1) << 20, GIB = qint64(1) << 30;
    if (sinir > 0 && sinir % GIB == 0) return QStringLiteral("%1 GiB").arg(sinir / GIB);
    if (sinir > 0 && sinir % MIB == 0) return QStringLiteral("%1 MiB").arg(sinir / MIB);
    return QStringLiteral("%1 bayt").arg(sinir);
}

// Why libzip could not read an entry, in a few words.
QString okumaNedeni(int kod) {
    switch (kod) {
    case ZIP_ER_INCONS:
        return QStringLiteral("arşiv tutarsız");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("sıkıştırma yöntemi desteklenmiyor");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("şifreli");
    case ZIP_ER_EOF:
        return QStringLiteral("veri eksik");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("sıkıştırılmış veri bozuk");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return QStringLiteral("okuma hatası");
    default:
        return QStringLiteral("hata %1").arg(kod);
    }
}

struct ArsivKapat {
    void operator()(zip_t* za) const { zip_discard(za); }
};

struct GirdiKapat {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

bool zipAdiGuvenli(const QString& ad) {
    if (ad.isEmpty() || ad.startsWith(QLatin1Char('/')) || ad.contains(QLatin1Char('\\'))) return false;
    const auto parcalar = QStringView(ad).split(QLatin1Char('/'));
    for (const QStringView parca : parcalar)
        if (parca == QLatin1String("..")) return false;
    return true;
}

struct ZipOkuyucu::Ic {
    QByteArray bellek; // the archive's bytes when it is read from memory
    std::unique_ptr<zip_t, ArsivKapat> arsiv;
    QStringList adlar;
    QHash<QString, zip_uint64_t> sira;

    // Opens the archive over `kaynak` (the archive takes it over; freed here on failure) and
    // checks every name. `yerelBaslikla` tells whether the bytes begin as a ZIP does.
    void ac(zip_source_t* kaynak, bool yerelBaslikla);
};

ZipOkuyucu::ZipOkuyucu(std::unique_ptr<Ic> ic, qint64 sinir) : ic_(std::move(ic)), sinir_(sinir) {}

ZipOkuyucu::ZipOkuyucu(const QString& dosya, qint64 acmaSiniri)
    : ic_(std::make_unique<Ic>()), sinir_(acmaSiniri) {
    // The name is not trusted: a NUL would end it early, and opening a pipe or a device must not
    // wait for the other side (O_NONBLOCK until it is known to be a regular file).
    if (dosya.isEmpty() || dosya.contains(QChar(0))) hata(QStringLiteral("Dosya okunamadı."));
    int fd;
    do {
        fd = ::open(QFile::encodeName(dosya).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) hata(QStringLiteral("Dosya okunamadı."));
    struct stat st {};
    char bas[4] = {};
    const int bayraklar = ::fcntl(fd, F_GETFL);
    const bool duzenli = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && bayraklar >= 0 &&
                         ::fcntl(fd, F_SETFL, bayraklar & ~O_NONBLOCK) == 0;
    const ssize_t n = duzenli ? ::pread(fd, bas, sizeof bas, 0) : -1;
    std::FILE* f = n > 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        ::close(fd);
        // libzip would take an empty file for an empty archive.
        hata(n == 0 ? QStringLiteral("ZIP dosyası değil.") : QStringLiteral("Dosya okunamadı."));
    }
    zip_error_t hataBilgisi;
    zip_error_init(&hataBilgisi);
    zip_source_t* kaynak = zip_source_filep_create(f, 0, -1, &hataBilgisi);
    zip_error_fini(&hataBilgisi);
    if (!kaynak) {
        std::fclose(f);
        throw std::bad_alloc();
    }
    ic_->ac(kaynak, n == 4 && std::memcmp(bas, YEREL_BASLIK, 4) == 0);
}

std::unique_ptr<ZipOkuyucu> ZipOkuyucu::bellekten(const QByteArray& veri, qint64 acmaSiniri) {
    auto ic = std::make_unique<Ic>();
    if (veri.isEmpty()) hata(QStringLiteral("ZIP dosyası değil."));
    ic->bellek = veri;
    zip_error_t hataBilgisi;
    zip_error_init(&hataBilgisi);
    zip_source_t* kaynak =
        zip_source_buffer_create(ic->bellek.constData(), zip_uint64_t(ic->bellek.size()), 0, &hataBilgisi);
    zip_error_fini(&hataBilgisi);
    if (!kaynak) throw std::bad_alloc();
    ic->ac(kaynak, veri.startsWith(QByteArrayView(YEREL_BASLIK, 4)));
    return std::unique_ptr<ZipOkuyucu>(new ZipOkuyucu(std::move(ic), acmaSiniri));
}

void ZipOkuyucu::Ic::ac(zip_source_t* kaynak, bool yerelBaslikla) {
    zip_error_t hataBilgisi;
    zip_error_init(&hataBilgisi);
    zip_t* za = zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &hataBilgisi);
    const int kod = zip_error_code_zip(&hataBilgisi);
    zip_error_fini(&hataBilgisi);
    if (!za) {
        zip_source_free(kaynak);
        switch (kod) {
        case ZIP_ER_MEMORY:
            throw std::bad_alloc();
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL:
            hata(QStringLiteral("Dosya okunamadı."));
        default:
            hata(yerelBaslikla ? QStringLiteral("Dosya eksik ya da bozuk; kesilmiş olabilir.")
                               : QStringLiteral("ZIP dosyası değil."));
        }
    }
    arsiv.reset(za);
    const zip_int64_t sayi = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < sayi; ++i) {
        const char* ham = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!ham) hata(QStringLiteral("Dosya eksik ya da bozuk; kesilmiş olabilir."));
        const QString ad = QString::fromUtf8(ham);
        if (!zipAdiGuvenli(ad)) hata(QStringLiteral("Güvensiz girdi adı: %1").arg(ad));
        adlar.append(ad);
        if (!sira.contains(ad)) sira.insert(ad, zip_uint64_t(i));
    }
}

ZipOkuyucu::~ZipOkuyucu() = default;

QStringList ZipOkuyucu::adlar() const {
    return ic_->adlar;
}

bool ZipOkuyucu::var(const QString& ad) const {
    return ic_->sira.contains(ad);
}

QByteArray ZipOkuyucu::oku(const QString& ad) {
    return oku(ad, -1);
}

QByteArray ZipOkuyucu::oku(const QString& ad, qint64 azami) {
    const auto yer = ic_->sira.constFind(ad);
    if (yer == ic_->sira.cend()) hata(QStringLiteral("Girdi bulunamadı: %1").arg(ad));
    zip_t* za = ic_->arsiv.get();
    const zip_uint64_t sira = *yer;

    auto okumaHatasi = [&](int kod) -> void {
        if (kod == ZIP_ER_MEMORY) throw std::bad_alloc();
        if (kod == ZIP_ER_CRC) hata(QStringLiteral("CRC hatası: %1").arg(ad));
        hata(QStringLiteral("Girdi okunamadı: %1 (%2)").arg(ad, okumaNedeni(kod)));
    };

    std::unique_ptr<zip_file_t, GirdiKapat> girdi(zip_fopen_index(za, sira, 0));
    if (!girdi) okumaHatasi(zip_error_code_zip(zip_get_error(za)));

    // What may still be inflated; at or below zero once the limit is reached.
    const bool girdiSiniri = azami >= 0 && azami < sinir_ - acilan_;
    const qint64 butce = girdiSiniri ? azami : sinir_ - acilan_;
    zip_stat_t st;
    zip_stat_init(&st);
    qint64 ipucu = PARCA;
    if (zip_stat_index(za, sira, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
        ipucu = qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(AZAMI_ON_AYIRMA)));
    QByteArray veri;
    veri.resize(std::max<qint64>(0, std::min(ipucu, butce)));
    qint64 alinan = 0;
    for (;;) {
        if (alinan == veri.size()) {
            // The buffer is full: one byte tells whether there is more before it grows.
            char bir;
            const zip_int64_t n = zip_fread(girdi.get(), &bir, 1);
            if (n < 0) okumaHatasi(zip_error_code_zip(zip_file_get_error(girdi.get())));
            if (n == 0) break;
            acilan_ += n;
            if (alinan >= butce) {
                if (girdiSiniri) hata(QStringLiteral("Girdi çok büyük: %1").arg(ad));
                hata(QStringLiteral("Açılan veri %1 sınırını aşıyor.").arg(sinirMetni(sinir_)));
            }
            veri.resize(std::min(butce, std::max<qint64>(veri.size() * 2, PARCA)));
            veri[alinan++] = bir;
            continue;
        }
        const zip_int64_t n =
            zip_fread(girdi.get(), veri.data() + alinan, zip_uint64_t(veri.size() - alinan));
        if (n < 0) okumaHatasi(zip_error_code_zip(zip_file_get_error(girdi.get())));
        if (n == 0) break;
        alinan += n;
        acilan_ += n;
    }
    veri.resize(alinan);
    const int kapanis = zip_fclose(girdi.release());
    if (kapanis != 0) okumaHatasi(kapanis);
    // libzip checks the CRC but not the size: an entry that is not the size its header gives is
    // refused too.
    if ((st.valid & ZIP_STAT_SIZE) && zip_uint64_t(alinan) != st.size) okumaHatasi(ZIP_ER_INCONS);
    return veri;
}

// ---------------------------------------------------------------------------------------------

namespace {

QString diskDolu() {
    return QStringLiteral("Diske yazılamadı; disk dolu olabilir.");
}
QString tamamlanamadi() {
    return QStringLiteral("Dosya tamamlanamadı.");
}

bool diskHatasi(int e) {
    return e == ENOSPC || e == EDQUOT || e == EIO || e == EFBIG;
}

// Our temporary file: removed unless it became the target.
struct GeciciDosya {
    QByteArray yol;
    bool var = false;
    ~GeciciDosya() {
        if (var) ::unlink(yol.constData());
    }
};

// A name no file has in `klasor`, made as an empty file with the mode a new file gets there
// (0666 less the umask); its file descriptor, or -1 with errno.
int geciciAc(const QByteArray& klasor, const QByteArray& ad, QByteArray* yol) {
    static constexpr char HARFLER[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int deneme = 0; deneme < 100; ++deneme) {
        QByteArray ek(8, '\0');
        for (char& c : ek)
            c = HARFLER[QRandomGenerator::global()->bounded(int(sizeof HARFLER - 1))];
        // libzip adds ".XXXXXX" to this name for a file of its own: both must fit in a name's
        // 255 bytes however long the target's is.
        *yol = klasor + "/." + ad.left(200) + '.' + ek;
        const int fd = ::open(yol->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool fsyncYol(const QByteArray& yol, int bayraklar, int* hataKodu) {
    const int fd = ::open(yol.constData(), bayraklar | O_CLOEXEC);
    if (fd < 0) {
        *hataKodu = errno;
        return false;
    }
    const bool tamam = ::fsync(fd) == 0;
    *hataKodu = tamam ? 0 : errno;
    ::close(fd);
    return tamam;
}

bool bosArsivYaz(const QByteArray& yol, const char* veri, std::size_t boy, int* hataKodu) {
    const int fd = ::open(yol.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        *hataKodu = errno;
        return false;
    }
    const ssize_t n = ::write(fd, veri, boy);
    *hataKodu = n < 0 ? errno : n == ssize_t(boy) ? 0 : ENOSPC;
    if (::close(fd) != 0 && *hataKodu == 0) *hataKodu = errno;
    return *hataKodu == 0;
}

// The written archive made the target: its mode, its bytes flushed, the rename, the folder
// flushed.
QString yerineKoy(GeciciDosya& gecici, const QByteArray& hedef, const QByteArray& klasor, mode_t kip,
                  bool eskiVar) {
    // libzip gives the file the mode of the one it replaced (ours, with a new file's mode); an
    // old target's mode is set here.
    int hataKodu = 0;
    if (::chmod(gecici.yol.constData(), kip) != 0) return tamamlanamadi();
    if (!fsyncYol(gecici.yol, O_RDONLY, &hataKodu))
        return diskHatasi(hataKodu) ? diskDolu() : tamamlanamadi();
    if (::rename(gecici.yol.constData(), hedef.constData()) != 0)
        return eskiVar
                   ? QStringLiteral("Yeni dosya eskisinin yerine konamadı; eski dosya olduğu gibi duruyor.")
                   : QStringLiteral("Dosya klasöre konamadı.");
    gecici.var = false;
    // The rename is done and the file's bytes are on the disk; a folder that cannot be flushed
    // (some file systems refuse it) leaves the new file in place, which is no reason to fail.
    fsyncYol(klasor, O_RDONLY | O_DIRECTORY, &hataKodu);
    return {};
}

} // namespace

ZipYazici::ZipYazici(QString dosya) : dosya_(std::move(dosya)) {}

// kapat() removes its temporary file whichever way it leaves, so there is nothing left to do.
ZipYazici::~ZipYazici() = default;

void ZipYazici::ekle(const QString& ad, const QByteArray& veri, bool sikistir) {
    girdiler_.push_back(Girdi{ad, veri, sikistir});
}

QString ZipYazici::kapat() {
    const QFileInfo bilgi(dosya_);
    const QString klasor = bilgi.absolutePath();
    const QByteArray klasorYolu = QFile::encodeName(klasor);
    const QByteArray hedef = QFile::encodeName(bilgi.absoluteFilePath());

    struct stat st {};
    if (::stat(klasorYolu.constData(), &st) != 0) {
        if (errno == EACCES) return QStringLiteral("Bu klasöre yazma izniniz yok.");
        return QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(klasor));
    }
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(klasor));
    if (::access(klasorYolu.constData(), W_OK | X_OK) != 0)
        return (errno == EACCES || errno == EROFS) ? QStringLiteral("Bu klasöre yazma izniniz yok.")
                                                   : tamamlanamadi();
    for (const Girdi& g : girdiler_)
        if (!zipAdiGuvenli(g.ad)) return tamamlanamadi();

    // The mode the file ends with: the old file's when it replaces one, else a new file's.
    struct stat eski {};
    const bool eskiVar = ::stat(hedef.constData(), &eski) == 0;

    GeciciDosya gecici;
    const int fd = geciciAc(klasorYolu, QFile::encodeName(bilgi.fileName()), &gecici.yol);
    if (fd < 0) {
        if (errno == EACCES || errno == EROFS || errno == EPERM)
            return QStringLiteral("Bu klasöre yazma izniniz yok.");
        return diskHatasi(errno) ? diskDolu() : tamamlanamadi();
    }
    gecici.var = true;
    struct stat yeni {};
    const int fstatSonucu = ::fstat(fd, &yeni);
    ::close(fd);
    if (fstatSonucu != 0) return tamamlanamadi();
    const mode_t kip = (eskiVar && S_ISREG(eski.st_mode) ? eski.st_mode : yeni.st_mode) & 07777;

    int hataKodu = 0;
    if (girdiler_.empty()) {
        // libzip removes an archive left with no entries; an empty one is its end record alone.
        static constexpr char BOS[22] = {'P', 'K', 5, 6};
        if (!bosArsivYaz(gecici.yol, BOS, sizeof BOS, &hataKodu))
            return diskHatasi(hataKodu) ? diskDolu() : tamamlanamadi();
        return yerineKoy(gecici, hedef, klasorYolu, kip, eskiVar);
    }
    zip_t* za = zip_open(gecici.yol.constData(), ZIP_CREATE | ZIP_TRUNCATE, &hataKodu);
    if (!za) {
        if (hataKodu == ZIP_ER_MEMORY) throw std::bad_alloc();
        return tamamlanamadi();
    }
    std::unique_ptr<zip_t, ArsivKapat> arsiv(za);
    for (const Girdi& g : girdiler_) {
        // The bytes are not copied: girdiler_ keeps them until zip_close has written them.
        zip_source_t* kaynak = zip_source_buffer(za, g.veri.constData(), zip_uint64_t(g.veri.size()), 0);
        if (!kaynak) return tamamlanamadi();
        const zip_int64_t sira =
            zip_file_add(za, g.ad.toUtf8().constData(), kaynak, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (sira < 0) {
            zip_source_free(kaynak);
            return tamamlanamadi();
        }
        if (zip_set_file_compression(za, zip_uint64_t(sira), g.sikistir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) !=
            0)
            return tamamlanamadi();
    }
    if (zip_close(za) != 0) {
        const zip_error_t* e = zip_get_error(za);
        const int kod = zip_error_code_zip(e);
        const bool sistem = zip_error_system_type(e) == ZIP_ET_SYS;
        const int sistemKodu = zip_error_code_system(e);
        if (kod == ZIP_ER_MEMORY) throw std::bad_alloc();
        if (kod == ZIP_ER_WRITE || (sistem && diskHatasi(sistemKodu))) return diskDolu();
        return tamamlanamadi();
    }
    arsiv.release(); // zip_close freed it
    return yerineKoy(gecici, hedef, klasorYolu, kip, eskiVar);
}

} // namespace lokumix
