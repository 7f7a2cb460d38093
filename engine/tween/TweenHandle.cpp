/*
 * Forwards set-up and control calls to the slot a handle names in the current TweenSystem. Each
 * call looks the slot up afresh by index and generation and stores no pointer, so a handle whose
 * tween has ended, or whose slot now holds another tween, changes nothing. Set-up calls return the
 * same handle even then, which keeps a chain going.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenSystem* sys = TweenSystem::Current())
        if (auto* s = sys->Resolve(*this)) s->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenSystem* sys = TweenSystem::Current())
        if (auto* s = sys->Resolve(*this)) s->delay = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (TweenSystem* sys = TweenSystem::Current())
        if (auto* s = sys->Resolve(*this)) s->unscaled = unscaledTime;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenSystem* sys = TweenSystem::Current()) {
        if (auto* s = sys->Resolve(*this)) {
            // Zero becomes one run and any negative count becomes -1, so 0 gives 1 and -5 gives
            // -1.
            s->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            s->loopType = type;
        }
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(SmallFunction<void()> action) const {
    if (TweenSystem* sys = TweenSystem::Current())
        if (auto* s = sys->Resolve(*this)) s->onComplete = std::move(action);
    return *this;
}

TweenHandle TweenHandle::SetLink(const Object& owner) const {
    if (TweenSystem* sys = TweenSystem::Current()) {
        if (auto* s = sys->Resolve(*this)) {
            // The id is kept rather than a pointer, so the system can look the owner up after it
            // has been destroyed.
            s->link = owner.id();
            s->hasLink = true;
        }
    }
    return *this;
}

void TweenHandle::Pause() const {
    if (TweenSystem* sys = TweenSystem::Current())
        if (auto* s = sys->Resolve(*this)) s->paused = true;
}

void TweenHandle::Play() const {
    if (TweenSystem* sys = TweenSystem::Current())
        if (auto* s = sys->Resolve(*this)) s->paused = false;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenSystem* sys = TweenSystem::Current())
        if (sys->Resolve(*this)) sys->KillSlot(slot_, complete);
}

bool TweenHandle::IsActive() const {
    const TweenSystem* sys = TweenSystem::Current();
    return sys && sys->Resolve(*this);
}

bool TweenHandle::IsPlaying() const {
    const TweenSystem* sys = TweenSystem::Current();
    const auto* s = sys ? sys->Resolve(*this) : nullptr;
    // A tween still waiting for its delay counts as playing.
    return s && !s->paused;
}

}  // namespace engine
