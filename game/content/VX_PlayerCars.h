// VX_PlayerCars: the bike list, a read-only asset (assets/bikes.json). The
// garage lists and sells its bikes, the run spawns the chosen one. GameData
// holds the one list of a launch.
#pragma once

#include <string>
#include <vector>

#include "game/content/Cars.h"

namespace game {

class VX_PlayerCars {
public:
    std::vector<Cars> cars;
    /// The bike used in the Bomb mode's showcase, by its template; may be null.
    const engine::Prefab* bombedVehicleForBombMode = nullptr;
    /// Its name in the bike list (empty: none).
    std::string bombedVehicleName;

    int count() const { return static_cast<int>(cars.size()); }
    /// The entry at `index`, or null outside the list.
    const Cars* At(int index) const;
};

}  // namespace game
