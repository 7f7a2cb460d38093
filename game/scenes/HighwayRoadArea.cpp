// The gameplay scene's road: an endless ground plane under a chain of road
// segments that the road pool keeps recycling ahead of the camera.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/GroundCollider.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_RoadPooling_Manager.h"
#include "game/gameplay/VX_SetLightmapsManually.h"
#include "game/scenes/HighwayAreas.h"
#include "game/scenes/HighwayPrefabs.h"
#include "game/scenes/ScenePrefabs.h"
#include "game/state/PrefKeys.h"

namespace game {

void HighwayAreas::Road(GameplaySceneContext& c) {
    const HighwayData& h = c.data.highway;
    const int groundLayer = c.data.layers.Find("Ground");
    engine::GameObject& ground =
        engine::GameObject::Create({.name = "Ground", .layer = groundLayer < 0 ? 0 : groundLayer});
    ground.AddComponent<engine::GroundCollider>();

    engine::GameObject::Create("Lightmaps").AddComponent<VX_SetLightmapsManually>();

    // The templates stand at the start of the road; the pool hides them once it has
    // laid its copies.
    const bool twoWay = PrefKeys::SelectedModeIndex.Get() == 1;
    engine::GameObject& templates = engine::GameObject::Create("Road Templates");
    std::vector<VX_RoadPooling_Manager::RoadObjects> segments;
    for (const auto& prefab : c.prefabs.highway().roads(c.level, twoWay)) {
        segments.push_back({prefab->Instantiate(
            {0.0f, 0.0f, h.firstSegmentZ}, engine::IdentityRotation(), &templates.transform())});
    }
    engine::GameObject& pool = engine::GameObject::Create("RoadPool");
    auto& roads = pool.AddComponent<VX_RoadPooling_Manager>();
    roads.roadAmountInPool = h.roadAmountInPool;
    roads.automaticRoadLength = h.automaticRoadLength;
    roads.manualRoadLength = h.manualRoadLength;
    roads.asphaltLayer = engine::Layers::MaskOf(groundLayer < 0 ? 0 : groundLayer);
    roads.roadObjects = std::move(segments);
}

}  // namespace game
