#include "game/scenes/GameplayScene.h"

#include "engine/core/SceneManager.h"
#include "game/content/GameData.h"
#include "game/content/LevelTable.h"
#include "game/scenes/AdsArea.h"
#include "game/scenes/AnalyticsArea.h"
#include "game/scenes/GhostArea.h"
#include "game/scenes/HighwayAreas.h"
#include "game/scenes/KeyboardArea.h"
#include "game/scenes/RideAreas.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

// The areas of the gameplay scene, in build order. Later areas wire into what the
// earlier ones made (the run controller first, the canvases before the panels).
// clang-format off
constexpr GameplayArea kAreas[] = {
    &GhostArea::Recording,  // first: the run's seed before anything draws from it
    &AdsArea::Gameplay,  // the advert facade, unless an earlier scene made it
    &RideAreas::Sound,  // before the run controller, which sets the music's volume
    &GameplayScene::Systems,
    &HighwayAreas::Camera,
    &HighwayAreas::Road,
    &GameplayScene::Lighting,  // after the camera (rain) and the road templates (lamps)
    &GameplayScene::Scenery,
    &GameplayScene::RoadsideTriggers,
    &HighwayAreas::Traffic,
    &GameplayScene::Hud,
    &GameplayScene::Panels,
    &GameplayScene::BikeAndSpawn,
    &RideAreas::RiderControls,
    &RideAreas::BoostControls,
    &RideAreas::PauseSettings,
    &GhostArea::Ghost,  // after the HUD
    &RideAreas::ReviveCountdown,
    &RideAreas::Results,
    &RideAreas::Tutorial,
    &KeyboardArea::Build,  // after every panel and the HUD controls
    &AnalyticsArea::Gameplay,  // after the panels and the results it reports
};
// clang-format on

}  // namespace

void GameplayScene::Register(const GameData& data, const ScenePrefabs& prefabs) {
    engine::SceneManager::Register(kBuildIndex, "Gameplay",
                                   [&data, &prefabs](engine::Scene&) { Build(data, prefabs); });
}

void GameplayScene::Build(const GameData& data, const ScenePrefabs& prefabs) {
    GameplaySceneContext context{data, data.gameplay, prefabs};
    context.level = LevelTable::ValidLevel(PrefKeys::CurrentLevelNo.Get());
    for (GameplayArea area : kAreas)
        area(context);
}

}  // namespace game
