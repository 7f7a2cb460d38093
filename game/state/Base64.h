// Base64: the standard alphabet with "=" padding, as the typed preference
// encoding stores its byte blocks. Decoding is strict (no white space, padding
// only at the end, a length that is a multiple of four), so a text that is not
// one of our blocks reads as undecodable rather than as some other bytes.
// Free of engine dependencies so that the fuzz targets link it alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    /// The bytes of `text`, or nothing when it is not Base64. The empty text is no bytes.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace game
