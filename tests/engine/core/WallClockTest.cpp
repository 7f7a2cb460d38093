// The wall clock: it runs with the virtual clock's unscaled time (not with the
// time scale), moves either way, and the calendar forms of its instants follow
// the local zone named by TZ.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/LocalTime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "tests/support/ZoneScope.h"

namespace engine {
namespace {

using std::chrono::hours;
using std::chrono::seconds;
using tests::ZoneScope;

Instant Utc(int y, int mo, int d, int h, int mi, int s) {
    return *LocalTime::FromUtc(
        {.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s});
}

TEST(WallClock, RunsWithUnscaledVirtualTimeAndMovesEitherWay) {
    Runtime rt;
    const Instant start = Utc(2024, 3, 1, 12, 0, 0);
    WallClock clock(start, WallClock::Pace::Virtual);
    EXPECT_EQ(WallClock::Now(), start);
    Time::SetTimeScale(0.0f);  // a paused game: the date goes on all the same
    rt.RunFrames(120, 60.0);
    EXPECT_EQ(WallClock::Now(), start + seconds(2));
    clock.Advance(hours(24));
    EXPECT_EQ(WallClock::Now(), start + hours(24) + seconds(2));
    clock.Advance(-hours(48));
    rt.RunFrames(60, 60.0);
    EXPECT_EQ(WallClock::Now(), start - hours(24) + seconds(3));
}

TEST(WallClock, InAWindowItRunsWithRealTimeWhateverTheFrames) {
    Runtime rt;
    const Instant start = Utc(2024, 3, 1, 12, 0, 0);
    WallClock clock(start, WallClock::Pace::Real);
    rt.RunFrames(600, 60.0);  // ten virtual seconds count for nothing here
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(clock.now() - start, std::chrono::milliseconds(30));
    EXPECT_LT(clock.now() - start, seconds(5));
}

TEST(WallClock, WithoutOneNowIsTheMachinesTime) {
    const Instant before = WallClock::SystemNow();
    const Instant now = WallClock::Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, seconds(5));
}

TEST(LocalTime, CalendarFormsFollowTheZoneInTz) {
    const Instant noonUtc = Utc(2024, 7, 15, 12, 0, 0);
    struct Case {
        const char* zone;
        int localHour;
    };
    // Central Europe in summer is two hours ahead; the US east coast four behind.
    for (const Case& c : {Case{tests::kBerlin, 14}, Case{tests::kNewYork, 8}, Case{"UTC0", 12}}) {
        ZoneScope zone(c.zone);
        const CivilTime local = LocalTime::ToLocal(noonUtc);
        EXPECT_EQ(local.hour, c.localHour) << c.zone;
        EXPECT_EQ(local.day, 15) << c.zone;
        EXPECT_EQ(LocalTime::FromLocal(local), noonUtc) << c.zone;
    }
    ZoneScope zone(tests::kBerlin);
    // Winter time in the same zone is one hour ahead.
    EXPECT_EQ(LocalTime::ToLocal(Utc(2024, 1, 15, 12, 0, 0)).hour, 13);
    // The first and last moments of the calendar keep their fields.
    EXPECT_EQ(LocalTime::ToUtc(LocalTime::MinValue()), (CivilTime{}));
    const CivilTime last = LocalTime::ToUtc(LocalTime::MaxValue());
    EXPECT_EQ(last.year, 9999);
    EXPECT_EQ(last.subTicks, 9'999'999);
    EXPECT_EQ(LocalTime::TicksSinceYearOne(Utc(1970, 1, 1, 0, 0, 0)), 621355968000000000);
    for (const CivilTime& bad :
         {CivilTime{.year = 0}, CivilTime{.year = 2023, .month = 2, .day = 29},
          CivilTime{.year = 2024, .month = 1, .day = 1, .hour = 24}, CivilTime{.year = 10000}}) {
        EXPECT_FALSE(LocalTime::FromLocal(bad).has_value()) << bad.year << "-" << bad.month;
    }
}

}  // namespace
}  // namespace engine
