// BikePrefKey: one per-bike stored key — a suffix appended directly to the bike
// object's name ("Bike_Scooter" + "Owned" -> "Bike_ScooterOwned"), its kind and
// the value a read yields when it is absent. The catalogue PrefKeys lists them;
// the garage and the bike's modification component use them.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace game {

struct BikePrefKey {
    enum class Kind {
        Int,
        /// A colour in the typed encoding (four floats r, g, b, a).
        Colour,
        /// A flag in the typed encoding.
        Flag,
    };

    const char* suffix;
    Kind kind;
    int absent;

    /// The stored key of this suffix for one bike.
    std::string For(std::string_view bikeName) const;
    /// Int keys only: the stored value for one bike, or `absent`.
    int GetInt(std::string_view bikeName) const;
    void SetInt(std::string_view bikeName, int value) const;
    /// Flag keys: stored as 1 or 0 through PlayerPrefsHandler; only a stored 1 is set.
    bool GetFlag(std::string_view bikeName) const;
    bool SetFlag(std::string_view bikeName, bool value) const;
    /// Colour keys: a float array of r, g, b, a through PlayerPrefsHandler. An absent
    /// key reads as `absentColour` (the game-wide default body colour); a short or
    /// corrupt entry as (0, 0, 0, 0).
    engine::Color GetColour(std::string_view bikeName, engine::Color absentColour) const;
    bool SetColour(std::string_view bikeName, engine::Color colour) const;
    bool Exists(std::string_view bikeName) const;
};

}  // namespace game
