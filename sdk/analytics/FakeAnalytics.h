// FakeAnalytics: an analytics service for tests. It records every event the
// game sends, with whether the real service would have collected it, and
// answers the dependency check only when the test says so, at the start of the
// next frame as the real one does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

class FakeAnalytics final : public AnalyticsService {
public:
    struct Sent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        /// Collection was on and consent given.
        bool collected;
    };

    void CheckAndFixDependenciesAsync(DependencyContinuation continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void ResetAnalyticsData() override { ++resets; }
    using AnalyticsService::LogEvent;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    /// The checks asked for so far get `status` at the start of the next frame.
    void AnswerDependencies(DependencyStatus status) { answer_ = status; }
    int pendingChecks() const { return static_cast<int>(waiting_.size()); }
    void BeginFrame() override;

    /// The names sent, in order.
    std::vector<std::string> names() const;

    std::vector<Sent> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    int resets = 0;

private:
    std::vector<DependencyContinuation> waiting_;
    std::optional<DependencyStatus> answer_;
};

}  // namespace sdk
