// The local reminder service: what it keeps outlives the process, the
// permission is asked once and remembered, due reminders are handed out once
// (and dropped unseen without the permission), and a damaged or unwritable
// file never stops the game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "sdk/notifications/NotificationService.h"

namespace sdk {
namespace {

using std::chrono::hours;
using Permission = NotificationService::Permission;
using Status = NotificationService::Status;

// Building a second service on the same folder plays a relaunch: whatever it knows must have come
// from the file.
class Reminders : public ::testing::Test {
protected:
    // The folder carries the test's name, so different tests don't meet in the same file. The
    // fixture is built while its test is current, which is what makes current_test_info() usable
    // here.
    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 (std::string("lanesplit-reminders-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    // Times are passed in from a fixed start rather than read from the clock, so results don't
    // depend on when the tests run.
    const engine::Instant t0 = *engine::LocalTime::FromUtc({.year = 2024, .month = 5, .day = 1});
    const NotificationChannel channel{
        .id = "channelid", .name = "ChannelName", .description = "Description"};

    LocalNotification Reminder(const char* text, engine::Instant at) const {
        return {.title = "Lanesplit", .text = text, .smallIcon = "icon_l", .fireTime = at};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Reminders, ChannelsPermissionAndScheduleOutliveTheProcess) {
    // The identifiers are declared outside the block because they are compared after the first
    // service is gone.
    int first = 0, second = 0;
    {
        NotificationService service(dir, /*grantWhenAsked=*/true);
        EXPECT_EQ(NotificationService::Current(), &service);
        service.RegisterChannel(channel);
        service.RegisterChannel(channel);  // again: harmless
        EXPECT_EQ(service.permission(), Permission::NotAsked);
        EXPECT_EQ(service.RequestPermission(), Permission::Granted);
        // The later reminder is sent first, so the order of sending and the order of firing
        // differ. Only sorting by fire time can put "sooner" at the front below.
        second = service.Send(Reminder("later", t0 + hours(5)), "channelid");
        first = service.Send(Reminder("sooner", t0 + hours(1)), "channelid");
        EXPECT_NE(first, second);
        EXPECT_EQ(service.GetStatus(first), Status::Scheduled);
    }
    // This service would refuse if it asked, so Granted can only be the remembered answer.
    NotificationService again(dir, /*grantWhenAsked=*/false);
    EXPECT_EQ(again.channels().size(), 1u);
    EXPECT_EQ(again.channels()[0], channel);
    EXPECT_EQ(again.permission(), Permission::Granted);
    ASSERT_EQ(again.scheduled().size(), 2u);
    EXPECT_EQ(again.scheduled()[0].text, "sooner");  // earliest first
    EXPECT_EQ(again.scheduled()[0].fireTime, t0 + hours(1));
    EXPECT_EQ(again.scheduled()[0].smallIcon, "icon_l");
    EXPECT_EQ(again.scheduled()[1].id, second);
    const int third = again.Send(Reminder("third", t0), "channelid");
    EXPECT_GT(third, std::max(first, second));  // identifiers are never handed out twice

    // The sink is created just before the failing call, so the message it finds belongs to that
    // call.
    engine::CapturingLogSink log;
    // Zero means that nothing was scheduled, so it can't serve as a reminder's identifier.
    EXPECT_EQ(again.Send(Reminder("nowhere", t0), "other"), 0);
    EXPECT_TRUE(log.Contains("no channel \"other\""));
    again.CancelAll();
    EXPECT_TRUE(again.scheduled().empty());
    // A cancelled reminder is forgotten, unlike a delivered one, whose status can still be asked
    // for.
    EXPECT_EQ(again.GetStatus(first), Status::Unknown);
}

TEST_F(Reminders, ThePermissionIsAskedOnceAndARefusalIsRemembered) {
    {
        NotificationService service(dir, /*grantWhenAsked=*/false);
        EXPECT_EQ(service.RequestPermission(), Permission::Refused);
    }
    // This service would grant if it asked again, so the refusal below shows that the stored
    // answer wins.
    NotificationService later(dir, /*grantWhenAsked=*/true);
    EXPECT_EQ(later.RequestPermission(), Permission::Refused);
    // Scheduling goes on; what falls due is dropped unseen.
    later.RegisterChannel(channel);
    const int id = later.Send(Reminder("unseen", t0), "channelid");
    EXPECT_EQ(later.GetStatus(id), Status::Scheduled);
    // The reminder fires at t0 and is taken at t0, so it counts as due at exactly its fire time.
    // Without the permission it leaves the schedule all the same and won't show up later.
    EXPECT_TRUE(later.TakeDue(t0).empty());
    EXPECT_TRUE(later.scheduled().empty());
}

TEST_F(Reminders, DueRemindersAreHandedOutOnce) {
    int id = 0;
    {
        NotificationService service(dir, true);
        service.RegisterChannel(channel);
        // Without a granted permission TakeDue would drop the reminder, and the test would find
        // nothing to hand out.
        service.RequestPermission();
        id = service.Send(Reminder("ready", t0 + hours(2)), "channelid");
        service.Send(Reminder("tomorrow", t0 + hours(26)), "channelid");
        EXPECT_TRUE(service.TakeDue(t0 + hours(1)).empty());
    }
    // The game was closed while it fell due: the next launch gets it, once.
    NotificationService service(dir, true);
    // At three hours the reminder set for hour 2 is due and the one for hour 26 is not, so one is
    // returned and one stays scheduled.
    const std::vector<LocalNotification> due = service.TakeDue(t0 + hours(3));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].text, "ready");
    EXPECT_EQ(service.GetStatus(id), Status::Delivered);
    EXPECT_TRUE(service.TakeDue(t0 + hours(3)).empty());
    EXPECT_EQ(service.scheduled().size(), 1u);
    // The previous service is still alive here, so the delivery must already have been saved by
    // TakeDue; saving it in the destructor would come too late.
    NotificationService relaunched(dir, true);
    EXPECT_TRUE(relaunched.TakeDue(t0 + hours(3)).empty());
}

TEST_F(Reminders, ADamagedFileIsPutAsideAndAnUnwritableOneMakesStatusUnavailable) {
    // The texts fail at different depths: not JSON at all, JSON of the wrong type, an entry
    // without its fields, a full entry with a negative fireTicks, and channels that are not a
    // list. Each one discards the whole file rather than the bad part.
    for (const char* text : {"not json", "[1, 2]", R"({"scheduled": [{"id": 1}]})",
                             R"({"scheduled": [{"id": 1, "fireTicks": -5, "channel": "c",
                                 "title": "t", "text": "x", "smallIcon": "i"}]})",
                             R"({"channels": 7})"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the service reads it.
        std::ofstream(dir / NotificationService::kFileName) << text;
        engine::CapturingLogSink log;
        NotificationService service(dir, true);
        EXPECT_TRUE(service.scheduled().empty()) << text;
        EXPECT_TRUE(service.channels().empty()) << text;
        EXPECT_TRUE(log.Contains("starting with no reminders")) << text;
        EXPECT_TRUE(std::filesystem::exists(dir / "reminders.json.unreadable")) << text;
        // The file put aside is removed so that the next round can't pass on this round's copy.
        std::filesystem::remove(dir / "reminders.json.unreadable");
    }

    // A data dir that is a file: nothing can be kept, so no status can be vouched for.
    std::ofstream(dir / "blocked") << "x";
    engine::CapturingLogSink log;
    NotificationService service(dir / "blocked", true);
    service.RegisterChannel(channel);
    // Sending still works when nothing can be saved, but the status is then Unavailable rather
    // than Scheduled.
    const int id = service.Send(Reminder("kept in memory", t0), "channelid");
    EXPECT_FALSE(service.writable());
    EXPECT_EQ(service.GetStatus(id), Status::Unavailable);
    EXPECT_TRUE(log.Contains("could not be written"));
}

}  // namespace
}  // namespace sdk
