// TimedDelay: a step that waits a number of seconds, of real time or of game
// time (which stands still while the time scale is 0), then runs its action.
// Used by TimedHandler's delays and polling loops, FlowBehaviour chains and as
// the base of TimeCounter.
#pragma once

#include "game/util/TimedStep.h"

namespace QOVA {

class TimedDelay : public TimedStep {
public:
    TimedDelay(Action action, float seconds, bool realTime);

    engine::Sequence Behaviour() override;

    float seconds;
    bool realTime;

protected:
    /// One wait of `s` seconds on this step's clock.
    engine::Sequence Wait(float s) const;
};

}  // namespace QOVA
