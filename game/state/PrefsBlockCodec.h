// PrefsBlockCodec: the byte blocks of the typed preference encoding, turned to
// and from the Base64 texts the store keeps. A numeric array block is its type
// tag followed by every component as 4 little-endian bytes; a Boolean array
// block is tag 2, a 32-bit count and the flags packed eight to a byte; a text
// array is the Base64 of a header (tag 3, then one length per text in 16-bit
// characters) followed by "|" and the texts one after another.
//
// PlayerPrefsHandler builds on it and turns its results into the game's
// messages; --dump-prefs uses it to show what a stored text holds. Decoding
// never reads past a block and never trusts a count the block cannot hold. It
// has no engine dependencies, so the fuzz targets link it alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PrefsBlockCodec {
public:
    /// The type tag in byte 0 of every block.
    enum class ArrayType : uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7,
    };

    enum class Status {
        Ok,
        /// Not Base64, too short, or of a length or count the type cannot have.
        Corrupt,
        /// A well-formed start whose tag is another type's.
        WrongType,
    };

    /// Why a text array cannot be stored.
    enum class EntryProblem { None, Null, TooLong };

    /// The longest text of a text array, in 16-bit characters.
    static constexpr size_t kMaxTextLength = 255;

    /// "Float", "Int32", ... "Color".
    static const char* TypeName(ArrayType type);
    /// The type name of a tag byte, or the tag as a decimal number when no type has it.
    static std::string TagName(uint8_t tag);
    /// Numbers per element of a numeric type (1 for Float and Int32, 4 for Color).
    static int Components(ArrayType type);

    /// Numeric arrays: every component of every element, in order. A type with
    /// several components per element takes their components one after another.
    static std::string EncodeFloats(ArrayType type, std::span<const float> components);
    static std::string EncodeInts(std::span<const int32_t> values);
    static Status DecodeFloats(std::string_view text, ArrayType type, std::vector<float>& out);
    static Status DecodeInts(std::string_view text, std::vector<int32_t>& out);

    static std::string EncodeBools(const std::vector<bool>& values);
    static Status DecodeBools(std::string_view text, std::vector<bool>& out);

    /// The first entry that cannot be stored (a null entry, a text over 255 16-bit
    /// characters), or None with `at` untouched.
    static EntryProblem CheckTexts(std::span<const std::optional<std::string_view>> texts,
                                   size_t& at);
    /// Texts that CheckTexts accepts.
    static std::string EncodeTexts(std::span<const std::optional<std::string_view>> texts);
    static Status DecodeTexts(std::string_view text, std::vector<std::string>& out);

    /// The tag of a stored text's block when the whole text is Base64 of at least
    /// one byte (a text array's text is not).
    static std::optional<uint8_t> PeekTag(std::string_view text);

    /// The length of UTF-8 text in 16-bit characters (UTF-16 code units); a byte
    /// that is not part of a well-formed sequence counts as one.
    static size_t Utf16Length(std::string_view utf8);
};

}  // namespace game
