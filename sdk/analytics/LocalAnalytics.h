// LocalAnalytics: the game's own analytics service. Every event collected is
// one JSON line — {"time", "session", "name", "parameters", and the
// "user_properties" once any is set} — appended to one file per day (UTC),
// `analytics/events-YYYY-MM-DD.jsonl` under the data dir, readable with jq.
// The main thread only stamps the event and queues it; the BackgroundWriter's
// thread formats and writes it. GameHost makes one.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

class BackgroundWriter;

class LocalAnalytics final : public AnalyticsService {
public:
    /// Events go to `dataDir`/analytics through `writer`, which must outlive it.
    LocalAnalytics(BackgroundWriter& writer, std::filesystem::path dataDir);

    /// Answers Available once the analytics folder exists and can be written,
    /// UnavailablePermission when it cannot.
    void CheckAndFixDependenciesAsync(DependencyContinuation continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void ResetAnalyticsData() override;
    using AnalyticsService::LogEvent;
    /// Dropped unless collecting().
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    /// Random, 32 hex digits; a new one after ResetAnalyticsData.
    const std::string& sessionId() const { return *session_; }
    const std::filesystem::path& folder() const { return *folder_; }
    /// The file of the day (UTC) that `time` falls on.
    static std::filesystem::path FileFor(const std::filesystem::path& folder,
                                         std::chrono::system_clock::time_point time);

private:
    using Properties = std::vector<std::pair<std::string, std::string>>;

    BackgroundWriter& writer_;
    // Shared with the jobs in flight, which keep what held when they were queued.
    std::shared_ptr<const std::filesystem::path> folder_;
    std::shared_ptr<const std::string> session_;
    std::shared_ptr<const Properties> properties_;
};

}  // namespace sdk
