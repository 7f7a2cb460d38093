#include "game/scenes/MainMenuScene.h"

#include "engine/core/SceneManager.h"
#include "game/content/GameData.h"
#include "game/scenes/AdsArea.h"
#include "game/scenes/AnalyticsArea.h"

namespace game {
namespace {

// The areas of the main menu, in build order. Later areas wire into what the
// earlier ones made (the controller first, the canvases before the panels).
// clang-format off
constexpr MainMenuArea kAreas[] = {
    &AdsArea::MainMenu,  // the advert facade, unless an earlier scene made it
    &MainMenuScene::Showroom,
    &MainMenuScene::Canvases,
    &MainMenuScene::MainPanel,
    &MainMenuScene::Garage,
    &MainMenuScene::UpgradeShop,
    &MainMenuScene::ModeSelection,
    &MainMenuScene::LevelSelection,
    &MainMenuScene::Bests,  // after the level buttons and the mode cards
    &MainMenuScene::Panels,
    &MainMenuScene::Rewards,
    &MainMenuScene::Settings,
    &AnalyticsArea::MainMenu,  // after the panels it reports
    &MainMenuScene::Keyboard,  // after every panel
};
// clang-format on

}  // namespace

void MainMenuScene::Register(const GameData& data, const ScenePrefabs& prefabs) {
    engine::SceneManager::Register(kBuildIndex, "MainMenu",
                                   [&data, &prefabs](engine::Scene&) { Build(data, prefabs); });
}

void MainMenuScene::Build(const GameData& data, const ScenePrefabs& prefabs) {
    MainMenuSceneContext context{data, data.menus, data.menus.menu, prefabs};
    for (MainMenuArea area : kAreas)
        area(context);
}

}  // namespace game
