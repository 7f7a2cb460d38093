// TimedHandler: the persistent component that runs deferred work — one-shot
// delays, condition waits, chains of steps, polling loops, repeating updates —
// either on a given behaviour (the work ends with that behaviour's object) or
// on the handler itself, which is made on first use and survives scene loads.
// The analytics logger, the log settings and TimeCounter use it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SequenceHandle.h"
#include "game/util/QOUpdate.h"
#include "game/util/Singleton.h"
#include "game/util/TimedStep.h"

namespace QOVA {

class TimedHandler : public Singleton<TimedHandler> {
public:
    TimedHandler() : updator(*this) {}

    // Each returns the handle of the started sequence (empty when `obj`'s object
    // is inactive, which is logged).

    /// Runs `action` after `seconds` of real time, or of game time when `realTime` is false.
    static engine::SequenceHandle AfterWait(Action action, float seconds, bool realTime = false);
    static engine::SequenceHandle AfterWait(engine::Behaviour& obj, Action action, float seconds,
                                            bool realTime = false);
    /// Runs the steps in order, each starting once the previous one has run its action.
    static engine::SequenceHandle AfterWait(TimedSteps sequences);
    static engine::SequenceHandle AfterWait(engine::Behaviour& obj, TimedSteps sequences);
    /// Runs `action` in the first frame in which `condition` holds.
    static engine::SequenceHandle AfterWait(Action action, Condition condition);
    static engine::SequenceHandle AfterWait(engine::Behaviour& obj, Action action,
                                            Condition condition);
    /// Until `condition` holds (tested before every round): waits `seconds`, then
    /// runs `action`. With 0 seconds the rounds run without waiting, within one
    /// frame, so `action` itself must bring the condition about.
    static engine::SequenceHandle WaitLoop(Action action, Condition condition, float seconds,
                                           bool realTime = false);
    static engine::SequenceHandle WaitLoop(engine::Behaviour& obj, Action action,
                                           Condition condition, float seconds,
                                           bool realTime = false);

    static engine::SequenceHandle StartStaticSequence(engine::Sequence sequence);
    engine::SequenceHandle Start_Sequence(engine::Sequence sequence);
    /// A handle of a sequence that has ended stops nothing.
    static void StopStaticSequence(engine::SequenceHandle handle);
    /// Stops every sequence the handler runs, repeating updates included.
    static void StopAll();

    /// Repeating updates; see QOUpdate for how the returned handle stands for the action.
    static engine::SequenceHandle DoUpdate(Action action, float delay);
    static void RemoveUpdate(engine::SequenceHandle token, float delay);
    static void StopUpdate(float delay);

    QOUpdate updator;
};

}  // namespace QOVA
