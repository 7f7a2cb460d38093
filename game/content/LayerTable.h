// LayerTable: the game's own object layers and which of them never touch
// (part of assets/settings.json). GameHost defines them in the engine and the
// physics collision matrix at start-up.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

struct LayerTable {
    /// Layer number and name.
    std::vector<std::pair<int, std::string>> layers;
    /// Pairs of layer names that neither collide nor overlap.
    std::vector<std::pair<std::string, std::string>> ignoredPairs;

    /// The number of a named layer, or -1.
    int Find(const std::string& name) const;
};

}  // namespace game
