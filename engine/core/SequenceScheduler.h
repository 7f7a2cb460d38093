// SequenceScheduler: owns the running timed sequences and resumes them at
// their points in the frame (the Runtime calls the Resume* passes). Sequences
// are hosted by a behaviour and end with its object; a sequence without host
// runs until it ends or is stopped. Starting, stopping and resuming allocate
// nothing once the pools are warm.
#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceHandle.h"
#include "engine/core/SmallFunction.h"
#include "engine/core/Waits.h"

namespace engine {

class Behaviour;
class SequenceScheduler;

/// One running sequence. Internal to the scheduler and the waits.
struct SequenceRecord {
    SequenceScheduler* scheduler = nullptr;
    uint32_t generation = 1;
    /// The record's slot in the scheduler, from 1 (the records are not contiguous).
    uint32_t index = 0;
    bool inUse = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    Sequence::Handle root;
    std::coroutine_handle<> current;
    Behaviour* host = nullptr;
    ObjectId hostId;
    WaitKind kind = WaitKind::None;
    bool wantTrue = true;
    double until = 0.0;
    uint64_t issuedFrame = 0;
    uint64_t issuedPass = 0;
    SmallFunction<bool()>* predicate = nullptr;
};

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Runs the sequence at once up to its first wait. `host` may be null.
    SequenceHandle Start(Sequence sequence, Behaviour* host);
    /// Stops a running sequence; a handle of an ended sequence is ignored.
    void Stop(SequenceHandle handle);
    void StopAllHostedBy(const Behaviour* host);
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;
    int runningCount() const { return running_; }

    // Passes, called by the Runtime. `frame` is the frame count, `scaledTime` and
    // `realTime` the clocks of this frame.
    void ResumeFrameWaits(uint64_t frame, double scaledTime, double realTime);
    void ResumeFixedWaits();
    void ResumeEndOfFrameWaits();

    // Called by the waits.
    void Suspend(SequenceRecord& record, WaitKind kind, double seconds,
                 SmallFunction<bool()>* predicate, bool wantTrue);
    void SetClock(uint64_t frame, double scaledTime, double realTime);

private:
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };

    SequenceRecord* Lookup(SequenceHandle handle);
    const SequenceRecord* Lookup(SequenceHandle handle) const;
    void Resume(SequenceRecord& record);
    void Release(SequenceRecord& record);
    void Compact();
    template <class Ready>
    void Pass(Ready&& ready);

    std::deque<SequenceRecord> records_;
    std::vector<uint32_t> freeList_;
    std::vector<Entry> active_;  // in start order
    uint64_t pass_ = 0;
    uint64_t frame_ = 0;
    double scaledTime_ = 0.0;
    double realTime_ = 0.0;
    int running_ = 0;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
