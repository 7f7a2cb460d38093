/*
 * Converts between an instant and a decimal number that packs ticks and two kind bits. Write
 * always marks the kind as local, while TryRead accepts all combinations of the bits, and Read is
 * TryRead with a fallback. Only numbers with neither bit set go through the time zone.
 */
#include "game/state/TickDate.h"

#include <charconv>
#include <cstdint>

namespace game {
namespace {

constexpr uint64_t kLocalKind = uint64_t{1} << 63;
constexpr uint64_t kUtcKind = uint64_t{1} << 62;
// Bits 0 to 61, everything below the two kind bits.
constexpr uint64_t kTicksMask = kUtcKind - 1;

std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string TickDate::Write(engine::Instant t) {
    // Clamping first keeps the ticks within the low 62 bits, so they cannot disturb the kind bits.
    // Zero ticks give "-9223372036854775808".
    const auto ticks =
        static_cast<uint64_t>(engine::LocalTime::TicksSinceYearOne(engine::LocalTime::Clamp(t)));
    const auto value = static_cast<int64_t>(ticks | kLocalKind);
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 24 characters hold every 64-bit number
    return std::string(buffer, end);
}

std::optional<engine::Instant> TickDate::TryRead(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes no plus sign, so it is removed here; requiring a digit next refuses "+-5".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, overflow and trailing characters such as "12x".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;

    const auto bits = static_cast<uint64_t>(value);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    const int64_t maxTicks = engine::LocalTime::TicksSinceYearOne(engine::LocalTime::MaxValue());
    // The mask leaves room beyond year 9999, so an upper check is needed; masked ticks cannot be
    // negative.
    if (ticks > maxTicks) return std::nullopt;
    const engine::Instant instant = engine::LocalTime::FromTicksSinceYearOne(ticks);
    if (bits & (kLocalKind | kUtcKind)) return instant;  // the ticks are the UTC instant
    // No zone: the ticks are a local wall time.
    const engine::CivilTime wall = engine::LocalTime::ToUtc(instant);
    // ToUtc above only splits the ticks into date and time fields; the zone is applied here.
    const std::optional<engine::Instant> local = engine::LocalTime::FromLocal(wall);
    if (!local) return std::nullopt;
    // The zone's offset can push a date near either end out of range.
    return engine::LocalTime::Clamp(*local);
}

engine::Instant TickDate::Read(std::string_view text) {
    // The fallback is also a valid date, so a caller that must notice refused text needs TryRead.
    return TryRead(text).value_or(engine::LocalTime::MinValue());
}

}  // namespace game
