/*
 * Starts analytics once the service reports its dependencies available, and hands event names to
 * it through a queue. Awake leads to OnDependencies, directly or by callback, and success there
 * runs InitializeVantry, which opens the queue. Name-only events wait in logEvents until then and
 * leave through DequeueLog and SendOldest. Events with parameters and the fixed-value Analytics
 * calls go straight to the service and do nothing when there is none.
 */
#include "game/analytics/VtAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/util/Logger.h"
#include "game/util/TimedStatic.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/AnalyticsService.h"

namespace game {
namespace {

using Service = sdk::AnalyticsService;

}  // namespace

void VtAnalytics::Awake() {
    Singleton::Awake();
    // Names queued before this point are discarded.
    logEvents.clear();
    Service* service = Service::Current();
    if (!service) {
        OnDependencies(sdk::DependencyStatus::UnavailableMissing);
        return;
    }
    // The answer comes in a later frame: by then this copy may be gone.
    service->CheckAndFixDependenciesAsync(
        [self = engine::Ref<VtAnalytics>(this)](sdk::DependencyStatus status) {
            if (VtAnalytics* analytics = self.get()) analytics->OnDependencies(status);
        });
}

// On any status but Available neither flag is set: VantryListener goes on dropping its events, and
// a name-only LogEvent still queues without sending.
void VtAnalytics::OnDependencies(sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status == sdk::DependencyStatus::Available) {
        InitializeVantry();
        return;
    }
    engine::Log::Error(std::string("Could not resolve all Vantry dependencies: ") +
                       sdk::DependencyStatusName(status));
}

void VtAnalytics::InitializeVantry() {
    DebugLog("Enabling data collection.");
    if (Service* service = Service::Current()) service->SetAnalyticsCollectionEnabled(true);
    InitSuccessful = true;
    DebugLog("Set user properties.");
    vantryInitialized = true;
    // The login goes directly to the service, ahead of names that queued up during the dependency
    // check.
    AnalyticsLogin();
    DequeueLog();
}

void VtAnalytics::LogEvent(std::string_view info) {
    logEvents.emplace_back(info);
    DebugLog(info);
    if (vantryInitialized) DequeueLog();
}

// Skips the queue and the initialisation test, so this event can overtake names still waiting.
void VtAnalytics::LogEvent(std::string_view info, std::string_view parameterName,
                           int parameterValue) {
    if (Service* service = Service::Current())
        service->LogEvent(info, parameterName, parameterValue);
}

void VtAnalytics::DebugLog(std::string_view s) {
    if (IsLogEnabled) QO_Logger::Logger::Log(*this, s);
}

// One waiting name is sent at once and an empty queue is harmless. Two or more are spread out by a
// timed loop, one name per SendOldest call, until the queue is empty or this object is gone.
void VtAnalytics::DequeueLog() {
    if (logEvents.size() < 2) {
        SendOldest();
        return;
    }
    // Each loop drains the queue it shares with any other still running.
    QOVA::TimedStatic::WaitLoop(
        *this,
        [self = engine::Ref<VtAnalytics>(this)] {
            if (self) self->SendOldest();
        },
        [self = engine::Ref<VtAnalytics>(this)] { return !self || self->logEvents.empty(); },
        kDrainPeriod, /*realTime=*/true);
}

void VtAnalytics::SendOldest() {
    // Another loop may have emptied the shared queue since this one last tested it.
    if (logEvents.empty()) return;
    // The name is taken out before the pop destroys its element. It leaves the queue even without
    // a service, so a draining loop still reaches its end.
    const std::string name = std::move(logEvents.front());
    logEvents.pop_front();
    if (Service* service = Service::Current()) service->LogEvent(name);
}

void VtAnalytics::AnalyticsLogin() {
    DebugLog("Logging a login event.");
    if (Service* service = Service::Current()) service->LogEvent(Service::kEventLogin);
}

void VtAnalytics::AnalyticsProgress() {
    DebugLog("Logging a progress event.");
    if (Service* service = Service::Current()) service->LogEvent("progress", "percent", 0.4);
}

void VtAnalytics::AnalyticsScore() {
    DebugLog("Logging a post-score event.");
    if (Service* service = Service::Current())
        service->LogEvent(Service::kEventPostScore, Service::kParameterScore, 42);
}

void VtAnalytics::AnalyticsGroupJoin() {
    DebugLog("Logging a group join event.");
    if (Service* service = Service::Current())
        service->LogEvent(Service::kEventJoinGroup, Service::kParameterGroupId, "spoon_welders");
}

void VtAnalytics::AnalyticsLevelUp() {
    DebugLog("Logging a level up event.");
    const sdk::AnalyticsParameter parameters[] = {
        {Service::kParameterLevel, 5},
        {Service::kParameterCharacter, "mrspoon"},
        {"hit_accuracy", 3.14},
    };
    if (Service* service = Service::Current())
        service->LogEvent(Service::kEventLevelUp, parameters);
}

void VtAnalytics::ResetAnalyticsData() {
    DebugLog("Reset analytics data.");
    if (Service* service = Service::Current()) service->ResetAnalyticsData();
}

}  // namespace game
