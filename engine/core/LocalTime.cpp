/*
 * Converts between instants and calendar fields, using chrono for the calendar and the C library
 * for the zone's offset. Split and Join are inverses that know nothing of zones; the local
 * conversions shift the instant by the offset before Split or after Join. Join does not check its
 * fields, so FromUtc and FromLocal test Valid() first and return nullopt when it fails.
 */
#include "engine/core/LocalTime.h"

#include <time.h>

#include <algorithm>
#include <ctime>

namespace engine {
namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;

constexpr int64_t kTicksPerSecond = Ticks::period::den;

// The civil date of 0001-01-01 as days since 1970.
const sys_days kYearOne = sys_days(std::chrono::year(1) / std::chrono::January / 1);
const sys_days kAfterLast = sys_days(std::chrono::year(10000) / std::chrono::January / 1);

CivilTime Split(Instant t) {
    // Floor, not truncation, keeps inDay non-negative before 1970: one tick before the epoch falls
    // on 1969-12-31 with 863,999,999,999 ticks in the day.
    const sys_days day = std::chrono::floor<days>(t);
    const std::chrono::year_month_day ymd(day);
    const Ticks inDay = t - day;
    const int64_t whole = inDay.count() / kTicksPerSecond;
    CivilTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.hour = static_cast<int>(whole / 3600);
    // For 3725 whole seconds the hour is 1, the minute 62 % 60 = 2 and the second 5.
    c.minute = static_cast<int>(whole / 60 % 60);
    c.second = static_cast<int>(whole % 60);
    c.subTicks = inDay.count() % kTicksPerSecond;
    return c;
}

Instant Join(const CivilTime& c) {
    const sys_days day =
        sys_days(std::chrono::year(c.year) / std::chrono::month(static_cast<unsigned>(c.month)) /
                 std::chrono::day(static_cast<unsigned>(c.day)));
    return Instant(day) + seconds(c.hour * 3600 + c.minute * 60 + c.second) + Ticks(c.subTicks);
}

int64_t OffsetAtSeconds(int64_t utcSeconds) {
    const time_t t = static_cast<time_t>(utcSeconds);
    struct tm local {};
    // With no answer from the zone the offset is 0, so local time reads as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

bool CivilTime::Valid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    if (subTicks < 0 || subTicks >= kTicksPerSecond) return false;
    const std::chrono::year_month_day ymd(std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day)));
    // The calendar settles month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    return ymd.ok();
}

Instant LocalTime::MinValue() {
    return Instant(kYearOne);
}
Instant LocalTime::MaxValue() {
    return Instant(kAfterLast) - Ticks(1);
}
Instant LocalTime::Clamp(Instant t) {
    return std::clamp(t, MinValue(), MaxValue());
}
int64_t LocalTime::TicksSinceYearOne(Instant t) {
    return (t - MinValue()).count();
}
Instant LocalTime::FromTicksSinceYearOne(int64_t ticks) {
    return MinValue() + Ticks(ticks);
}

CivilTime LocalTime::ToUtc(Instant t) {
    return Split(t);
}

int64_t LocalTime::UtcOffsetSeconds(Instant t) {
    tzset();  // the zone follows TZ even when it changes while the game runs
    return OffsetAtSeconds(std::chrono::floor<seconds>(t).time_since_epoch().count());
}

CivilTime LocalTime::ToLocal(Instant t) {
    // The shifted value is a wall time dressed as UTC, fit only for Split: 23:30 UTC at +2 h gives
    // 01:30 on the next day.
    return Split(t + seconds(UtcOffsetSeconds(t)));
}

std::optional<Instant> LocalTime::FromUtc(const CivilTime& c) {
    if (!c.Valid()) return std::nullopt;
    return Join(c);
}

std::optional<Instant> LocalTime::FromLocal(const CivilTime& c) {
    if (!c.Valid()) return std::nullopt;
    const Instant wall = Join(c);
    // The offset at the wall time read as UTC, then at the instant that gives;
    // two rounds settle every zone whose offsets change by less than a day.
    const int64_t first = UtcOffsetSeconds(wall);
    const int64_t second = UtcOffsetSeconds(wall - seconds(first));
    // The second offset counts only if it holds at the instant it yields. Say clocks go from +1 h
    // to +2 h at 01:00 UTC and the skipped 02:30 is asked for: first is +2 h, second +1 h, but
    // 01:30 UTC has +2 h, so first wins and the result is 00:30 UTC.
    const int64_t offset = UtcOffsetSeconds(wall - seconds(second)) == second ? second : first;
    return wall - seconds(offset);
}

}  // namespace engine
