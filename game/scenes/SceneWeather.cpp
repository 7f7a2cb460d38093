#include "game/scenes/SceneWeather.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

void StreetLamps(const TimeOfDayLighting& t) {
    for (engine::GameObject* lamp : engine::GameObject::FindGameObjectsWithTag("StreetLamp")) {
        if (auto* light = lamp->GetComponent<engine::Light>()) {
            light->intensity = t.streetLampIntensity;
            light->haloSize = t.streetLampGlow;
            light->range = t.streetLampRange;
            light->cullingMask = t.streetLampsLightRoad ? engine::Layers::kAll : 0u;
        }
        // The shade glows in the lamp's own colour when the lamp is lit.
        for (engine::Transform* part : lamp->transform().children()) {
            auto* shade = part->gameObject().GetComponent<engine::MeshRenderer>();
            if (!shade) continue;
            engine::Material& m = shade->material();
            const float k = t.lampShadeGlow;
            m.emission = {m.color.r * k, m.color.g * k, m.color.b * k, 1.0f};
        }
    }
}

// The weather on the ground: snow whitens the verges and greys the road, rain
// darkens the road and makes it shine. The road templates' copies follow.
void Ground(const TimeOfDayLighting& t) {
    for (engine::Scene* scene : engine::World::LoadedScenes()) {
        if (!scene) continue;
        for (const auto& go : scene->objects()) {
            const std::string& name = go->name();
            const bool verge = name == "VergeLeft" || name == "VergeRight";
            if (!verge && name != "Asphalt") continue;
            auto* look = go->GetComponent<engine::MeshRenderer>();
            if (!look) continue;
            const engine::Color c = verge ? t.vergeColor : t.roadColor;
            if (c.a > 0.0f) look->material().color = c.WithAlpha(1.0f);
            if (!verge && t.roadWetness > 0.0f)
                look->material().smoothness = 0.5f + 0.5f * t.roadWetness;
        }
    }
}

}  // namespace

void SceneWeather::Apply(const TimeOfDayLighting& t) {
    StreetLamps(t);
    Ground(t);
}

void SceneWeather::LateUpdate() {
    Apply(lighting);
    SetEnabled(false);
}

}  // namespace game
