// AudioSource: a component that plays clips from its object's position. The
// game sets the public fields (as an editor would) and calls Play / Stop;
// AudioSystem advances playback on the real-time frame clock, so isPlaying()
// and time() tell exactly what a player hears: a non-looping clip stops after
// its length / pitch seconds, a paused listener holds the source unless it
// ignores the pause, and disabling the source (or deactivating its object)
// stops it. PlayOneShot layers a clip over whatever the source plays.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    /// 0..1 (values outside are clamped when mixed).
    float volume = 1.0f;
    /// Playback speed and pitch factor, 0..3; 2 plays an octave up in half the time.
    float pitch = 1.0f;
    bool loop = false;
    /// Play the clip each time the source becomes enabled.
    bool playOnAwake = true;
    /// Silent, but playback runs on.
    bool mute = false;
    /// 0 plain stereo (same loudness anywhere), 1 fully positional.
    float spatialBlend = 0.0f;
    /// Positional sources are at full volume up to minDistance and fade as
    /// minDistance / distance, reaching silence at maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    /// Scales the pitch shift from the source's speed towards or away from the listener.
    float dopplerLevel = 1.0f;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    /// 0 most important .. 256 least; decides which sources sound when more play
    /// than the mixer has voices.
    int priority = 128;

    ~AudioSource() override;

    /// Plays `clip` from the start (restarting it when it plays already). Logs a
    /// warning and does nothing on a disabled source or an inactive object.
    void Play();
    /// Plays `oneShot` once over whatever the source plays, at volume × volumeScale,
    /// with the source's pitch and placement. Stop and Pause act on it too.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    void Stop();
    /// Holds the position; UnPause carries on from there.
    void Pause();
    void UnPause();

    /// The clip or a one-shot is playing (also while the listener's pause holds it).
    bool isPlaying() const;
    /// Seconds into `clip` (0 when stopped).
    float time() const { return static_cast<float>(time_); }
    /// Moves playback to `seconds` into the clip (clamped to the clip).
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    /// Registers with the audio system (also when the system came after the source).
    void Join();

    static constexpr int kMaxOneShots = 4;
    struct OneShot {
        AudioClipPtr clip;
        double time = 0.0;
        float volumeScale = 1.0f;
        uint64_t serial = 0;
        int mixSlot = -1;
        uint64_t chosenFrame = 0;
        bool fresh = false;
    };

    bool playing_ = false;
    bool paused_ = false;
    bool fresh_ = false;        // started or moved since the last audio frame: not advanced yet
    bool pendingPlay_ = false;  // Play() before a scene builder finished waking the object
    double time_ = 0.0;
    uint64_t serial_ = 0;
    int mixSlot_ = -1;
    uint64_t chosenFrame_ = 0;
    float doppler_ = 1.0f;
    AudioClipPtr playingClip_;
    std::array<OneShot, kMaxOneShots> oneShots_;

    AudioSystem* system_ = nullptr;
    int systemIndex_ = -1;
    float lastDistance_ = -1.0f;  // for the Doppler shift; negative: unknown
};

}  // namespace engine
