// VX_Wheels: the wheel list of the garage's upgrade shop (assets/shop.json,
// "wheels"): each wheel's name, its price and its model, made into a template
// by the scene builders. A bike's stored "SelectedWheel" is an index into it;
// the bike's modification component puts the chosen wheel on the bike.
#pragma once

#include <string>
#include <vector>

#include "game/content/BikeCockpit.h"
#include "game/content/ShopPrice.h"

namespace engine {
class Prefab;
}

namespace game {

class VX_Wheels {
public:
    struct Wheel {
        std::string name;
        ShopPrice price;
        /// The bike's own wheels, drawn by the bike model: no parts, no template.
        bool stock = false;
        /// The wheel about its axle (along x), centred on it, in its own colours.
        BikeCockpitParts parts;
        /// The template made from `parts`; null until the scene builders make it (and
        /// for the stock entry).
        const engine::Prefab* wheel = nullptr;
    };

    std::vector<Wheel> wheels;

    int count() const { return static_cast<int>(wheels.size()); }
    /// The entry at `index`, or null outside the list.
    const Wheel* At(int index) const {
        return index >= 0 && index < count() ? &wheels[static_cast<size_t>(index)] : nullptr;
    }
};

}  // namespace game
