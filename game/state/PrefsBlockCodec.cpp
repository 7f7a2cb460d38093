/*
 * Turns arrays into Base64 texts and back. Numeric arrays of all types share EncodeWords and
 * DecodeWords, while flags and texts have their own layouts. Each decoder empties its output
 * first, checks the block's size and tag before it reads elements, and leaves the output empty
 * unless it returns Ok. NextCharacter is the shared measure for texts: CheckTexts and EncodeTexts
 * count with it through Utf16Length, and DecodeTexts walks with it to find where each text ends.
 */
#include "game/state/PrefsBlockCodec.h"

#include <bit>

#include "game/state/Base64.h"

namespace game {
namespace {

constexpr uint8_t kBoolTag = static_cast<uint8_t>(PrefsBlockCodec::ArrayType::Bool);
constexpr uint8_t kStringTag = static_cast<uint8_t>(PrefsBlockCodec::ArrayType::String);
// The tag byte and the four bytes of the count; the packed flags start at this offset.
constexpr size_t kBoolHeader = 5;

// The caller must have sized the block to at least `at` + 4 bytes. The low byte goes first:
// 0x01020304 is stored as 04 03 02 01.
void PutWord(std::vector<uint8_t>& block, size_t at, uint32_t word) {
    block[at] = static_cast<uint8_t>(word);
    block[at + 1] = static_cast<uint8_t>(word >> 8);
    block[at + 2] = static_cast<uint8_t>(word >> 16);
    block[at + 3] = static_cast<uint8_t>(word >> 24);
}

uint32_t GetWord(const std::vector<uint8_t>& block, size_t at) {
    // Each byte is widened to unsigned before the shift; as a plain int, a byte of 0x80 or more
    // shifted by 24 would run into the sign bit.
    return uint32_t{block[at]} | (uint32_t{block[at + 1]} << 8) | (uint32_t{block[at + 2]} << 16) |
           (uint32_t{block[at + 3]} << 24);
}

// The one numeric writer: tag, then each 32-bit word little-endian. The cursor is
// this call's own.
template <class Word>
std::string EncodeWords(uint8_t tag, size_t count, Word word) {
    // Sized in full up front, so PutWord always writes inside it: two words take 1 + 8 = 9 bytes.
    // An empty array is the tag alone, which DecodeWords accepts.
    std::vector<uint8_t> block(1 + count * 4);
    block[0] = tag;
    size_t cursor = 1;
    for (size_t i = 0; i < count; ++i, cursor += 4)
        PutWord(block, cursor, word(i));
    return Base64::Encode(block);
}

// The one numeric reader: the length must hold whole elements, then the tag must
// be the one wanted.
template <class Sink>
PrefsBlockCodec::Status DecodeWords(std::string_view text, uint8_t tag, int components, Sink sink) {
    const std::optional<std::vector<uint8_t>> block = Base64::Decode(text);
    const size_t elementBytes = static_cast<size_t>(components) * 4;
    // Emptiness is tested before the subtraction, which would wrap around at size 0. As length
    // comes before tag, two floats read as Vector3 (8 bytes, not a multiple of 12) are Corrupt,
    // while three floats (12 bytes) get as far as the tag and are WrongType.
    if (!block || block->empty() || (block->size() - 1) % elementBytes != 0)
        return PrefsBlockCodec::Status::Corrupt;
    if ((*block)[0] != tag) return PrefsBlockCodec::Status::WrongType;
    for (size_t cursor = 1; cursor < block->size(); cursor += 4)
        sink(GetWord(*block, cursor));
    return PrefsBlockCodec::Status::Ok;
}

// A position past the end gives false, so a sequence cut off by the end of the text is treated as
// malformed instead of being read beyond it.
bool Continuation(std::string_view s, size_t at, uint8_t low = 0x80, uint8_t high = 0xBF) {
    if (at >= s.size()) return false;
    const auto b = static_cast<uint8_t>(s[at]);
    return b >= low && b <= high;
}

// The bytes of the character at `pos` and its 16-bit characters (2 for one past
// U+FFFF). A byte that does not start a well-formed sequence is one byte, one unit.
size_t NextCharacter(std::string_view s, size_t pos, size_t& units) {
    const auto b = static_cast<uint8_t>(s[pos]);
    units = 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF) return Continuation(s, pos + 1) ? 2 : 1;
    if (b >= 0xE0 && b <= 0xEF) {
        // The second byte has a narrower range after two lead bytes: 0xE0 below 0xA0 would be an
        // overlong form, and 0xED above 0x9F would be a surrogate half.
        const uint8_t low = b == 0xE0 ? 0xA0 : 0x80;
        const uint8_t high = b == 0xED ? 0x9F : 0xBF;
        return Continuation(s, pos + 1, low, high) && Continuation(s, pos + 2) ? 3 : 1;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // Likewise, 0xF0 below 0x90 would be overlong, and 0xF4 above 0x8F would lie past
        // U+10FFFF.
        const uint8_t low = b == 0xF0 ? 0x90 : 0x80;
        const uint8_t high = b == 0xF4 ? 0x8F : 0xBF;
        if (Continuation(s, pos + 1, low, high) && Continuation(s, pos + 2) &&
            Continuation(s, pos + 3)) {
            units = 2;
            return 4;
        }
    }
    return 1;
}

}  // namespace

const char* PrefsBlockCodec::TypeName(ArrayType type) {
    switch (type) {
        case ArrayType::Float:
            return "Float";
        case ArrayType::Int32:
            return "Int32";
        case ArrayType::Bool:
            return "Bool";
        case ArrayType::String:
            return "String";
        case ArrayType::Vector2:
            return "Vector2";
        case ArrayType::Vector3:
            return "Vector3";
        case ArrayType::Quaternion:
            return "Quaternion";
        case ArrayType::Color:
            return "Color";
    }
    return "?";
}

std::string PrefsBlockCodec::TagName(uint8_t tag) {
    // The cast relies on the tags running without gaps from 0 to Color, the highest; a type added
    // after Color must move this bound.
    if (tag <= static_cast<uint8_t>(ArrayType::Color)) return TypeName(static_cast<ArrayType>(tag));
    return std::to_string(tag);
}

int PrefsBlockCodec::Components(ArrayType type) {
    switch (type) {
        case ArrayType::Vector2:
            return 2;
        case ArrayType::Vector3:
            return 3;
        case ArrayType::Quaternion:
        case ArrayType::Color:
            return 4;
        default:
            return 1;
    }
}

std::string PrefsBlockCodec::EncodeFloats(ArrayType type, std::span<const float> components) {
    // The bit pattern is stored, not a converted number. The span must hold whole elements: five
    // floats written as Vector2 make 20 bytes, which DecodeFloats rejects because 20 is not a
    // multiple of 8.
    return EncodeWords(static_cast<uint8_t>(type), components.size(),
                       [&](size_t i) { return std::bit_cast<uint32_t>(components[i]); });
}

std::string PrefsBlockCodec::EncodeInts(std::span<const int32_t> values) {
    return EncodeWords(static_cast<uint8_t>(ArrayType::Int32), values.size(),
                       [&](size_t i) { return static_cast<uint32_t>(values[i]); });
}

PrefsBlockCodec::Status PrefsBlockCodec::DecodeFloats(std::string_view text, ArrayType type,
                                                      std::vector<float>& out) {
    out.clear();
    const Status status =
        DecodeWords(text, static_cast<uint8_t>(type), Components(type),
                    [&](uint32_t word) { out.push_back(std::bit_cast<float>(word)); });
    if (status != Status::Ok) out.clear();
    return status;
}

PrefsBlockCodec::Status PrefsBlockCodec::DecodeInts(std::string_view text,
                                                    std::vector<int32_t>& out) {
    out.clear();
    const Status status =
        DecodeWords(text, static_cast<uint8_t>(ArrayType::Int32), 1,
                    [&](uint32_t word) { out.push_back(static_cast<int32_t>(word)); });
    if (status != Status::Ok) out.clear();
    return status;
}

std::string PrefsBlockCodec::EncodeBools(const std::vector<bool>& values) {
    // The flag bytes are rounded up, so 10 flags take (10 + 7) / 8 = 2 bytes and the block 7. They
    // start as zero, so only true flags need writing.
    std::vector<uint8_t> block(kBoolHeader + (values.size() + 7) / 8, 0);
    block[0] = kBoolTag;
    PutWord(block, 1, static_cast<uint32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        // The lowest bit comes first: flag 10 is bit 2 of byte 5 + 1 = 6.
        if (values[i]) block[kBoolHeader + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return Base64::Encode(block);
}

PrefsBlockCodec::Status PrefsBlockCodec::DecodeBools(std::string_view text,
                                                     std::vector<bool>& out) {
    out.clear();
    const std::optional<std::vector<uint8_t>> block = Base64::Decode(text);
    // The count must be present before GetWord reads it. A shorter block of another type, such as
    // an empty float array, is therefore Corrupt rather than WrongType.
    if (!block || block->size() < kBoolHeader) return Status::Corrupt;
    if ((*block)[0] != kBoolTag) return Status::WrongType;
    // The count is only believed when the block holds that many flags.
    const auto count = static_cast<int32_t>(GetWord(*block, 1));
    if (count < 0) return Status::Corrupt;
    const size_t n = static_cast<size_t>(count);
    // Checked before the resize, so a false count cannot cause a huge allocation. With one flag
    // byte, a count of 8 passes and 9 does not; surplus flag bytes are accepted.
    if ((n + 7) / 8 > block->size() - kBoolHeader) return Status::Corrupt;
    out.resize(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = ((*block)[kBoolHeader + i / 8] >> (i % 8)) & 1u;
    return Status::Ok;
}

PrefsBlockCodec::EntryProblem PrefsBlockCodec::CheckTexts(
    std::span<const std::optional<std::string_view>> texts, size_t& at) {
    for (size_t i = 0; i < texts.size(); ++i) {
        EntryProblem problem = EntryProblem::None;
        // Only a missing entry is Null; an empty text passes with length 0. This test must come
        // first, as the next one dereferences the entry.
        if (!texts[i])
            problem = EntryProblem::Null;
        else if (Utf16Length(*texts[i]) > kMaxTextLength)
            problem = EntryProblem::TooLong;
        if (problem != EntryProblem::None) {
            at = i;
            return problem;
        }
    }
    return EntryProblem::None;
}

std::string PrefsBlockCodec::EncodeTexts(std::span<const std::optional<std::string_view>> texts) {
    std::vector<uint8_t> header(1 + texts.size());
    header[0] = kStringTag;
    size_t cursor = 1;
    size_t bytes = 0;
    for (const std::optional<std::string_view>& t : texts) {
        const std::string_view s = t.value_or(std::string_view{});
        // The length has one byte, which is why CheckTexts must have accepted the texts: 256 would
        // be stored as 0. The byte total is kept apart, since a character may take several bytes.
        header[cursor++] = static_cast<uint8_t>(Utf16Length(s));
        bytes += s.size();
    }
    std::string out = Base64::Encode(header);
    out.reserve(out.size() + 1 + bytes);
    out += '|';
    for (const std::optional<std::string_view>& t : texts)
        out += t.value_or(std::string_view{});
    return out;
}

PrefsBlockCodec::Status PrefsBlockCodec::DecodeTexts(std::string_view text,
                                                     std::vector<std::string>& out) {
    out.clear();
    // The Base64 alphabet has no bar, so the first one ends the header even when the texts contain
    // bars themselves.
    const size_t bar = text.find('|');
    // The smallest header, a lone tag byte, already takes four characters in padded Base64.
    if (bar == std::string_view::npos || bar <= 3) return Status::Corrupt;
    const std::optional<std::vector<uint8_t>> header = Base64::Decode(text.substr(0, bar));
    if (!header || header->empty()) return Status::Corrupt;
    if ((*header)[0] != kStringTag) return Status::WrongType;
    const std::string_view texts = text.substr(bar + 1);
    size_t pos = 0;
    out.reserve(header->size() - 1);
    for (size_t i = 1; i < header->size(); ++i) {
        const size_t wanted = (*header)[i];
        const size_t start = pos;
        size_t taken = 0;
        // `wanted` and `taken` count 16-bit characters while `pos` counts bytes: a two-byte "é"
        // moves `pos` by 2 and `taken` by 1. A length of 0 skips the loop and gives an empty text.
        while (taken < wanted) {
            if (pos >= texts.size()) {
                out.clear();
                return Status::Corrupt;
            }
            size_t units = 0;
            pos += NextCharacter(texts, pos, units);
            // A four-byte character adds 2, so `taken` can overshoot: a length of 1 in front of
            // one ends at 2.
            taken += units;
        }
        // A length that ends inside a character's pair of 16-bit halves was not written by us.
        if (taken != wanted) {
            out.clear();
            return Status::Corrupt;
        }
        out.emplace_back(texts.substr(start, pos - start));
    }
    // Text remaining after the last listed length is ignored.
    return Status::Ok;
}

std::optional<uint8_t> PrefsBlockCodec::PeekTag(std::string_view text) {
    const std::optional<std::vector<uint8_t>> block = Base64::Decode(text);
    if (!block || block->empty()) return std::nullopt;
    // Neither the length nor the tag's range is checked here, so the result may be a number that
    // no type has; TagName accepts those too.
    return (*block)[0];
}

size_t PrefsBlockCodec::Utf16Length(std::string_view utf8) {
    size_t length = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        size_t units = 0;
        // NextCharacter returns at least 1, so the loop ends on malformed text too. "aé" followed
        // by a four-byte character is 7 bytes and counts 1 + 1 + 2 = 4.
        pos += NextCharacter(utf8, pos, units);
        length += units;
    }
    return length;
}

}  // namespace game
