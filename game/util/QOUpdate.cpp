/*
 * Maps each period to one endless sequence on the host. Lookups that depend on an entry being
 * alive go through Live, which asks the runtime and drops an entry whose sequence has ended, so
 * its period becomes free again.
 */
#include "game/util/QOUpdate.h"

#include "engine/core/Runtime.h"
#include "engine/core/Waits.h"

namespace QOVA {
namespace {

// Holds its own share of the action and has no exit, so it ends only when stopped from outside.
engine::Sequence Repeat(std::shared_ptr<const Action> action, float delay) {
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        co_await engine::WaitForSeconds{delay};
        (*action)();
    }
}

}  // namespace

// Periods match as exact floats, so callers must pass the same value again. The pointer is good
// until the entry is erased.
QOUpdate::UpdateData* QOUpdate::Live(float delay) {
    const auto it = updateSequences.find(delay);
    if (it == updateSequences.end()) return nullptr;
    if (engine::Runtime::Current().sequences().IsRunning(it->second.sequenceHandle))
        return &it->second;
    updateSequences.erase(it);
    return nullptr;
}

engine::SequenceHandle QOUpdate::DoUpdate(Action action, float delay) {
    if (Live(delay)) return {};
    engine::Behaviour* host = mono.get();
    if (!host) return {};
    auto shared = std::make_shared<const Action>(std::move(action));
    const engine::SequenceHandle handle = host->StartCoroutine(Repeat(shared, delay));
    // A start that yields an empty handle stores nothing, so the period stays free.
    if (handle) updateSequences[delay] = UpdateData{std::move(shared), handle};
    return handle;
}

void QOUpdate::RemoveUpdate(engine::SequenceHandle token, float delay) {
    const UpdateData* entry = Live(delay);
    if (entry && token && entry->sequenceHandle == token) StopUpdate(delay);
}

void QOUpdate::StopUpdate(float delay) {
    const auto it = updateSequences.find(delay);
    if (it == updateSequences.end()) return;
    engine::Runtime::Current().sequences().Stop(it->second.sequenceHandle);
    updateSequences.erase(it);
}

}  // namespace QOVA
