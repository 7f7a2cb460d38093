/*
 * Values the store cannot hold directly are turned into integers or text and back. Vectors,
 * rotations and colours are flattened to floats by Element, encoded by PrefsBlockCodec and stored
 * as one string; reading runs the same path in reverse and passes the decode status to Report for
 * logging. Single values share the float array path, while flags and 64-bit integers use plain
 * store integers. Getters with a default test HasKey first, so a present but unreadable entry does
 * not get the caller's default.
 */
#include "game/state/PlayerPrefsHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

using engine::Prefs;
using ArrayType = PrefsBlockCodec::ArrayType;
using Status = PrefsBlockCodec::Status;

// How each element type lays out its floats in a block.
template <class T>
struct Element;

// Each specialisation must keep kSize, Put and Make in step: Flatten and Gather move through the
// floats in strides of kSize and check no further.
template <>
struct Element<engine::Vector2> {
    static constexpr size_t kSize = 2;
    static void Put(const engine::Vector2& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static engine::Vector2 Make(const float* in) { return {in[0], in[1]}; }
};

template <>
struct Element<engine::Vector3> {
    static constexpr size_t kSize = 3;
    static void Put(const engine::Vector3& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static engine::Vector3 Make(const float* in) { return {in[0], in[1], in[2]}; }
};

// The float order here is the saved format; changing it would turn rotations already stored into
// different ones.
template <>
struct Element<engine::Quaternion> {
    static constexpr size_t kSize = 4;
    // Stored x, y, z, w; GLM's constructor takes w first.
    static void Put(const engine::Quaternion& q, float* out) {
        out[0] = q.x;
        out[1] = q.y;
        out[2] = q.z;
        out[3] = q.w;
    }
    // The last stored float moves to the front: the identity is stored as 0, 0, 0, 1 and rebuilt
    // as (1, 0, 0, 0).
    static engine::Quaternion Make(const float* in) {
        return engine::Quaternion(in[3], in[0], in[1], in[2]);
    }
};

template <>
struct Element<engine::Color> {
    static constexpr size_t kSize = 4;
    static void Put(const engine::Color& c, float* out) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    }
    static engine::Color Make(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Lays the elements end to end. Three Vector3 values make 9 floats, and the one at index 2 starts
// at float 6. An empty span gives an empty vector.
template <class T>
std::vector<float> Flatten(std::span<const T> array) {
    std::vector<float> components(array.size() * Element<T>::kSize);
    for (size_t i = 0; i < array.size(); ++i)
        Element<T>::Put(array[i], &components[i * Element<T>::kSize]);
    return components;
}

// Rebuilds whole elements only and drops leftover floats: 7 floats read as Vector3 give two
// values, since a third would need floats 6 to 8.
template <class T>
std::vector<T> Gather(const std::vector<float>& components) {
    std::vector<T> array;
    array.reserve(components.size() / Element<T>::kSize);
    for (size_t i = 0; i + Element<T>::kSize <= components.size(); i += Element<T>::kSize)
        array.push_back(Element<T>::Make(&components[i]));
    return array;
}

// A single value kept as a float array: the stored numbers, or `fallback` when
// there are fewer than the value needs.
template <class T>
T Single(const std::vector<float>& floats, T fallback) {
    // Floats beyond the value's size are ignored. The size test comes first because Make reads
    // kSize floats without checking.
    return floats.size() < Element<T>::kSize ? fallback : Element<T>::Make(floats.data());
}

// A negative size gives an empty vector; cast to size_t without the max, it would become an
// enormous count.
template <class T>
std::vector<T> Filled(T value, int size) {
    return std::vector<T>(static_cast<size_t>(std::max(size, 0)), value);
}

// Appends by hand because two string_views cannot be joined with +; the reserve allows for both
// parts at once.
std::string Key(std::string_view key, std::string_view suffix) {
    std::string out;
    out.reserve(key.size() + suffix.size());
    out.append(key).append(suffix);
    return out;
}

// The constructor takes w first, so this is w = 1 with x, y and z at 0.
constexpr engine::Quaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
constexpr engine::Vector2 kZero2(0.0f);
constexpr engine::Vector3 kZero3(0.0f);

}  // namespace

// Ok logs nothing. The array getters ignore the returned flag and call this for its log message
// alone.
bool PlayerPrefsHandler::Report(std::string_view key, Status status, std::string_view typeName) {
    if (status == Status::Corrupt)
        engine::Log::Error("Corrupt preference file for " + std::string(key));
    else if (status == Status::WrongType)
        engine::Log::Error(std::string(key) + " is not a " + std::string(typeName) + " array");
    return status == Status::Ok;
}

// Flags.

bool PlayerPrefsHandler::SetBool(std::string_view name, bool value) {
    return Prefs::SetInt(name, value ? 1 : 0);
}

// A missing key reads as 0, hence false; so does a stored 2.
bool PlayerPrefsHandler::GetBool(std::string_view name) {
    return Prefs::GetInt(name, 0) == 1;
}

// The default passes through the same comparison as a stored number. A stored 0 stays false even
// when the default is true.
bool PlayerPrefsHandler::GetBool(std::string_view name, bool defaultValue) {
    return Prefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

// 64-bit integers.

void PlayerPrefsHandler::SetLong(std::string_view key, int64_t value) {
    // Working on unsigned bits makes the shift and the split independent of the sign. For
    // 3000000000 the low half is stored as -1294967296 and the high half as 0; for -2 the halves
    // are -2 and -1.
    const auto bits = static_cast<uint64_t>(value);
    Prefs::SetInt(Key(key, "_lowBits"), static_cast<int32_t>(static_cast<uint32_t>(bits)));
    Prefs::SetInt(Key(key, "_highBits"), static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
}

int64_t PlayerPrefsHandler::GetLong(std::string_view key) {
    return GetLong(key, 0);
}

// The default is split just as SetLong splits a value, so with both keys absent the two halves
// join back into exactly `defaultValue`.
int64_t PlayerPrefsHandler::GetLong(std::string_view key, int64_t defaultValue) {
    const auto defaultBits = static_cast<uint64_t>(defaultValue);
    const int32_t low = Prefs::GetInt(Key(key, "_lowBits"),
                                      static_cast<int32_t>(static_cast<uint32_t>(defaultBits)));
    const int32_t high = Prefs::GetInt(
        Key(key, "_highBits"), static_cast<int32_t>(static_cast<uint32_t>(defaultBits >> 32)));
    // high x 2^32 + the low half as unsigned, without overflow.
    const uint64_t bits =
        (uint64_t{static_cast<uint32_t>(high)} << 32) | static_cast<uint32_t>(low);
    // The low half was widened as unsigned: -1294967296 becomes 3000000000 again. Widened as
    // signed, its sign bits would fill the upper 32 bits and overwrite the high half.
    return static_cast<int64_t>(bits);
}

// Numeric arrays.

bool PlayerPrefsHandler::SetFloats(std::string_view key, ArrayType type,
                                   std::span<const float> components) {
    // The type is encoded with the numbers, so an entry has to be read back with the type it was
    // written with.
    return Prefs::SetString(key, PrefsBlockCodec::EncodeFloats(type, components));
}

// An absent key returns before decoding, so it logs no error. After a failed decode the vector is
// returned as DecodeFloats left it; the empty result promised to callers therefore rests on the
// decoder.
std::vector<float> PlayerPrefsHandler::GetFloats(std::string_view key, ArrayType type) {
    std::vector<float> floats;
    if (!Prefs::HasKey(key)) return floats;
    Report(key, PrefsBlockCodec::DecodeFloats(Prefs::GetString(key), type, floats),
           PrefsBlockCodec::TypeName(type));
    return floats;
}

// Integers have their own encoder; going through SetFloats would round values beyond 24 bits, such
// as 16777217.
bool PlayerPrefsHandler::SetIntArray(std::string_view key, std::span<const int32_t> array) {
    return Prefs::SetString(key, PrefsBlockCodec::EncodeInts(array));
}

bool PlayerPrefsHandler::SetFloatArray(std::string_view key, std::span<const float> array) {
    return SetFloats(key, ArrayType::Float, array);
}

bool PlayerPrefsHandler::SetVector2Array(std::string_view key,
                                         std::span<const engine::Vector2> array) {
    // Tagged as Vector2 rather than Float, which keeps it distinct from a single vector stored by
    // SetVector2.
    return SetFloats(key, ArrayType::Vector2, Flatten(array));
}

bool PlayerPrefsHandler::SetVector3Array(std::string_view key,
                                         std::span<const engine::Vector3> array) {
    return SetFloats(key, ArrayType::Vector3, Flatten(array));
}

bool PlayerPrefsHandler::SetQuaternionArray(std::string_view key,
                                            std::span<const engine::Quaternion> array) {
    return SetFloats(key, ArrayType::Quaternion, Flatten(array));
}

bool PlayerPrefsHandler::SetColorArray(std::string_view key, std::span<const engine::Color> array) {
    return SetFloats(key, ArrayType::Color, Flatten(array));
}

// Follows the same steps as GetFloats, with the integer decoder: absent is silent, a failed decode
// is logged.
std::vector<int32_t> PlayerPrefsHandler::GetIntArray(std::string_view key) {
    std::vector<int32_t> ints;
    if (!Prefs::HasKey(key)) return ints;
    Report(key, PrefsBlockCodec::DecodeInts(Prefs::GetString(key), ints),
           PrefsBlockCodec::TypeName(ArrayType::Int32));
    return ints;
}

std::vector<float> PlayerPrefsHandler::GetFloatArray(std::string_view key) {
    return GetFloats(key, ArrayType::Float);
}

// A failed read needs no handling of its own here: Gather turns an empty float list into an empty
// array.
std::vector<engine::Vector2> PlayerPrefsHandler::GetVector2Array(std::string_view key) {
    return Gather<engine::Vector2>(GetFloats(key, ArrayType::Vector2));
}

std::vector<engine::Vector3> PlayerPrefsHandler::GetVector3Array(std::string_view key) {
    return Gather<engine::Vector3>(GetFloats(key, ArrayType::Vector3));
}

std::vector<engine::Quaternion> PlayerPrefsHandler::GetQuaternionArray(std::string_view key) {
    return Gather<engine::Quaternion>(GetFloats(key, ArrayType::Quaternion));
}

std::vector<engine::Color> PlayerPrefsHandler::GetColorArray(std::string_view key) {
    return Gather<engine::Color>(GetFloats(key, ArrayType::Color));
}

// Chosen by the key's presence, not by the result: a stored empty array stays empty, and a corrupt
// entry does not turn into the default elements.
std::vector<int32_t> PlayerPrefsHandler::GetIntArray(std::string_view key, int32_t defaultValue,
                                                     int defaultSize) {
    return Prefs::HasKey(key) ? GetIntArray(key) : Filled(defaultValue, defaultSize);
}

std::vector<float> PlayerPrefsHandler::GetFloatArray(std::string_view key, float defaultValue,
                                                     int defaultSize) {
    return Prefs::HasKey(key) ? GetFloatArray(key) : Filled(defaultValue, defaultSize);
}

std::vector<engine::Vector2> PlayerPrefsHandler::GetVector2Array(std::string_view key,
                                                                 engine::Vector2 defaultValue,
                                                                 int defaultSize) {
    return Prefs::HasKey(key) ? GetVector2Array(key) : Filled(defaultValue, defaultSize);
}

std::vector<engine::Vector3> PlayerPrefsHandler::GetVector3Array(std::string_view key,
                                                                 engine::Vector3 defaultValue,
                                                                 int defaultSize) {
    return Prefs::HasKey(key) ? GetVector3Array(key) : Filled(defaultValue, defaultSize);
}

// The default is copied as given, with no normalising, into each of the `defaultSize` elements.
std::vector<engine::Quaternion> PlayerPrefsHandler::GetQuaternionArray(
    std::string_view key, engine::Quaternion defaultValue, int defaultSize) {
    return Prefs::HasKey(key) ? GetQuaternionArray(key) : Filled(defaultValue, defaultSize);
}

std::vector<engine::Color> PlayerPrefsHandler::GetColorArray(std::string_view key,
                                                             engine::Color defaultValue,
                                                             int defaultSize) {
    return Prefs::HasKey(key) ? GetColorArray(key) : Filled(defaultValue, defaultSize);
}

// Single vectors, rotations and colours: float arrays of 2, 3 or 4 numbers.

bool PlayerPrefsHandler::SetVector2(std::string_view key, engine::Vector2 value) {
    // The parameter is a local copy, so a span of one over its address stays valid for the call.
    // The type is Float, so GetVector2 must read it through GetFloatArray; GetVector2Array asks
    // for another type.
    return SetFloats(key, ArrayType::Float, Flatten(std::span<const decltype(value)>(&value, 1)));
}

bool PlayerPrefsHandler::SetVector3(std::string_view key, engine::Vector3 value) {
    return SetFloats(key, ArrayType::Float, Flatten(std::span<const decltype(value)>(&value, 1)));
}

// Stores four floats in x, y, z, w order, the same order as one element of a quaternion array.
bool PlayerPrefsHandler::SetQuaternion(std::string_view key, engine::Quaternion value) {
    return SetFloats(key, ArrayType::Float, Flatten(std::span<const decltype(value)>(&value, 1)));
}

bool PlayerPrefsHandler::SetColor(std::string_view key, engine::Color value) {
    return SetFloats(key, ArrayType::Float, Flatten(std::span<const decltype(value)>(&value, 1)));
}

// Absent, unreadable and too short entries all reach Single with fewer than two floats and give
// zero; a longer array gives its first two.
engine::Vector2 PlayerPrefsHandler::GetVector2(std::string_view key) {
    return Single(GetFloatArray(key), kZero2);
}

engine::Vector3 PlayerPrefsHandler::GetVector3(std::string_view key) {
    return Single(GetFloatArray(key), kZero3);
}

// Falls back to the identity because four zeros do not describe a rotation.
engine::Quaternion PlayerPrefsHandler::GetQuaternion(std::string_view key) {
    return Single(GetFloatArray(key), kIdentity);
}

engine::Color PlayerPrefsHandler::GetColor(std::string_view key) {
    return Single(GetFloatArray(key), engine::Color::Clear());
}

// Presence alone decides: a stored array of one number still gives the zero vector, not
// `defaultValue`.
engine::Vector2 PlayerPrefsHandler::GetVector2(std::string_view key, engine::Vector2 defaultValue) {
    return Prefs::HasKey(key) ? GetVector2(key) : defaultValue;
}

engine::Vector3 PlayerPrefsHandler::GetVector3(std::string_view key, engine::Vector3 defaultValue) {
    return Prefs::HasKey(key) ? GetVector3(key) : defaultValue;
}

engine::Quaternion PlayerPrefsHandler::GetQuaternion(std::string_view key,
                                                     engine::Quaternion defaultValue) {
    return Prefs::HasKey(key) ? GetQuaternion(key) : defaultValue;
}

engine::Color PlayerPrefsHandler::GetColor(std::string_view key, engine::Color defaultValue) {
    return Prefs::HasKey(key) ? GetColor(key) : defaultValue;
}

// Boolean arrays.

bool PlayerPrefsHandler::SetBoolArray(std::string_view key, const std::vector<bool>& array) {
    // Takes the vector itself because std::vector<bool> packs its bits and cannot be viewed as a
    // span of bool.
    return Prefs::SetString(key, PrefsBlockCodec::EncodeBools(array));
}

// The type name given to Report appears only in the wrong-type message, as "<key> is not a boolean
// array".
std::vector<bool> PlayerPrefsHandler::GetBoolArray(std::string_view key) {
    std::vector<bool> flags;
    if (!Prefs::HasKey(key)) return flags;
    Report(key, PrefsBlockCodec::DecodeBools(Prefs::GetString(key), flags), "boolean");
    return flags;
}

std::vector<bool> PlayerPrefsHandler::GetBoolArray(std::string_view key, bool defaultValue,
                                                   int defaultSize) {
    return Prefs::HasKey(key) ? GetBoolArray(key) : Filled(defaultValue, defaultSize);
}

// Text arrays.

bool PlayerPrefsHandler::SetTexts(std::string_view key,
                                  std::span<const std::optional<std::string_view>> texts) {
    // All entries are checked before anything is encoded, so one bad entry refuses the whole array
    // and the value already under the key stays.
    size_t at = 0;
    switch (PrefsBlockCodec::CheckTexts(texts, at)) {
        case PrefsBlockCodec::EntryProblem::Null:
            engine::Log::Error("Can't save null entries in the string array when setting " +
                               std::string(key));
            return false;
        case PrefsBlockCodec::EntryProblem::TooLong:
            engine::Log::Error("Strings cannot be longer than 255 characters when setting " +
                               std::string(key));
            return false;
        case PrefsBlockCodec::EntryProblem::None:
            break;
    }
    return Prefs::SetString(key, PrefsBlockCodec::EncodeTexts(texts));
}

bool PlayerPrefsHandler::SetStringArray(std::string_view key, std::span<const std::string> array) {
    // The views point into the caller's strings without copying the characters; they are used only
    // during this call. No entry can be null here, so only the length check can refuse one.
    std::vector<std::optional<std::string_view>> texts(array.begin(), array.end());
    return SetTexts(key, texts);
}

// A null pointer becomes nullopt because building a string_view from null is undefined; CheckTexts
// can then report it as a null entry.
bool PlayerPrefsHandler::SetStringArray(std::string_view key, std::span<const char* const> array) {
    std::vector<std::optional<std::string_view>> texts;
    texts.reserve(array.size());
    for (const char* s : array)
        texts.push_back(s ? std::optional<std::string_view>(s) : std::nullopt);
    return SetTexts(key, texts);
}

// An empty result may mean an absent key, a stored empty array or a failed read; only the last
// leaves an error in the log.
std::vector<std::string> PlayerPrefsHandler::GetStringArray(std::string_view key) {
    std::vector<std::string> texts;
    if (!Prefs::HasKey(key)) return texts;
    Report(key, PrefsBlockCodec::DecodeTexts(Prefs::GetString(key), texts), "string");
    return texts;
}

// The default view is copied into one string, which Filled then copies into each element, so the
// result does not depend on the caller's text.
std::vector<std::string> PlayerPrefsHandler::GetStringArray(std::string_view key,
                                                            std::string_view defaultValue,
                                                            int defaultSize) {
    return Prefs::HasKey(key) ? GetStringArray(key)
                              : Filled(std::string(defaultValue), defaultSize);
}

// Reads the tag without decoding the elements. When PeekTag finds none, nothing is logged.
void PlayerPrefsHandler::ShowArrayType(std::string_view key) {
    if (!Prefs::HasKey(key)) return;
    if (const std::optional<uint8_t> tag = PrefsBlockCodec::PeekTag(Prefs::GetString(key)))
        engine::Log::Info(std::string(key) + " is a " + PrefsBlockCodec::TagName(*tag) + " array");
}

}  // namespace game
