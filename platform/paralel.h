#pragma once
#include <system_error>
#include <thread>
#include <vector>

namespace lokumix {

// Runs is(i) for every part i in [0, n): part 0 in the calling thread, each other on a thread of its
// own, all joined before it returns. A part whose thread cannot be started runs in the calling
// thread after part 0.
template <class Is> void paralelde(int n, const Is& is) {
    std::vector<std::thread> isciler;
    std::vector<int> kalan;
    for (int i = 1; i < n; ++i) {
        try {
            isciler.emplace_back(is, i);
        } catch (const std::system_error&) {
            kalan.push_back(i);
        }
    }
    is(0);
    for (int i : kalan)
        is(i);
    for (std::thread& t : isciler)
        t.join();
}

} // namespace lokumix
