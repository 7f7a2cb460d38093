// The gameplay scene's systems area (the run controller), its camera and the
// bike's spawn point.
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/Animator.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SceneLooks.h"

namespace game {

void GameplayScene::Systems(GameplaySceneContext& c) {
    engine::GameObject& go = engine::GameObject::Create("GamePlay Handler");
    auto& controller = go.AddComponent<VX_GamePlay_Handler>();
    controller.inrementedTime = c.layout.inrementedTime;
    controller.minimumSpeed = c.layout.minimumSpeed;
    controller.dayOrNight =
        static_cast<VX_GamePlay_Handler::DayOrNight>(c.data.levels.Level(c.level).dayOrNight);
    c.controller = &controller;

    engine::GameObject& sun = engine::GameObject::Create(
        {.name = "Sun", .rotation = engine::Quat::Euler(50.0f, -30.0f, 0.0f)});
    SceneLooks::Sun(sun,
                    controller.dayOrNight == VX_GamePlay_Handler::DayOrNight::Night ? 0.15f : 1.0f);
}

void GameplayScene::Camera(GameplaySceneContext& c) {
    engine::GameObject& go = engine::GameObject::Create(
        {.name = "Main Camera",
         .tag = "MainCamera",
         .position = c.layout.spawnPosition + engine::Vector3(0, 1, -1)});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = c.layout.cameraFieldOfView;
    // The crash animation: a short jolt of the view, then it holds.
    auto& animator = go.AddComponent<engine::Animator>();
    animator.AddState("Riding", engine::AnimationClip("Riding"));
    engine::AnimationClip crashed("Crashed");
    crashed.AddRotationKey(0.0f, {0, 0, 0})
        .AddRotationKey(0.15f, {8, 0, 6})
        .AddRotationKey(0.6f, {4, 0, 12});
    animator.AddState("Crashed", std::move(crashed));
    animator.AddTriggerTransition("Crashed", "Crashed");
    go.AddComponent<VX_CarCamera_Handler>();
}

void GameplayScene::BikeAndSpawn(GameplaySceneContext& c) {
    engine::GameObject& spawn =
        engine::GameObject::Create({.name = "SpawnPoint",
                                    .position = c.layout.spawnPosition,
                                    .rotation = engine::Quat::Euler(c.layout.spawnEuler)});
    c.controller->spawnLocation = spawn.transform();
}

}  // namespace game
