// Fuzzes the Boolean array decoder with any stored text. A block it takes holds
// every flag its count claims (no count makes it allocate more than the block
// can hold) and its flags encode and decode back to themselves.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/state/Base64.h"
#include "game/state/PrefsBlockCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::PrefsBlockCodec;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<bool> flags;
    if (PrefsBlockCodec::DecodeBools(text, flags) != PrefsBlockCodec::Status::Ok) {
        if (!flags.empty()) std::abort();
        return 0;
    }
    const auto block = game::Base64::Decode(text);
    if (!block || block->size() < 5 || (*block)[0] != 2) std::abort();
    if (flags.size() > (block->size() - 5) * 8) std::abort();
    std::vector<bool> again;
    if (PrefsBlockCodec::DecodeBools(PrefsBlockCodec::EncodeBools(flags), again) !=
            PrefsBlockCodec::Status::Ok ||
        again != flags)
        std::abort();
    return 0;
}
