/*
 * Loads the lighting of the four times of day from one JSON file and hands out a row by number.
 * Load calls ReadTime for each row with the name at the same index in kTimes, and For later picks
 * the row by that index. Limits, the order of the fog distances and the optional weather and rain
 * blocks are checked while reading, so the first bad entry ends the load with its place.
 */
#include "game/content/LightingTable.h"

#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
constexpr float kFar = 100000.0f;
// The position here is the row number that For is asked for, so it must match the numbering of
// dayOrNight: 2 reads Rainy.
constexpr const char* kTimes[] = {"Day", "Night", "Rainy", "Snowy"};

bool ReadTime(JsonReader& r, const Json& doc, const char* name, TimeOfDayLighting& t) {
    const Json* block = nullptr;
    if (!r.Object(doc, "", name, block)) return false;
    const Json& b = *block;
    const std::string at = JsonReader::Place("", name);
    if (!r.Colour(b, at, "skyTop", t.skyTop) || !r.Colour(b, at, "skyHorizon", t.skyHorizon) ||
        !r.Colour(b, at, "ground", t.ground) || !r.Bool(b, at, "fog", t.fog) ||
        !r.Colour(b, at, "fogColor", t.fogColor) ||
        !r.Float(b, at, "fogStart", t.fogStart, 0.0f, kFar) ||
        !r.Float(b, at, "fogEnd", t.fogEnd, 0.0f, kFar) || !r.Colour(b, at, "ambient", t.ambient) ||
        !r.Float(b, at, "ambientIntensity", t.ambientIntensity, 0.0f, 8.0f) ||
        !r.Colour(b, at, "sunColor", t.sunColor) ||
        !r.Float(b, at, "sunIntensity", t.sunIntensity, 0.0f, 8.0f) ||
        !r.Vec3(b, at, "sunEuler", t.sunEuler) ||
        !r.OptionalBool(b, at, "sunShadows", t.sunShadows) ||
        !r.Float(b, at, "streetLampIntensity", t.streetLampIntensity, 0.0f, 16.0f) ||
        !r.Float(b, at, "streetLampGlow", t.streetLampGlow, 0.0f, 20.0f) ||
        !r.Bool(b, at, "streetLampsLightRoad", t.streetLampsLightRoad) ||
        !r.Float(b, at, "streetLampRange", t.streetLampRange, 0.1f, 500.0f) ||
        !r.Float(b, at, "lampShadeGlow", t.lampShadeGlow, 0.0f, 8.0f) ||
        !r.Float(b, at, "lampGlowIntensity", t.lampGlowIntensity, 0.0f, 8.0f) ||
        !r.Float(b, at, "lampGlowSize", t.lampGlowSize, 0.0f, 8.0f)) {
        return false;
    }
    // Equal distances fail too, such as 50 and 50, and the test applies even when fog is off.
    if (t.fogEnd <= t.fogStart) return r.Fail(at + "/fogEnd", "must be beyond fogStart");
    // Holds the weather block; the colour named ground was already read above into t.ground.
    const Json* ground = nullptr;
    if (!r.OptionalObject(b, at, "weather", ground)) return false;
    if (ground) {
        const std::string gat = at + "/weather";
        if (!r.OptionalColour(*ground, gat, "verge", t.vergeColor) ||
            !r.OptionalColour(*ground, gat, "road", t.roadColor) ||
            !r.OptionalFloat(*ground, gat, "wetness", t.roadWetness, 0.0f, 1.0f) ||
            !r.OptionalFloat(*ground, gat, "snowOnTops", t.snowOnTops, 0.0f, 1.0f) ||
            !r.Keys(*ground, gat, {"verge", "road", "wetness", "snowOnTops"})) {
            return false;
        }
        // Alpha is forced to 1 only for a colour the block names; without the key this line leaves
        // it alone.
        if (JsonReader::Has(*ground, "verge")) t.vergeColor.a = 1.0f;
        if (JsonReader::Has(*ground, "road")) t.roadColor.a = 1.0f;
    }
    const Json* rain = nullptr;
    if (!r.OptionalObject(b, at, "rain", rain)) return false;
    // Without a rain block the rain fields are not touched; with one, its five entries are all
    // required.
    if (!rain) return true;
    const std::string rat = at + "/rain";
    return r.Float(*rain, rat, "rate", t.rainRate, 0.0f, 20000.0f) &&
           r.Float(*rain, rat, "speed", t.rainSpeed, 0.1f, 200.0f) &&
           r.Float(*rain, rat, "length", t.rainLength, 0.0f, 1.0f) &&
           r.Float(*rain, rat, "size", t.rainSize, 0.001f, 1.0f) &&
           r.Colour(*rain, rat, "color", t.rainColor);
}

}  // namespace

// A number outside the rows, such as -1, gets the first row, Day, instead of indexing past the
// array.
const TimeOfDayLighting& LightingTable::For(int dayOrNight) const {
    if (dayOrNight < 0 || dayOrNight >= static_cast<int>(times.size())) return times[0];
    return times[static_cast<size_t>(dayOrNight)];
}

bool LightingTable::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(assetsDir, "lighting.json", error,
                                [this](JsonReader& r, const Json& doc) {
                                    for (size_t i = 0; i < times.size(); ++i) {
                                        if (!ReadTime(r, doc, kTimes[i], times[i])) return false;
                                    }
                                    return true;
                                });
}

}  // namespace game
