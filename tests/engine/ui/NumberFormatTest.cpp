/*
 * Pins down number formatting, rounding and parsing with tables of inputs and exact expected text.
 * Formatting is tried through standard format letters, custom digit patterns and the shortest
 * plain form, including values that cannot be formatted normally. The parsing table covers both
 * accepted spellings and rejected ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/ui/NumberFormat.h"

namespace engine {
namespace {

// The format is given as text, and an empty one asks for the shortest form.
struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(NumberFormat, FormatTable) {
    // Carries may lengthen the result: 9.999 becomes 10.00, and 999.5 gains a separator as 1,000.
    // Zero padding counts digits without the sign, so -5 with D2 is -05. In patterns, # drops a
    // zero that 0 would print, so 0.04 with #.# rounds to nothing and gives empty text.
    const FormatCase cases[] = {
        // Fixed: halves away from zero on the exact stored value.
        {2.5, "F0", "3"},
        {3.5, "F0", "4"},
        {-2.5, "F0", "-3"},
        {1234.5, "F0", "1235"},
        {0.25, "F1", "0.3"},
        {0.35, "F1", "0.3"},  // stored as 0.34999...
        {1.234, "F2", "1.23"},
        {0.125, "F2", "0.13"},
        {2.675, "F2", "2.67"},  // stored as 2.67499...
        {9.999, "F2", "10.00"},
        {1.5, "F", "1.50"},
        {-0.4, "F0", "0"},  // no "-0"
        {-0.001, "F2", "0.00"},
        {0.0, "f1", "0.0"},
        // Thousands separators.
        {1234567.5, "N0", "1,234,568"},
        {1234.5, "N2", "1,234.50"},
        {-1234.5, "N0", "-1,235"},
        {999.5, "N0", "1,000"},
        {12.0, "N0", "12"},
        // Zero-padded whole numbers.
        {7, "D2", "07"},
        {5, "D3", "005"},
        {123, "D2", "123"},
        {-5, "D2", "-05"},
        {0, "D", "0"},
        // Custom patterns.
        {0.5, "#.#", ".5"},
        {0.0, "#.#", ""},
        {0.04, "#.#", ""},
        {16.66, "#.#", "16.7"},
        {16.6, "#.#", "16.6"},
        {2.0, "#.#", "2"},
        {-0.5, "#.#", "-.5"},
        {0.5, "0.0", "0.5"},
        {3.0, "0.0", "3.0"},
        {3.14159, "0.##", "3.14"},
        {3.0, "0.##", "3"},
        {7, "00", "07"},
        {0, "#", ""},
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {12.4, "0 km", "12 km"},
        {0.5, "0%", "50%"},
        // Percent and shortest.
        {0.125, "P1", "12.5 %"},
        {2.5, "", "2.5"},
        {3.0, "G", "3"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected)
            << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NumberFormat, ShortestPlainForm) {
    EXPECT_EQ(NumberFormat::Shortest(3.0f), "3");
    EXPECT_EQ(NumberFormat::Shortest(2.5f), "2.5");
    // Needs handling as a float: widened to double, the same value would show further digits,
    // 0.10000000149...
    EXPECT_EQ(NumberFormat::Shortest(0.1f), "0.1") << "a float prints its own shortest digits";
    EXPECT_EQ(NumberFormat::Shortest(-3.0), "-3");
    EXPECT_EQ(NumberFormat::Shortest(100000.0), "100000");
    EXPECT_EQ(NumberFormat::Shortest(0.0001), "0.0001");
    // Large and small magnitudes switch to an exponent with a sign and at least two digits, while
    // 100000 and 0.0001 stay plain.
    EXPECT_EQ(NumberFormat::Shortest(1e20), "1E+20");
    EXPECT_EQ(NumberFormat::Shortest(1.5e-7), "1.5E-07");
    EXPECT_EQ(NumberFormat::Shortest(0.0), "0");
}

TEST(NumberFormat, Rounding) {
    struct Case {
        double value;
        int digits;
        double even, away;
    };
    // The two rules differ only on a tie whose lower neighbour is even: 2.5 gives 2 or 3, but 3.5
    // gives 4 both ways. 1.4 is no tie. 0.125 and 0.25 are exact in binary, so they are true ties
    // as well.
    const Case cases[] = {
        {2.5, 0, 2, 3},    {3.5, 0, 4, 4},         {-2.5, 0, -2, -3},
        {42.5, 0, 42, 43}, {43.5, 0, 44, 44},      {0.5, 0, 0, 1},
        {1.4, 0, 1, 1},    {0.125, 2, 0.12, 0.13}, {0.25, 1, 0.2, 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NumberFormat::RoundHalfToEven(c.value, c.digits), c.even) << c.value;
        EXPECT_DOUBLE_EQ(NumberFormat::RoundHalfAwayFromZero(c.value, c.digits), c.away) << c.value;
    }
}

TEST(NumberFormat, NonFiniteAndUnsupportedFormats) {
    // For values that are not finite, the format plays no part in the result.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
    EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<double>::infinity(), "F0"), "-Infinity");
    // Created before the call below so that it catches the message. An unsupported format still
    // yields usable text, the shortest form.
    CapturingLogSink log;
    EXPECT_EQ(NumberFormat::Format(2.5, "X4"), "2.5");
    EXPECT_TRUE(log.Contains("unsupported format \"X4\""));
}

TEST(NumberFormat, FormatReusesTheCallersBuffer) {
    std::string out;
    // Reserves more than the eight characters written, so an unchanged data pointer shows that the
    // text went into the existing buffer and no new one was allocated.
    out.reserve(64);
    const char* before = out.data();
    NumberFormat::Format(1234.5678, "N2", out);
    EXPECT_EQ(out, "1,234.57");
    EXPECT_EQ(out.data(), before);
}

TEST(NumberFormat, TryParse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Thousands separators, a leading plus, a missing leading digit and surrounding spaces are
    // accepted; a separator before the first digit or trailing letters are not.
    const Case cases[] = {
        {"1,234.5", true, 1234.5}, {"-3", true, -3},    {"+.5", true, 0.5},
        {" 42 ", true, 42},        {"0", true, 0},      {"", false, 0},
        {"abc", false, 0},         {"1.2.3", false, 0}, {",5", false, 0},
        {"-", false, 0},           {"12a", false, 0},
    };
    for (const Case& c : cases) {
        // A marker no valid row produces: after a failed parse it must still be there, so callers
        // can preload a default.
        double v = -99;
        EXPECT_EQ(NumberFormat::TryParse(c.text, v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

}  // namespace
}  // namespace engine
