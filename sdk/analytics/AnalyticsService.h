// AnalyticsService: the analytics service the game reports to — a dependency
// check answered on the main thread, a collection switch, events by name with
// no parameter, one integer, one decimal, one text or a list, user properties
// and a reset. LocalAnalytics writes the events to files under the data dir;
// FakeAnalytics records them for tests. Whoever builds the engine makes one;
// the game reaches it through Current(). Main thread only.
//
// Nothing is collected until the game switches collection on and the player's
// consent holds (the consent source, asked at every event).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "engine/core/ModuleSystem.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/DependencyStatus.h"

namespace sdk {

class AnalyticsService : public engine::ModuleSystem<AnalyticsService> {
public:
    using DependencyContinuation = std::function<void(DependencyStatus)>;
    /// Whether the player has agreed to data collection.
    using ConsentSource = bool (*)();

    // The service's names of its predefined events and parameters.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventJoinGroup = "join_group";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterGroupId = "group_id";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterCharacter = "character";

    /// Checks (and where it can, repairs) what the service needs, off the main
    /// thread; `continuation` runs on the main thread at the start of a later frame.
    virtual void CheckAndFixDependenciesAsync(DependencyContinuation continuation) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    /// Forgets the user properties and starts a new session id.
    virtual void ResetAnalyticsData() = 0;

    virtual void LogEvent(std::string_view name,
                          std::span<const AnalyticsParameter> parameters) = 0;
    void LogEvent(std::string_view name) { LogEvent(name, {}); }
    void LogEvent(std::string_view name, std::string_view parameter, int value);
    void LogEvent(std::string_view name, std::string_view parameter, int64_t value);
    void LogEvent(std::string_view name, std::string_view parameter, double value);
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);

    void SetConsentSource(ConsentSource source) { consentSource_ = source; }
    /// Collection is on and the consent source says yes.
    bool collecting() const;
    bool collectionEnabled() const { return collectionEnabled_; }

protected:
    AnalyticsService() : ModuleSystem(this) {}

    bool collectionEnabled_ = false;

private:
    ConsentSource consentSource_ = nullptr;
};

}  // namespace sdk
