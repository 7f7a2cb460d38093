/*
 * Loads the outside view of the bike, rider and crash effects from one JSON file into a BikeModel.
 * The part lists go through BikeCockpit::ReadParts, so they take the same shapes, paints and glow
 * as the cockpit's. Everything is read in one && chain straight into the members, and a failure
 * leaves those already read with their new values.
 */
#include "game/content/BikeModel.h"

namespace game {
namespace {

using engine::JsonReader;

// Sparks and debris share this form. A count of 0 is within bounds and gives a burst without
// particles, while lifetime and size have lower bounds above zero.
bool ReadBurst(JsonReader& r, const JsonReader::Json& crash, const char* key, BikeModel::Burst& b) {
    const JsonReader::Json* e = nullptr;
    const std::string at = JsonReader::Place("/crash", key);
    return r.Object(crash, "/crash", key, e) && r.Int(*e, at, "count", b.count, 0, 2000) &&
           r.Float(*e, at, "speed", b.speed, 0.0f, 100.0f) &&
           r.Float(*e, at, "lifetime", b.lifetime, 0.01f, 20.0f) &&
           r.Float(*e, at, "size", b.size, 0.001f, 5.0f) && r.Colour(*e, at, "color", b.color) &&
           r.Bool(*e, at, "additive", b.additive);
}

}  // namespace

bool BikeModel::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(
        assetsDir, "vehicle/bike_model.json", error,
        [this](JsonReader& r, const JsonReader::Json& doc) {
            const JsonReader::Json* wheels = nullptr;
            const JsonReader::Json* crash = nullptr;
            // The top-level keys are checked before any value is read, so a new section must also
            // be added to this list. `wheels` and `crash` may be dereferenced only after their
            // Object calls.
            return r.Keys(doc, "",
                          {"size", "body", "wheels", "riderLegs", "riderUpper", "crash"}) &&
                   r.Vec3(doc, "", "size", size) &&
                   BikeCockpit::ReadParts(r, doc, "", "body", body) &&
                   r.Object(doc, "", "wheels", wheels) &&
                   r.Float(*wheels, "/wheels", "radius", wheelRadius, 0.05f, 2.0f) &&
                   r.Vec3(*wheels, "/wheels", "front", frontWheelAt) &&
                   r.Vec3(*wheels, "/wheels", "rear", rearWheelAt) &&
                   BikeCockpit::ReadParts(r, *wheels, "/wheels", "parts", wheel) &&
                   BikeCockpit::ReadParts(r, doc, "", "riderLegs", riderLegs) &&
                   BikeCockpit::ReadParts(r, doc, "", "riderUpper", riderUpper) &&
                   r.Object(doc, "", "crash", crash) && ReadBurst(r, *crash, "sparks", sparks) &&
                   ReadBurst(r, *crash, "debris", debris) &&
                   r.Float(*crash, "/crash", "throwUp", throwUp, 0.0f, 50.0f) &&
                   r.Vec3(*crash, "/crash", "spin", spin) &&
                   r.Float(*crash, "/crash", "throwOn", throwOn, 0.0f, 3.0f);
        });
}

}  // namespace game
