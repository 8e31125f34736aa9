#include "platform/bellek.h"

#include <malloc.h>

namespace lokumix {

void bellekAyarla() {
    constexpr int BUYUK_BLOK = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, BUYUK_BLOK);
    mallopt(M_TRIM_THRESHOLD, BUYUK_BLOK);
}

} // namespace lokumix
