/*
 * Runs timed sequences from reusable records. Start runs a coroutine up to its first wait, Suspend
 * notes in the record what it waits for, and a later pass resumes it once that wait is met. A
 * sequence that ends or is stopped goes through Release, which frees its record and destroys its
 * coroutine. The list of active entries may hold stale ones, told apart by generation, until
 * Compact drops them outside any pass.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

namespace {
// Clock comparisons tolerate the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// An awaited child hands control straight to its parent. A root has no parent, so it marks the
// record finished and returns to Resume, which releases it.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.record) p.record->finished = true;
    return std::noop_coroutine();
}

void SuspendSequence(Sequence::Handle h, WaitKind kind, double seconds,
                     SmallFunction<bool()>* predicate, bool wantTrue) {
    SequenceRecord* r = h.promise().record;
    // This is the innermost waiting coroutine, perhaps an awaited child, so Resume continues there
    // and not at the root.
    r->current = h;
    r->scheduler->Suspend(*r, kind, seconds, predicate, wantTrue);
}

SequenceScheduler::~SequenceScheduler() {
    StopAll();
}

void SequenceScheduler::SetClock(uint64_t frame, double scaledTime, double realTime) {
    frame_ = frame;
    scaledTime_ = scaledTime;
    realTime_ = realTime;
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, Behaviour* host) {
    Sequence::Handle root = sequence.Release();
    // An empty sequence gives the handle with index 0, which stops nothing.
    if (!root) return {};
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        records_.emplace_back();
        index = static_cast<uint32_t>(records_.size());
        // Indexes are 1-based: the first record sits in slot 0 and has index 1.
        records_.back().index = index;
    }
    SequenceRecord& r = records_[index - 1];
    r.scheduler = this;
    r.inUse = true;
    r.running = false;
    r.finished = false;
    r.stopRequested = false;
    r.root = root;
    r.current = root;
    r.host = host;
    r.hostId = host ? host->id() : ObjectId{};
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    // The coroutine keeps this address, so records must stay in place while the container grows.
    root.promise().record = &r;
    active_.push_back({index, r.generation});
    ++running_;
    if (host) ++host->runningSequences_;
    // Taken before Resume, because a sequence that ends without waiting is released there and its
    // generation moves on.
    const SequenceHandle handle{index, r.generation};
    Resume(r);
    return handle;
}

void SequenceScheduler::Suspend(SequenceRecord& r, WaitKind kind, double seconds,
                                SmallFunction<bool()>* predicate, bool wantTrue) {
    r.kind = kind;
    r.issuedFrame = frame_;
    r.issuedPass = pass_;
    r.predicate = predicate;
    r.wantTrue = wantTrue;
    // At scaled time 2.0, a wait of 0.5 seconds is due at 2.5.
    if (kind == WaitKind::ScaledSeconds) r.until = scaledTime_ + seconds;
    if (kind == WaitKind::RealSeconds) r.until = realTime_ + seconds;
}

void SequenceScheduler::Resume(SequenceRecord& r) {
    // While this is set, a stop only leaves a request, since a coroutine must not be destroyed
    // while it executes.
    r.running = true;
    r.kind = WaitKind::None;
    r.current.resume();
    r.running = false;
    if (r.finished || r.stopRequested) Release(r);
}

void SequenceScheduler::Release(SequenceRecord& r) {
    if (!r.inUse) return;
    // The root is copied out so the record can be freed first. A destructor in the coroutine's
    // frame that stops this same handle then finds nothing to release.
    Sequence::Handle root = r.root;
    r.inUse = false;
    r.root = {};
    r.current = {};
    r.predicate = nullptr;
    if (r.host) {
        // The host may be gone already (its destructor stops its sequences first).
        if (Object::Lookup(r.hostId) == r.host) --r.host->runningSequences_;
        r.host = nullptr;
    }
    // Old handles and active entries stop matching from here on. Zero is skipped when the counter
    // wraps.
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    --running_;
    freeList_.push_back(r.index);
    needsCompact_ = true;
    // Destroying the root frame also destroys any awaited child sequences it holds.
    if (root) root.destroy();
}

SequenceRecord* SequenceScheduler::Lookup(SequenceHandle h) {
    if (h.index == 0 || h.index > records_.size()) return nullptr;
    SequenceRecord& r = records_[h.index - 1];
    // A reused record has a newer generation, so a handle to its former sequence finds null.
    return r.inUse && r.generation == h.generation ? &r : nullptr;
}

const SequenceRecord* SequenceScheduler::Lookup(SequenceHandle h) const {
    return const_cast<SequenceScheduler*>(this)->Lookup(h);
}

bool SequenceScheduler::IsRunning(SequenceHandle h) const {
    return Lookup(h) != nullptr;
}

void SequenceScheduler::Stop(SequenceHandle h) {
    SequenceRecord* r = Lookup(h);
    if (!r) return;
    if (r->running) {
        r->stopRequested = true;  // it is on the stack; released when it suspends
    } else {
        Release(*r);
    }
}

void SequenceScheduler::StopAllHostedBy(const Behaviour* host) {
    if (!host || host->runningSequences_ == 0) return;
    for (const Entry& e : active_) {
        SequenceRecord& r = records_[e.index - 1];
        if (r.inUse && r.generation == e.generation && r.host == host) {
            if (r.running) {
                r.stopRequested = true;
            } else {
                Release(r);
            }
        }
    }
    // Release leaves the active list alone, so the loop above can walk it while releasing.
    Compact();
}

void SequenceScheduler::StopAll() {
    for (const Entry& e : active_) {
        SequenceRecord& r = records_[e.index - 1];
        if (r.inUse && r.generation == e.generation) {
            if (r.running) {
                r.stopRequested = true;
            } else {
                Release(r);
            }
        }
    }
    Compact();
}

void SequenceScheduler::Compact() {
    // Erasing during a pass would shift the entries it is walking by position; the pass compacts
    // when it ends.
    if (!needsCompact_ || passDepth_ > 0) return;
    std::erase_if(active_, [this](const Entry& e) {
        const SequenceRecord& r = records_[e.index - 1];
        return !r.inUse || r.generation != e.generation;
    });
    needsCompact_ = false;
}

template <class Ready>
void SequenceScheduler::Pass(Ready&& ready) {
    const uint64_t pass = ++pass_;
    ++passDepth_;
    // Sequences started during the pass are appended and not visited: they were
    // issued in this pass.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a resumed sequence may start another and make the list reallocate.
        const Entry e = active_[i];
        SequenceRecord& r = records_[e.index - 1];
        if (!r.inUse || r.generation != e.generation || r.running) continue;
        // A sequence resumed in pass 7 that waits again is stamped 7, so pass 8 is the first that
        // can resume it.
        if (r.issuedPass >= pass) continue;
        if (!ready(r)) continue;
        Resume(r);
    }
    --passDepth_;
    Compact();
}

void SequenceScheduler::ResumeFrameWaits(uint64_t frame, double scaledTime, double realTime) {
    SetClock(frame, scaledTime, realTime);
    Pass([this](SequenceRecord& r) {
        // Even a wait of zero seconds lasts until a later frame than the one it was issued in.
        if (r.issuedFrame >= frame_) return false;
        switch (r.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::ScaledSeconds:
                // With a due time of 2.5, a summed clock of 2.49999995 already counts as reached.
                return scaledTime_ + kTimeEpsilon >= r.until;
            case WaitKind::RealSeconds:
                return realTime_ + kTimeEpsilon >= r.until;
            case WaitKind::Until:
                // The condition is called at most once per pass, and wantTrue picks which result
                // ends the wait.
                return (*r.predicate)() == r.wantTrue;
            default:
                return false;
        }
    });
}

void SequenceScheduler::ResumeFixedWaits() {
    // No frame check here, so a sequence can resume in several fixed steps of one frame.
    Pass([](SequenceRecord& r) { return r.kind == WaitKind::FixedUpdate; });
}

void SequenceScheduler::ResumeEndOfFrameWaits() {
    // A wait issued earlier in the same frame is met here too.
    Pass([](SequenceRecord& r) { return r.kind == WaitKind::EndOfFrame; });
}

}  // namespace engine
