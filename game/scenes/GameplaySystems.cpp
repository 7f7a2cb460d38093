// The gameplay scene's systems area (the run controller) and the bike's spawn
// point.
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/GameplayScene.h"

namespace game {

// Must run before the areas that use `c.controller`, since they do so without a check.
void GameplayScene::Systems(GameplaySceneContext& c) {
    engine::GameObject& go = engine::GameObject::Create("GamePlay Handler");
    auto& controller = go.AddComponent<VX_GamePlay_Handler>();
    controller.inrementedTime = c.layout.inrementedTime;
    controller.minimumSpeed = c.layout.minimumSpeed;
    // The level table's plain number becomes the enum here; Lighting turns it back into a number
    // to pick its row, so it has to be set before that area runs.
    controller.dayOrNight =
        static_cast<VX_GamePlay_Handler::DayOrNight>(c.data.levels.Level(c.level).dayOrNight);
    c.controller = &controller;
}

// Makes just a marker for position and heading, with no bike, and gives it to the controller.
void GameplayScene::BikeAndSpawn(GameplaySceneContext& c) {
    engine::GameObject& spawn =
        engine::GameObject::Create({.name = "SpawnPoint",
                                    .position = c.layout.spawnPosition,
                                    .rotation = engine::Quat::Euler(c.layout.spawnEuler)});
    c.controller->spawnLocation = spawn.transform();
}

}  // namespace game
