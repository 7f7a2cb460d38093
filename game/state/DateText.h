// DateText: the date-text form of a saved date ("NextRewardTime"): the local
// date and time as text. The game writes one fixed form, "MM/dd/yyyy HH:mm:ss"
// (for example "03/05/2024 14:07:09"), whatever the player's language. The
// reader is lenient: it also takes the general forms that a device's own date
// settings may have left behind —
//   3/5/2024 2:07:09 PM     month first with a 12-hour clock
//   15/03/2024 14:07:09     day first when the first number cannot be a month
//   15.03.2024 14:07        day first with dots, seconds left out
//   2024-03-15 14:07:09     year first with dashes, slashes or dots, or ISO's T
//   15-03-2024, 2024/03/15  a date alone (midnight)
// Two-digit years are 1950 to 2049. Anything else, an impossible date, an
// empty text, or a date outside years 1 to 9999, is refused, never a crash;
// the seven-day reward reads refused text as the earliest date.
//
// The reader takes any bytes and is pure apart from the zone in TZ.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/LocalTime.h"

namespace game {

class DateText {
public:
    /// The local date and time of `t` in the game's one form, to the second.
    static std::string Write(engine::Instant t);
    /// The instant of a date text read in local time; nullopt for anything it refuses.
    static std::optional<engine::Instant> TryRead(std::string_view text);
    /// As TryRead, with the earliest date (0001-01-01) for text it refuses.
    static engine::Instant Read(std::string_view text);
};

}  // namespace game
