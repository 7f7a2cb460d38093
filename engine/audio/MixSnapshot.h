// MixSnapshot: what the mixer renders until the next one arrives — the
// listener's state and the voices that can be heard. The AudioSystem fills one
// per frame on the main thread; the Mixer hands it to the audio thread whole.
#pragma once

#include <array>

#include "engine/audio/MixVoice.h"
#include "engine/math/MathTypes.h"

namespace engine {

struct MixSnapshot {
    static constexpr int kMaxVoices = 128;

    /// The listener's right vector in world space (pans positional voices).
    Vector3 listenerRight{1.0f, 0.0f, 0.0f};
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    int voiceCount = 0;
    std::array<MixVoice, kMaxVoices> voices;

    /// Appends a voice; false (and nothing added) when the snapshot is full.
    bool Add(const MixVoice& voice) {
        if (voiceCount >= kMaxVoices) return false;
        voices[static_cast<size_t>(voiceCount++)] = voice;
        return true;
    }
};

}  // namespace engine
