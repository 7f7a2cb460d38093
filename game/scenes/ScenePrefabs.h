// ScenePrefabs: the templates the game's scenes instantiate, made from the
// game's data — one bike template per bike of the list (its controller, body,
// lamps, viewpoint, run-state and modification components), the upgrade
// shop's wheels and sirens, the bomb's explosion effect, the highway's traffic
// vehicles and road segments, and the spin wheel's prizes.
// GameHost makes one after loading the data and keeps it for the whole launch;
// it hands the templates to the bike list and the game-wide settings.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"

namespace game {

class GameData;
class HighwayPrefabs;
class ShopPrefabs;
struct Cars;

class ScenePrefabs {
public:
    /// Makes the templates and sets `playerCar` of every bike and `explosionEffect`.
    explicit ScenePrefabs(GameData& data);
    ~ScenePrefabs();
    ScenePrefabs(const ScenePrefabs&) = delete;
    ScenePrefabs& operator=(const ScenePrefabs&) = delete;

    const engine::Prefab& explosion() const { return *explosion_; }
    int bikeCount() const { return static_cast<int>(bikes_.size()); }
    const HighwayPrefabs& highway() const { return *highway_; }
    /// The spin wheel's prize templates, one per prize.
    const std::vector<std::unique_ptr<engine::Prefab>>& wheelElements() const {
        return wheelElements_;
    }

private:
    // Made first: the bikes' templates use its wheels and sirens.
    std::unique_ptr<ShopPrefabs> shop_;
    std::vector<std::unique_ptr<engine::Prefab>> bikes_;
    std::unique_ptr<engine::Prefab> explosion_;
    std::unique_ptr<HighwayPrefabs> highway_;
    std::vector<std::unique_ptr<engine::Prefab>> wheelElements_;
};

}  // namespace game
