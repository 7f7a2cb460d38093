/*
 * Waits on the clock chosen by realTime, then runs the action; with an empty action the step is
 * just a pause.
 */
#include "game/util/TimedDelay.h"

#include "engine/core/Waits.h"

namespace QOVA {

TimedDelay::TimedDelay(Action onDone, float s, bool real)
    : TimedStep(std::move(onDone)), seconds(s), realTime(real) {}

engine::Sequence TimedDelay::Wait(float s) const {
    if (realTime) {
        co_await engine::WaitForSecondsRealtime{s};
    } else {
        co_await engine::WaitForSeconds{s};
    }
}

engine::Sequence TimedDelay::Behaviour() {
    co_await Wait(seconds);
    if (action) action();
}

}  // namespace QOVA
