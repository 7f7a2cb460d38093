/*
 * Hosts sequences on the Runtime's scheduler and builds delayed calls on top of them. Invoke and
 * InvokeRepeating wrap the action in a small coroutine and start it through StartCoroutine, so an
 * inactive object refuses them too. Their handles are also kept in invokes_, which lets
 * CancelInvoke stop these calls while other sequences go on.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Waits.h"

namespace engine {
namespace {

// Parameters are taken by value because they must live in the coroutine frame across the wait.
Sequence DelayedCall(SmallFunction<void()> action, float delay) {
    co_await WaitForSeconds{delay};
    action();
}

Sequence RepeatingCall(SmallFunction<void()> action, float delay, float period) {
    co_await WaitForSeconds{delay};
    for (;;) {
        action();
        if (period > 0.0f) {
            co_await WaitForSeconds{period};
        } else {
            // With a period of 0 or less the action runs once a frame; without this wait the loop
            // would never yield.
            co_await NextFrame{};
        }
    }
}

}  // namespace

Behaviour::~Behaviour() {
    // TryCurrent allows for a behaviour destroyed when there is no Runtime.
    if (Runtime* rt = Runtime::TryCurrent()) rt->sequences().StopAllHostedBy(this);
}

SequenceHandle Behaviour::StartCoroutine(Sequence sequence) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() +
                   "' is inactive!");
        return {};
    }
    return Runtime::Current().sequences().Start(std::move(sequence), this);
}

void Behaviour::StopCoroutine(SequenceHandle handle) {
    Runtime::Current().sequences().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    Runtime::Current().sequences().StopAllHostedBy(this);
}

SequenceHandle Behaviour::Invoke(SmallFunction<void()> action, float delay) {
    PruneInvokes();
    const SequenceHandle h = StartCoroutine(DelayedCall(std::move(action), delay));
    // An empty handle means the start was refused, so there is nothing to track.
    if (h) invokes_.push_back(h);
    return h;
}

SequenceHandle Behaviour::InvokeRepeating(SmallFunction<void()> action, float delay, float period) {
    PruneInvokes();
    const SequenceHandle h = StartCoroutine(RepeatingCall(std::move(action), delay, period));
    if (h) invokes_.push_back(h);
    return h;
}

// Drops the handles of calls that have ended, so the list does not grow with every Invoke.
void Behaviour::PruneInvokes() {
    const SequenceScheduler& s = Runtime::Current().sequences();
    std::erase_if(invokes_, [&](SequenceHandle h) { return !s.IsRunning(h); });
}

void Behaviour::CancelInvoke() {
    SequenceScheduler& s = Runtime::Current().sequences();
    for (SequenceHandle h : invokes_)
        s.Stop(h);
    invokes_.clear();
}

bool Behaviour::IsInvoking() const {
    const SequenceScheduler& s = Runtime::Current().sequences();
    // Ended calls stay listed until the next prune, so a non-empty list alone proves nothing.
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](SequenceHandle h) { return s.IsRunning(h); });
}

}  // namespace engine
