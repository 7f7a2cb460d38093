// The gameplay scene's traffic: the lane markers of both lane sets and the pool
// with its three vehicle mixes; the pool picks the level's set when it starts.
#include <string>

#include "engine/core/GameObject.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/scenes/HighwayAreas.h"
#include "game/scenes/HighwayPrefabs.h"
#include "game/scenes/ScenePrefabs.h"

namespace game {
namespace {

// Appends one marker per lane to `out` in the order of the data, named from 1. The data gives x
// and y; z stays 0, so a marker fixes a lane's place across the road and not along it.
void Markers(const std::vector<engine::Vector2>& lanes, const char* name, engine::Transform& parent,
             std::vector<engine::Ref<engine::Transform>>& out) {
    for (size_t i = 0; i < lanes.size(); ++i) {
        engine::GameObject& marker =
            engine::GameObject::Create({.name = std::string(name) + "_" + std::to_string(i + 1),
                                        .parent = &parent,
                                        .position = {lanes[i].x, lanes[i].y, 0.0f}});
        out.emplace_back(marker.transform());
    }
}

// The rows name vehicles by their index in the highway data, and vehicle() does not check it, so a
// row must stay within that list. The mix holds the template's address, so the prefabs must
// outlive the pool. No rows give an empty mix.
std::vector<VX_TrafficPooling_Manager::TrafficCars> Mix(const HighwayPrefabs& prefabs,
                                                        const std::vector<TrafficMixRow>& rows) {
    std::vector<VX_TrafficPooling_Manager::TrafficCars> out;
    for (const TrafficMixRow& row : rows)
        out.push_back({&prefabs.vehicle(row.vehicle), row.frequence});
    return out;
}

}  // namespace

void HighwayAreas::Traffic(GameplaySceneContext& c) {
    const HighwayData& h = c.data.highway;
    const HighwayPrefabs& prefabs = c.prefabs.highway();
    engine::GameObject& lanes = engine::GameObject::Create("Lanes");
    engine::GameObject& go = engine::GameObject::Create("Traffic");
    // The pool chooses its set when it starts, so its ranges, lanes and mixes are all filled in
    // here first, whatever the level.
    auto& pool = go.AddComponent<VX_TrafficPooling_Manager>();
    pool.maxTrafficRange = h.maxTrafficRange;
    pool.minRangeForFirstTwoLevels = h.minRangeForFirstTwoLevels;
    pool.minRangeForThirdForthLevels = h.minRangeForThirdForthLevels;
    pool.minRangeForOtherLevels = h.minRangeForOtherLevels;
    // The markers hang under Lanes, apart from the pool's own object.
    Markers(h.linesForFisrtTwoLevels, "LaneA", lanes.transform(), pool.linesForFisrtTwoLevels);
    Markers(h.linesForOtherLevels, "LaneB", lanes.transform(), pool.linesForOtherLevels);
    pool.carsForFisrtTwoLevels = Mix(prefabs, h.carsForFisrtTwoLevels);
    pool.carsForThrirdForthLevels = Mix(prefabs, h.carsForThrirdForthLevels);
    pool.carsForOtherLevels = Mix(prefabs, h.carsForOtherLevels);
}

}  // namespace game
