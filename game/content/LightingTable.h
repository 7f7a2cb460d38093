// LightingTable: how each time of day looks (assets/lighting.json) — the sky,
// the fog, the ambient light, the sun or moon, how strongly street lamps and
// headlights show, and the rain. GameData loads it with the other files; the
// gameplay scene's lighting area applies the block of the level's DayOrNight.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace game {

struct TimeOfDayLighting {
    engine::Color skyTop{0.25f, 0.45f, 0.80f, 1.0f};
    engine::Color skyHorizon{0.70f, 0.80f, 0.92f, 1.0f};
    engine::Color ground{0.35f, 0.33f, 0.30f, 1.0f};

    bool fog = false;
    engine::Color fogColor{0.60f, 0.66f, 0.72f, 1.0f};
    /// Linear fog: clear up to the start distance, full at the end distance.
    float fogStart = 50.0f;
    float fogEnd = 300.0f;

    engine::Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
    float ambientIntensity = 1.0f;

    /// The sun by day, the moon at night.
    engine::Color sunColor = engine::Color::White();
    float sunIntensity = 1.0f;
    engine::Vector3 sunEuler{50.0f, -30.0f, 0.0f};
    /// Whether the sun casts soft shadows (drawn at the quality levels that have
    /// shadows); a dim moon or an overcast sky casts none worth their cost.
    bool sunShadows = false;

    /// Street lamps: their brightness, the size of their glow in units, whether they
    /// light the road around them, and how much their shades glow.
    float streetLampIntensity = 1.0f;
    float streetLampGlow = 1.2f;
    bool streetLampsLightRoad = false;
    float streetLampRange = 14.0f;
    float lampShadeGlow = 0.0f;

    /// Every lamp's glow sprite (headlights, brake lamps, street lamps) is this much
    /// brighter and larger.
    float lampGlowIntensity = 1.0f;
    float lampGlowSize = 1.0f;

    /// Rain around the rider; none when `rainRate` is 0.
    /// The ground's weather: the verges' and the asphalt's colours (alpha 0 keeps
    /// the road's own), how shiny a wet road is (0 dry, 1 mirror-like)
    /// and how much of the way to white the top of each roadside piece goes (snow).
    engine::Color vergeColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color roadColor{0.0f, 0.0f, 0.0f, 0.0f};
    float roadWetness = 0.0f;
    float snowOnTops = 0.0f;
    float rainRate = 0.0f;
    float rainSpeed = 20.0f;
    float rainLength = 0.04f;
    float rainSize = 0.02f;
    engine::Color rainColor{0.75f, 0.8f, 0.9f, 0.45f};
};

class LightingTable {
public:
    /// By DayOrNight: 0 Day, 1 Night, 2 Rainy, 3 Snowy.
    std::array<TimeOfDayLighting, 4> times{};

    /// The block of a DayOrNight value; out-of-range values read Day.
    const TimeOfDayLighting& For(int dayOrNight) const;

    /// Reads lighting.json from `assetsDir`; false with the first problem as
    /// "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
};

}  // namespace game
