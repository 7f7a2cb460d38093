/*
 * Builds a BikeTuning from JSON, starting from the defaults and overwriting what the file gives.
 * Load and Parse differ only in where the text comes from; both pass the parsed root to Finish,
 * which runs Read and hands out a tuning only when every check has passed. Read takes the boosts
 * first, then the number settings listed in the Sections table, then the curve, choices and key
 * that need their own readers. The first failure ends the reading, and its message travels from
 * the reader to the caller's `error`. AccelerationAt is the runtime side, evaluating the pull
 * curve that was read.
 */
#include "sdk/vehicle/BikeTuning.h"

#include "engine/core/JsonReader.h"

namespace sdk {

namespace {

using engine::JsonReader;
using Json = JsonReader::Json;

// Upper limit for settings whose table entry gives none.
constexpr float kBig = 1.0e6f;

// Ties a key to the BikeTuning member it fills, through a member pointer, and to its permitted
// range. An entry without limits gets 0 to kBig, so a setting that may go below zero needs its own
// minimum, as centreOfMassHeight has.
struct Setting {
    std::string_view key;
    float BikeTuning::*field;
    float min = 0.0f;
    float max = kBig;
};

// A section of the file: its number settings, and the keys it holds that are
// read on their own.
struct Section {
    std::string_view name;
    std::vector<Setting> numbers;
    // Listing a key here only lets it through the key check; Read must also call a reader for it.
    std::vector<std::string_view> others;
};

// The table serves both the check of the key names and the reading of the values, so a new number
// setting needs its member in BikeTuning and one entry here. It is built on the first call and
// shared afterwards; the string views stay valid because they refer to literals.
const std::vector<Section>& Sections() {
    using T = BikeTuning;
    static const std::vector<Section> sections = {
        {"body",
         {{"mass", &T::mass, 1.0f},
          {"angularDrag", &T::angularDrag},
          {"centreOfMassHeight", &T::centreOfMassHeight, -10.0f, 10.0f}}},
        {"engine",
         {{"rollingResistance", &T::rollingResistance},
          {"airDrag", &T::airDrag},
          {"overspeedDeceleration", &T::overspeedDeceleration}},
         {"accelerationCurve"}},
        {"brakes",
         {{"decelerationMin", &T::brakeDecelerationMin},
          {"decelerationMax", &T::brakeDecelerationMax}}},
        {"reverse",
         {{"maxSpeed", &T::reverseMaxSpeed},
          {"acceleration", &T::reverseAcceleration},
          {"engageDelay", &T::reverseEngageDelay}}},
        {"steering",
         {{"lateralSpeedMin", &T::lateralSpeedMin},
          {"lateralSpeedMax", &T::lateralSpeedMax},
          {"lateralAcceleration", &T::lateralAcceleration},
          {"fullSteerSpeed", &T::fullSteerSpeed, 0.1f},
          {"yawLimit", &T::yawLimit, 0.0f, 90.0f},
          {"yawResponse", &T::yawResponse}}},
        {"input",
         {{"steerRate", &T::steerRate},
          {"steerReturnRate", &T::steerReturnRate},
          {"throttleRate", &T::throttleRate},
          {"throttleReleaseRate", &T::throttleReleaseRate},
          {"brakeRate", &T::brakeRate},
          {"brakeReleaseRate", &T::brakeReleaseRate},
          {"tiltSensitivity", &T::tiltSensitivity},
          {"tiltDeadZone", &T::tiltDeadZone, 0.0f, 1.0f},
          {"stickDeadZone", &T::stickDeadZone, 0.0f, 0.9f},
          {"triggerDeadZone", &T::triggerDeadZone, 0.0f, 0.9f}}},
        {"sound",
         {{"idlePitch", &T::soundIdlePitch, 0.1f, 3.0f},
          {"topPitch", &T::soundTopPitch, 0.1f, 3.0f},
          {"idleVolume", &T::soundIdleVolume, 0.0f, 1.0f},
          {"fullVolume", &T::soundFullVolume, 0.0f, 1.0f},
          {"gears", &T::soundGears, 1.0f, 8.0f},
          {"revRate", &T::soundRevRate, 0.1f},
          {"shiftDip", &T::soundShiftDip, 0.0f, 1.0f},
          {"shiftTime", &T::soundShiftTime, 0.0f, 2.0f},
          {"windVolume", &T::soundWindVolume, 0.0f, 1.0f},
          {"tyreVolume", &T::soundTyreVolume, 0.0f, 1.0f},
          {"nitroVolume", &T::soundNitroVolume, 0.0f, 1.0f},
          {"turboVolume", &T::soundTurboVolume, 0.0f, 1.0f},
          {"boostFade", &T::soundBoostFade, 0.1f, 100.0f}}},
        {"settings", {}, {"mobileController", "controllerType", "cameraSwitchKey"}},
    };
    return sections;
}

// The pull curve: [speed fraction, acceleration] points with rising fractions.
bool ReadCurve(JsonReader& r, const Json& engine, std::vector<std::pair<float, float>>& out) {
    if (!JsonReader::Has(engine, "accelerationCurve")) return true;
    std::vector<engine::Vector2> points;
    if (!r.Points(engine, "/engine", "accelerationCurve", points, 2)) return false;
    for (size_t i = 1; i < points.size(); ++i) {
        // Equal fractions are refused as well as falling ones: AccelerationAt divides by the
        // distance between neighbouring points.
        if (points[i].x <= points[i - 1].x) {
            return r.Fail(JsonReader::Place("/engine/accelerationCurve", i),
                          "speed fractions must rise");
        }
    }
    // The default curve is replaced as a whole, and only after every point has passed; points are
    // never merged with it.
    out.clear();
    for (const engine::Vector2& p : points)
        out.emplace_back(p.x, p.y);
    return true;
}

// A setting stored as the number of one of `count` choices.
template <class Enum>
bool ReadChoice(JsonReader& r, const Json& settings, std::string_view key, int count, Enum& out) {
    // Starting from the present value means a missing key writes the same choice back.
    int n = static_cast<int>(out);
    // The range check comes before the cast, so `count` has to match the number of enumerators,
    // numbered from 0: a count of 4 admits 0 to 3.
    if (!r.OptionalInt(settings, "/settings", key, n, 0, count - 1)) return false;
    out = static_cast<Enum>(n);
    return true;
}

bool ReadKey(JsonReader& r, const Json& obj, std::string_view key, engine::KeyCode& out,
             const std::string& at = "/settings") {
    if (!JsonReader::Has(obj, key)) return true;
    std::string name;
    if (!r.String(obj, at, key, name)) return false;
    const auto code = engine::KeyCodeFromName(name);
    // A key name that is not recognised fails the whole file instead of quietly keeping the
    // default key.
    if (!code) return r.Fail(JsonReader::Place(at, key), "unknown key \"" + name + "\"");
    out = *code;
    return true;
}

// A boost block: its four numbers and its key, each of which may be left out.
bool ReadBoost(JsonReader& r, const Json& root, std::string_view name, BoostTuning& b,
               engine::KeyCode& key) {
    const Json* obj = nullptr;
    if (!r.OptionalObject(root, "", name, obj)) return false;
    if (!obj) return true;
    const std::string at = JsonReader::Place("", name);
    // The chain stops at the first failure, by which time earlier numbers may already be written
    // to `b`. That does no harm, since Finish then drops the whole tuning.
    return r.Keys(*obj, at, {"duration", "recharge", "topSpeedGain", "acceleration", "key"}) &&
           r.OptionalFloat(*obj, at, "duration", b.duration, 0.1f, 60.0f) &&
           r.OptionalFloat(*obj, at, "recharge", b.recharge, 0.0f, 600.0f) &&
           r.OptionalFloat(*obj, at, "topSpeedGain", b.topSpeedGain, 0.0f, 200.0f) &&
           r.OptionalFloat(*obj, at, "acceleration", b.acceleration, 0.0f, 50.0f) &&
           ReadKey(r, *obj, "key", key, at);
}

// Every section, and every setting in it, may be left out to keep its default.
bool Read(JsonReader& r, const Json& root, BikeTuning& t) {
    std::vector<std::string_view> names;
    for (const Section& s : Sections())
        names.push_back(s.name);
    // The boosts have their own reader and no entry in the table, so their names are added by hand
    // for the check of the top-level keys.
    names.push_back("nitrous");
    names.push_back("turbo");
    if (!r.Keys(root, "", names)) return false;
    if (!ReadBoost(r, root, "nitrous", t.nos, t.nosKey) ||
        !ReadBoost(r, root, "turbo", t.turbo, t.turboKey)) {
        return false;
    }
    for (const Section& s : Sections()) {
        const Json* obj = nullptr;
        if (!r.OptionalObject(root, "", s.name, obj)) return false;
        if (!obj) continue;
        const std::string at = JsonReader::Place("", s.name);
        std::vector<std::string_view> keys = s.others;
        for (const Setting& n : s.numbers)
            keys.push_back(n.key);
        if (!r.Keys(*obj, at, keys)) return false;
        for (const Setting& n : s.numbers) {
            // The member is passed by reference with its default still in it, which is what
            // remains when the key is absent.
            if (!r.OptionalFloat(*obj, at, n.key, t.*n.field, n.min, n.max)) return false;
        }
    }
    const Json* engine = JsonReader::Find(root, "engine");
    const Json* settings = JsonReader::Find(root, "settings");
    // An empty object stands in for a missing section, so the readers below find no key and leave
    // the defaults, with no null check of their own.
    if (!engine) engine = &JsonReader::EmptyObject();
    if (!settings) settings = &JsonReader::EmptyObject();
    VehicleSettings& s = t.settings;
    // The counts 4 and 3 are the numbers of choices in the two enums and must grow with them.
    return ReadCurve(r, *engine, t.accelerationCurve) &&
           ReadChoice(r, *settings, "mobileController", 4, s.mobileController) &&
           ReadChoice(r, *settings, "controllerType", 3, s.controllerType) &&
           ReadKey(r, *settings, "cameraSwitchKey", s.cameraSwitchKey);
}

std::optional<BikeTuning> Finish(JsonReader& r, const Json& root, std::string& error) {
    // A fresh tuning for each call keeps values from a failed or earlier read out of the result.
    BikeTuning t;
    if (!Read(r, root, t)) {
        error = r.error();
        return std::nullopt;
    }
    // Success clears whatever message the caller's string still held.
    error.clear();
    return t;
}

}  // namespace

// Interpolates linearly between the two points around `f`. With points (0, 6), (0.5, 4) and (1,
// 0), f = 0.75 gives 4 + (0 - 4) * 0.25 / 0.5 = 2. Below the first point, negative fractions
// included, the first value holds.
float BikeTuning::AccelerationAt(float f) const {
    if (accelerationCurve.empty()) return 0.0f;
    if (f <= accelerationCurve.front().first) return accelerationCurve.front().second;
    // From the last point on there is no pull, whatever value that point carries. With a curve
    // ending at 1, a bike boosted past its own top speed is therefore pulled by the boost alone.
    if (f >= accelerationCurve.back().first) return 0.0f;
    for (size_t i = 1; i < accelerationCurve.size(); ++i) {
        const auto& [x1, y1] = accelerationCurve[i];
        // The first point not below `f` closes the segment; the one before it lies below `f`, as
        // the fractions rise.
        if (f > x1) continue;
        const auto& [x0, y0] = accelerationCurve[i - 1];
        return y0 + (y1 - y0) * (f - x0) / (x1 - x0);
    }
    return 0.0f;
}

std::optional<BikeTuning> BikeTuning::Load(const std::filesystem::path& file, std::string& error) {
    JsonReader r(file.string());
    const Json* root = r.Load(file);
    if (!root) {
        error = r.error();
        return std::nullopt;
    }
    return Finish(r, *root, error);
}

std::optional<BikeTuning> BikeTuning::Parse(const std::string& text, const std::string& fileName,
                                            std::string& error) {
    // No file is opened here; `fileName` only names the source to the reader.
    JsonReader r(fileName);
    const Json* root = r.Parse(text);
    if (!root) {
        error = r.error();
        return std::nullopt;
    }
    return Finish(r, *root, error);
}

}  // namespace sdk
