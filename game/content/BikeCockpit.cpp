/*
 * Reads the rider's view of the bike from JSON: lists of shaped parts, the points they are placed
 * from, and two headlamps. Load hands the document to Read, a single && chain that fills the
 * BikeCockpit in place and stops at the first problem. ReadParts is shared by every part list here
 * and by the bike model's loader, so a change to the form of a part affects both files.
 */
#include "game/content/BikeCockpit.h"

#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
using Part = BikeCockpitPart;

// A part gets its colour in one of two ways: from "paint", which picks one of the bike's colours,
// or from its own "color".
bool ReadPart(JsonReader& r, const Json& e, const std::string& at, Part& p) {
    std::string paint;
    if (!SceneryPart::ReadShape(r, e, at, p.shape) || !r.Vec3(e, at, "size", p.size) ||
        !r.Vec3(e, at, "at", p.at) || !r.OptionalString(e, at, "paint", paint) ||
        !r.OptionalFloat(e, at, "glow", p.glow, 0.0f, 8.0f) ||
        !r.Keys(e, at, {"shape", "size", "at", "euler", "paint", "color", "glow"})) {
        return false;
    }
    // Rotation may be left out, in which case the part keeps the zero angles it was created with.
    if (JsonReader::Has(e, "euler") && !r.Vec3(e, at, "euler", p.euler)) return false;
    // Without a paint the colour is read here and `paint` stays Own. With a paint this line is
    // passed over, so a "color" beside it has no effect.
    if (paint.empty()) return r.Colour(e, at, "color", p.color);
    if (paint == "body") {
        p.paint = Part::Paint::Body;
    } else if (paint == "trim") {
        p.paint = Part::Paint::Trim;
    } else {
        return r.Fail(at + "/paint", "'" + paint + "' is not body or trim");
    }
    return true;
}

}  // namespace

// Parts are added to the end of `out` in file order, after anything it already holds. When one
// fails, those before it remain in the list.
bool BikeCockpit::ReadParts(JsonReader& r, const Json& obj, const std::string& at, const char* key,
                            BikeCockpitParts& out) {
    const Json* list = nullptr;
    if (!r.Array(obj, at, key, list, 1)) return false;
    const std::string listAt = JsonReader::Place(at, key);
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        // A fresh part on each pass, so optional values left out of one entry fall back to the
        // defaults and not to the previous part's.
        Part p;
        if (!ReadPart(r, JsonReader::At(*list, i), JsonReader::Place(listAt, i), p)) return false;
        out.push_back(p);
    }
    return true;
}

namespace {

bool ReadLamp(JsonReader& r, const Json& obj, const char* key, BikeLamp& lamp) {
    const Json* e = nullptr;
    const std::string at = JsonReader::Place("/headlight", key);
    return r.Object(obj, "/headlight", key, e) &&
           r.Float(*e, at, "intensity", lamp.intensity, 0.0f, 8.0f) &&
           r.Float(*e, at, "range", lamp.range, 1.0f, 1000.0f) &&
           r.Keys(*e, at, {"intensity", "range"});
}

// The pitch bound of 89 degrees keeps the aim just short of straight down, and the aspect's lower
// bound of 0.1 keeps it above zero.
bool ReadHeadlight(JsonReader& r, const Json& doc, BikeCockpit& c) {
    const Json* h = nullptr;
    return r.Object(doc, "", "headlight", h) && ReadLamp(r, *h, "day", c.dayLamp) &&
           ReadLamp(r, *h, "night", c.nightLamp) &&
           r.Float(*h, "/headlight", "poolPitch", c.poolPitch, 0.0f, 89.0f) &&
           r.Float(*h, "/headlight", "poolAspect", c.poolAspect, 0.1f, 10.0f) &&
           r.Keys(*h, "/headlight", {"day", "night", "poolPitch", "poolAspect"});
}

bool Read(JsonReader& r, const Json& doc, BikeCockpit& c) {
    const Json* bar = nullptr;
    const Json* dial = nullptr;
    using B = BikeCockpit;
    // `bar` and `dial` are null until their Object calls succeed, so those calls must stay ahead
    // of the reads that dereference them.
    return B::ReadParts(r, doc, "", "fairing", c.fairing) && r.Object(doc, "", "handlebar", bar) &&
           r.Vec3(*bar, "/handlebar", "at", c.handlebarAt) &&
           B::ReadParts(r, *bar, "/handlebar", "parts", c.handlebar) &&
           B::ReadParts(r, *bar, "/handlebar", "hands", c.hands) &&
           r.Object(doc, "", "speedometer", dial) &&
           r.Vec3(*dial, "/speedometer", "at", c.speedometerAt) &&
           r.Float(*dial, "/speedometer", "tilt", c.speedometerTilt, -90.0f, 90.0f) &&
           B::ReadParts(r, *dial, "/speedometer", "parts", c.speedometer) &&
           B::ReadParts(r, *dial, "/speedometer", "needle", c.needle) && ReadHeadlight(r, doc, c);
}

}  // namespace

bool BikeCockpit::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(
        assetsDir, "vehicle/bike_cockpit.json", error,
        [this](JsonReader& r, const Json& doc) { return Read(r, doc, *this); });
}

}  // namespace game
