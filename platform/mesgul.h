#pragma once
// Work that may take a while (a large import, the page save, printing) runs on a second thread
// while the window goes on painting. Meanwhile the busy cursor shows, and clicks, keys, wheel turns
// and dropped files are swallowed, also those that arrive while the work ends, so that nothing is
// started twice; a window is not closed under the work. The work's result, or the exception it threw, comes
// back to the caller.
#include <atomic>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace lokumix {

// True while work started by mesgulIken runs.
bool mesgulMu();

namespace detay {
// When the event loop is told to quit before the work ends (the program is ending), *iptal turns
// true and the work is waited for; it should look at the flag now and then.
void mesgulCalistir(const std::function<void()>& is, std::atomic<bool>* iptal = nullptr);
} // namespace detay

// Runs `is` as described above and returns what it returns. It must not touch widgets. Called
// while other work runs (or when no thread can be started), it runs `is` directly.
template <class F> std::invoke_result_t<F&> mesgulIken(F&& is) {
    using T = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<T>) {
        detay::mesgulCalistir([&] { is(); });
    } else {
        std::optional<T> sonuc;
        detay::mesgulCalistir([&] { sonuc.emplace(is()); });
        return std::move(*sonuc);
    }
}

} // namespace lokumix
