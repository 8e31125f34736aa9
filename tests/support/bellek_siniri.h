#pragma once
// Memory in tests. BellekSiniri limits the address space, while it lives, to what the process
// maps now and `fazlaMb` more: a new bitmap of tens of megabytes cannot be had, small allocations
// still can. Use it only in suites that run in a process of their own (named *AyriSurecte, see
// tests/CMakeLists.txt), where no block freed by an earlier test and kept for reuse can satisfy
// what must fail.
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace lokumix::test {

struct BellekSiniri {
    rlimit eski{};
    explicit BellekSiniri(long fazlaMb) {
        std::ifstream statm("/proc/self/statm");
        long sayfalar = 0;
        statm >> sayfalar;
        getrlimit(RLIMIT_AS, &eski);
        rlimit yeni = eski;
        yeni.rlim_cur = rlim_t(sayfalar) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(fazlaMb) * 1024 * 1024;
        setrlimit(RLIMIT_AS, &yeni);
    }
    ~BellekSiniri() { setrlimit(RLIMIT_AS, &eski); }
    BellekSiniri(const BellekSiniri&) = delete;
    BellekSiniri& operator=(const BellekSiniri&) = delete;
};

// The process's resident memory now, in MB.
inline long yerlesikMb() {
    std::ifstream statm("/proc/self/statm");
    long toplam = 0, yerlesik = 0;
    statm >> toplam >> yerlesik;
    return yerlesik * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

} // namespace lokumix::test
