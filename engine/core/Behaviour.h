// Behaviour: a component that can host timed sequences and delayed calls.
// The game's components derive from it. Sequences it hosts end when its object
// is deactivated or destroyed (disabling the component alone does not stop them).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceHandle.h"
#include "engine/core/SmallFunction.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// Runs `sequence` up to its first wait and keeps resuming it. Logs an error and
    /// returns an empty handle when the object is inactive.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();

    /// Calls `action` after `delay` seconds of scaled time.
    SequenceHandle Invoke(SmallFunction<void()> action, float delay);
    /// Calls `action` after `delay` seconds, then every `period` seconds (scaled time).
    SequenceHandle InvokeRepeating(SmallFunction<void()> action, float delay, float period);
    /// Cancels every pending Invoke and InvokeRepeating of this behaviour.
    void CancelInvoke();
    bool IsInvoking() const;

    int runningSequenceCount() const { return runningSequences_; }

private:
    friend class SequenceScheduler;
    void PruneInvokes();
    int runningSequences_ = 0;
    std::vector<SequenceHandle> invokes_;
};

}  // namespace engine
