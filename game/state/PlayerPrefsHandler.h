// PlayerPrefsHandler: richer values on top of the preference store, which keeps
// only integers, floats and texts — flags, 64-bit integers, vectors, rotations,
// colours and arrays of them. Arrays are byte blocks kept as Base64 text
// (PrefsBlockCodec has the byte layout); a single vector, rotation or colour is
// a float array of 2, 3 or 4 numbers. The per-bike colour and flag keys go
// through it (BikePrefKey); the rest is there for any caller.
//
// Reads never fail: an absent key gives the empty array, the zero value or the
// default given; a corrupt entry or one of another type also logs an error
// naming the key. Setters return whether the store took the value. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/state/PrefsBlockCodec.h"

namespace game {

class PlayerPrefsHandler {
public:
    using ArrayType = PrefsBlockCodec::ArrayType;

    /// Stored as the integer 1 or 0; only a stored 1 reads as true.
    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name);
    static bool GetBool(std::string_view name, bool defaultValue);

    /// Two integers: key + "_lowBits" (bits 0 to 31) and key + "_highBits".
    static void SetLong(std::string_view key, int64_t value);
    static int64_t GetLong(std::string_view key);
    /// Each half that is absent takes the matching half of `defaultValue`.
    static int64_t GetLong(std::string_view key, int64_t defaultValue);

    static bool SetVector2(std::string_view key, engine::Vector2 value);
    static bool SetVector3(std::string_view key, engine::Vector3 value);
    static bool SetQuaternion(std::string_view key, engine::Quaternion value);
    static bool SetColor(std::string_view key, engine::Color value);
    /// Too few numbers stored give the zero vector, the identity rotation or (0, 0, 0, 0).
    static engine::Vector2 GetVector2(std::string_view key);
    static engine::Vector3 GetVector3(std::string_view key);
    static engine::Quaternion GetQuaternion(std::string_view key);
    static engine::Color GetColor(std::string_view key);
    /// The default only when the key is absent; a present but short entry reads as above.
    static engine::Vector2 GetVector2(std::string_view key, engine::Vector2 defaultValue);
    static engine::Vector3 GetVector3(std::string_view key, engine::Vector3 defaultValue);
    static engine::Quaternion GetQuaternion(std::string_view key, engine::Quaternion defaultValue);
    static engine::Color GetColor(std::string_view key, engine::Color defaultValue);

    static bool SetIntArray(std::string_view key, std::span<const int32_t> array);
    static bool SetFloatArray(std::string_view key, std::span<const float> array);
    static bool SetVector2Array(std::string_view key, std::span<const engine::Vector2> array);
    static bool SetVector3Array(std::string_view key, std::span<const engine::Vector3> array);
    static bool SetQuaternionArray(std::string_view key, std::span<const engine::Quaternion> array);
    static bool SetColorArray(std::string_view key, std::span<const engine::Color> array);

    /// Empty when absent, corrupt or of another type.
    static std::vector<int32_t> GetIntArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key);
    static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key);
    static std::vector<engine::Color> GetColorArray(std::string_view key);
    /// When the key is absent: `defaultSize` elements equal to `defaultValue`.
    static std::vector<int32_t> GetIntArray(std::string_view key, int32_t defaultValue,
                                            int defaultSize);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue,
                                            int defaultSize);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key,
                                                        engine::Vector2 defaultValue,
                                                        int defaultSize);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key,
                                                        engine::Vector3 defaultValue,
                                                        int defaultSize);
    static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key,
                                                              engine::Quaternion defaultValue,
                                                              int defaultSize);
    static std::vector<engine::Color> GetColorArray(std::string_view key,
                                                    engine::Color defaultValue, int defaultSize);

    static bool SetBoolArray(std::string_view key, const std::vector<bool>& array);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);

    /// Refused, with an error and nothing stored, when an entry is null or longer
    /// than 255 16-bit characters.
    static bool SetStringArray(std::string_view key, std::span<const std::string> array);
    /// The same for C texts, where an entry may be null.
    static bool SetStringArray(std::string_view key, std::span<const char* const> array);
    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key,
                                                   std::string_view defaultValue, int defaultSize);

    /// Logs key + " is a " + the type of its block + " array"; nothing for an
    /// absent key or a text that is not all Base64 (a text array).
    static void ShowArrayType(std::string_view key);

private:
    static bool SetFloats(std::string_view key, ArrayType type, std::span<const float> components);
    static std::vector<float> GetFloats(std::string_view key, ArrayType type);
    static bool SetTexts(std::string_view key,
                         std::span<const std::optional<std::string_view>> texts);
    /// Logs the message of a failed read; false unless `status` is Ok.
    static bool Report(std::string_view key, PrefsBlockCodec::Status status,
                       std::string_view typeName);
};

}  // namespace game
