#include "game/state/DateText.h"

#include <cstdio>
#include <vector>

namespace game {
namespace {

/// One piece of a date text: a run of digits, a word of letters, or a mark.
struct Token {
    enum class Kind { Number, Word, Mark };
    Kind kind;
    std::string_view text;
    int value = 0;  // a number's value (digit runs are at most 9 long)
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Splits on blanks; false when a digit run is too long to be a field.
bool Tokenise(std::string_view s, std::vector<Token>& out) {
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        if (IsDigit(c)) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            if (j - i > 9) return false;
            int v = 0;
            for (size_t k = i; k < j; ++k)
                v = v * 10 + (s[k] - '0');
            out.push_back({Token::Kind::Number, s.substr(i, j - i), v});
        } else if (IsLetter(c)) {
            while (j < s.size() && (IsLetter(s[j]) || s[j] == '.'))
                ++j;
            out.push_back({Token::Kind::Word, s.substr(i, j - i)});
        } else {
            out.push_back({Token::Kind::Mark, s.substr(i, 1)});
        }
        i = j;
    }
    return true;
}

class Reader {
public:
    explicit Reader(const std::vector<Token>& t) : t_(t) {}

    bool Number(int& v, size_t* digits = nullptr) {
        if (at_ >= t_.size() || t_[at_].kind != Token::Kind::Number) return false;
        v = t_[at_].value;
        if (digits) *digits = t_[at_].text.size();
        ++at_;
        return true;
    }
    bool Mark(char m) {
        if (at_ >= t_.size() || t_[at_].kind != Token::Kind::Mark || t_[at_].text[0] != m)
            return false;
        ++at_;
        return true;
    }
    /// A word, lowered and without dots ("p.m." -> "pm").
    bool Word(std::string& w) {
        if (at_ >= t_.size() || t_[at_].kind != Token::Kind::Word) return false;
        w.clear();
        for (char c : t_[at_].text)
            if (c != '.') w.push_back(Lower(c));
        ++at_;
        return true;
    }
    bool done() const { return at_ >= t_.size(); }
    size_t at() const { return at_; }
    void Rewind(size_t to) { at_ = to; }

private:
    const std::vector<Token>& t_;
    size_t at_ = 0;
};

int FullYear(int year, size_t digits) {
    if (digits > 2) return year;
    return year <= 49 ? 2000 + year : 1900 + year;
}

/// The date: year first (Y-M-D with '-', '/' or '.') or year last (D.M.Y and
/// D-M-Y day first; A/B/Y month first unless A cannot be a month).
bool ReadDate(Reader& r, engine::CivilTime& c) {
    int a = 0, b = 0, y = 0;
    size_t aDigits = 0, yDigits = 0;
    if (!r.Number(a, &aDigits)) return false;
    char sep = 0;
    for (char m : {'-', '/', '.'})
        if (!sep && r.Mark(m)) sep = m;
    if (!sep || !r.Number(b) || !r.Mark(sep) || !r.Number(y, &yDigits)) return false;
    if (aDigits == 4) {  // year first
        c.year = a;
        c.month = b;
        c.day = y;
        if (yDigits > 2) return false;
    } else {
        if (yDigits != 2 && yDigits != 4) return false;
        c.year = FullYear(y, yDigits);
        const bool dayFirst = sep != '/' || a > 12;
        c.day = dayFirst ? a : b;
        c.month = dayFirst ? b : a;
    }
    r.Mark('.');  // some languages end the date with a dot
    return true;
}

/// The time of day: H:mm, H:mm:ss or H:mm:ss.fff, with AM or PM after it.
bool ReadTime(Reader& r, engine::CivilTime& c) {
    if (!r.Number(c.hour) || !r.Mark(':') || !r.Number(c.minute)) return false;
    if (r.Mark(':')) {
        if (!r.Number(c.second)) return false;
        if (r.Mark('.') || r.Mark(',')) {
            int fraction = 0;
            size_t digits = 0;
            if (!r.Number(fraction, &digits) || digits > 7) return false;
            for (size_t k = digits; k < 7; ++k)
                fraction *= 10;
            c.subTicks = fraction;
        }
    }
    const size_t before = r.at();
    std::string word;
    if (r.Word(word)) {
        const bool am = word == "am" || word == "a";
        const bool pm = word == "pm" || word == "p";
        if (!am && !pm) {
            r.Rewind(before);
            return true;
        }
        if (c.hour < 1 || c.hour > 12) return false;
        c.hour = c.hour % 12 + (pm ? 12 : 0);
    }
    return true;
}

}  // namespace

std::string DateText::Write(engine::Instant t) {
    const engine::CivilTime c = engine::LocalTime::ToLocal(engine::LocalTime::Clamp(t));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year,
                  c.hour, c.minute, c.second);
    return buffer;
}

std::optional<engine::Instant> DateText::TryRead(std::string_view text) {
    if (text.size() > 64) return std::nullopt;  // no date form is this long
    std::vector<Token> tokens;
    if (!Tokenise(text, tokens) || tokens.empty()) return std::nullopt;
    // ISO's T between the date and the time reads as a blank.
    for (Token& t : tokens) {
        if (t.kind == Token::Kind::Word && (t.text == "T" || t.text == "t"))
            t.kind = Token::Kind::Mark;
    }
    Reader r(tokens);
    engine::CivilTime c;
    if (!ReadDate(r, c)) return std::nullopt;
    r.Mark('T');
    r.Mark('t');
    if (!r.done() && !ReadTime(r, c)) return std::nullopt;
    if (!r.done()) return std::nullopt;
    const std::optional<engine::Instant> t = engine::LocalTime::FromLocal(c);
    if (!t) return std::nullopt;
    return engine::LocalTime::Clamp(*t);
}

engine::Instant DateText::Read(std::string_view text) {
    return TryRead(text).value_or(engine::LocalTime::MinValue());
}

}  // namespace game
