// TimedCondition: a step that waits until its condition holds (tested once a
// frame), then runs its action. Used by TimedHandler and FlowBehaviour chains.
#pragma once

#include "game/util/TimedStep.h"

namespace QOVA {

class TimedCondition : public TimedStep {
public:
    TimedCondition(Action action, Condition condition);

    engine::Sequence Behaviour() override;

    Condition condition;
};

}  // namespace QOVA
