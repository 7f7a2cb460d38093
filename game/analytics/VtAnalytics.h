// VtAnalytics: the game's analytics logger, one for the whole launch. At
// creation it asks the analytics service to check its dependencies; once the
// answer (on the main thread) is Available it switches collection on, sends a
// login event and then the event names logged meanwhile, oldest first, one
// every 0.1 s of real time. VantryListener sends the screen and level events
// through it; its debug lines go to the event log (Logger).
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "game/util/Singleton.h"
#include "sdk/analytics/DependencyStatus.h"

namespace game {

class VtAnalytics : public QOVA::Singleton<VtAnalytics> {
public:
    /// Seconds of real time between two queued events going out.
    static constexpr float kDrainPeriod = 0.1f;

    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    bool vantryInitialized = false;
    /// Event names waiting to be sent.
    std::deque<std::string> logEvents;
    /// Debug lines go to the event log while this is set.
    bool IsLogEnabled = true;
    /// Initialisation ran; VantryListener sends nothing before.
    bool InitSuccessful = false;

    /// The singleton step, then the dependency check (a second copy checks too,
    /// but its answer finds it gone and does nothing).
    void Awake() override;

    /// Queues the name and sends it when the service is ready.
    void LogEvent(std::string_view info);
    /// Sends at once, with one integer parameter: no queue, no readiness test.
    void LogEvent(std::string_view info, std::string_view parameterName, int parameterValue);
    void DebugLog(std::string_view s);

    void AnalyticsLogin();
    void AnalyticsProgress();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    void AnalyticsLevelUp();
    void ResetAnalyticsData();

    void InitializeVantry();
    /// One queued name goes out at once; two or more one every kDrainPeriod.
    void DequeueLog();

private:
    void OnDependencies(sdk::DependencyStatus status);
    void SendOldest();
};

}  // namespace game
