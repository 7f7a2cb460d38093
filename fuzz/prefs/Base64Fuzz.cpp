// Fuzzes the Base64 decoder with any text. A text it takes gives bytes that
// encode and decode back to themselves; any bytes encode to a text that decodes
// to them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/state/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::Base64;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = Base64::Decode(text)) {
        if (bytes->size() > size / 4 * 3) std::abort();
        const auto again = Base64::Decode(Base64::Encode(*bytes));
        if (!again || *again != *bytes) std::abort();
    }
    const std::span<const uint8_t> raw(data, size);
    const auto back = Base64::Decode(Base64::Encode(raw));
    if (!back || !std::equal(back->begin(), back->end(), raw.begin(), raw.end())) std::abort();
    return 0;
}
