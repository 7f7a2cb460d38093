// RideSettings: the editor values of the gameplay scene's sound, rider and
// results components (assets/scenes/ride.json): the sound manager's clips and
// volumes, the handlebar and lean rates, the gauge ranges, the revive
// countdown, the floating score's life time, and the tutorial's typing speed
// and step list. GameData loads it with the other files; the gameplay scene
// builder reads it. The places of the widgets are in scenes/gameplay.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/MathTypes.h"

namespace engine {
class AudioClipLibrary;
}

namespace game {

class RideSettings {
public:
    /// The sound manager's clips, by name in the file and as resolved.
    struct SoundClips {
        std::string bgm, click, winClip, crashSounds, checkPoint, coin, coinsFly, panelSwitch,
            bikeChange, bikeEngine, wind, tyres, nitro, turbo;
    };
    struct SoundManagerSetup {
        SoundClips names;
        engine::AudioClipPtr bgm, click, winClip, crashSounds, checkPoint, coin, coinsFly,
            panelSwitch, bikeChange;
        /// The player's bike: its engine, the wind at speed and the tyres braking.
        engine::AudioClipPtr bikeEngine, wind, tyres;
        /// Its nitrous roaring and its turbo whistling while they run.
        engine::AudioClipPtr nitro, turbo;
        float clickVol = 1.0f;
        float bgmVol = 1.0f;
    };

    /// A tutorial step's road volume: shown when the bike gets there, optionally
    /// slowing the game, and finished early by riding on into its end volume.
    struct TutorialTrigger {
        float spawnDis = 50.0f;
        bool adjustTimeScale = false;
        float timeScaleValue = 1.0f;
        /// A demonstration car is placed ahead of the bike.
        bool sample = false;
        /// How far beyond the volume its end volume lies (0: none).
        float endAhead = 0.0f;
    };
    struct TutorialStep {
        std::string text;
        /// The HUD control the step teaches (one of kTutorialButtons).
        std::string button;
        bool hasTrigger = false;
        TutorialTrigger trigger;
    };
    /// The HUD controls a tutorial step can teach.
    static constexpr const char* kTutorialButtons[] = {
        "LeftButton", "RightButton", "ThrottleButton", "BrakeButton", "HornButton"};

    SoundManagerSetup sound;

    float handleSpeed = 0.01f;
    float tilt_Y_Angle = 15.0f;
    float leanSpeed = 0.01f;
    float tilt_Z_Angle = 10.0f;
    /// Bikes whose HUD shows the slow speed bar.
    std::vector<std::string> slowBarBikes;

    float reviveTimer = 5.0f;
    float reviveTimeSmoother = 1.0f;
    float floatingScoreLifeTime = 1.0f;
    /// A game pad's rumble on a crash and on a near miss: strength 0..1, seconds.
    engine::Vector2 crashRumble{1.0f, 0.5f};
    engine::Vector2 nearMissRumble{0.3f, 0.12f};

    /// The sense of speed, each off unless switched on: the field of view widens
    /// by up to `widenDegrees` (at most 5) from `widenFrom` to `widenTo` km/h, and
    /// the view shakes by up to `shakeAmount` metres above `shakeFrom` km/h, and the
    /// picture streaks towards its edges by up to `blurAmount` (0 to 1) from
    /// `blurFrom` to `blurTo` km/h.
    struct SpeedFeel {
        bool widen = false;
        float widenDegrees = 5.0f;
        float widenFrom = 60.0f, widenTo = 200.0f;
        bool shake = false;
        float shakeFrom = 100.0f;
        float shakeAmount = 0.008f;
        bool blur = false;
        float blurFrom = 100.0f, blurTo = 250.0f;
        float blurAmount = 0.6f;
    } speedFeel;

    float typingDelay = 0.04f;
    std::vector<TutorialStep> tutorialSteps;

    /// Reads scenes/ride.json from `assetsDir`; false with `error` as
    /// "<file>: <place>: <problem>".
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
    /// Parses the file's text; `fileName` names it in errors.
    bool Parse(std::string_view json, const std::string& fileName, std::string& error);
    /// Looks the sound manager's clips up; what is missing, or an empty text.
    std::string ResolveClips(const engine::AudioClipLibrary& library, const std::string& fileName);
};

}  // namespace game
