// The mixer's cost per device buffer and the cost of making the game's clips
// at start-up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/sound/SoundBank.h"

namespace {

const std::string kClipsFile = std::string(LANESPLIT_SOURCE_ASSETS_DIR) + "/audio/clips.json";

// 32 looping positional sources spread around the listener within earshot, at
// pitches like the traffic's, a quarter of them muffled: a busy gameplay frame.
void BM_MixerRender32Sources3D(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::AudioSystem audio;
    engine::AudioClipLibrary library;
    game::SoundBank::Load(kClipsFile, library);
    engine::GameObject::Create("Ear").AddComponent<engine::AudioListener>();
    const char* clips[] = {"CarEngineA", "CarEngineB", "CarEngineC", "EngineHum"};
    for (int i = 0; i < 32; ++i) {
        // Steps of 0.7 radians take the 32 sources about three and a half times round an ellipse,
        // no two in the same place. They lie 4 to 6 units from its centre, between the minimum
        // distance of 2 and the maximum of 50 set below.
        const float angle = static_cast<float>(i) * 0.7f;
        auto& go = engine::GameObject::Create(
            {.name = "Car", .position = {std::sin(angle) * 4.0f, 0.0f, std::cos(angle) * 6.0f}});
        auto& s = go.AddComponent<engine::AudioSource>();
        s.clip = library.Find(clips[i % 4]);
        s.loop = true;
        s.spatialBlend = 1.0f;
        s.minDistance = 2.0f;
        s.maxDistance = 50.0f;
        // From 1.2 for the first source to 1.82 for the last, so no two play at the same rate.
        s.pitch = 1.2f + 0.02f * static_cast<float>(i);
        // The same i % 4 picks the clip, so the eight muffled sources are the eight that play
        // CarEngineA.
        if (i % 4 == 0) go.AddComponent<engine::AudioLowPassFilter>().cutoffFrequency = 1500.0f;
        s.Play();
    }
    // These frames run before the timed loop, which never ticks the runtime, so the figure holds
    // the rendering alone.
    rt.Tick(1.0 / 60.0);
    rt.Tick(1.0 / 60.0);
    // Two channels of 1024 frames, allocated once outside the timing. At 48000 frames a second
    // that is about 21.3 ms of sound, the time a render has to stay under.
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        audio.mixer().Render(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    // Shows how many of the 32 sources were audible, without which the time per buffer means
    // little.
    state.counters["voices"] = audio.audibleVoiceCount();
}
BENCHMARK(BM_MixerRender32Sources3D)->Unit(benchmark::kMicrosecond);

// Each pass fills a new, empty library, so no clip is left over from the pass before. The wall
// clock is used so that work done on other threads would count too.
void BM_SynthesiseClipSet(benchmark::State& state) {
    int clips = 0;
    for (auto _ : state) {
        engine::AudioClipLibrary library;
        const auto result = game::SoundBank::Load(kClipsFile, library);
        if (const auto* error = std::get_if<std::string>(&result)) {
            state.SkipWithError(error->c_str());
            break;
        }
        // The error case has left the loop by now, so the result holds the number of clips.
        clips = std::get<int>(result);
    }
    state.counters["clips"] = clips;
}
BENCHMARK(BM_SynthesiseClipSet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
