// Random bytes opened as a picture, the way the open command takes a file: they are written to a
// file in a memory-backed folder and handed to resimAc, which recognises the format by its first
// bytes, reads the EXIF orientation, decodes (JPEG with DCT scaling, PNG, GIF, BMP), applies the
// size rule, lays transparency on the key colour and turns the picture upright.
#include "pictures/yukle.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

QString dosyaYolu;
// LOKUMIX_FUZZ_PIKSEL: when set, pictures whose header claims more pixels than this are left out.
// A header may claim up to 100 megapixels, which the import takes and which costs seconds to decode
// under the sanitizers; long runs keep most inputs small this way (fuzz/calistir.sh sets it).
long long pikselSiniri = 0;

// The size the header claims, as Qt's reader for the format the first bytes call for sees it (the
// import picks the decoder the same way, whatever the rest of the signature says); empty when it
// cannot tell.
QSize ilanEdilen(const std::uint8_t* veri, std::size_t boy) {
    QByteArray bayt = QByteArray::fromRawData(reinterpret_cast<const char*>(veri), qsizetype(boy));
    const char* bicim = nullptr;
    switch (lokumix::bicimTani(bayt)) {
    case lokumix::ResimBicimi::Bmp:
        bicim = "bmp";
        break;
    case lokumix::ResimBicimi::Png:
        bicim = "png";
        break;
    case lokumix::ResimBicimi::Gif:
        bicim = "gif";
        break;
    case lokumix::ResimBicimi::Jpeg:
        bicim = "jpeg";
        break;
    case lokumix::ResimBicimi::Yok:
        return QSize();
    }
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon, bicim);
    okuyucu.setAutoDetectImageFormat(false);
    QSize ilan = okuyucu.size();
    // Qt's GIF reader tells the first frame's size, but decodes onto the whole logical screen, whose
    // size is bytes 6 to 9 of the header.
    if (qstrcmp(bicim, "gif") == 0 && boy >= 10) {
        const QSize ekran(veri[6] | veri[7] << 8, veri[8] | veri[9] << 8);
        if (!ilan.isValid() || qint64(ekran.width()) * ekran.height() > qint64(ilan.width()) * ilan.height())
            ilan = ekran;
    }
    return ilan;
}

// A folder of this process's own in /dev/shm (a RAM disk), else in the temporary folder.
void klasorHazirla() {
    const QString kok =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString klasor = kok + QStringLiteral("/lokumix-fuzz-") + QString::number(::getpid());
    QDir().mkpath(klasor);
    dosyaYolu = klasor + QStringLiteral("/resim");
    std::atexit([] {
        QFile::remove(dosyaYolu);
        QDir().rmdir(QFileInfo(dosyaYolu).path());
    });
}

bool yaz(const std::uint8_t* veri, std::size_t boy) {
    const int fd =
        ::open(QFile::encodeName(dosyaYolu).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t yazilan = 0;
    while (yazilan < boy) {
        const ssize_t n = ::write(fd, veri + yazilan, boy - yazilan);
        if (n <= 0) break;
        yazilan += std::size_t(n);
    }
    ::close(fd);
    return yazilan == boy;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt's image readers (GIF, BMP) come as plugins, found through the application.
    static QCoreApplication uygulama(*argc, *argv);
    klasorHazirla();
    pikselSiniri = qEnvironmentVariableIntValue("LOKUMIX_FUZZ_PIKSEL");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    if (pikselSiniri > 0) {
        const QSize ilan = ilanEdilen(veri, boy);
        if (ilan.isValid() && (long long)ilan.width() * ilan.height() > pikselSiniri) return 0;
    }
    if (!yaz(veri, boy)) {
        std::fprintf(stderr, "fuzz_resim: %s could not be written\n", qPrintable(dosyaYolu));
        std::abort();
    }
    using namespace lokumix;
    try {
        const Bitmap bmp = resimAc(dosyaYolu, SEFFAFRENK);
        // What the window would show: a picture, at most 1000 pixels on its shorter side, on the
        // key colour.
        const int kisa = std::min(bmp.genislik(), bmp.yukseklik());
        const int uzun = std::max(bmp.genislik(), bmp.yukseklik());
        if (bmp.bos() || kisa < 1 || kisa > NORMAL_KENAR || uzun > AZAMI_KENAR ||
            bmp.seffafRenk() != SEFFAFRENK) {
            std::fprintf(stderr, "fuzz_resim: %d x %d, key colour %06X\n", bmp.genislik(), bmp.yukseklik(),
                         unsigned(bmp.seffafRenk()));
            std::abort();
        }
    } catch (const YuklemeHatasi&) {
        // A refused file: the window says so and changes nothing.
    } catch (const std::bad_alloc&) {
        // Out of memory: the window says so and changes nothing.
    }
    return 0;
}
