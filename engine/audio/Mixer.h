// Mixer: renders the voices of the latest snapshot into interleaved stereo
// float frames — resampling for pitch, volume, distance fade and panning for
// positional voices, per-voice filters, the listener's volume and pause, and a
// soft clip on the sum. The AudioSystem owns one; the SDL device callback (or a
// test) pulls from it.
//
// Threads: BeginSnapshot / Publish are called on the main thread only; Render
// on one audio thread at a time (it may also be the main thread). They meet in
// a lock-free triple buffer: Publish hands over a whole snapshot, Render picks
// up the newest one at its start, so neither ever waits for the other and a
// render never sees a half-written snapshot. A snapshot keeps its clips alive
// for as long as the audio thread may read it. Render allocates nothing.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/Biquad.h"
#include "engine/audio/MixSnapshot.h"

namespace engine {

class Mixer {
public:
    /// Render works through its output in blocks of this many frames.
    static constexpr int kBlockFrames = 256;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Main thread.
    /// The snapshot to fill for the next Publish, emptied of its voices.
    MixSnapshot& BeginSnapshot();
    /// Hands the snapshot from BeginSnapshot to the audio thread.
    void Publish();

    // Audio thread.
    /// Writes `frames` stereo frames (2 × frames floats, left first) at `sampleRate` Hz.
    /// Without a published snapshot, or with nothing audible, it writes silence.
    void Render(float* interleavedStereo, int frames, int sampleRate);

    /// Loudness of a positional voice at `distance`: 1 up to minDistance, then
    /// minDistance / distance shifted and scaled so that it reaches 0 at maxDistance.
    static float DistanceGain(float distance, float minDistance, float maxDistance);

private:
    // A filter on both channels and the settings its coefficients were made for;
    // a cutoff of 0 is off, and it starts from rest when it comes on again.
    struct StereoFilter {
        Biquad left, right;
        float cutoff = 0.0f, q = 0.0f;
        void Configure(Biquad::Kind kind, float wantedCutoff, float wantedQ, int sampleRate,
                       bool rateChanged);
    };
    struct VoiceState {
        uint64_t serial = 0;
        double position = 0.0;  // in clip frames
        bool active = false;
        uint64_t seenIn = 0;               // the render pass whose snapshot holds it
        int owner = -1;                    // index of its voice in that snapshot
        float direct = 0.0f;               // gain of the plain stereo part
        float gainL = 0.0f, gainR = 0.0f;  // gains of the positional (panned mono) part
        float lastL = 0.0f, lastR = 0.0f;  // last output, for the fade after a cut
        int tail = 0;                      // frames left of that fade
        StereoFilter low, high;
        int filterRate = 0;
    };

    void AcquireLatest();
    void RenderVoice(const MixSnapshot& snap, const MixVoice& v, VoiceState& s, int frames,
                     int sampleRate);
    static void ConfigureFilters(const MixVoice& v, VoiceState& s, int sampleRate);
    void RenderTail(VoiceState& s, int frames);

    static constexpr uint32_t kFresh = 4;
    std::array<MixSnapshot, 3> slots_;
    int back_ = 0;                     // main thread's slot
    int front_ = 1;                    // audio thread's slot
    std::atomic<uint32_t> middle_{2};  // the slot in between, | kFresh when newer than front

    std::array<VoiceState, MixSnapshot::kMaxVoices> states_;
    uint64_t pass_ = 0;
    std::array<float, 2 * kBlockFrames> mix_{};
};

}  // namespace engine
