// SoundBank: makes every clip the game plays. It reads the clip recipes from
// assets/audio/clips.json (frequencies, envelopes, tempos, note sequences,
// volumes — what a sound designer tunes), synthesises each clip in code and
// registers it in the AudioClipLibrary under its name. The app calls it once at
// start-up; nothing is read from sound files.
//
// Clip names (as the game's settings refer to them): EngineHum (the bike's
// loop, pitched up with speed), CarEngineA / CarEngineB / CarEngineC (traffic
// loops), Horn, Siren (loops), ButtonClick, PanelSwitch, BikeChange, Coin,
// CoinsFly, Checkpoint, Crash, NearMiss, LabelSlide, CountingPoints (loop),
// BombTick, WinJingle (loop), MenuMusic, GameplayMusic1, GameplayMusic2 (loops).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/audio/AudioClipLibrary.h"
#include "game/sound/ClipSynthesis.h"

namespace game {

class SoundBank {
public:
    /// Synthesises the clips described in `file` into `library`, on every core, before
    /// it returns. Returns the number of clips made, or what is wrong as
    /// "<file>: <place>: <problem>" (nothing is added to the library then).
    static std::variant<int, std::string> Load(const std::filesystem::path& file,
                                               engine::AudioClipLibrary& library);
    /// The same from JSON text; `fileName` names it in errors.
    static std::variant<int, std::string> LoadText(std::string_view json, std::string_view fileName,
                                                   engine::AudioClipLibrary& library);

    /// Reads `file` and registers its clips in `library` with their lengths but no
    /// samples yet: the synthesis returned makes them, once started (a launch without
    /// sound never starts it). Errors as for Load.
    static std::variant<std::unique_ptr<ClipSynthesis>, std::string> Register(
        const std::filesystem::path& file, engine::AudioClipLibrary& library);
};

}  // namespace game
