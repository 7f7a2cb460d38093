// TimedStep: one step of a chain of deferred work — a wait followed by an
// action. TimedDelay and TimedCondition are the kinds of wait; TimedHandler,
// FlowBehaviour and TimedStatic run steps, alone or in order.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/SmallFunction.h"

namespace QOVA {

/// Work to run once a wait ends.
using Action = engine::SmallFunction<void()>;
/// What a wait waits for; tested once per frame.
using Condition = engine::SmallFunction<bool()>;

class TimedStep {
public:
    explicit TimedStep(Action onDone) : action(std::move(onDone)) {}
    virtual ~TimedStep() = default;
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;

    /// The step's timed sequence: its wait, then `action` once. The step must
    /// outlive the sequence; chains share ownership of their steps for that.
    virtual engine::Sequence Behaviour() = 0;

    Action action;
};

/// The steps of a chain, run in order. Shared so that a flow keeps its steps
/// after starting them and can start them again.
using TimedSteps = std::vector<std::shared_ptr<TimedStep>>;

}  // namespace QOVA
