#include "platform/dosya.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lokumix {

int resimDosyasiAc(const QString& yol, qint64* boyut) {
    // The system ends a name at its first NUL, so such a name would open some other file.
    if (yol.isEmpty() || yol.contains(QChar(0))) return -1;
    // O_NONBLOCK: opening a pipe or a device for reading must not wait for the other side.
    int fd;
    do {
        fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        st.st_size > AZAMI_RESIM_DOSYASI) {
        ::close(fd);
        return -1;
    }
    // A regular file: reads go on as usual.
    const int bayraklar = ::fcntl(fd, F_GETFL);
    if (bayraklar < 0 || ::fcntl(fd, F_SETFL, bayraklar & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    if (boyut) *boyut = st.st_size;
    return fd;
}

int dosyaAdiSiniri(const QString& klasor) {
    const long n = ::pathconf(QFile::encodeName(klasor).constData(), _PC_NAME_MAX);
    return n > 0 && n < 65536 ? int(n) : 255;
}

} // namespace lokumix
