// HighwayPrefabs: the templates of the endless highway, made from the game's
// highway data — one traffic vehicle template per vehicle (body, cabin and
// trim boxes, turning wheels, head, brake and indicator lamps, the look-ahead
// driver and its engine sound), the road segment templates of both road sets
// (asphalt with lane markings, verges, guard rails with their invisible
// barriers, lamp posts), and the bike's extras (the bomb, the headlight pools).
// ScenePrefabs makes one for the launch; the gameplay scene's areas use it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}

namespace game {

class GameData;

class HighwayPrefabs {
public:
    explicit HighwayPrefabs(const GameData& data);
    HighwayPrefabs(const HighwayPrefabs&) = delete;
    HighwayPrefabs& operator=(const HighwayPrefabs&) = delete;

    /// The template of HighwayData::vehicles[i].
    const engine::Prefab& vehicle(int i) const { return *vehicles_[static_cast<size_t>(i)]; }
    /// The road segment templates for a level; `twoWay` adds the centre line.
    const std::vector<std::unique_ptr<engine::Prefab>>& roads(int level, bool twoWay) const;

    /// Adds the bomb and the headlight pools to a bike being built (`bike` is its root).
    static void AddBikeExtras(const GameData& data, engine::GameObject& bike);

private:
    std::vector<std::unique_ptr<engine::Prefab>> vehicles_;
    // By road set (levels 1 to 4, 5 and up) and by one-way / two-way.
    std::vector<std::unique_ptr<engine::Prefab>> roads_[2][2];
};

}  // namespace game
