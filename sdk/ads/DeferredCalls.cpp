/*
 * Queues calls with an absolute due time and runs the due ones in time order when RunDue is
 * called.
 */
#include "sdk/ads/DeferredCalls.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace sdk {

double DeferredCalls::Now() {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    return rt ? rt->clock().unscaledTime : 0.0;
}

// A negative delay counts as zero; even then the call waits for the next RunDue.
void DeferredCalls::After(double seconds, std::function<void()> call) {
    pending_.push_back({Now() + std::max(0.0, seconds), order_++, std::move(call)});
}

void DeferredCalls::RunDue() {
    if (pending_.empty()) return;
    const double now = Now();
    due_.clear();
    for (Pending& p : pending_) {
        if (p.at > now) continue;
        due_.push_back(std::move(p));
        // A moved-from std::function has an unspecified state, so it is emptied explicitly; the
        // erase below recognises taken entries by that.
        p.call = nullptr;
    }
    if (due_.empty()) return;
    std::erase_if(pending_, [](const Pending& p) { return !p.call; });
    // Calls due at the same time run in the order they were added.
    std::sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    // A call may add more (a load from a handler): they go to pending_, not to due_.
    for (Pending& p : due_)
        p.call();
    due_.clear();
}

}  // namespace sdk
