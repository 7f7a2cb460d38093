// RenderSettings: the look of a scene's sky and air — the sky gradient, fog,
// ambient light, the sun and how strongly lamp glows show. The gameplay
// scene's lighting area adds one and sets it for the level's time of day (day,
// night, rain, snow); the renderer uses the first active one, or these defaults when there is none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings final : public Component {
public:
    /// Sky gradient: straight up, at the horizon, and below it.
    Color skyTopColor{0.25f, 0.45f, 0.80f, 1.0f};
    Color skyHorizonColor{0.70f, 0.80f, 0.92f, 1.0f};
    Color groundColor{0.35f, 0.33f, 0.30f, 1.0f};

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.60f, 0.66f, 0.72f, 1.0f};
    /// Exponential modes.
    float fogDensity = 0.01f;
    /// Linear mode: fog starts at this distance and is full at the end distance.
    float fogStartDistance = 50.0f;
    float fogEndDistance = 300.0f;

    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    float ambientIntensity = 1.0f;

    /// Lamp glow sprites are drawn this much brighter and larger: they stand out at
    /// night and fade into daylight.
    float lampGlowIntensity = 1.0f;
    float lampGlowSize = 1.0f;

    /// The directional light that is the sun (or the moon); empty: the first enabled
    /// directional light in the scene.
    Ref<Light> sun;

    /// The first RenderSettings on an active object of the loaded scenes, or null.
    static RenderSettings* Active();

    /// How much fog covers a surface `distance` units away: 0 clear, 1 fully fogged.
    float FogFactor(float distance) const;
};

}  // namespace engine
