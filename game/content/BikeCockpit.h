// BikeCockpit: the front of the bike as its rider sees it
// (assets/vehicle/bike_cockpit.json) — the fairing, the handlebar with its
// grips, the gloved hands on them, the round speedometer with its needle, and
// the headlamp.
// Every place is in metres from the rider's eyes (x right, y up, z ahead), so
// the view is the same on every bike; parts painted "body" or "trim" take the
// bike's own colours. GameData loads it; the bike template builder uses it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/content/HighwayData.h"

namespace game {

struct BikeCockpitPart {
    using Shape = SceneryPart::Shape;
    enum class Paint { Own, Body, Trim };
    Shape shape = Shape::Box;
    engine::Vector3 size{0.1f};
    engine::Vector3 at{0.0f};
    /// Degrees, applied Z, X, Y; a cylinder's axis is its local y.
    engine::Vector3 euler{0.0f};
    Paint paint = Paint::Own;
    engine::Color color = engine::Color::White();
    /// Light the part gives off on its own, as a share of its colour (dial faces).
    float glow = 0.0f;
};
using BikeCockpitParts = std::vector<BikeCockpitPart>;

/// One of the bike's headlamps: the day lamp or the brighter night one.
struct BikeLamp {
    float intensity = 1.0f;
    /// Metres; the longer the reach, the further and narrower its pool on the road.
    float range = 60.0f;
};

class BikeCockpit {
public:
    /// Leans with the bike.
    BikeCockpitParts fairing;
    /// The handlebar turns about this point; its parts and the hands are placed from it.
    engine::Vector3 handlebarAt{0.0f, -0.27f, 0.8f};
    BikeCockpitParts handlebar;
    BikeCockpitParts hands;
    /// The dial's centre and its tilt towards the rider; the needle turns about the
    /// dial's axis from its centre and points along its own y at 120 km/h.
    engine::Vector3 speedometerAt{0.0f, -0.2f, 0.7f};
    float speedometerTilt = 35.0f;
    BikeCockpitParts speedometer;
    BikeCockpitParts needle;
    BikeLamp dayLamp;
    BikeLamp nightLamp;
    /// Degrees below the horizontal that the lamps' pool of light is aimed, and its
    /// width for its height.
    float poolPitch = 0.0f;
    float poolAspect = 1.0f;

    /// Reads vehicle/bike_cockpit.json from `assetsDir`; false with the first problem
    /// as "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
    /// Reads the list of parts under `key` (at least one); the bike model's file
    /// uses the same form.
    static bool ReadParts(engine::JsonReader& r, const engine::JsonReader::Json& obj,
                          const std::string& at, const char* key, BikeCockpitParts& out);
};

}  // namespace game
