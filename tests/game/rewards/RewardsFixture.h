// RewardsFixture: what the reward tests run on — a store on a fresh data dir,
// a runtime, the movable wall clock at a known local time, the reminder
// service and scheduler, and the log. A relaunch keeps the data dir and the
// clock's time and starts everything else again.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/reminders/AndroidNotificationController.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "sdk/notifications/NotificationService.h"
#include "tests/support/ZoneScope.h"

namespace game {

class RewardsFixture : public ::testing::Test {
protected:
    RewardsFixture() { Launch(Start()); }
    ~RewardsFixture() override {
        Close();
        std::filesystem::remove_all(dir);
    }

    /// 10 March 2024, 09:00 in Berlin.
    static engine::Instant Start() {
        return *engine::LocalTime::FromLocal({.year = 2024, .month = 3, .day = 10, .hour = 9});
    }

    void Launch(engine::Instant at) {
        store = std::make_unique<engine::PreferenceStore>(dir);
        rt = std::make_unique<engine::Runtime>();
        clock = std::make_unique<engine::WallClock>(at, engine::WallClock::Pace::Virtual);
        service = std::make_unique<sdk::NotificationService>(dir, true);
        engine::GameObject& go = engine::GameObject::Create("NativeAndroidNotification");
        go.AddComponent<AndroidNotificationController>();
        auto& n = go.AddComponent<NativeAndroidNotification>();
        n.title = "Lanesplit";
        n.description = "daily";
        n.scheduledTime = 24;
        n.spinWheelDescription = "wheel";
        n.scheduledTimeForSpinWheel = 2;
    }
    void Close() {
        service.reset();
        clock.reset();
        rt.reset();
        store.reset();
    }
    /// The game is closed and started again `later`, on the same data dir.
    void Relaunch(engine::Ticks later) {
        const engine::Instant at = clock->now() + later;
        Close();
        Launch(at);
    }
    engine::Instant Now() const { return clock->now(); }
    void Seconds(double s) { rt->RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    tests::ZoneScope zone{tests::kBerlin};
    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 (std::string("lanesplit-rewards-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(d);
        return d;
    }();
    engine::CapturingLogSink log;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::WallClock> clock;
    std::unique_ptr<sdk::NotificationService> service;
};

}  // namespace game
