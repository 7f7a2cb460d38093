// TweenHandle: a small value naming one running tween, with the fluent set-up
// calls (Tween::Move(t, end, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
// .SetUpdate(true).OnComplete(fn)) and control (pause, play, kill). A handle
// to a tween that has ended, or whose tween system is gone, does nothing and
// reads as inactive, so holding one past its tween's end is safe.
#pragma once

#include <cstdint>

#include "engine/core/SmallFunction.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType {
    Restart,  // each loop runs from the start value again
    Yoyo,     // loops alternate forwards and backwards
};

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease ease) const;
    /// Seconds before the tween starts moving; its start value is taken then.
    TweenHandle SetDelay(float seconds) const;
    /// True: runs on real time (also while the time scale is 0); false: scaled time.
    TweenHandle SetUpdate(bool unscaledTime) const;
    /// Runs `loops` times in all (-1 forever); OnComplete follows the last loop.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Called once when the tween reaches its end (not when it is killed, and not
    /// when its target is destroyed).
    TweenHandle OnComplete(SmallFunction<void()> action) const;
    /// Ends the tween silently once `owner` is destroyed (for callbacks into a component).
    TweenHandle SetLink(const Object& owner) const;

    void Pause() const;
    void Play() const;
    /// Stops the tween; with `complete` it first jumps to its end value and calls
    /// OnComplete.
    void Kill(bool complete = false) const;
    /// The tween still exists (running, paused or waiting for its delay).
    bool IsActive() const;
    bool IsPlaying() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 is never a live tween
};

}  // namespace engine
