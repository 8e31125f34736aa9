/*
 * Runs the work through the busy helper, with a cancel flag that lives only for this call.
 */
#include "platform/arkaplan.h"

#include "platform/mesgul.h"

namespace lokumix {

void arkaplandaCalistir(const std::function<void(const std::atomic<bool>& iptal)>& is) {
    std::atomic<bool> iptal{false};
    detay::mesgulCalistir([&] { is(iptal); }, &iptal);
}

} // namespace lokumix
