// PrefKey<T>: one stored key of the preference store with its kind and the
// value a read yields when the key is absent. The catalogue PrefKeys lists
// every fixed key the game reads or writes as one of these, so call sites read
// `PrefKeys::CurrentLevelNo.Get()` instead of repeating the literal and default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class PreferenceBatch;
}

namespace game {

template <class T>
struct PrefKey;

template <>
struct PrefKey<int> {
    const char* name;
    int absent;
    int Get() const;
    void Set(int value) const;
    bool Exists() const;
    /// Adds `amount` (negative to spend) to the stored value, saturating at the
    /// ends of the integer range; returns the value now stored. Every credit to a
    /// balance or counter goes through this.
    int Credit(int64_t amount) const;
    /// The same two as part of a batch that is committed as one transaction.
    void Set(engine::PreferenceBatch& batch, int value) const;
    void Credit(engine::PreferenceBatch& batch, int64_t amount) const;
};

template <>
struct PrefKey<float> {
    const char* name;
    float absent;
    float Get() const;
    void Set(float value) const;
    bool Exists() const;
};

template <>
struct PrefKey<std::string> {
    const char* name;
    const char* absent;
    std::string Get() const;
    void Set(std::string_view value) const;
    bool Exists() const;
    /// The write as part of a batch that is committed as one transaction.
    void Set(engine::PreferenceBatch& batch, std::string_view value) const;
};

using IntPref = PrefKey<int>;
using FloatPref = PrefKey<float>;
using TextPref = PrefKey<std::string>;

}  // namespace game
