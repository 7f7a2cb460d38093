// LocalTime: instants of the wall clock and their calendar form, in UTC or in
// the local time zone (the TZ environment variable, else the system's zone).
// An Instant counts 100-nanosecond ticks on the UTC time line, so every date
// the game keeps from year 1 to year 9999 fits. The wall clock, the saved
// dates of the rewards and the reminders use these.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

/// 100-nanosecond ticks.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
/// A point on the UTC time line.
using Instant = std::chrono::sys_time<Ticks>;

/// A calendar date and time of day, in some zone.
struct CivilTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    /// Ticks past the whole second, 0..9'999'999.
    int64_t subTicks = 0;

    /// A real date of years 1 to 9999 with a time of day.
    bool Valid() const;
    bool operator==(const CivilTime&) const = default;
};

class LocalTime {
public:
    /// 0001-01-01 00:00:00 UTC and the last tick of 9999-12-31 UTC.
    static Instant MinValue();
    static Instant MaxValue();
    /// The instant clamped into [MinValue, MaxValue].
    static Instant Clamp(Instant t);
    /// Ticks since 0001-01-01 00:00:00 UTC.
    static int64_t TicksSinceYearOne(Instant t);
    static Instant FromTicksSinceYearOne(int64_t ticks);

    static CivilTime ToUtc(Instant t);
    /// The local calendar time of an instant (UTC where the zone has no answer).
    static CivilTime ToLocal(Instant t);
    /// Seconds the local zone is ahead of UTC at `t`.
    static int64_t UtcOffsetSeconds(Instant t);

    /// The instant of a UTC calendar time; nullopt when it is not Valid().
    static std::optional<Instant> FromUtc(const CivilTime& c);
    /// The instant of a local calendar time; nullopt when it is not Valid(). A
    /// time the zone skips or repeats (clocks changing for summer) takes one of
    /// the two offsets around the change.
    static std::optional<Instant> FromLocal(const CivilTime& c);
};

}  // namespace engine
