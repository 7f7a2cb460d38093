// Fuzzes the numeric array decoder with any stored text, read as each numeric
// type in turn. A block it takes holds whole elements, has the type's tag and
// encodes back to the same bytes; anything else reads empty.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "game/state/Base64.h"
#include "game/state/PrefsBlockCodec.h"

namespace {

using game::PrefsBlockCodec;
using ArrayType = PrefsBlockCodec::ArrayType;
using Status = PrefsBlockCodec::Status;

void Check(std::string_view text, ArrayType type) {
    std::vector<float> floats;
    const Status status = PrefsBlockCodec::DecodeFloats(text, type, floats);
    if (status != Status::Ok) {
        if (!floats.empty()) std::abort();
        return;
    }
    const auto block = game::Base64::Decode(text);
    if (!block || block->empty() || (*block)[0] != static_cast<uint8_t>(type)) std::abort();
    if (block->size() != 1 + floats.size() * 4) std::abort();
    if (floats.size() % static_cast<size_t>(PrefsBlockCodec::Components(type)) != 0) std::abort();
    // Compared as bytes: NaNs keep their bits.
    const auto again = game::Base64::Decode(PrefsBlockCodec::EncodeFloats(type, floats));
    if (!again || *again != *block) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (ArrayType type : {ArrayType::Float, ArrayType::Vector2, ArrayType::Vector3,
                           ArrayType::Quaternion, ArrayType::Color})
        Check(text, type);
    std::vector<int32_t> ints;
    if (PrefsBlockCodec::DecodeInts(text, ints) == Status::Ok) {
        const auto again = game::Base64::Decode(PrefsBlockCodec::EncodeInts(ints));
        if (!again || *again != game::Base64::Decode(text)) std::abort();
    } else if (!ints.empty()) {
        std::abort();
    }
    return 0;
}
