// The waits a timed sequence can co_await. Each resumes the sequence in a later
// frame than the one it was issued in (or, for WaitForFixedUpdate and
// WaitForEndOfFrame, at the next such point):
//   WaitForSeconds{s}         s seconds of scaled time (never while the time scale is 0)
//   WaitForSecondsRealtime{s} s seconds of real time
//   WaitUntil{pred}           the first frame in which pred() is true (tested once per frame)
//   WaitWhile{pred}           the first frame in which pred() is false
//   NextFrame{}               the next frame, after its Updates
//   WaitForFixedUpdate{}      after the next fixed step's physics
//   WaitForEndOfFrame{}       at the end of the frame, after drawing
#pragma once

#include "engine/core/Sequence.h"
#include "engine/core/SmallFunction.h"

namespace engine {

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Until,
    FixedUpdate,
    EndOfFrame,
};

/// Records the wait in the running sequence; defined by the scheduler.
void SuspendSequence(Sequence::Handle h, WaitKind kind, double seconds,
                     SmallFunction<bool()>* predicate, bool wantTrue);

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SuspendSequence(h, WaitKind::ScaledSeconds, seconds, nullptr, true);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SuspendSequence(h, WaitKind::RealSeconds, seconds, nullptr, true);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    SmallFunction<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        SuspendSequence(h, WaitKind::Until, 0.0, &predicate, true);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    SmallFunction<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        SuspendSequence(h, WaitKind::Until, 0.0, &predicate, false);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SuspendSequence(h, WaitKind::NextFrame, 0.0, nullptr, true);
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SuspendSequence(h, WaitKind::FixedUpdate, 0.0, nullptr, true);
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        SuspendSequence(h, WaitKind::EndOfFrame, 0.0, nullptr, true);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
