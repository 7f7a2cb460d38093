// MixVoice: one playing sound as the mixer sees it in a snapshot — a source's
// clip or one of its one-shots, with everything needed to render it. Written
// by the AudioSystem on the main thread, read by the Mixer on the audio thread.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/math/MathTypes.h"

namespace engine {

struct MixVoice {
    /// Kept alive by the snapshot that carries it.
    AudioClipPtr clip;
    /// Changes whenever playback restarts or jumps; the mixer then moves its read
    /// position to `time`. Otherwise it runs on from where it was.
    uint64_t serial = 0;
    /// The mixer's per-voice state (read position, filter memory) to use, 0 ..
    /// MixSnapshot::kMaxVoices - 1; stable for as long as the voice keeps playing.
    int slot = 0;
    /// Seconds into the clip.
    float time = 0.0f;
    /// Read speed: pitch times the Doppler shift.
    float rate = 1.0f;
    float volume = 1.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    /// Source position minus listener position, in world space.
    Vector3 offset{0.0f};
    bool loop = false;
    /// Held by the source itself (AudioSource::Pause).
    bool paused = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    /// Cutoffs in Hz; 0 means no such filter.
    float lowPassCutoff = 0.0f;
    float lowPassQ = 1.0f;
    float highPassCutoff = 0.0f;
    float highPassQ = 1.0f;
};

}  // namespace engine
