/*
 * Wraps each kind of deferred work in a coroutine and starts it on a behaviour. Overloads without
 * a behaviour pass Instance(), which makes the handler when there is none, while StopAll,
 * RemoveUpdate and StopUpdate look only at the registered one and so never create it. The
 * coroutines take their arguments by value because they go on after the call that started them has
 * returned.
 */
#include "game/util/TimedHandler.h"

#include "engine/core/Runtime.h"
#include "game/util/TimedCondition.h"
#include "game/util/TimedDelay.h"

namespace QOVA {
namespace {

/// Runs one step that the sequence itself owns.
template <class Step, class... Args>
engine::Sequence RunOwned(Args... args) {
    // The step lives in the coroutine's frame, so the members its Behaviour reads stay valid
    // across the waits.
    Step step(std::move(args)...);
    co_await step.Behaviour();
}

// Owns its list, so later changes to the caller's list do not affect a running chain. Null entries
// are skipped.
engine::Sequence RunInOrder(TimedSteps steps) {
    for (const auto& step : steps) {
        if (step) co_await step->Behaviour();
    }
}

// An empty condition counts as met, as in TimedCondition, but here that means the action never
// runs. The same goes for a condition that already holds at the start.
engine::Sequence Loop(Action action, Condition condition, float seconds, bool realTime) {
    // One step serves all rounds; each call to its Behaviour begins a fresh wait.
    TimedDelay round(std::move(action), seconds, realTime);
    while (condition && !condition()) {
        // Nothing suspends on this path: an action that must run three times to meet the condition
        // does so in one go.
        if (seconds == 0.0f) {
            if (round.action) round.action();
        } else {
            co_await round.Behaviour();
        }
    }
}

}  // namespace

engine::SequenceHandle TimedHandler::AfterWait(Action action, float seconds, bool realTime) {
    return AfterWait(Instance(), std::move(action), seconds, realTime);
}

engine::SequenceHandle TimedHandler::AfterWait(engine::Behaviour& obj, Action action, float seconds,
                                               bool realTime) {
    // The template argument picks the step to build; the action is moved on into the sequence.
    return obj.StartCoroutine(RunOwned<TimedDelay>(std::move(action), seconds, realTime));
}

engine::SequenceHandle TimedHandler::AfterWait(TimedSteps sequences) {
    return AfterWait(Instance(), std::move(sequences));
}

engine::SequenceHandle TimedHandler::AfterWait(engine::Behaviour& obj, TimedSteps sequences) {
    return obj.StartCoroutine(RunInOrder(std::move(sequences)));
}

engine::SequenceHandle TimedHandler::AfterWait(Action action, Condition condition) {
    return AfterWait(Instance(), std::move(action), std::move(condition));
}

engine::SequenceHandle TimedHandler::AfterWait(engine::Behaviour& obj, Action action,
                                               Condition condition) {
    return obj.StartCoroutine(RunOwned<TimedCondition>(std::move(action), std::move(condition)));
}

engine::SequenceHandle TimedHandler::WaitLoop(Action action, Condition condition, float seconds,
                                              bool realTime) {
    return WaitLoop(Instance(), std::move(action), std::move(condition), seconds, realTime);
}

engine::SequenceHandle TimedHandler::WaitLoop(engine::Behaviour& obj, Action action,
                                              Condition condition, float seconds, bool realTime) {
    return obj.StartCoroutine(Loop(std::move(action), std::move(condition), seconds, realTime));
}

engine::SequenceHandle TimedHandler::StartStaticSequence(engine::Sequence sequence) {
    return Instance().StartCoroutine(std::move(sequence));
}

// Runs on the registered handler, not necessarily on the object it is called on.
engine::SequenceHandle TimedHandler::Start_Sequence(engine::Sequence sequence) {
    return StartStaticSequence(std::move(sequence));
}

// Goes straight to the runtime, so it needs no handler and also stops sequences started on other
// behaviours.
void TimedHandler::StopStaticSequence(engine::SequenceHandle handle) {
    // Safe from destructors that run after the engine is gone.
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->sequences().Stop(handle);
}

// Work started on other behaviours goes on. Entries in updator stay in its map, but the next
// DoUpdate for the same period finds them ended and replaces them.
void TimedHandler::StopAll() {
    if (TimedHandler* h = SingletonRegistry<TimedHandler>::Registered()) h->StopAllCoroutines();
}

engine::SequenceHandle TimedHandler::DoUpdate(Action action, float delay) {
    return Instance().updator.DoUpdate(std::move(action), delay);
}

// Without a registered handler there is no update to remove, so nothing is done.
void TimedHandler::RemoveUpdate(engine::SequenceHandle token, float delay) {
    if (TimedHandler* h = SingletonRegistry<TimedHandler>::Registered())
        h->updator.RemoveUpdate(token, delay);
}

void TimedHandler::StopUpdate(float delay) {
    if (TimedHandler* h = SingletonRegistry<TimedHandler>::Registered())
        h->updator.StopUpdate(delay);
}

}  // namespace QOVA
