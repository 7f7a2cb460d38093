/*
 * Turns a layer's name into its number by a linear search.
 */
#include "game/content/LayerTable.h"

namespace game {

int LayerTable::Find(const std::string& name) const {
    for (const auto& [number, n] : layers) {
        if (n == name) return number;
    }
    return -1;
}

}  // namespace game
