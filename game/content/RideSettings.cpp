/*
 * Reads the ride scene's sound, rider, revive, rumble and tutorial settings, from a file or from
 * text in memory, through one shared Read function. Sounds take two steps: reading stores clip
 * names, and ResolveClips later turns those names into clips from the audio library. It therefore
 * has to run after a successful Load or Parse and before the clips are used. Both steps walk the
 * kClips table, which keeps the JSON keys, names and clip pointers matched. Errors carry the file
 * name and the place in the document.
 */
#include "game/content/RideSettings.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
constexpr const char* kFile = "scenes/ride.json";

// Ties a JSON key to two fields through pointers to members: where the clip's name is kept and
// where the resolved clip goes. Applied to an object with `.*`, they let one loop serve every
// clip.
struct ClipSlot {
    const char* key;
    std::string RideSettings::SoundClips::*name;
    engine::AudioClipPtr RideSettings::SoundManagerSetup::*clip;
};
// A new sound needs a field in SoundClips, one in SoundManagerSetup and a row here. Without the
// row its name is not read and its clip is not looked up. The two pointers of a row must name the
// same sound, because the compiler accepts any pair of the right types.
constexpr ClipSlot kClips[] = {
    {"bgm", &RideSettings::SoundClips::bgm, &RideSettings::SoundManagerSetup::bgm},
    {"click", &RideSettings::SoundClips::click, &RideSettings::SoundManagerSetup::click},
    {"winClip", &RideSettings::SoundClips::winClip, &RideSettings::SoundManagerSetup::winClip},
    {"crashSounds", &RideSettings::SoundClips::crashSounds,
     &RideSettings::SoundManagerSetup::crashSounds},
    {"checkPoint", &RideSettings::SoundClips::checkPoint,
     &RideSettings::SoundManagerSetup::checkPoint},
    {"coin", &RideSettings::SoundClips::coin, &RideSettings::SoundManagerSetup::coin},
    {"coinsFly", &RideSettings::SoundClips::coinsFly, &RideSettings::SoundManagerSetup::coinsFly},
    {"panelSwitch", &RideSettings::SoundClips::panelSwitch,
     &RideSettings::SoundManagerSetup::panelSwitch},
    {"bikeChange", &RideSettings::SoundClips::bikeChange,
     &RideSettings::SoundManagerSetup::bikeChange},
    {"bikeEngine", &RideSettings::SoundClips::bikeEngine,
     &RideSettings::SoundManagerSetup::bikeEngine},
    {"wind", &RideSettings::SoundClips::wind, &RideSettings::SoundManagerSetup::wind},
    {"tyres", &RideSettings::SoundClips::tyres, &RideSettings::SoundManagerSetup::tyres},
    {"nitro", &RideSettings::SoundClips::nitro, &RideSettings::SoundManagerSetup::nitro},
    {"turbo", &RideSettings::SoundClips::turbo, &RideSettings::SoundManagerSetup::turbo},
};

// The whole block may be left out, in which case `e` stays null and the defaults, with all three
// effects off, remain.
bool ReadSpeedFeel(JsonReader& r, const Json& doc, RideSettings::SpeedFeel& f) {
    const Json* e = nullptr;
    if (!r.OptionalObject(doc, "", "speedFeel", e)) return false;
    if (!e) return true;
    const char* at = "/speedFeel";
    // widenFrom has to be read before widenTo, and blurFrom before blurTo, because each start
    // speed sets the lower limit of its end speed. With widenFrom at 60, widenTo must be at least
    // 61. The gap of 1 km/h keeps the span from being zero or negative.
    return r.Bool(*e, at, "widen", f.widen) &&
           r.Float(*e, at, "widenDegrees", f.widenDegrees, 0.0f, 5.0f) &&
           r.Float(*e, at, "widenFrom", f.widenFrom, 0.0f, 1000.0f) &&
           r.Float(*e, at, "widenTo", f.widenTo, f.widenFrom + 1.0f, 1000.0f) &&
           r.Bool(*e, at, "shake", f.shake) &&
           r.Float(*e, at, "shakeFrom", f.shakeFrom, 0.0f, 1000.0f) &&
           r.Float(*e, at, "shakeAmount", f.shakeAmount, 0.0f, 0.1f) &&
           r.Bool(*e, at, "blur", f.blur) &&
           r.Float(*e, at, "blurFrom", f.blurFrom, 0.0f, 1000.0f) &&
           r.Float(*e, at, "blurTo", f.blurTo, f.blurFrom + 1.0f, 1000.0f) &&
           r.Float(*e, at, "blurAmount", f.blurAmount, 0.0f, 1.0f);
}

// Stores names and volumes; the clip pointers are left for ResolveClips. A key missing from the
// file is reported here, while a name the library doesn't know is reported there.
bool ReadSound(JsonReader& r, const Json& doc, RideSettings::SoundManagerSetup& s) {
    const Json* sound = nullptr;
    if (!r.Object(doc, "", "soundManager", sound)) return false;
    for (const ClipSlot& slot : kClips) {
        if (!r.String(*sound, "/soundManager", slot.key, s.names.*slot.name)) return false;
    }
    return r.Float(*sound, "/soundManager", "clickVol", s.clickVol, 0.0f, 1.0f) &&
           r.Float(*sound, "/soundManager", "bgmVol", s.bgmVol, 0.0f, 1.0f);
}

// Expects a freshly made step, since hasTrigger is set to true here but not back to false.
bool ReadStep(JsonReader& r, const Json& e, const std::string& at,
              RideSettings::TutorialStep& step) {
    if (!r.String(e, at, "text", step.text) || !r.String(e, at, "button", step.button))
        return false;
    const auto& names = RideSettings::kTutorialButtons;
    // `step.button` is a std::string, so == compares the text and not the pointers. The match is
    // exact, including case. A button added to kTutorialButtons is accepted at once, but the
    // message below lists the names by hand and must be extended too.
    if (std::find_if(std::begin(names), std::end(names),
                     [&](const char* n) { return step.button == n; }) == std::end(names)) {
        return r.Fail(at + "/button", "'" + step.button +
                                          "' is not LeftButton, RightButton, ThrottleButton, "
                                          "BrakeButton or HornButton");
    }
    // A step without a trigger is valid and finishes here, with hasTrigger still false.
    if (!JsonReader::Has(e, "trigger")) return true;
    const Json* t = nullptr;
    if (!r.Object(e, at, "trigger", t)) return false;
    const std::string tat = at + "/trigger";
    step.hasTrigger = true;
    RideSettings::TutorialTrigger& tr = step.trigger;
    // Inside a trigger spawnDis is required and the other fields are optional. A trigger with just
    // a spawnDis of 80 keeps the normal time scale, places no demonstration car and has no end
    // volume. The lower limit of 0.01 for timeScaleValue allows a strong slowdown but not a full
    // stop.
    return r.Float(*t, tat, "spawnDis", tr.spawnDis, 1.0f, 10000.0f) &&
           r.OptionalBool(*t, tat, "adjustTimeScale", tr.adjustTimeScale) &&
           r.OptionalFloat(*t, tat, "timeScaleValue", tr.timeScaleValue, 0.01f, 1.0f) &&
           r.OptionalBool(*t, tat, "sample", tr.sample) &&
           r.OptionalFloat(*t, tat, "endAhead", tr.endAhead, 0.0f, 10000.0f);
}

// One chain of checks in which each Object or Array call must come before the reads that
// dereference its pointer. The steps array is fetched last and needs at least one entry.
bool Read(JsonReader& r, const Json& doc, RideSettings& s) {
    const Json* pose = nullptr;
    const Json* revive = nullptr;
    const Json* tutorial = nullptr;
    const Json* steps = nullptr;
    const Json* rumble = nullptr;
    if (!ReadSound(r, doc, s.sound) || !r.Object(doc, "", "pose", pose) ||
        !r.Float(*pose, "/pose", "handleSpeed", s.handleSpeed, 0.0f, 1000.0f) ||
        !r.Float(*pose, "/pose", "tilt_Y_Angle", s.tilt_Y_Angle, 0.0f, 90.0f) ||
        !r.Float(*pose, "/pose", "leanSpeed", s.leanSpeed, 0.0f, 1000.0f) ||
        !r.Float(*pose, "/pose", "tilt_Z_Angle", s.tilt_Z_Angle, 0.0f, 90.0f) ||
        !r.Strings(doc, "", "slowBarBikes", s.slowBarBikes) ||
        !r.Object(doc, "", "revive", revive) ||
        !r.Float(*revive, "/revive", "timer", s.reviveTimer, 0.1f, 600.0f) ||
        !r.Float(*revive, "/revive", "timeSmoother", s.reviveTimeSmoother, 0.01f, 100.0f) ||
        !r.Float(doc, "", "floatingScoreLifeTime", s.floatingScoreLifeTime, 0.0f, 60.0f) ||
        !r.Object(doc, "", "rumble", rumble) ||
        !r.Vec2(*rumble, "/rumble", "crash", s.crashRumble) ||
        !r.Vec2(*rumble, "/rumble", "nearMiss", s.nearMissRumble) ||
        !ReadSpeedFeel(r, doc, s.speedFeel) || !r.Object(doc, "", "tutorial", tutorial) ||
        !r.Float(*tutorial, "/tutorial", "typingDelay", s.typingDelay, 0.0f, 5.0f) ||
        !r.Array(*tutorial, "/tutorial", "steps", steps, 1)) {
        return false;
    }
    // The step is declared inside the loop so that each entry starts from the defaults; otherwise
    // a trigger would carry over to a following step that has none. A step joins the list after it
    // has been read in full.
    for (size_t i = 0; i < JsonReader::Size(*steps); ++i) {
        RideSettings::TutorialStep step;
        if (!ReadStep(r, JsonReader::At(*steps, i), JsonReader::Place("/tutorial/steps", i), step))
            return false;
        s.tutorialSteps.push_back(std::move(step));
    }
    return true;
}

}  // namespace

bool RideSettings::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(assetsDir, kFile, error, [this](JsonReader& r, const Json& doc) {
        return Read(r, doc, *this);
    });
}

// Applies the same rules as Load, since both hand the document to Read. `fileName` is used for
// messages and no file is opened.
bool RideSettings::Parse(std::string_view json, const std::string& fileName, std::string& error) {
    return JsonReader::ReadText(json, fileName, error, [this](JsonReader& r, const Json& doc) {
        return Read(r, doc, *this);
    });
}

// An empty return text means success, the reverse of the bool that Load and Parse give. The search
// stops at the first name not found: clips earlier in kClips are already set by then, and later
// ones are untouched. An unknown name "ding" for the coin sound gives the file name followed by ":
// /soundManager/coin: no clip named 'ding'".
std::string RideSettings::ResolveClips(const engine::AudioClipLibrary& library,
                                       const std::string& fileName) {
    for (const ClipSlot& slot : kClips) {
        const std::string& name = sound.names.*slot.name;
        sound.*slot.clip = library.Find(name);
        if (!(sound.*slot.clip))
            return fileName + ": /soundManager/" + slot.key + ": no clip named '" + name + "'";
    }
    return {};
}

}  // namespace game
