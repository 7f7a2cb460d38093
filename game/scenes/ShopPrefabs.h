// ShopPrefabs: what the garage's upgrade shop puts on the bikes — a template
// for every wheel of the wheel list and a siren for every bike — and what each
// bike template carries for its upgrades: the modification component set from
// the bike list and the boosts' flames (the template's wheels, on their wheel
// colliders, are the bike model's). ScenePrefabs owns one and calls AddBikeMods for every bike
// it builds; the wheel templates go into the wheel list.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}

namespace game {

class GameData;
struct Cars;

class ShopPrefabs {
public:
    /// Makes the wheel and siren templates and sets `wheel` of every wheel in the list.
    explicit ShopPrefabs(GameData& data);
    ~ShopPrefabs();
    ShopPrefabs(const ShopPrefabs&) = delete;
    ShopPrefabs& operator=(const ShopPrefabs&) = delete;

    /// The siren made for bike `index` of the bike list, or null.
    const engine::Prefab* siren(int index) const;

    /// Gives a bike being built (`bike` is its root, `index` its place in the bike
    /// list) its modification component and its boost flames.
    void AddBikeMods(const GameData& data, const Cars& car, int index,
                     engine::GameObject& bike) const;

private:
    std::vector<std::unique_ptr<engine::Prefab>> wheels_;
    std::vector<std::unique_ptr<engine::Prefab>> sirens_;
};

}  // namespace game
