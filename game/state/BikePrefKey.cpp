#include "game/state/BikePrefKey.h"

#include "engine/prefs/Prefs.h"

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

bool BikePrefKey::Exists(std::string_view bikeName) const {
    return engine::Prefs::HasKey(For(bikeName));
}

}  // namespace game
