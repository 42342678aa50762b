#pragma once
#include <functional>

namespace kova::RunLoop {

// Runs the event loop nested until cond() holds or the timeout (scheduler time, so a
// ManualClock governs it) has passed; returns whether cond() held. Timers, sockets and
// input keep being served meanwhile.
// Under a ManualClock, when nothing happens for a short real-time slice the clock is moved
// to the next due timer, so a synchronous call's time-out can expire without real waiting.
bool runUntil(const std::function<bool()>& cond, int timeoutMs);

} // namespace kova::RunLoop
