// The two text forms of saved dates: the tick date (a negative decimal number
// of UTC ticks marked local) and the date text (the game's one form, and the
// general forms a device's own settings may have left). Garbage, empty and
// out-of-range text is refused and reads as the earliest date, never a crash.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/LocalTime.h"
#include "game/state/DateText.h"
#include "game/state/TickDate.h"
#include "tests/support/ZoneScope.h"

namespace game {
namespace {

using engine::CivilTime;
using engine::Instant;
using engine::LocalTime;
using tests::ZoneScope;

Instant Local(int y, int mo, int d, int h, int mi, int s) {
    return *LocalTime::FromLocal(
        {.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s});
}

TEST(TickDate, KnownInstantRoundTripsInTwoZonesDigitForDigit) {
    // Noon on 10 March 2024 is 11:00 UTC in Berlin (winter time) and 16:00 UTC in
    // New York, where summer time began that morning. The texts are the UTC ticks
    // since year 1 with bit 63 set, as a signed number: ticks - 2^63.
    struct Case {
        const char* zone;
        const char* text;
    };
    for (const Case& c : {Case{tests::kBerlin, "-8584915384854775808"},
                          Case{tests::kNewYork, "-8584915204854775808"}}) {
        ZoneScope zone(c.zone);
        const Instant noon = Local(2024, 3, 10, 12, 0, 0);
        EXPECT_EQ(TickDate::Write(noon), c.text) << c.zone;
        const std::optional<Instant> back = TickDate::TryRead(c.text);
        ASSERT_TRUE(back.has_value()) << c.zone;
        EXPECT_EQ(*back, noon) << c.zone;
        EXPECT_EQ(LocalTime::ToLocal(*back),
                  (CivilTime{.year = 2024, .month = 3, .day = 10, .hour = 12}))
            << c.zone;
    }
    // Sub-second ticks survive the round trip.
    const Instant precise = Local(2031, 12, 31, 23, 59, 59) + engine::Ticks(1234567);
    EXPECT_EQ(TickDate::Read(TickDate::Write(precise)), precise);
}

TEST(TickDate, OtherKindsAndRefusedTexts) {
    ZoneScope zone(tests::kBerlin);
    const Instant noonUtc = *LocalTime::FromUtc({.year = 2024, .month = 3, .day = 10, .hour = 12});
    const int64_t ticks = LocalTime::TicksSinceYearOne(noonUtc);
    // Bit 62: a UTC time; no kind bits: a wall time without a zone, read as local.
    EXPECT_EQ(TickDate::TryRead(std::to_string(ticks | (int64_t{1} << 62))), noonUtc);
    EXPECT_EQ(TickDate::TryRead(std::to_string(ticks)), Local(2024, 3, 10, 12, 0, 0));
    EXPECT_EQ(TickDate::TryRead("  " + TickDate::Write(noonUtc) + "\n"), noonUtc);

    const Instant earliest = LocalTime::MinValue();
    for (const char* bad : {"", " ", "-", "+", "abc", "12x", "0x10", "--5", "+-5", "1e9",
                            "-9223372036854775809", "9223372036854775808",
                            // ticks past the end of year 9999, marked local and UTC
                            "-6067993060854775808", "7767064994427387904", "4611686018427387903"}) {
        EXPECT_FALSE(TickDate::TryRead(bad).has_value()) << bad;
        EXPECT_EQ(TickDate::Read(bad), earliest) << bad;
    }
    // The two ends of the calendar are written and read back.
    EXPECT_EQ(TickDate::Read(TickDate::Write(LocalTime::MaxValue())), LocalTime::MaxValue());
    EXPECT_EQ(TickDate::Write(earliest - engine::Ticks(1)), TickDate::Write(earliest));
}

TEST(DateText, WritesOneFormAndReadsTheGeneralOnes) {
    ZoneScope zone(tests::kBerlin);
    const Instant t = Local(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(DateText::Write(t), "03/05/2024 14:07:09");
    EXPECT_EQ(DateText::Read(DateText::Write(t)), t);
    struct Case {
        const char* text;
        Instant expected;
    };
    const Case cases[] = {
        {"3/5/2024 2:07:09 PM", t},
        {"3/5/2024 2:07:09 p.m.", t},
        {"03/05/2024 12:07:09 AM", Local(2024, 3, 5, 0, 7, 9)},
        {"15/03/2024 14:07:09", Local(2024, 3, 15, 14, 7, 9)},
        {"05.03.2024 14:07:09", t},
        {"05.03.2024 14:07", Local(2024, 3, 5, 14, 7, 0)},
        {"2024-03-05 14:07:09", t},
        {"2024-03-05T14:07:09", t},
        {"2024/03/05 14:07:09", t},
        {"2024. 03. 05. 14:07:09", t},
        {"5-3-2024", Local(2024, 3, 5, 0, 0, 0)},
        {"3/5/24 14:07:09", t},
        {"3/5/99", Local(1999, 3, 5, 0, 0, 0)},
        {"  03/05/2024   14:07:09.5 ", t + engine::Ticks(5'000'000)},
    };
    for (const Case& c : cases) {
        const std::optional<Instant> read = DateText::TryRead(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.expected) << c.text;
    }
}

TEST(DateText, RefusedTextReadsAsTheEarliestDate) {
    ZoneScope zone(tests::kNewYork);
    for (const char* bad :
         {"", "   ", "tomorrow", "13/13/2024 10:00:00", "02/30/2024", "2024-02-30", "00/10/2024",
          "03/05/2024 24:00:00", "03/05/2024 10:60", "03/05/2024 13:00 PM", "03/05/2024 0:10 AM",
          "03/05/0000 10:00:00", "03/05/10000", "03/05/2024 10:00:00 tomorrow", "03/05",
          "03/05/2024 10", "2024-03-05 10:00:00.12345678", "99999999999/1/1",
          "03/05/2024 10:00:00 03/05/2024 10:00:00 03/05/2024 10:00:00 03/05/2024"}) {
        EXPECT_FALSE(DateText::TryRead(bad).has_value()) << bad;
        EXPECT_EQ(DateText::Read(bad), LocalTime::MinValue()) << bad;
    }
    // The last day of year 9999 in a zone behind UTC is past the calendar's end: kept at it.
    EXPECT_EQ(DateText::Read("12/31/9999 23:59:59"), LocalTime::MaxValue());
}

TEST(SavedDates, ArbitraryBytesNeverBreakTheReaders) {
    // A few seconds of random texts built from the characters dates are made of.
    std::mt19937 random(14);
    const std::string alphabet = "0123456789-/.:, TAPMapm+\t\xff";
    for (int i = 0; i < 20000; ++i) {
        std::string s(random() % 30, ' ');
        for (char& ch : s)
            ch = alphabet[random() % alphabet.size()];
        if (const std::optional<Instant> t = DateText::TryRead(s)) {
            EXPECT_GE(*t, LocalTime::MinValue()) << s;
            EXPECT_LE(*t, LocalTime::MaxValue()) << s;
        }
        if (const std::optional<Instant> t = TickDate::TryRead(s)) {
            EXPECT_GE(*t, LocalTime::MinValue()) << s;
            EXPECT_LE(*t, LocalTime::MaxValue()) << s;
        }
    }
}

}  // namespace
}  // namespace game
