// The gameplay scene's lighting area: the look of the level's time of day from
// the lighting table — sky, fog and ambient light on the scene's render
// settings, the sun (a cold, dim moon at night), how the street lamps of the
// road templates shine, snow or wet on their ground, and the rain that falls around the camera on
// rainy levels. The road pool's copies are made from the templates after the scene is built, so
// they take the lamps' settings with them.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SceneLooks.h"
#include "game/scenes/SceneWeather.h"

namespace game {
namespace {

// Streaks born in a box ahead of and above the rider, falling fast and a little
// towards the rider, left behind in the world as the bike rides through them.
void Rain(const TimeOfDayLighting& t) {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    if (!camera) return;
    engine::GameObject& rain = engine::GameObject::Create(
        {.name = "Rain", .parent = &camera->transform(), .position = {0.0f, 7.0f, 24.0f}});
    auto& drops = rain.AddComponent<engine::ParticleSystem>();
    drops.shape = engine::ParticleShape::Box;
    drops.shapeSize = {30.0f, 1.0f, 40.0f};
    drops.startDirection = {0.05f, -1.0f, -0.15f};
    drops.startSpeed = t.rainSpeed;
    drops.startLifetime = 8.0f / t.rainSpeed + 0.2f;  // down to the road and a little below
    drops.startSize = t.rainSize;
    drops.emissionRate = t.rainRate;
    drops.maxParticles = static_cast<int>(t.rainRate * drops.startLifetime) + 16;
    drops.startColor = t.rainColor;
    drops.endColor = t.rainColor;
    drops.simulationSpace = engine::ParticleSpace::World;
    drops.renderMode = engine::ParticleRenderMode::Stretched;
    drops.lengthScale = t.rainLength;
}

}  // namespace

void GameplayScene::Lighting(GameplaySceneContext& c) {
    const TimeOfDayLighting& t = c.data.lighting.For(static_cast<int>(c.controller->dayOrNight));

    engine::GameObject& sunObject =
        engine::GameObject::Create({.name = "Sun", .rotation = engine::Quat::Euler(t.sunEuler)});
    SceneLooks::Sun(sunObject, t.sunIntensity);
    auto& sun = *sunObject.GetComponent<engine::Light>();
    sun.color = t.sunColor;
    sun.shadows = t.sunShadows ? engine::LightShadows::Soft : engine::LightShadows::None;

    auto& rs = engine::GameObject::Create("Render Settings").AddComponent<engine::RenderSettings>();
    rs.skyTopColor = t.skyTop;
    rs.skyHorizonColor = t.skyHorizon;
    rs.groundColor = t.ground;
    rs.fog = t.fog;
    rs.fogMode = engine::FogMode::Linear;
    rs.fogColor = t.fogColor;
    rs.fogStartDistance = t.fogStart;
    rs.fogEndDistance = t.fogEnd;
    rs.ambientLight = t.ambient;
    rs.ambientIntensity = t.ambientIntensity;
    rs.lampGlowIntensity = t.lampGlowIntensity;
    rs.lampGlowSize = t.lampGlowSize;
    rs.sun = sun;

    // On the road templates now, and once more on the road pool's copies, which it
    // builds afresh from the templates' prefabs when it starts.
    SceneWeather::Apply(t);
    sunObject.AddComponent<SceneWeather>().lighting = t;
    if (t.rainRate > 0.0f) Rain(t);
}

}  // namespace game
