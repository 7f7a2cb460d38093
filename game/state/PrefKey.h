// PrefKey<T>: one stored key of the preference store with its kind and the
// value a read yields when the key is absent. The catalogue PrefKeys lists
// every fixed key the game reads or writes as one of these, so call sites read
// `PrefKeys::CurrentLevelNo.Get()` instead of repeating the literal and default.
#pragma once

#include <string>
#include <string_view>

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
};

using IntPref = PrefKey<int>;
using FloatPref = PrefKey<float>;
using TextPref = PrefKey<std::string>;

}  // namespace game
