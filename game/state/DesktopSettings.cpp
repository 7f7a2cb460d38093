/*
 * Settings travel both ways between the live object and settings.json. Load remembers the
 * directory, then hands the parsed document to Read, which overwrites the fields whose keys are
 * present, so defaults must be in place beforehand. Save formats all the fields as JSON text and
 * replaces the file through AtomicFile, using the directory that Load stored; before a Load it
 * writes nothing. The two field of view conversions stand apart and use no state.
 */
#include "game/state/DesktopSettings.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;

// Indexed by graphicsLevel; ReadLevel and Save share this table, so its order fixes what each
// number means in the file.
constexpr const char* kLevelNames[] = {"Low", "Medium", "High"};
constexpr double kWide = 16.0 / 9.0;
// Degrees in one radian: divide by it to get radians, multiply to get degrees.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// An absent key succeeds and leaves `out` as it was. The match is exact and case-sensitive, so
// "high" is refused.
bool ReadLevel(JsonReader& r, const Json& doc, int& out) {
    const Json* level = JsonReader::Find(doc, "graphicsLevel");
    if (!level) return true;
    const std::string name = JsonReader::Text(*level);
    for (int i = 0; i < 3; ++i) {
        // IsText keeps a value of another JSON type from matching, whatever Text returns for it.
        if (JsonReader::IsText(*level) && name == kLevelNames[i]) {
            out = i;
            return true;
        }
    }
    return r.Fail("/graphicsLevel", "expected \"Low\", \"Medium\" or \"High\"");
}

// Fields are written as they are read, so after a failure the settings read before the bad key
// keep their new values. The key list here matches the ten keys that Save writes; a new setting
// needs adding in both places.
bool Read(JsonReader& r, const Json& doc, DesktopSettings& s) {
    if (!r.Keys(doc, "",
                {"graphicsLevel", "window", "fullscreen", "vsync", "resolutionScale", "tiltCamera",
                 "fieldOfView", "hudTextScale", "showGhost", "smoothEdges"}))
        return false;
    const Json* window = nullptr;
    if (!ReadLevel(r, doc, s.graphicsLevel) || !r.OptionalObject(doc, "", "window", window))
        return false;
    if (window) {
        // Locals hold the position until both numbers have been read, so windowX never changes
        // without windowY.
        int x = s.windowX.value_or(0), y = s.windowY.value_or(0);
        if (!r.Keys(*window, "/window", {"width", "height", "x", "y"}) ||
            !r.OptionalInt(*window, "/window", "width", s.windowWidth, 64, 16384) ||
            !r.OptionalInt(*window, "/window", "height", s.windowHeight, 64, 16384))
            return false;
        // Either coordinate alone brings in the reads of both, since a corner needs two numbers.
        if (JsonReader::Has(*window, "x") || JsonReader::Has(*window, "y")) {
            if (!r.Int(*window, "/window", "x", x, -65536, 65536) ||
                !r.Int(*window, "/window", "y", y, -65536, 65536))
                return false;
            s.windowX = x;
            s.windowY = y;
        }
    }
    // The && chain stops at the first failure, leaving that problem as the one in `r`.
    return r.OptionalBool(doc, "", "fullscreen", s.fullscreen) &&
           r.OptionalBool(doc, "", "vsync", s.vsync) &&
           r.OptionalFloat(doc, "", "resolutionScale", s.resolutionScale,
                           DesktopSettings::kMinResolutionScale, 1.0f) &&
           r.OptionalBool(doc, "", "tiltCamera", s.tiltCamera) &&
           r.OptionalFloat(doc, "", "fieldOfView", s.fieldOfView, DesktopSettings::kMinFieldOfView,
                           DesktopSettings::kMaxFieldOfView) &&
           r.OptionalFloat(doc, "", "hudTextScale", s.hudTextScale,
                           DesktopSettings::kMinHudTextScale, DesktopSettings::kMaxHudTextScale) &&
           r.OptionalBool(doc, "", "showGhost", s.showGhost) &&
           r.OptionalBool(doc, "", "smoothEdges", s.smoothEdges);
}

}  // namespace

DesktopSettings* DesktopSettings::current_ = nullptr;

// The first living instance keeps the role; a second one built meanwhile does not displace it.
DesktopSettings::DesktopSettings() {
    if (!current_) current_ = this;
}

// Only the registered instance clears the pointer. Another instance still alive is not promoted;
// the next one constructed takes the role.
DesktopSettings::~DesktopSettings() {
    if (current_ == this) current_ = nullptr;
}

DesktopSettings* DesktopSettings::Current() {
    return current_;
}

bool DesktopSettings::Load(const std::filesystem::path& configDir, std::string& error) {
    // Stored before any early return, so Save can create the file in a directory that has none
    // yet.
    configDir_ = configDir;
    if (configDir.empty()) return true;
    const std::filesystem::path file = configDir / kFile;
    std::error_code ec;
    // The error_code overload does not throw; a check that fails with an error is treated like a
    // missing file.
    if (!std::filesystem::exists(file, ec)) return true;
    JsonReader r(file.string());
    const Json* doc = r.Load(file);
    if (!doc || !Read(r, *doc, *this)) {
        error = r.error();
        return false;
    }
    return true;
}

bool DesktopSettings::Save() const {
    // Having no directory counts as success, because there is nothing to keep.
    if (configDir_.empty()) return true;
    // Written as a player would write it by hand, numbers rounded to what the options set.
    const auto number = [](float v, int decimals) {
        char buf[32];
        // Fixed decimals hide float noise: 97.1f is about 97.0999985 as a double, yet prints as
        // 97.1 with one decimal.
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
        return std::string(buf);
    };
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    std::string window = "{\"width\": " + std::to_string(windowWidth) +
                         ", \"height\": " + std::to_string(windowHeight);
    // The position is written only as a pair, the form Read expects; leaving it out keeps the
    // window centred at the next launch.
    if (windowX && windowY)
        window += ", \"x\": " + std::to_string(*windowX) + ", \"y\": " + std::to_string(*windowY);
    window += "}";
    // A graphicsLevel outside 0 to 2 is written as "High", which keeps the index inside the table
    // and the file readable by ReadLevel.
    const std::string text =
        std::string("{\n") + "  \"graphicsLevel\": \"" +
        kLevelNames[graphicsLevel >= 0 && graphicsLevel < 3 ? graphicsLevel : 2] + "\",\n" +
        "  \"window\": " + window + ",\n" + "  \"fullscreen\": " + flag(fullscreen) + ",\n" +
        "  \"vsync\": " + flag(vsync) + ",\n" +
        "  \"resolutionScale\": " + number(resolutionScale, 2) + ",\n" +
        "  \"tiltCamera\": " + flag(tiltCamera) + ",\n" +
        "  \"fieldOfView\": " + number(fieldOfView, 1) + ",\n" +
        "  \"hudTextScale\": " + number(hudTextScale, 2) + ",\n" +
        "  \"showGhost\": " + flag(showGhost) + ",\n" + "  \"smoothEdges\": " + flag(smoothEdges) +
        "\n}\n";

    return engine::AtomicFile::Write(configDir_ / kFile, text);
}

// Half the picture's width is proportional to the tangent of half the angle, so the tangent is
// divided by 16/9, not the angle itself. For 90 degrees: tan 45 = 1, 1 / 1.778 = 0.5625, and twice
// its arctangent is about 58.7 degrees.
float DesktopSettings::VerticalFromHorizontal(float horizontal) {
    const double h = static_cast<double>(horizontal) / kDegrees;
    return static_cast<float>(2.0 * std::atan(std::tan(h / 2.0) / kWide) * kDegrees);
}

// The inverse multiplies the tangent instead: 65 degrees gives tan 32.5 = 0.637, times 1.778 =
// 1.133, and about 97.1 degrees across.
float DesktopSettings::HorizontalFromVertical(float vertical) {
    const double v = static_cast<double>(vertical) / kDegrees;
    return static_cast<float>(2.0 * std::atan(std::tan(v / 2.0) * kWide) * kDegrees);
}

}  // namespace game
