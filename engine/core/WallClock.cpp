/*
 * Works out the date as the start instant plus a manual offset plus the time elapsed since
 * construction. The pace picks the source of the elapsed part, and Advance touches only the
 * offset.
 */
#include "engine/core/WallClock.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

WallClock::WallClock(Instant start, Pace pace)
    : ModuleSystem(this),
      start_(start),
      pace_(pace),
      realAtStart_(std::chrono::steady_clock::now()) {
    // Taken as a baseline so that a Runtime that has already run for a while does not push the
    // clock past its start.
    unscaledAtStart_ = unscaledNow();
}

Instant WallClock::SystemNow() {
    return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

Instant WallClock::Now() {
    const WallClock* clock = Current();
    return clock ? clock->now() : SystemNow();
}

double WallClock::unscaledNow() const {
    // Only the Runtime it joined, while it is still the current one, is asked.
    Runtime* rt = runtime();
    return rt && Runtime::TryCurrent() == rt ? rt->clock().unscaledTime : 0.0;
}

Instant WallClock::now() const {
    Ticks elapsed{0};
    if (pace_ == Pace::Real) {
        elapsed =
            std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - realAtStart_);
    } else {
        const double seconds = unscaledNow() - unscaledAtStart_;
        // Converts at 1e7 ticks a second, so 1.5 s gives 15000000; rounding avoids losing a tick
        // to floating-point error.
        elapsed = Ticks(static_cast<int64_t>(std::llround(seconds * 1e7)));
    }
    return start_ + offset_ + elapsed;
}

void WallClock::Advance(Ticks by) {
    offset_ += by;
}

}  // namespace engine
