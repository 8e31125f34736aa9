#pragma once
// Long work (copying and decoding a large picture) on a thread of its own while the window's thread
// keeps painting. User input is swallowed meanwhile, so nothing the work relies on can change under it.
#include <atomic>
#include <functional>

namespace lokumix {

// Runs is(iptal) on another thread and handles the window's events meanwhile, except user input
// (mouse, keys, closing the window), which is swallowed, with the busy cursor shown (see mesgul.h).
// Returns once `is` has returned;
// an exception it threw is thrown again here. When the event loop is told to quit meanwhile (the
// program is ending), iptal turns true and this waits for `is` to notice. Without an application
// object, or when no thread can be had, `is` runs right here.
void arkaplandaCalistir(const std::function<void(const std::atomic<bool>& iptal)>& is);

} // namespace lokumix
