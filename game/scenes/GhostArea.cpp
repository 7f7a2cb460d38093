// The gameplay scene's areas for the run's recording and the ghost of the best
// run: the first reseeds the game's random source for the run (a replay's own
// seed while one plays) and makes the recorder; the second, once the HUD is
// made, brings the best run of this mode and level back as the ghost with its
// gap on the HUD (its switch is the GHOST of the options' DISPLAY page).
#include "game/scenes/GhostArea.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/Version.h"
#include "game/content/GameData.h"
#include "game/gameplay/BestRun.h"
#include "game/gameplay/GhostRider.h"
#include "game/gameplay/ReplayPlayback.h"
#include "game/gameplay/RunRecorder.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/DesktopSettings.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

// Keys of the catalogue that say nothing about a ride (consent, the daily reward's
// and the wheel's dates, the advert flags) stay out of a replay a player shares.
constexpr std::string_view kNotRide[] = {"Consent",         "ShowOnceAtStart", "ShowAppOpen",
                                         "CurrentDay",      "NextRewardTime",  "FirstTime",
                                         "LastDate",        "SavedDayNumber",  "ClaimedForTheDay",
                                         "LastWatchedTime", "RemoveAds"};

bool RideKey(const GameData& data, const std::string& key) {
    for (std::string_view no : kNotRide)
        if (key == no) return false;
    for (const char* fixed : PrefKeys::kAllFixed)
        if (key == fixed) return true;
    // The per-bike keys (owned, upgrades, paint) start with the bike's name.
    for (const Cars& car : data.playerCars.cars)
        if (!car.vehicleName.empty() && key.starts_with(car.vehicleName)) return true;
    return false;
}

// The stored keys a run starts with, as far as they matter to a ride.
std::vector<ReplayFile::Pref> RideSettingsNow(const GameData& data) {
    std::vector<ReplayFile::Pref> prefs;
    const auto doc = nlohmann::json::parse(engine::Prefs::DumpJson(), nullptr, false);
    if (!doc.is_object()) return prefs;
    for (const auto& [key, entry] : doc.items()) {
        if (!RideKey(data, key) || !entry.is_object()) continue;
        const std::string kind = entry.value("kind", "");
        const auto& value = entry["value"];
        ReplayFile::Pref p;
        p.key = key;
        if (kind == "int" && value.is_number_integer()) {
            p.kind = ReplayFile::Pref::Kind::Int;
            p.intValue = value.get<int32_t>();
        } else if (kind == "float" && value.is_number()) {
            p.kind = ReplayFile::Pref::Kind::Float;
            p.floatValue = value.get<float>();
        } else if (kind == "text" && value.is_string()) {
            p.kind = ReplayFile::Pref::Kind::Text;
            p.textValue = value.get<std::string>();
        } else {
            continue;
        }
        prefs.push_back(std::move(p));
    }
    return prefs;
}

bool GhostShown() {
    const DesktopSettings* settings = DesktopSettings::Current();
    return !settings || settings->showGhost;
}

}  // namespace

void GhostArea::Recording(GameplaySceneContext& c) {
    engine::Runtime& rt = engine::Runtime::Current();
    ReplayPlayback* playback = ReplayPlayback::Current();
    ReplayFile header;
    if (playback) {
        const ReplayFile& replay = playback->replay();
        header.seed = replay.seed;
        // The fixed steps fall where they fell in the run.
        rt.clock().fixedAccumulator = replay.fixedPhase;
        playback->RunStarts();
    } else {
        // A seed of its own, drawn from the launch's source: what the menus drew
        // before makes no difference to the run once it is stored.
        const uint64_t high = rt.random().Next();
        header.seed = (high << 32) | rt.random().Next();
    }
    engine::Random::InitState(header.seed);

    header.version = kVersion;
    const int modeIndex = PrefKeys::SelectedModeIndex.Get();
    header.mode = modeIndex >= 0 && modeIndex <= 3 ? modeIndex : 0;
    header.level = c.level;
    header.bike = PrefKeys::SelectedPlayerCarIndex.Get();
    header.fixedPhase = rt.clock().fixedAccumulator;
    header.devKeys = c.data.keys.devKeys;
    header.ghostShown = GhostShown();
    header.prefs = RideSettingsNow(c.data);
    const auto bind = [&header](std::string action, const std::vector<engine::KeyCode>& keys) {
        ReplayFile::Binding b{std::move(action), {}};
        for (engine::KeyCode k : keys)
            b.keys.push_back(static_cast<int32_t>(k));
        header.bindings.push_back(std::move(b));
    };
    bind(KeyBindings::kPause, c.data.keys.pause);
    for (const KeyBindings::Control& control : c.data.keys.controls)
        bind(control.action, control.keys);

    engine::GameObject& go = engine::GameObject::Create("Run Recorder");
    RunRecorder& recorder = go.AddComponent<RunRecorder>();
    recorder.Begin(c.data.ghost, std::move(header), /*keepReplays=*/playback == nullptr);
    c.recorder = &recorder;
}

void GhostArea::Ghost(GameplaySceneContext& c) {
    RunRecorder* recorder = c.recorder;
    const ReplayPlayback* playback = ReplayPlayback::Current();

    // The ghost: while a replay plays, the one its run raced; otherwise the best run
    // kept for this mode and level.
    ReplayFile::Track track;
    if (playback) {
        track = playback->replay().ghost;
    } else if (recorder) {
        const ReplayFile& now = recorder->recording();
        if (std::optional<ReplayFile> best = BestRun::Load(now.mode, now.level)) {
            track = std::move(best->track);
            track.bike = best->bike;
        }
    }

    if (!track.positions.empty()) {
        engine::GameObject& go = engine::GameObject::Create("Ghost");
        GhostRider& ghost = go.AddComponent<GhostRider>();
        const Cars* car = c.data.playerCars.At(track.bike);
        if (!car) car = c.data.playerCars.At(0);
        if (car && car->playerCar) ghost.BuildModel(*car->playerCar, c.data.ghost);
        if (c.hud) {
            // Made with room for the longest gap, so that no frame grows the text.
            engine::Text& gap = UiBuilder::MakeText(
                "GhostGap", c.hud->transform(), c.layout.Widget("GhostGap"), std::string(48, ' '));
            gap.SetText("");
            ghost.gap = gap;
        }
        if (recorder) recorder->SetGhost(track);
        ghost.track = std::move(track);
    }
}

}  // namespace game
