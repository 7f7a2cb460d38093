// WallClock: the date and time of day the game reads for every date and
// countdown (daily rewards, the wheel's cooldown, reminders), kept apart from
// the frame clock so that tests and scripts can move it. It starts at a given
// instant (the launch's real time unless `--now` says otherwise) and runs on
// with the Runtime's unscaled virtual clock when headless, or with real time
// in a window; Advance moves it by any amount, forwards or back.
//
// Whoever builds the engine makes one after the Runtime; while it lives it is
// Current() and WallClock::Now() reads it. Without one Now() is the system's.
#pragma once

#include <chrono>

#include "engine/core/LocalTime.h"
#include "engine/core/ModuleSystem.h"

namespace engine {

class WallClock final : public ModuleSystem<WallClock> {
public:
    enum class Pace {
        Virtual,  // follows the Runtime's unscaled time (headless, tests)
        Real,     // follows the machine's steady clock (a window)
    };

    WallClock(Instant start, Pace pace);

    /// The machine's clock now.
    static Instant SystemNow();
    /// The current wall clock's time, else the machine's.
    static Instant Now();

    Instant now() const;
    /// Moves the clock by `by` (negative: back); it runs on from there.
    void Advance(Ticks by);
    Pace pace() const { return pace_; }

private:
    double unscaledNow() const;

    Instant start_;
    Pace pace_;
    Ticks offset_{0};
    double unscaledAtStart_ = 0.0;
    std::chrono::steady_clock::time_point realAtStart_;
};

}  // namespace engine
