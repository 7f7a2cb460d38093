/*
 * Forwards typed reads and writes to the engine's preference store, supplying each key's name and,
 * on reads, its `absent` value. The overloads that take a batch go through that batch instead.
 */
#include "game/state/PrefKey.h"

#include "engine/math/Mathf.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"

namespace game {

int PrefKey<int>::Get() const {
    return engine::Prefs::GetInt(name, absent);
}
void PrefKey<int>::Set(int value) const {
    engine::Prefs::SetInt(name, value);
}
bool PrefKey<int>::Exists() const {
    return engine::Prefs::HasKey(name);
}
int PrefKey<int>::Credit(int64_t amount) const {
    // A missing key counts as `absent`, so with 0 there a first credit of 50 stores 50.
    const int value = engine::Mathf::SaturatingAdd(Get(), amount);
    Set(value);
    return value;
}
void PrefKey<int>::Set(engine::PreferenceBatch& batch, int value) const {
    batch.SetInt(name, value);
}
void PrefKey<int>::Credit(engine::PreferenceBatch& batch, int64_t amount) const {
    // The old value comes from the batch, not from Get, so the read and the write go through the
    // same object.
    batch.SetInt(name, engine::Mathf::SaturatingAdd(batch.GetInt(name, absent), amount));
}

float PrefKey<float>::Get() const {
    return engine::Prefs::GetFloat(name, absent);
}
void PrefKey<float>::Set(float value) const {
    engine::Prefs::SetFloat(name, value);
}
bool PrefKey<float>::Exists() const {
    return engine::Prefs::HasKey(name);
}

std::string PrefKey<std::string>::Get() const {
    return engine::Prefs::GetString(name, absent);
}
void PrefKey<std::string>::Set(std::string_view value) const {
    // A string_view need not end in a zero byte, so an owned string is built for the call.
    engine::Prefs::SetString(name, std::string(value));
}
bool PrefKey<std::string>::Exists() const {
    return engine::Prefs::HasKey(name);
}
void PrefKey<std::string>::Set(engine::PreferenceBatch& batch, std::string_view value) const {
    batch.SetString(name, value);
}

}  // namespace game
