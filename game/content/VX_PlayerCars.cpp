/*
 * Bounds-checked lookup in the bike list: a bad index gives null.
 */
#include "game/content/VX_PlayerCars.h"

namespace game {

const Cars* VX_PlayerCars::At(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &cars[static_cast<size_t>(index)];
}

}  // namespace game
