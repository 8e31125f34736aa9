// Random bytes opened as a job file, the way the open command reads one held in memory: the ZIP
// container, is.json with every item's box and attributes, the PNG entries decoded whole, the reset
// sources and the thumbnail. A job that cannot be opened throws IsHatasi; running out of memory
// throws std::bad_alloc. Anything else escaping, a crash or a sanitizer report is a finding.
//
// Every entry is checked against its CRC, so nearly every mutation inside an entry would stop at
// that check. The mutator therefore sets the CRCs right again after most mutations (see
// crcDuzelt), so that changed JSON and changed PNG data reach the checks behind it; the seeds hold
// each job with is.json stored as well as deflated, so that its text can be changed in place.
#include "jobs/isdosyasi.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <zlib.h>

namespace {

// LOKUMIX_FUZZ_ACMA: when set, the bytes inflated from one input are bounded by it instead of the
// program's own limit, so that an entry claiming hundreds of megabytes does not take seconds under
// the sanitizers (fuzz/calistir.sh sets it when exploring); unset, the program's limit holds.
qint64 acmaSiniri = lokumix::AZAMI_ACILAN;

std::uint32_t oku16(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}
std::uint32_t oku32(const std::uint8_t* p) {
    return oku16(p) | oku16(p + 2) << 16;
}
void yaz32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// The CRC of an entry's data as read: the bytes themselves when stored, what they inflate to when
// deflated (at most 4 MiB of it); false when the deflated data does not inflate to its end.
bool veriCrc(int yontem, const std::uint8_t* veri, std::size_t boy, std::uint32_t& crc) {
    crc = std::uint32_t(crc32(0, nullptr, 0));
    if (yontem == 0) {
        crc = std::uint32_t(crc32(crc, veri, uInt(boy)));
        return true;
    }
    if (yontem != 8) return false;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(veri);
    z.avail_in = uInt(boy);
    static std::uint8_t tampon[65536];
    int r = Z_OK;
    std::size_t toplam = 0;
    while (r == Z_OK && toplam < (std::size_t(4) << 20)) {
        z.next_out = tampon;
        z.avail_out = sizeof tampon;
        r = inflate(&z, Z_NO_FLUSH);
        const std::size_t n = sizeof tampon - z.avail_out;
        crc = std::uint32_t(crc32(crc, tampon, uInt(n)));
        toplam += n;
        if (r == Z_BUF_ERROR && n > 0) r = Z_OK;
    }
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

// Every local header whose data lies within the input gets the CRC of that data, and so does the
// central directory's record that points to it. Sizes and everything else stay as mutated.
void crcDuzelt(std::uint8_t* d, std::size_t n) {
    std::map<std::uint32_t, std::uint32_t> crcler; // local header's offset -> CRC
    for (std::size_t i = 0; i + 30 <= n; ++i) {
        if (oku32(d + i) != 0x04034b50) continue;
        const std::size_t bas = i + 30 + oku16(d + i + 26) + oku16(d + i + 28);
        const std::size_t boy = oku32(d + i + 18);
        std::uint32_t crc = 0;
        if (bas > n || boy > n - bas || !veriCrc(int(oku16(d + i + 8)), d + bas, boy, crc)) continue;
        yaz32(d + i + 14, crc);
        crcler[std::uint32_t(i)] = crc;
    }
    for (std::size_t i = 0; i + 46 <= n; ++i) {
        if (oku32(d + i) != 0x02014b50) continue;
        const auto k = crcler.find(oku32(d + i + 42));
        if (k != crcler.end()) yaz32(d + i + 16, k->second);
    }
}

} // namespace

// libFuzzer's own mutation, then, seven times in eight, the CRCs set right again; the eighth keeps
// a wrong CRC now and then, for the check itself.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* veri, std::size_t boy, std::size_t azami);
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* veri, std::size_t boy, std::size_t azami,
                                               unsigned int tohum) {
    boy = LLVMFuzzerMutate(veri, boy, azami);
    if (tohum % 8 != 0) crcDuzelt(veri, boy);
    return boy;
}

// fontconfig's own leaks (its fallback lists) are not the program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication uygulama(*argc, *argv);
    const qint64 sinir = qEnvironmentVariableIntValue("LOKUMIX_FUZZ_ACMA");
    if (sinir > 0) acmaSiniri = sinir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    using namespace lokumix;
    const QByteArray bayt(reinterpret_cast<const char*>(veri), qsizetype(boy));
    try {
        const Is is = isAcBellekten(bayt, QStringLiteral("fuzz.lokumix"), acmaSiniri);
        (void)is;
    } catch (const IsHatasi&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
