/*
 * Reads the traffic, road and scenery files into the tables the highway is built from. Entries
 * refer to each other by name in the files, and the readers turn those names into list positions,
 * so each list of named things is read before the lists that point into it. The readers append to
 * the lists they fill and therefore expect a freshly made HighwayData. Sounds are a second step:
 * loading keeps only the clip names, and ResolveClips must run afterwards, with the clip library
 * at hand, to find the clips themselves.
 */
#include "game/content/HighwayData.h"

#include <algorithm>
#include <map>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
// Limit for segment lengths, spacings and the first segment's position.
constexpr float kBig = 1.0e5f;

// Refuses zero as well as negative sides, since either would leave a box without volume; `place`
// is where the problem is reported.
bool Positive(JsonReader& r, const std::string& place, const engine::Vector3& v) {
    if (v.x > 0.0f && v.y > 0.0f && v.z > 0.0f) return true;
    return r.Fail(place, "every side must be above 0");
}

// Shared by vehicle parts, the bomb and, through ReadSection, the scenery shapes, so a change to
// these keys or checks reaches three files' worth of entries. `painted` may be left out.
bool ReadPart(JsonReader& r, const Json& p, const std::string& at, VehiclePart& out) {
    return r.Vec3(p, at, "size", out.size) && Positive(r, at + "/size", out.size) &&
           r.Vec3(p, at, "at", out.at) && r.Colour(p, at, "color", out.color) &&
           r.OptionalBool(p, at, "painted", out.painted);
}

// Fills `out` step by step and leaves it partly filled on failure; ReadTraffic passes a local and
// keeps it only on success. The engine sound is stored by name until ResolveClips runs.
bool ReadVehicle(JsonReader& r, const Json& v, const std::string& at, TrafficVehicleTemplate& out) {
    if (!r.String(v, at, "name", out.name) || !r.Float(v, at, "mass", out.mass, 1.0f, 100000.0f) ||
        !r.Float(v, at, "maximumSpeed", out.maximumSpeed, 0.1f, 100.0f) ||
        !r.String(v, at, "engineSound", out.engineSoundName) || !r.Vec3(v, at, "size", out.size) ||
        !Positive(r, at + "/size", out.size) ||
        !r.Float(v, at, "wheelRadius", out.wheelRadius, 0.05f, 5.0f) ||
        !r.Float(v, at, "wheelWidth", out.wheelWidth, 0.01f, 5.0f) ||
        !r.Points(v, at, "wheels", out.wheels, 2) ||
        !r.Points(v, at, "headLights", out.headLights) ||
        !r.Points(v, at, "brakeLights", out.brakeLights) ||
        !r.Points(v, at, "signalLights", out.signalLights)) {
        return false;
    }
    const Json* parts = nullptr;
    if (!r.Array(v, at, "parts", parts, 1)) return false;
    for (size_t i = 0; i < JsonReader::Size(*parts); ++i) {
        VehiclePart part;
        if (!ReadPart(r, JsonReader::At(*parts, i), JsonReader::Place(at + "/parts", i), part))
            return false;
        out.parts.push_back(part);
    }
    const Json* paints = nullptr;
    // Paints may be left out, which leaves the list empty, but a list that is given needs at least
    // one entry. Each entry is an object with its colour under "color".
    if (JsonReader::Has(v, "paints")) {
        if (!r.Array(v, at, "paints", paints, 1)) return false;
        for (size_t i = 0; i < JsonReader::Size(*paints); ++i) {
            engine::Color c;
            if (!r.Colour(JsonReader::At(*paints, i), JsonReader::Place(at + "/paints", i), "color",
                          c))
                return false;
            out.paints.push_back(c);
        }
    }
    return true;
}

// Turns each row's vehicle name into its position in the vehicle list. If the third vehicle is
// named "van", a row with trafficCar "van" and frequence 5 becomes vehicle 2, frequence 5. An
// unknown name fails the load. Rows are not merged, so a vehicle listed twice keeps both rows.
bool ReadMix(JsonReader& r, const Json& doc, std::string_view key,
             const std::map<std::string, int>& names, std::vector<TrafficMixRow>& out) {
    const Json* list = nullptr;
    if (!r.Array(doc, "", key, list, 1)) return false;
    const std::string place = JsonReader::Place("", key);
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        const std::string at = JsonReader::Place(place, i);
        std::string name;
        TrafficMixRow row;
        if (!r.String(JsonReader::At(*list, i), at, "trafficCar", name) ||
            !r.Int(JsonReader::At(*list, i), at, "frequence", row.frequence, 1, 100)) {
            return false;
        }
        const auto found = names.find(name);
        if (found == names.end())
            return r.Fail(at + "/trafficCar", "no vehicle named '" + name + "'");
        row.vehicle = found->second;
        out.push_back(row);
    }
    return true;
}

// Checks the distances and lanes first, then reads the vehicles, then the three mixes, which need
// the finished name map.
bool ReadTraffic(JsonReader& r, const Json& doc, HighwayData& h) {
    if (!r.Int(doc, "", "maxTrafficRange", h.maxTrafficRange, 2, 10000) ||
        !r.Int(doc, "", "minRangeForFirstTwoLevels", h.minRangeForFirstTwoLevels, 0, 10000) ||
        !r.Int(doc, "", "minRangeForThirdForthLevels", h.minRangeForThirdForthLevels, 0, 10000) ||
        !r.Int(doc, "", "minRangeForOtherLevels", h.minRangeForOtherLevels, 0, 10000) ||
        !r.Points(doc, "", "linesForFisrtTwoLevels", h.linesForFisrtTwoLevels, 1) ||
        !r.Points(doc, "", "linesForOtherLevels", h.linesForOtherLevels, 1)) {
        return false;
    }
    // Each nearest distance must be strictly below maxTrafficRange, so that there is room between
    // the two. With a maximum of 200, a nearest distance of 199 passes and 200 is refused.
    for (const auto* range : {&h.minRangeForFirstTwoLevels, &h.minRangeForThirdForthLevels,
                              &h.minRangeForOtherLevels}) {
        if (*range >= h.maxTrafficRange)
            return r.Fail("/maxTrafficRange", "must lie beyond every nearest distance");
    }
    // Only x is compared, and it must rise strictly: lanes at -6, -2 and -2 fail at index 2. Code
    // that uses these lists can therefore take a higher index as a lane further right.
    for (const auto* lanes : {&h.linesForFisrtTwoLevels, &h.linesForOtherLevels}) {
        for (size_t i = 1; i < lanes->size(); ++i) {
            if ((*lanes)[i].x <= (*lanes)[i - 1].x) {
                const char* key = lanes == &h.linesForFisrtTwoLevels ? "/linesForFisrtTwoLevels"
                                                                     : "/linesForOtherLevels";
                return r.Fail(JsonReader::Place(key, i), "lanes must go from left to right");
            }
        }
    }
    const Json* list = nullptr;
    if (!r.Array(doc, "", "vehicles", list, 1)) return false;
    // Maps each vehicle's name to its index in the file. That equals its position in h.vehicles
    // only because the list starts empty and gains exactly one vehicle per pass; skipping or
    // sorting entries would point the mixes at the wrong vehicles.
    std::map<std::string, int> names;
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        const std::string at = JsonReader::Place("/vehicles", i);
        TrafficVehicleTemplate v;
        if (!ReadVehicle(r, JsonReader::At(*list, i), at, v)) return false;
        if (!names.emplace(v.name, static_cast<int>(i)).second)
            return r.Fail(at + "/name", "'" + v.name + "' is already the name of another vehicle");
        h.vehicles.push_back(std::move(v));
    }
    return ReadMix(r, doc, "carsForFisrtTwoLevels", names, h.carsForFisrtTwoLevels) &&
           ReadMix(r, doc, "carsForThrirdForthLevels", names, h.carsForThrirdForthLevels) &&
           ReadMix(r, doc, "carsForOtherLevels", names, h.carsForOtherLevels);
}

// Both road lists go through here and need at least one segment each. postsEvery and lampEvery may
// be 0, unlike length, so code that steps along a segment by them must treat 0 as a case of its
// own.
bool ReadSegments(JsonReader& r, const Json& doc, std::string_view key,
                  std::vector<RoadSegmentTemplate>& out) {
    const Json* list = nullptr;
    if (!r.Array(doc, "", key, list, 1)) return false;
    const std::string place = JsonReader::Place("", key);
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        const std::string at = JsonReader::Place(place, i);
        const Json& s = JsonReader::At(*list, i);
        RoadSegmentTemplate t;
        if (!r.String(s, at, "name", t.name) || !r.Float(s, at, "length", t.length, 1.0f, kBig) ||
            !r.Int(s, at, "lanes", t.lanes, 1, 12) ||
            !r.Float(s, at, "laneWidth", t.laneWidth, 1.0f, 10.0f) ||
            !r.Colour(s, at, "asphalt", t.asphalt) ||
            !r.Float(s, at, "verge", t.verge, 0.0f, 100.0f) ||
            !r.Colour(s, at, "vergeColor", t.vergeColor) ||
            !r.Float(s, at, "barrierHeight", t.barrierHeight, 0.1f, 10.0f) ||
            !r.Colour(s, at, "barrierColor", t.barrierColor) ||
            !r.Float(s, at, "postsEvery", t.postsEvery, 0.0f, kBig) ||
            !r.Float(s, at, "lampEvery", t.lampEvery, 0.0f, kBig)) {
            return false;
        }
        // The stuck check puts a bike back on the road once it is more than 10 units
        // off the centre line, so the road has to fit inside that.
        if (t.width() * 0.5f > 10.0f)
            return r.Fail(at + "/lanes", "the road is wider than 20 units");
        out.push_back(std::move(t));
    }
    return true;
}

// manualRoadLength has to be present and in range even when automaticRoadLength is true. The
// bomb's light colour sits in the same object as its box, so `bomb` must be set before both reads.
bool ReadRoad(JsonReader& r, const Json& doc, HighwayData& h) {
    const Json* bomb = nullptr;
    return r.Int(doc, "", "roadAmountInPool", h.roadAmountInPool, 1, 1000) &&
           r.Bool(doc, "", "automaticRoadLength", h.automaticRoadLength) &&
           r.Float(doc, "", "manualRoadLength", h.manualRoadLength, 1.0f, kBig) &&
           r.Float(doc, "", "firstSegmentZ", h.firstSegmentZ, -kBig, kBig) &&
           ReadSegments(r, doc, "roadsForFirstFourLevels", h.roadsForFirstFourLevels) &&
           ReadSegments(r, doc, "roadsForOtherLevels", h.roadsForOtherLevels) &&
           r.Vec3(doc, "", "barrierTrigger", h.barrierTrigger) &&
           r.Float(doc, "", "coinSpin", h.coinSpin, -10000.0f, 10000.0f) &&
           r.Object(doc, "", "bomb", bomb) && ReadPart(r, *bomb, "/bomb", h.bomb) &&
           r.Colour(*bomb, "/bomb", "lightColor", h.bombLightColor);
}

// Appends the list's shapes to `out`; an empty list is accepted and adds nothing. Each entry is
// read as a VehiclePart to reuse its checks, then size, place and colour are copied over.
// `painted` is read along with them but not kept.
bool ReadSection(JsonReader& r, const Json& list, const std::string& at, ScenerySection& out) {
    if (!JsonReader::IsList(list)) return r.Fail(at, "expected a list of shapes");
    for (size_t i = 0; i < JsonReader::Size(list); ++i) {
        const std::string partAt = JsonReader::Place(at, i);
        SceneryPart part;
        VehiclePart box;
        const Json& entry = JsonReader::At(list, i);
        if (!ReadPart(r, entry, partAt, box) ||
            !SceneryPart::ReadShape(r, entry, partAt, part.shape))
            return false;
        part.size = box.size;
        part.at = box.at;
        part.color = box.color;
        out.push_back(part);
    }
    return true;
}

// maxGap takes the minGap just read as its lower limit, so the two reads cannot be swapped; with
// minGap 20, a maxGap of 20 passes and 15 fails. The kinds come before the levels because a level
// stores positions in out.kinds, which must not be reordered afterwards.
bool ReadRoadside(JsonReader& r, const Json& doc, HighwayData::Roadside& out) {
    const Json* side = nullptr;
    if (!r.Object(doc, "", "roadside", side)) return false;
    const Json* kinds = nullptr;
    const Json* levels = nullptr;
    if (!r.Float(*side, "/roadside", "minGap", out.minGap, 1.0f, 1000.0f) ||
        !r.Float(*side, "/roadside", "maxGap", out.maxGap, out.minGap, 1000.0f) ||
        !r.Int(*side, "/roadside", "pool", out.pool, 1, 200) ||
        !r.Float(*side, "/roadside", "offset", out.offset, 0.0f, 100.0f) ||
        !r.Object(*side, "/roadside", "kinds", kinds) ||
        !r.Array(*side, "/roadside", "levels", levels, 1, 10)) {
        return false;
    }
    if (!JsonReader::Members(*kinds, [&](const std::string& name, const Json& parts) {
            ScenerySection section;
            if (!ReadSection(r, parts, "/roadside/kinds/" + name, section)) return false;
            out.kinds.emplace_back(name, std::move(section));
            return true;
        })) {
        return false;
    }
    for (size_t i = 0; i < JsonReader::Size(*levels); ++i) {
        const std::string at = JsonReader::Place("/roadside/levels", i);
        std::vector<std::string> names;
        if (!r.Strings(JsonReader::At(*levels, i), at, "kinds", names)) return false;
        // `shown` refers into out.levels, so nothing may be added to that vector before this pass
        // is done with it.
        std::vector<int>& shown = out.levels.emplace_back();
        for (const std::string& name : names) {
            // The position found becomes the level's entry. With kinds read as tree, then sign, a
            // level listing sign and tree stores 1, 0; a name listed twice is stored twice.
            const auto found = std::find_if(out.kinds.begin(), out.kinds.end(),
                                            [&](const auto& k) { return k.first == name; });
            if (found == out.kinds.end())
                return r.Fail(at + "/kinds", "no roadside kind named '" + name + "'");
            shown.push_back(static_cast<int>(found - out.kinds.begin()));
        }
        if (shown.empty()) return r.Fail(at + "/kinds", "a level needs a kind of piece");
    }
    return true;
}

// Finds the four lists before reading shapes from them. The landmarks list may be empty and holds
// at most 10 sections.
bool ReadScenery(JsonReader& r, const Json& doc, HighwayData& h) {
    const Json* simple = nullptr;
    const Json* bridge = nullptr;
    const Json* landmarks = nullptr;
    const Json* repeating = nullptr;
    if (!r.Array(doc, "", "simpleStart", simple) || !r.Array(doc, "", "bridgeStart", bridge) ||
        !r.Array(doc, "", "landmarks", landmarks, 0, 10) ||
        !r.Array(doc, "", "repeating", repeating) ||
        !ReadSection(r, *simple, "/simpleStart", h.simpleStart) ||
        !ReadSection(r, *bridge, "/bridgeStart", h.bridgeStart) ||
        !ReadSection(r, *repeating, "/repeating", h.repeating)) {
        return false;
    }
    // Sized up front so that section i of the file lands at index i, and an empty section still
    // keeps its place.
    h.landmarks.assign(JsonReader::Size(*landmarks), {});
    for (size_t i = 0; i < JsonReader::Size(*landmarks); ++i) {
        if (!ReadSection(r, JsonReader::At(*landmarks, i), JsonReader::Place("/landmarks", i),
                         h.landmarks[i]))
            return false;
    }
    return ReadRoadside(r, doc, h.roadside);
}

}  // namespace

// An entry without "shape" is a box, through the value set before the optional read. Names match
// exactly, and another word is an error rather than a box.
bool SceneryPart::ReadShape(JsonReader& r, const Json& entry, const std::string& at, Shape& out) {
    std::string shape = "box";
    if (!r.OptionalString(entry, at, "shape", shape)) return false;
    if (shape == "box") {
        out = Shape::Box;
    } else if (shape == "cylinder") {
        out = Shape::Cylinder;
    } else if (shape == "sphere") {
        out = Shape::Sphere;
    } else {
        return r.Fail(at + "/shape", "'" + shape + "' is not box, cylinder or sphere");
    }
    return true;
}

// Traffic is read first, then road, then scenery, and the first failure skips the rest. What was
// read before it stays in this object, so the caller should discard it.
bool HighwayData::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(
               assetsDir, "traffic.json", error,
               [&](JsonReader& r, const Json& doc) { return ReadTraffic(r, doc, *this); }) &&
           JsonReader::ReadFile(
               assetsDir, "road.json", error,
               [&](JsonReader& r, const Json& doc) { return ReadRoad(r, doc, *this); }) &&
           JsonReader::ReadFile(
               assetsDir, "scenery.json", error,
               [&](JsonReader& r, const Json& doc) { return ReadScenery(r, doc, *this); });
}

// Call after Load, which fills the names looked up here. Returns an empty string when each vehicle
// has its clip. Otherwise it stops at the first missing one and returns a message starting with
// `fileName`, which serves only for that text; the vehicles after it are left unresolved.
std::string HighwayData::ResolveClips(const engine::AudioClipLibrary& library,
                                      const std::string& fileName) {
    for (size_t i = 0; i < vehicles.size(); ++i) {
        TrafficVehicleTemplate& v = vehicles[i];
        v.engineSound = library.Find(v.engineSoundName);
        if (!v.engineSound) {
            return fileName + ": " + JsonReader::Place("/vehicles", i) +
                   "/engineSound: no clip named '" + v.engineSoundName + "'";
        }
    }
    return {};
}

}  // namespace game
