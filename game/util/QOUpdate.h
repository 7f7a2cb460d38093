// QOUpdate: repeating updates at fixed periods for the TimedHandler, which owns
// it and hosts its sequences. One entry per period: after every physics step
// the entry waits its period of game time and runs its action.
//
// C++ callables cannot be compared, so the handle of the repeating sequence
// stands for the action: DoUpdate returns it, and RemoveUpdate stops the entry
// only when given that same handle. A second DoUpdate under a period that
// already has an entry leaves the entry repeating only the action it was
// started with, and returns an empty handle, which removes nothing.
#pragma once

#include <map>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SequenceHandle.h"
#include "game/util/TimedStep.h"

namespace QOVA {

class QOUpdate {
public:
    struct UpdateData {
        /// Shared with the running sequence, so removing the entry from inside
        /// its own action does not free the action while it runs.
        std::shared_ptr<const Action> action;
        engine::SequenceHandle sequenceHandle;
    };

    explicit QOUpdate(engine::Behaviour& host) : mono(&host) {}

    /// Repeats `action` every `delay` seconds of game time; see the header comment.
    engine::SequenceHandle DoUpdate(Action action, float delay);
    /// Stops the entry for `delay` when `token` is the handle DoUpdate returned for it.
    void RemoveUpdate(engine::SequenceHandle token, float delay);
    /// Stops the entry for `delay`, if there is one.
    void StopUpdate(float delay);

    std::map<float, UpdateData> updateSequences;
    engine::Ref<engine::Behaviour> mono;

private:
    /// The live entry for `delay`; an entry whose sequence ended some other way
    /// (all of the host's sequences stopped, the host deactivated) is dropped.
    UpdateData* Live(float delay);
};

}  // namespace QOVA
