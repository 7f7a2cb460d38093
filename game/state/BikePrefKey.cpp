/*
 * Each accessor builds the bike's key with For, then reads or writes it: ints directly in Prefs,
 * flags and colours through PlayerPrefsHandler. None of them checks kind, so callers must choose
 * the accessor that matches the key.
 */
#include "game/state/BikePrefKey.h"

#include "engine/prefs/Prefs.h"
#include "game/state/PlayerPrefsHandler.h"

namespace game {

std::string BikePrefKey::For(std::string_view bikeName) const {
    std::string key;
    const std::string_view s(suffix);
    key.reserve(bikeName.size() + s.size());
    key.append(bikeName).append(s);
    return key;
}

int BikePrefKey::GetInt(std::string_view bikeName) const {
    return engine::Prefs::GetInt(For(bikeName), absent);
}

void BikePrefKey::SetInt(std::string_view bikeName, int value) const {
    engine::Prefs::SetInt(For(bikeName), value);
}

bool BikePrefKey::GetFlag(std::string_view bikeName) const {
    // The int default becomes a flag here: only 1 means set when absent.
    return PlayerPrefsHandler::GetBool(For(bikeName), absent == 1);
}

bool BikePrefKey::SetFlag(std::string_view bikeName, bool value) const {
    return PlayerPrefsHandler::SetBool(For(bikeName), value);
}

// The default comes from the caller; the absent field plays no part for colours.
engine::Color BikePrefKey::GetColour(std::string_view bikeName, engine::Color absentColour) const {
    return PlayerPrefsHandler::GetColor(For(bikeName), absentColour);
}

bool BikePrefKey::SetColour(std::string_view bikeName, engine::Color colour) const {
    return PlayerPrefsHandler::SetColor(For(bikeName), colour);
}

bool BikePrefKey::Exists(std::string_view bikeName) const {
    return engine::Prefs::HasKey(For(bikeName));
}

}  // namespace game
