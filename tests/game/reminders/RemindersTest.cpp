// The reminder scheduler on the movable clock: a reminder replaces the ones
// before it (the wheel's replaces the daily one), it fires the set number of
// hours after the call, earlier reminders stay when the service cannot say,
// one scheduler survives; the notice shows a due reminder once, whether it
// fell due while the game ran or while it was closed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "game/reminders/AndroidNotificationController.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/reminders/ReminderNotice.h"
#include "sdk/notifications/NotificationService.h"

namespace game {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Fixture that plays whole game sessions against a notification service kept in a temporary
// folder. Time moves in two separate ways: running frames on rt drives the components, while
// advancing the virtual clock moves the hours that reminders are measured in. A scheduler
// component writes reminders to the service and a notice component shows the due ones, so the two
// meet only through the service. Members are declared in dependency order, since service is built
// from dir and clock from t0.
class Reminders : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not share stored reminders. Whatever
    // an aborted run left there is deleted first, or its reminders would be counted in this one.
    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 (std::string("lanesplit-game-reminders-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(d);
        return d;
    }();
    const engine::Instant t0 = *engine::LocalTime::FromUtc({.year = 2024, .month = 5, .day = 1});
    engine::CapturingLogSink log;
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::WallClock> clock =
        std::make_unique<engine::WallClock>(t0, engine::WallClock::Pace::Virtual);
    std::unique_ptr<sdk::NotificationService> service =
        std::make_unique<sdk::NotificationService>(dir, /*grantWhenAsked=*/true);

    // The texts and hours are set after AddComponent returns, so callers tick only once this is
    // done. The two delays differ, 24 and 2 hours, so a fire time shows which reminder was
    // scheduled.
    NativeAndroidNotification& MakeScheduler(const char* name = "Reminders") {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<AndroidNotificationController>();
        auto& n = go.AddComponent<NativeAndroidNotification>();
        n.title = "Lanesplit";
        n.description = "Your daily reward is ready!";
        n.scheduledTime = 24;
        n.spinWheelDescription = "The wheel is ready to spin!";
        n.scheduledTimeForSpinWheel = 2;
        return n;
    }

    // The component sits on the canvas rather than on the banner, which is the object that gets
    // switched off when nothing is shown.
    ReminderNotice& MakeNotice() {
        engine::GameObject& canvas = engine::GameObject::Create("ReminderNotice");
        engine::GameObject& banner = engine::GameObject::Create("Banner", &canvas.transform());
        auto& notice = canvas.AddComponent<ReminderNotice>();
        notice.banner = banner;
        notice.titleText =
            engine::GameObject::Create("Title", &banner.transform()).AddComponent<engine::Text>();
        notice.bodyText =
            engine::GameObject::Create("Text", &banner.transform()).AddComponent<engine::Text>();
        return notice;
    }

    /// The process ends and starts again on the same data dir, a while later.
    void Relaunch(engine::Ticks later) {
        // The time is read before the clock is destroyed. Teardown then runs opposite to
        // construction: service, clock, runtime. Only the folder carries over, so scheduler and
        // notice references taken earlier must not be used afterwards.
        const engine::Instant now = clock->now() + later;
        service.reset();
        clock.reset();
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
        clock = std::make_unique<engine::WallClock>(now, engine::WallClock::Pace::Virtual);
        service = std::make_unique<sdk::NotificationService>(dir, true);
    }

    void TearDown() override {
        // The service is released first, so that it is no longer working on the folder when that
        // is deleted.
        service.reset();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(Reminders, TheWheelsReminderReplacesTheDailyOneAndFiresItsHoursLater) {
    NativeAndroidNotification& scheduler = MakeScheduler();
    // This first frame is what asks for permission and registers the channel checked below.
    rt->Tick(0.0);
    EXPECT_EQ(NativeAndroidNotification::instance(), &scheduler);
    EXPECT_EQ(service->permission(), sdk::NotificationService::Permission::Granted);
    ASSERT_EQ(service->channels().size(), 1u);
    EXPECT_EQ(service->channels()[0].id, "channelid");
    EXPECT_EQ(service->channels()[0].importance, 3);

    scheduler.UpdateDailyRewardNotification();
    EXPECT_TRUE(log.Contains("UpdateNotification"));
    ASSERT_EQ(service->scheduled().size(), 1u);
    EXPECT_EQ(service->scheduled()[0].text, "Your daily reward is ready!");
    EXPECT_EQ(service->scheduled()[0].fireTime, t0 + hours(24));
    EXPECT_EQ(service->scheduled()[0].smallIcon, "icon_l");

    // The hour's gap shows that the delay counts from the call: 1 hour passed plus 2 hours' delay
    // gives t0 + 3, not t0 + 2.
    clock->Advance(hours(1));
    scheduler.UpdateSpinWheelNotification();
    EXPECT_TRUE(log.Contains("UpdateNotification For SpinWheel"));
    ASSERT_EQ(service->scheduled().size(), 1u);
    EXPECT_EQ(service->scheduled()[0].text, "The wheel is ready to spin!");
    EXPECT_EQ(service->scheduled()[0].fireTime, t0 + hours(3));
}

TEST_F(Reminders, WhenTheServiceCannotSayEarlierRemindersStay) {
    NativeAndroidNotification& scheduler = MakeScheduler();
    rt->Tick(0.0);
    scheduler.UpdateDailyRewardNotification();
    // The data dir goes away under the game: the service can no longer vouch for a status.
    std::filesystem::remove_all(dir);
    // A plain file at that path also keeps the folder from simply being created again.
    std::ofstream(dir) << "a file where the dir was";
    scheduler.UpdateSpinWheelNotification();
    // Two entries mean the daily reminder was not cancelled, where the normal replacement leaves
    // one.
    EXPECT_EQ(service->scheduled().size(), 2u);
    std::filesystem::remove(dir);
}

TEST_F(Reminders, ALaterSchedulerLeavesTheFirstInCharge) {
    NativeAndroidNotification& first = MakeScheduler();
    rt->Tick(0.0);
    MakeScheduler("Reminders (2)");
    rt->Tick(0.0);
    EXPECT_EQ(NativeAndroidNotification::instance(), &first);
    EXPECT_EQ(engine::GameObject::Find("Reminders (2)"), nullptr);
}

TEST_F(Reminders, AReminderFallingDueWhileTheGameRunsIsShownOnce) {
    NativeAndroidNotification& scheduler = MakeScheduler();
    ReminderNotice& notice = MakeNotice();
    rt->Tick(0.0);
    scheduler.UpdateSpinWheelNotification();  // due in 2 hours
    // Two seconds of frames at 60 a second let the notice ask while nothing is due, as the clock
    // has not moved.
    rt->RunFrames(120);
    EXPECT_FALSE(notice.showing());
    clock->Advance(hours(2));
    rt->RunFrames(61);  // the notice asks every second
    ASSERT_TRUE(notice.showing());
    EXPECT_EQ(notice.titleText->text(), "Lanesplit");
    EXPECT_EQ(notice.bodyText->text(), "The wheel is ready to spin!");
    EXPECT_TRUE(notice.banner->activeSelf());
    EXPECT_TRUE(log.Contains("Reminder: Lanesplit: The wheel is ready to spin!"));
    rt->RunFrames(60 * 7);  // it goes after its few seconds and does not come back
    EXPECT_FALSE(notice.showing());
    EXPECT_FALSE(notice.banner->activeSelf());
    EXPECT_EQ(notice.shownCount(), 1);

    // The stored data must also remember that the reminder was shown, because the new notice
    // starts counting from zero.
    Relaunch(hours(1));
    ReminderNotice& next = MakeNotice();
    rt->RunFrames(120);
    EXPECT_EQ(next.shownCount(), 0);
}

TEST_F(Reminders, OnesThatFellDueWhileTheGameWasClosedShowOnceAtTheNextLaunch) {
    MakeScheduler().UpdateDailyRewardNotification();
    // Thirty hours puts the 24-hour reminder 6 hours overdue. No scheduler is made in the new
    // session, so the notice has to find it through the service alone.
    Relaunch(hours(30));
    ReminderNotice& notice = MakeNotice();
    rt->Tick(0.0);
    EXPECT_TRUE(notice.showing());
    EXPECT_EQ(notice.bodyText->text(), "Your daily reward is ready!");
    notice.Dismiss();  // the player clicks it away
    // Two more seconds of asking prove that a dismissed reminder is not offered again.
    rt->RunFrames(120);
    EXPECT_FALSE(notice.showing());
    EXPECT_EQ(notice.shownCount(), 1);
}

}  // namespace
}  // namespace game
