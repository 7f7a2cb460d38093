// The audio frame and the mixer's render run without touching the heap once
// warm: the render runs on the device thread, where an allocation can stall
// the sound, and gameplay frames allocate nothing by rule.
#include <gtest/gtest.h>

#include "bench/common/AllocationCounter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace {

using namespace engine;
using audiotest::AudioWorld;
using audiotest::Tone;

TEST(AudioAllocation, SteadyFramesAndRendersAllocateNothing) {
    AudioWorld w;
    auto tick = Tone(2000, 0.05f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        AudioSource& s = w.Source(Tone(100.0f + 10.0f * static_cast<float>(i), 0.5f),
                                  {static_cast<float>(i % 7) - 3.0f, 0, static_cast<float>(i % 5)},
                                  i % 2 ? 1.0f : 0.0f);
        s.loop = i % 3 != 0;
        if (i % 4 == 0) s.gameObject().AddComponent<AudioLowPassFilter>().cutoffFrequency = 900.0f;
        s.Play();
        sources.push_back(&s);
    }
    std::vector<float> out(2 * 1024);
    auto frame = [&](int n) {
        // Sources finish, restart, take one-shots and move while the mixer renders.
        AudioSource& s = *sources[static_cast<size_t>(n) % sources.size()];
        if (!s.isPlaying()) s.Play();
        s.PlayOneShot(tick, 0.5f);
        s.transform().SetPosition({static_cast<float>(n % 9) - 4.0f, 0.0f, 2.0f});
        w.audio.LateFrame();
        w.audio.mixer().Render(out.data(), 1024, audiotest::kRate);
    };
    for (int n = 0; n < 120; ++n)
        frame(n);  // warm

    const bench::AllocationCounter allocations;
    for (int n = 120; n < 240; ++n)
        frame(n);
    EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
