// GameplayLayout: the editor values of the gameplay scene (assets/scenes/gameplay.json):
// the run controller's settings, the spawn point, where the road starts and how
// wide the scenery takes it to be, the road-side triggers and their spacing, the
// camera, the explosion effect and every HUD and panel widget's place.
// The gameplay scene builder reads it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/content/WidgetLayout.h"

namespace game {

/// Trigger objects placed along the road: the first at `firstZ`, then every `every`
/// units up to `lastZ`.
struct RoadsideSeries {
    float firstZ = 100.0f;
    float every = 100.0f;
    float lastZ = 1000.0f;
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
};

struct ExplosionLook {
    float lifetime = 1.2f;
    int particles = 80;
    float speed = 12.0f;
    engine::Color color{1.0f, 0.55f, 0.1f, 1.0f};
    /// Seconds before the effect object is removed.
    float removeAfter = 3.0f;
};

class GameplayLayout {
public:
    // The run controller's scene values.
    float inrementedTime = 3.0f;
    float minimumSpeed = 20.0f;

    engine::Vector3 spawnPosition{0.0f, 0.6f, 0.0f};
    engine::Vector3 spawnEuler{0.0f, 0.0f, 0.0f};

    // Where the road starts and how wide the scenery and the tutorial's trigger
    // volumes take it to be (the road itself is the highway's segment pool).
    float roadStartZ = -100.0f;
    float roadWidth = 16.0f;

    RoadsideSeries checkpoints;
    RoadsideSeries coins;
    RoadsideSeries gems;
    RoadsideSeries generators;
    /// How far ahead of its generator trigger a scenery section is placed.
    float patchAhead = 250.0f;
    /// How far beside the road the scenery sections stand.
    float sceneryOffset = 14.0f;

    float cameraFieldOfView = 65.0f;
    ExplosionLook explosion;

    engine::Vector2 referenceResolution{1920.0f, 1080.0f};
    std::map<std::string, WidgetLayout, std::less<>> widgets;

    /// The layout of a named widget; a default one when the file has none.
    const WidgetLayout& Widget(std::string_view name) const;
    bool HasWidget(std::string_view name) const { return widgets.find(name) != widgets.end(); }
};

}  // namespace game
