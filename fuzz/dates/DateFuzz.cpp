// Fuzzes the two saved-date readers with any text, in a zone with summer time
// (so the repeated and skipped hours are reached). Whatever either reads lies
// in years 1 to 9999; a tick date written and read back is the same instant;
// a date text written, read and written again is the same text (an instant in
// the repeated hour may come back an hour apart, its text may not).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/LocalTime.h"
#include "game/state/DateText.h"
#include "game/state/TickDate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    return 0;
}

namespace {

void InRange(engine::Instant t) {
    if (t < engine::LocalTime::MinValue() || t > engine::LocalTime::MaxValue()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::DateText;
    using game::TickDate;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto t = TickDate::TryRead(text)) {
        InRange(*t);
        const auto again = TickDate::TryRead(TickDate::Write(*t));
        if (!again || *again != *t) std::abort();
    }
    InRange(TickDate::Read(text));
    if (const auto t = DateText::TryRead(text)) {
        InRange(*t);
        const std::string written = DateText::Write(*t);
        const auto again = DateText::TryRead(written);
        if (!again || DateText::Write(*again) != written) std::abort();
    }
    InRange(DateText::Read(text));
    return 0;
}
