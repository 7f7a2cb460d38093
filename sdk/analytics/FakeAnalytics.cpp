/*
 * Keeps what the game sends in plain lists for a test to inspect. Dependency checks wait until a
 * test has set an answer and a frame begins.
 */
#include "sdk/analytics/FakeAnalytics.h"

namespace sdk {

void FakeAnalytics::CheckAndFixDependenciesAsync(DependencyContinuation continuation) {
    waiting_.push_back(std::move(continuation));
}

void FakeAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    userProperties.emplace_back(name, value);
}

void FakeAnalytics::LogEvent(std::string_view name,
                             std::span<const AnalyticsParameter> parameters) {
    // Events are kept even when collection is off; the flag holds the state at this moment.
    events.push_back({std::string(name), {parameters.begin(), parameters.end()}, collecting()});
}

void FakeAnalytics::BeginFrame() {
    if (!answer_ || waiting_.empty()) return;
    std::vector<DependencyContinuation> answered;
    // Swapped out first, so a continuation may ask for another check without disturbing the loop;
    // answer_ stays set, and that check is answered next frame.
    answered.swap(waiting_);
    for (auto& continuation : answered)
        continuation(*answer_);
}

std::vector<std::string> FakeAnalytics::names() const {
    std::vector<std::string> out;
    for (const Sent& e : events)
        out.push_back(e.name);
    return out;
}

}  // namespace sdk
