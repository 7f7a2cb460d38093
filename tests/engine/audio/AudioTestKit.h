// Shared helpers of the audio tests: a runtime with an audio system and a
// listener, tone clips, and RMS measurements of the mixer's output.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace audiotest {

inline constexpr int kRate = 48000;

/// A mono sine tone.
inline engine::AudioClipPtr Tone(float hz, float seconds, float amplitude = 0.5f,
                                 int rate = kRate) {
    const int n = static_cast<int>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        s[static_cast<size_t>(i)] =
            amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / rate);
    }
    return engine::AudioClip::Create("tone" + std::to_string(static_cast<int>(hz)), 1, rate,
                                     std::move(s));
}

struct Rms {
    double left = 0.0;
    double right = 0.0;
    double both() const { return std::sqrt(0.5 * (left * left + right * right)); }
};

inline Rms Measure(const std::vector<float>& stereo) {
    double l = 0.0, r = 0.0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        l += static_cast<double>(stereo[2 * i]) * stereo[2 * i];
        r += static_cast<double>(stereo[2 * i + 1]) * stereo[2 * i + 1];
    }
    return {std::sqrt(l / static_cast<double>(frames)), std::sqrt(r / static_cast<double>(frames))};
}

/// A runtime with an audio system and a listener at the origin facing +z.
struct AudioWorld {
    engine::Runtime rt;
    engine::AudioSystem audio;
    engine::GameObject& ear = engine::GameObject::Create("Ear");
    engine::AudioListener& listener = ear.AddComponent<engine::AudioListener>();

    engine::AudioSource& Source(engine::AudioClipPtr clip, engine::Vector3 at = {0, 0, 0},
                                float spatialBlend = 0.0f) {
        auto& go = engine::GameObject::Create({.name = "Source", .position = at});
        auto& s = go.AddComponent<engine::AudioSource>();
        s.clip = std::move(clip);
        s.spatialBlend = spatialBlend;
        s.minDistance = 1.0f;
        s.maxDistance = 100.0f;
        return s;
    }

    /// Runs one frame (so the snapshot is published), drops a warm-up stretch, then
    /// renders and measures `frames` frames.
    Rms Listen(int frames = 4800, double frameSeconds = 1.0 / 60.0) {
        rt.Tick(frameSeconds);
        std::vector<float> warm(2 * 512);
        audio.mixer().Render(warm.data(), 512, kRate);
        std::vector<float> out(2 * static_cast<size_t>(frames));
        audio.mixer().Render(out.data(), frames, kRate);
        return Measure(out);
    }
};

}  // namespace audiotest
