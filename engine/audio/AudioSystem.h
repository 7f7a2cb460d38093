// AudioSystem: the audio module's state for one run — the enabled sources and
// listeners, the listener's volume and pause, and the Mixer. Made by whoever
// builds the engine (the app or a test fixture) after the Runtime, it registers
// itself as a Subsystem and is reachable through Current() while it lives.
//
// After LateUpdate each frame it advances every playing source by the frame's
// real (unscaled) time — time scale does not slow sound, as on a real device —
// stops clips that have ended, and publishes a snapshot of what can be heard
// (positions relative to the listener) to the mixer. With no device pulling the
// mixer (the null backend: headless runs and tests) playback still advances the
// same way; a device (the SDL front end) calls mixer().Render from its callback
// thread and must be closed before the AudioSystem goes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/ModuleSystem.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public ModuleSystem<AudioSystem> {
public:
    AudioSystem();
    /// Forgets its sources and listeners (they stay silent) and leaves the Runtime.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return mixer_; }

    float listenerVolume() const { return listenerVolume_; }
    /// Clamped to 0..1.
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
    /// The listener being heard, or null.
    AudioListener* activeListener() const;

    /// Voices in the last snapshot (diagnostics).
    int audibleVoiceCount() const { return lastVoiceCount_; }

    void LateFrame() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Candidate {
        AudioSource* source;
        int oneShot;  // -1: the source's clip
        float audibility;
    };

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    uint64_t NextSerial() { return ++serial_; }

    void Advance(AudioSource& s, double dt, float doppler);
    void Publish();
    int AcquireSlot();

    Mixer mixer_;
    std::vector<AudioSource*> sources_;  // registered while enabled; null where removed
    std::vector<int> freeSourceIndices_;
    std::vector<AudioListener*> listeners_;  // in order of enabling; the first is heard
    std::vector<Candidate> candidates_;
    std::array<bool, MixSnapshot::kMaxVoices> slotUsed_{};
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    uint64_t serial_ = 0;
    uint64_t frame_ = 0;
    int lastVoiceCount_ = 0;
};

}  // namespace engine
