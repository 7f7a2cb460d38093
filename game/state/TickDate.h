// TickDate: the tick-date form of a saved date ("LastDate", "LastWatchedTime"):
// a signed 64-bit number written as decimal text. For a local date and time,
// bit 63 is set and bits 0 to 61 hold its UTC instant in 100-nanosecond ticks
// since 0001-01-01 00:00:00, so the text is negative; reading gives the
// instant back (shown in local time by whoever shows it). The daily bonus and
// the wheel's cooldown keep their dates this way.
//
// The reader takes any bytes (it is pure apart from the zone in TZ, which only
// numbers marked as zone-less wall times need): text that is not such a number
// or lies outside years 1 to 9999 is refused, never a crash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/LocalTime.h"

namespace game {

class TickDate {
public:
    /// The text of a local date and time at `t` (clamped into years 1 to 9999).
    static std::string Write(engine::Instant t);
    /// The instant of a tick-date text; nullopt for anything else. Also takes the
    /// two other kinds a saved number may carry: bit 62 set (a UTC time) and
    /// neither bit (a wall time without a zone, read as local).
    static std::optional<engine::Instant> TryRead(std::string_view text);
    /// As TryRead, with the earliest date (0001-01-01) for text it refuses.
    static engine::Instant Read(std::string_view text);
};

}  // namespace game
