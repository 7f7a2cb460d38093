// TimedStatic: the short way to the TimedHandler's hosted forms, for code that
// runs deferred work on a behaviour of its own (the work ends with it).
#pragma once

#include "game/util/TimedHandler.h"

namespace QOVA {

class TimedStatic {
public:
    static engine::SequenceHandle AfterWait(engine::Behaviour& obj, Action action, float seconds,
                                            bool realTime = false) {
        return TimedHandler::AfterWait(obj, std::move(action), seconds, realTime);
    }
    static engine::SequenceHandle AfterWait(engine::Behaviour& obj, TimedSteps sequences) {
        return TimedHandler::AfterWait(obj, std::move(sequences));
    }
    static engine::SequenceHandle AfterWait(engine::Behaviour& obj, Action action,
                                            Condition condition) {
        return TimedHandler::AfterWait(obj, std::move(action), std::move(condition));
    }
    static engine::SequenceHandle WaitLoop(engine::Behaviour& obj, Action action,
                                           Condition condition, float seconds,
                                           bool realTime = false) {
        return TimedHandler::WaitLoop(obj, std::move(action), std::move(condition), seconds,
                                      realTime);
    }
};

}  // namespace QOVA
