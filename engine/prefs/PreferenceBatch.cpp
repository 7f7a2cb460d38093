/*
 * Collects pending preference writes in a vector that is searched from the front, and answers an
 * integer read from it before turning to the store behind Prefs.
 */
#include "engine/prefs/PreferenceBatch.h"

#include "engine/prefs/Prefs.h"

namespace engine {

void PreferenceBatch::Put(std::string_view key, Value value) {
    for (Write& w : writes_) {
        if (w.key == key) {
            // The key keeps its first position; only its value changes.
            w.value = std::move(value);
            return;
        }
    }
    writes_.push_back({std::string(key), std::move(value)});
}

int32_t PreferenceBatch::GetInt(std::string_view key, int32_t defaultValue) const {
    for (const Write& w : writes_) {
        if (w.key != key) continue;
        if (const auto* v = std::get_if<int32_t>(&w.value)) return *v;
        return defaultValue;  // deleted, or pending as another kind
    }
    return Prefs::GetInt(key, defaultValue);
}

}  // namespace engine
