#include "game/util/TimedCondition.h"

#include "engine/core/Waits.h"

namespace QOVA {

TimedCondition::TimedCondition(Action a, Condition c)
    : TimedStep(std::move(a)), condition(std::move(c)) {}

engine::Sequence TimedCondition::Behaviour() {
    // The wait tests the step's own condition, so a restarted chain tests it again.
    co_await engine::WaitUntil{[this] { return !condition || condition(); }};
    if (action) action();
}

}  // namespace QOVA
