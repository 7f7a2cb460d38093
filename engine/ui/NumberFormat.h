// NumberFormat: how the game writes numbers into texts, with one culture for
// the whole game (decimal point ".", thousands separator ","). Every widget
// and HUD component formats through it.
//
// Formats:
//   "F" n   fixed, n decimals (default 2)         1234.5 "F1" -> "1234.5"
//   "N" n   fixed with thousands separators       1234.5 "N0" -> "1,235"
//   "D" n   whole number, zero-padded to n digits 7 "D2" -> "07" (a fraction is
//           rounded like "F0" first)
//   custom  "0" a digit always shown, "#" a digit shown only when significant,
//           "." the decimal point, "," (between digits) thousands separators;
//           anything else is copied as it stands. "#.#": 0.5 -> ".5", 0 -> "",
//           16.66 -> "16.7"; "0.0": 0.5 -> "0.5"; "00": 7 -> "07".
//   "P" n   percent: N of value x 100 and " %"   0.125 "P1" -> "12.5 %"
//   "G", "R", ""  the shortest text that reads back as the same number (Shortest).
// Rounding for every format is half away from zero, on the number's exact
// binary value (2.5 -> "3", 0.125 "F2" -> "0.13", 2.675 "F2" -> "2.67" since
// 2.675 is stored just below). A result that rounds to zero is written
// without a minus sign.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
public:
    /// Writes into `out` (reusing its buffer: no allocation once it is big enough).
    static void Format(double value, std::string_view format, std::string& out);
    static std::string Format(double value, std::string_view format);
    /// The shortest plain form: 3 -> "3", 2.5 -> "2.5", 0.1f -> "0.1"; exponent form
    /// ("1E+20") only for very large or very small numbers.
    static void Shortest(double value, std::string& out);
    static void Shortest(float value, std::string& out);
    static std::string Shortest(double value);
    static std::string Shortest(float value);

    /// Rounds to `digits` decimals with halves to the even neighbour (banker's
    /// rounding): 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static double RoundHalfToEven(double value, int digits = 0);
    /// Rounds to `digits` decimals with halves away from zero: 2.5 -> 3, -2.5 -> -3.
    static double RoundHalfAwayFromZero(double value, int digits = 0);

    /// Reads a number written with an optional sign, digits with optional thousands
    /// separators, and an optional decimal point ("1,234.5", "-3", "+.5"); spaces
    /// around it are allowed. False (and `out` unchanged) for anything else.
    static bool TryParse(std::string_view text, double& out);
};

}  // namespace engine
