// The gameplay scene's camera: the rider's eyes. It carries the first-person
// handler, the crash animation, the mirrors at the edges of the view and the
// snow that falls around it on snowy levels.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/Animator.h"
#include "game/content/GameData.h"
#include "game/gameplay/SpeedFeel.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/scenes/HighwayAreas.h"
#include "game/scenes/MirrorMount.h"
#include "game/scenes/SceneLooks.h"
#include "game/state/DesktopSettings.h"

namespace game {
namespace {

const engine::Color kMirrorFrame{0.1f, 0.1f, 0.11f, 1.0f};
// The glass tints what it shows a little.
const engine::Color kMirrorGlass{0.85f, 0.88f, 0.92f, 1.0f};
constexpr const char* kRearView = "RearView";

// Two small mirrors low at the sides of the view, as on the handlebar's ends, and
// the rear-facing camera whose picture they show: each glass shows its half of
// it, turned left for right as a mirror does. The camera draws at a quarter of
// the window's size every other frame, and leaves out the rider's own bike.
engine::GameObject& Mirrors(engine::Transform& camera, int playerLayer) {
    engine::GameObject& mirrors = engine::GameObject::Create("Mirrors", &camera);
    engine::GameObject& rear =
        engine::GameObject::Create({.name = "RearView",
                                    .parent = &mirrors.transform(),
                                    .position = {0.0f, 0.12f, -0.3f},
                                    .rotation = engine::Quat::Euler(4.0f, 180.0f, 0.0f)});
    auto& view = rear.AddComponent<engine::Camera>();
    view.fieldOfView = 32.0f;
    view.nearClipPlane = 0.5f;
    view.farClipPlane = 150.0f;
    view.targetTexture = kRearView;
    view.targetScale = 0.25f;
    view.drawEvery = 2;
    if (playerLayer >= 0) view.cullingMask &= ~engine::Layers::MaskOf(playerLayer);
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& mirror =
            engine::GameObject::Create({.name = side < 0 ? "MirrorLeft" : "MirrorRight",
                                        .parent = &mirrors.transform(),
                                        .position = {side * 0.5f, -0.12f, 0.8f},
                                        .rotation = engine::Quat::Euler(0.0f, side * 20.0f, 0.0f)});
        SceneLooks::Model(mirror, SceneLooks::Shape::Box, {0.12f, 0.07f, 0.02f}, kMirrorFrame);
        engine::GameObject& glass = engine::GameObject::Create({.name = "Glass",
                                                                .parent = &mirror.transform(),
                                                                .position = {0.0f, 0.0f, -0.0105f},
                                                                .scale = {0.105f, 0.058f, 1.0f}});
        glass.AddComponent<engine::MeshFilter>(engine::MeshLibrary::Quad());
        auto look = std::make_shared<engine::Material>(engine::MaterialKind::Unlit, kMirrorGlass);
        look->texture = kRearView;
        // The rear view's right half lies behind the rider's left: the left glass
        // shows it, from its outer edge in to the middle.
        look->textureScale = {-0.5f, 1.0f};
        look->textureOffset = {side < 0 ? 1.0f : 0.5f, 0.0f};
        auto& renderer = glass.AddComponent<engine::MeshRenderer>(std::move(look));
        renderer.castShadows = false;
        // The stalk down to the handlebar's end, leaning in under the mirror.
        engine::GameObject& stalk = SceneLooks::Model(mirror, SceneLooks::Shape::Cylinder,
                                                      {0.014f, 0.13f, 0.014f}, kMirrorFrame);
        stalk.transform().SetLocalPosition({-side * 0.065f, -0.09f, 0.0f});
        stalk.transform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, -side * 32.0f));
    }
    return mirrors;
}

// Flakes born in a box ahead of and above the rider, drifting down and back.
engine::GameObject& Snow(engine::Transform& camera) {
    engine::GameObject& snow = engine::GameObject::Create(
        {.name = "Snow", .parent = &camera, .active = false, .position = {0.0f, 8.0f, 20.0f}});
    auto& flakes = snow.AddComponent<engine::ParticleSystem>();
    flakes.shape = engine::ParticleShape::Box;
    flakes.shapeSize = {40.0f, 1.0f, 50.0f};
    flakes.startDirection = {0.1f, -1.0f, -0.3f};
    flakes.startSpeed = 3.0f;
    flakes.startLifetime = 3.0f;
    flakes.startSize = 0.12f;
    flakes.emissionRate = 400.0f;
    flakes.maxParticles = 1400;
    flakes.startColor = engine::Color::White();
    flakes.endColor = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    flakes.simulationSpace = engine::ParticleSpace::World;
    return snow;
}

}  // namespace

void HighwayAreas::Camera(GameplaySceneContext& c) {
    engine::GameObject& go = engine::GameObject::Create(
        {.name = "Main Camera",
         .tag = "MainCamera",
         .position = c.layout.spawnPosition + engine::Vector3(0, 1, -1)});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = c.layout.cameraFieldOfView;
    camera.nearClipPlane = 0.1f;
    // A window taller than wide shows as much across as a 16:9 one.
    camera.holdHorizontalAt = 16.0f / 9.0f;
    // The crash animation: a short jolt of the view, then it holds.
    auto& animator = go.AddComponent<engine::Animator>();
    animator.AddState("Riding", engine::AnimationClip("Riding"));
    engine::AnimationClip crashed("Crashed");
    crashed.AddRotationKey(0.0f, {0, 0, 0})
        .AddRotationKey(0.15f, {8, 0, 6})
        .AddRotationKey(0.6f, {4, 0, 12});
    animator.AddState("Crashed", std::move(crashed));
    animator.AddTriggerTransition("Crashed", "Crashed");
    // The mirrors belong to the cockpit view: hidden while the camera still creeps
    // towards the bike (they would hang in the air before it), shown by the
    // handler once it sits at the bike's viewpoint, where MirrorMount has put them
    // on the bike.
    engine::GameObject& mirrors = Mirrors(go.transform(), c.data.layers.Find("Player"));
    mirrors.SetActive(false);
    engine::GameObject& snow = Snow(go.transform());
    auto& handler = go.AddComponent<VX_CarCamera_Handler>();
    handler.mirrors = mirrors;
    go.AddComponent<MirrorMount>().mirrors = mirrors;
    // The player's field of view, chosen as the width seen at 16:9, when there is one.
    const DesktopSettings* desktop = DesktopSettings::Current();
    handler.fpsFOV = desktop ? DesktopSettings::VerticalFromHorizontal(desktop->fieldOfView)
                             : c.layout.cameraFieldOfView;
    handler.snowParticle = snow;
    go.AddComponent<SpeedFeel>().settings = c.data.ride.speedFeel;
}

}  // namespace game
