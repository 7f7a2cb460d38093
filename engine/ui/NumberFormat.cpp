#include "engine/ui/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Enough for the integer digits of the largest double and the most decimals we allow.
constexpr int kMaxDecimals = 40;
constexpr int kBufferSize = 400;

/// True when a * 10^decimals lies exactly half-way between two integers. With
/// a = m * 2^e for an odd m, a * 10^p = m * 5^p * 2^(e+p), which is an odd integer
/// plus a half exactly when e + p + 1 == 0.
bool IsExactTie(double a, int decimals) {
    if (a == 0.0) return false;
    int exp = 0;
    const double frac = std::frexp(a, &exp);
    auto m = static_cast<uint64_t>(std::ldexp(frac, 53));
    int e = exp - 53;
    if (m == 0) return false;
    while ((m & 1u) == 0) {
        m >>= 1;
        ++e;
    }
    return e == -(decimals + 1);
}

/// Writes |a| (a >= 0, finite) with `decimals` decimals, rounded half away from zero
/// on the exact binary value. Returns the length written into buf.
int FixedDigits(double a, int decimals, char* buf) {
    if (!IsExactTie(a, decimals)) {
        auto r = std::to_chars(buf, buf + kBufferSize, a, std::chars_format::fixed, decimals);
        return static_cast<int>(r.ptr - buf);
    }
    // A tie prints exactly with one more decimal (ending in 5): drop it, round up.
    auto r = std::to_chars(buf + 1, buf + kBufferSize, a, std::chars_format::fixed, decimals + 1);
    int len = static_cast<int>(r.ptr - (buf + 1)) - 1;  // without the final 5
    if (decimals == 0) --len;                           // and without the point
    char* digits = buf + 1;
    int i = len - 1;
    for (; i >= 0; --i) {
        if (digits[i] == '.') continue;
        if (digits[i] == '9') {
            digits[i] = '0';
            continue;
        }
        ++digits[i];
        break;
    }
    if (i < 0) {
        buf[0] = '1';
        return len + 1;
    }
    for (int k = 0; k < len; ++k)
        buf[k] = digits[k];
    return len;
}

bool AllZero(const char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] >= '1' && s[i] <= '9') return false;
    return true;
}

bool NonFinite(double value, std::string& out) {
    if (std::isnan(value)) {
        out.append("NaN");
        return true;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    return false;
}

/// Appends digits[0..n) (an integer part) with "," between groups of three.
void AppendGrouped(std::string& out, const char* digits, int n) {
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
}

/// Fixed ("F"), grouped ("N") and percent ("P") formats.
void AppendFixed(std::string& out, double value, int decimals, bool grouped) {
    char buf[kBufferSize];
    const int n = FixedDigits(std::fabs(value), decimals, buf);
    if (value < 0 && !AllZero(buf, n)) out.push_back('-');
    if (!grouped) {
        out.append(buf, static_cast<size_t>(n));
        return;
    }
    int intLen = 0;
    while (intLen < n && buf[intLen] != '.')
        ++intLen;
    AppendGrouped(out, buf, intLen);
    out.append(buf + intLen, static_cast<size_t>(n - intLen));
}

void AppendPadded(std::string& out, double value, int width) {
    char buf[kBufferSize];
    const int n = FixedDigits(std::fabs(value), 0, buf);
    if (value < 0 && !AllZero(buf, n)) out.push_back('-');
    for (int i = n; i < width; ++i)
        out.push_back('0');
    out.append(buf, static_cast<size_t>(n));
}

/// Lays out shortest round-trip digits: plain between 1E-5 and 1E+15, else with an exponent.
void AppendShortest(std::string& out, const char* sci, int n) {
    // sci is "[-]d[.ddd]e[+-]xx" as std::to_chars writes it.
    int i = 0;
    if (sci[0] == '-') {
        out.push_back('-');
        i = 1;
    }
    char digits[32];
    int nd = 0;
    int e = 0;
    for (; i < n && sci[i] != 'e'; ++i)
        if (sci[i] != '.') digits[nd++] = sci[i];
    if (i < n) std::from_chars(sci + i + 1 + (sci[i + 1] == '+'), sci + n, e);
    if (e >= 15 || e < -5) {
        out.push_back(digits[0]);
        if (nd > 1) {
            out.push_back('.');
            out.append(digits + 1, static_cast<size_t>(nd - 1));
        }
        out.push_back('E');
        out.push_back(e < 0 ? '-' : '+');
        char exp[8];
        auto r = std::to_chars(exp, exp + sizeof exp, e < 0 ? -e : e);
        if (r.ptr - exp < 2) out.push_back('0');
        out.append(exp, r.ptr);
        return;
    }
    if (e < 0) {
        out.append("0.");
        for (int k = -1; k > e; --k)
            out.push_back('0');
        out.append(digits, static_cast<size_t>(nd));
        return;
    }
    for (int k = 0; k <= e; ++k)
        out.push_back(k < nd ? digits[k] : '0');
    if (nd > e + 1) {
        out.push_back('.');
        out.append(digits + e + 1, static_cast<size_t>(nd - e - 1));
    }
}

/// One piece of a custom pattern: a placeholder or literal text.
struct Pattern {
    int intPlaceholders = 0;  // '0' and '#' before the point
    int minIntDigits = 0;     // from the leftmost '0' before the point
    int maxDecimals = 0;      // placeholders after the point
    int minDecimals = 0;      // up to the last '0' after the point
    bool grouped = false;
    bool percent = false;
    size_t point = std::string_view::npos;
};

/// Calls f(index, char, quoted) for each character of the pattern, skipping quotes
/// and escape backslashes, so literals are told apart from placeholders.
template <class F>
void Walk(std::string_view fmt, F&& f) {
    char quote = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                f(i, c, true);
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\' && i + 1 < fmt.size()) {
            ++i;
            f(i, fmt[i], true);
        } else {
            f(i, c, false);
        }
    }
}

Pattern Analyse(std::string_view fmt) {
    Pattern p;
    int placeholdersSeen = 0;
    bool seenZero = false;
    int lastCommaAt = -1;
    Walk(fmt, [&](size_t i, char c, bool quoted) {
        if (quoted) return;
        const bool holder = c == '0' || c == '#';
        if (p.point == std::string_view::npos) {
            if (c == '.') {
                p.point = i;
            } else if (holder) {
                if (lastCommaAt >= 0 && placeholdersSeen > 0) p.grouped = true;
                ++p.intPlaceholders;
                ++placeholdersSeen;
                if (c == '0') seenZero = true;
                if (seenZero) ++p.minIntDigits;
            } else if (c == ',') {
                lastCommaAt = static_cast<int>(i);
            }
        } else if (holder) {
            ++p.maxDecimals;
            if (c == '0') p.minDecimals = p.maxDecimals;
        }
        if (c == '%') p.percent = true;
    });
    return p;
}

void AppendCustom(std::string& out, double value, std::string_view fmt) {
    const Pattern p = Analyse(fmt);
    if (p.percent) value *= 100.0;
    char buf[kBufferSize];
    const int decimals = p.maxDecimals > kMaxDecimals ? kMaxDecimals : p.maxDecimals;
    const int n = FixedDigits(std::fabs(value), decimals, buf);
    int intLen = 0;
    while (intLen < n && buf[intLen] != '.')
        ++intLen;
    // Integer digits without leading zeros, then padded to the pattern's minimum.
    int intStart = 0;
    while (intStart < intLen && buf[intStart] == '0')
        ++intStart;
    char intDigits[kBufferSize];
    int ni = 0;
    for (int k = intLen - intStart; k < p.minIntDigits; ++k)
        intDigits[ni++] = '0';
    for (int k = intStart; k < intLen; ++k)
        intDigits[ni++] = buf[k];
    // Decimals trimmed of trailing zeros down to the pattern's minimum.
    const char* dec = intLen < n ? buf + intLen + 1 : buf + n;
    int nd = intLen < n ? n - intLen - 1 : 0;
    while (nd > p.minDecimals && dec[nd - 1] == '0')
        --nd;

    if (value < 0 && !AllZero(buf, n)) out.push_back('-');
    int holder = 0;   // integer placeholders met so far
    int decUsed = 0;  // decimals written so far
    bool pointDone = false;
    Walk(fmt, [&](size_t i, char c, bool quoted) {
        const bool beforePoint = p.point == std::string_view::npos || i < p.point;
        if (!quoted && beforePoint && (c == '0' || c == '#')) {
            // Digits beyond the placeholders all go at the first one.
            const int first = ni - p.intPlaceholders + holder;
            if (p.grouped) {
                if (holder == 0) AppendGrouped(out, intDigits, ni);
            } else if (holder == 0) {
                out.append(intDigits, static_cast<size_t>(first + 1 > 0 ? first + 1 : 0));
            } else if (first >= 0) {
                out.push_back(intDigits[first]);
            }
            ++holder;
            return;
        }
        if (!quoted && beforePoint && c == ',') return;
        if (!quoted && i == p.point) {
            if (nd > 0) out.push_back('.');
            pointDone = true;
            return;
        }
        if (!quoted && pointDone && (c == '0' || c == '#')) {
            if (decUsed < nd) out.push_back(dec[decUsed]);
            ++decUsed;
            return;
        }
        out.push_back(c);
    });
}

/// A standard format is one letter and at most two digits ("F2", "N0", "D3").
bool ParseStandard(std::string_view fmt, char& letter, int& digits) {
    if (fmt.empty() || fmt.size() > 3) return false;
    const char c = fmt[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    digits = -1;
    if (fmt.size() > 1) {
        digits = 0;
        for (size_t i = 1; i < fmt.size(); ++i) {
            if (fmt[i] < '0' || fmt[i] > '9') return false;
            digits = digits * 10 + (fmt[i] - '0');
        }
    }
    letter = static_cast<char>(c & ~0x20);  // upper case
    return true;
}

}  // namespace

void NumberFormat::Format(double value, std::string_view format, std::string& out) {
    out.clear();
    if (NonFinite(value, out)) return;
    char letter = 0;
    int digits = -1;
    if (format.empty()) return Shortest(value, out);
    if (!ParseStandard(format, letter, digits)) return AppendCustom(out, value, format);
    const int decimals = digits < 0 ? 2 : (digits > kMaxDecimals ? kMaxDecimals : digits);
    switch (letter) {
        case 'F':
            return AppendFixed(out, value, decimals, false);
        case 'N':
            return AppendFixed(out, value, decimals, true);
        case 'P':
            AppendFixed(out, value * 100.0, decimals, true);
            out.append(" %");
            return;
        case 'D':
            return AppendPadded(out, value, digits < 0 ? 0 : digits);
        case 'G':
        case 'R':
            return Shortest(value, out);
        default:
            Log::Error(
                std::string("NumberFormat: unsupported format \"").append(format).append("\""));
            return Shortest(value, out);
    }
}

std::string NumberFormat::Format(double value, std::string_view format) {
    std::string s;
    Format(value, format, s);
    return s;
}

namespace {
/// A float has shorter round-trip digits than the same number as a double (0.1f).
template <class T>
void ShortestOf(T value, std::string& out) {
    out.clear();
    if (NonFinite(value, out)) return;
    if (value == T(0)) {
        out.push_back('0');
        return;
    }
    char sci[64];
    auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    AppendShortest(out, sci, static_cast<int>(r.ptr - sci));
}
}  // namespace

void NumberFormat::Shortest(double value, std::string& out) {
    ShortestOf(value, out);
}
void NumberFormat::Shortest(float value, std::string& out) {
    ShortestOf(value, out);
}

std::string NumberFormat::Shortest(double value) {
    std::string s;
    Shortest(value, s);
    return s;
}

std::string NumberFormat::Shortest(float value) {
    std::string s;
    Shortest(value, s);
    return s;
}

namespace {
constexpr double kPowersOf10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Math.Round with digits: scale, round to an integer, scale back (numbers of 1E16
// and more have no fraction to round).
template <class R>
double RoundScaled(double value, int digits, R&& roundInteger) {
    if (digits < 0) digits = 0;
    if (digits > 15) digits = 15;
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double p = kPowersOf10[digits];
    return roundInteger(value * p) / p;
}
}  // namespace

double NumberFormat::RoundHalfToEven(double value, int digits) {
    return RoundScaled(value, digits, [](double v) {
        const double r = std::round(v);  // halves away from zero ...
        if (std::fabs(v - std::trunc(v)) == 0.5)
            return 2.0 * std::round(v / 2.0);  // ... but ties go even
        return r;
    });
}

double NumberFormat::RoundHalfAwayFromZero(double value, int digits) {
    return RoundScaled(value, digits, [](double v) { return std::round(v); });
}

bool NumberFormat::TryParse(std::string_view text, double& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    char clean[80];
    size_t n = 0;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean[n++] = '-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (n + 1 >= sizeof clean) return false;
        if (c >= '0' && c <= '9') {
            clean[n++] = c;
            ++digits;
        } else if (c == ',' && !point && digits > 0) {
            continue;
        } else if (c == '.' && !point) {
            point = true;
            clean[n++] = c;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    double v = 0;
    const char* begin = clean;
    auto r = std::from_chars(begin, clean + n, v);
    if (r.ec != std::errc() || r.ptr != clean + n) return false;
    out = v;
    return true;
}

}  // namespace engine
