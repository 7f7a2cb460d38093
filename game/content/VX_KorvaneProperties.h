// VX_KorvaneProperties: the game-wide settings, a read-only asset
// (assets/settings.json): the score, high-speed and crash thresholds, the
// payout multipliers, the traffic layer, the explosion effect and the clips
// the gameplay and menus play. Clips are named in the file and resolved from
// the audio clip library once the game's clips exist. GameData holds the one
// set of a launch; the gameplay components read it from there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClipLibrary;
class Prefab;
}  // namespace engine

namespace game {

class VX_KorvaneProperties {
public:
    /// km/h from which riding scores points.
    int _minimumSpeedForGainScore = 40;
    /// km/h from which riding counts as high speed.
    int _minimumSpeedForHighSpeed = 100;
    /// Impact speed (units per second) from which a hit resets the combo or crashes.
    int _minimumCollisionForGameOver = 5;
    int _totalDistanceMoneyMP = 100;
    int _totalNearMissMoneyMP = 50;
    int _totalOverspeedMoneyMP = 0;
    int _totalOppositeDirectionMP = 0;
    /// The mask holding the one traffic layer.
    uint32_t trafficCarsLayer = 0;
    /// The traffic layer's name in the file.
    std::string trafficCarsLayerName;
    /// The bomb explosion's template (made by the scene builders); may be null.
    const engine::Prefab* explosionEffect = nullptr;
    /// The first-person camera yaws and rolls with the bike's sideways speed.
    bool tiltCamera = true;
    /// A bike's paint when none was bought.
    engine::Color defaultBodyColor{1.0f, 1.0f, 1.0f, 1.0f};

    std::vector<engine::AudioClipPtr> mainMenuClips;
    std::vector<engine::AudioClipPtr> gameplayClips;
    engine::AudioClipPtr buttonClickAudioClip;
    engine::AudioClipPtr nearMissAudioClip;
    engine::AudioClipPtr labelSlideAudioClip;
    engine::AudioClipPtr countingPointsAudioClip;
    engine::AudioClipPtr bombTimerAudioClip;
    engine::AudioClipPtr hornClip;
    engine::AudioClipPtr sirenAudioClip;

    /// The clip names as the file gives them.
    struct ClipNames {
        std::vector<std::string> mainMenuClips;
        std::vector<std::string> gameplayClips;
        std::string buttonClickAudioClip;
        std::string nearMissAudioClip;
        std::string labelSlideAudioClip;
        std::string countingPointsAudioClip;
        std::string bombTimerAudioClip;
        std::string hornClip;
        std::string sirenAudioClip;
    };
    ClipNames clipNames;

    /// Looks every named clip up in `library`. Returns what is missing as
    /// "<file>: <place>: <problem>", or an empty text when all were found.
    std::string ResolveClips(const engine::AudioClipLibrary& library, const std::string& fileName);
};

}  // namespace game
