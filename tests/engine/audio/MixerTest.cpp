// What the mixer makes of the sources: levels, distance, panning, filters,
// pitch, block boundaries and the hand-over between threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/Mixer.h"
#include "engine/math/Mathf.h"
#include "tests/engine/audio/AudioTestKit.h"

using namespace engine;
using audiotest::AudioWorld;
using audiotest::kRate;
using audiotest::Measure;
using audiotest::Tone;

namespace {

// A 0.5-amplitude sine has an RMS of 0.5 / sqrt(2) in each channel at full volume.
constexpr double kFullRms = 0.5 / 1.41421356237;

// The expected level is the source volume times the listener volume, unless the source ignores the
// latter: 0.8 with a listener at 0.25 stays 0.8 instead of falling to 0.2. A listener pause makes
// it zero, except for a source that ignores the pause.
struct LevelCase {
    const char* name;
    float volume;
    float listenerVolume;
    bool ignoreListenerVolume;
    bool listenerPaused;
    bool ignoreListenerPause;
    double expected;  // times kFullRms
};

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, TwoDimensionalToneAtTheExpectedLevel) {
    const LevelCase& c = GetParam();
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, 2.0f));
    s.volume = c.volume;
    s.ignoreListenerVolume = c.ignoreListenerVolume;
    s.ignoreListenerPause = c.ignoreListenerPause;
    s.loop = true;
    s.Play();
    AudioListener::SetVolume(c.listenerVolume);
    AudioListener::SetPaused(c.listenerPaused);
    // Listen() measures 4800 frames at 48 kHz, or 0.1 s, which holds exactly 44 cycles of 440 Hz.
    // No partial cycle skews the RMS, so a 1% tolerance is enough.
    const auto rms = w.Listen();
    EXPECT_NEAR(rms.left, c.expected * kFullRms, 0.01 * kFullRms);
    EXPECT_NEAR(rms.right, c.expected * kFullRms, 0.01 * kFullRms);
}

INSTANTIATE_TEST_SUITE_P(
    Mixer, LevelTest,
    ::testing::Values(LevelCase{"Full", 1.0f, 1.0f, false, false, false, 1.0},
                      LevelCase{"SourceVolume", 0.5f, 1.0f, false, false, false, 0.5},
                      LevelCase{"ListenerVolume", 1.0f, 0.25f, false, false, false, 0.25},
                      LevelCase{"IgnoresListenerVolume", 0.8f, 0.25f, true, false, false, 0.8},
                      LevelCase{"ListenerPaused", 1.0f, 1.0f, false, true, false, 0.0},
                      LevelCase{"IgnoresListenerPause", 1.0f, 1.0f, false, true, true, 1.0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Mixer, MutedAndStoppedSourcesAreSilent) {
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, 2.0f));
    s.Play();
    s.mute = true;
    // Listen() runs a frame before it renders, which is how a change to mute or a Stop() reaches
    // the mixer. The exact zeros apply to the stretch after the 512 warm-up frames, not to the
    // first samples after the change.
    EXPECT_EQ(w.Listen().both(), 0.0);
    s.mute = false;
    EXPECT_GT(w.Listen().both(), 0.1);
    s.Stop();
    EXPECT_EQ(w.Listen().both(), 0.0);
}

TEST(Mixer, AClipPlaysSilentUntilItsSamplesAreThereAndIsFilledOnce) {
    // A clip registered before its samples are made: playing, it is silent, and it
    // sounds from the frame its samples arrive; they are given once and not replaced.
    AudioWorld w;
    const AudioClipPtr tone = Tone(440, 2.0f);
    std::vector<float> samples(static_cast<size_t>(tone->samples()));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = tone->sample(static_cast<int>(i));
    // The sample count is fixed when the clip is registered, so its length is known and a source
    // can play it before there is anything to hear.
    auto later = AudioClip::CreateUnfilled("later", 1, kRate, tone->samples());
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->ready());
    EXPECT_FLOAT_EQ(later->length(), tone->length());
    AudioSource& s = w.Source(later);
    s.loop = true;
    s.Play();
    EXPECT_EQ(w.Listen().both(), 0.0);
    EXPECT_TRUE(s.isPlaying());

    // Ten samples do not match the registered count, so the call is refused. The refusal must
    // leave the clip unfilled, or the proper Fill() after it would fail.
    EXPECT_FALSE(later->Fill(std::vector<float>(10, 0.5f)));  // not a whole clip
    EXPECT_TRUE(later->Fill(samples));
    EXPECT_TRUE(later->ready());
    EXPECT_NEAR(w.Listen().both(), kFullRms, 0.02 * kFullRms);
    // This buffer has the right size but holds silence: if it replaced the first samples, the
    // level check below would drop to zero.
    EXPECT_FALSE(later->Fill(std::vector<float>(samples.size(), 0.0f)));
    EXPECT_NEAR(w.Listen().both(), kFullRms, 0.02 * kFullRms);
}

TEST(Mixer, PlainStereoIsEquallyLoudAnywhereAndPositionalFadesWithDistance) {
    AudioWorld w;
    AudioSource& flat = w.Source(Tone(440, 2.0f), {0, 0, 0}, 0.0f);
    AudioSource& positional = w.Source(Tone(440, 2.0f), {0, 0, 0}, 1.0f);
    flat.loop = positional.loop = true;

    // Both sources sit at the origin and the listener moves back along z, which keeps the source
    // straight ahead and leaves distance as the variable. Each source is stopped after its turn so
    // that it does not add to the next measurement.
    auto measureAt = [&](AudioSource& s, float distance) {
        s.Play();
        w.ear.transform().SetPosition({0, 0, -distance});
        const double rms = w.Listen().both();
        s.Stop();
        return rms;
    };
    const double flatNear = measureAt(flat, 2.0f);
    const double flatFar = measureAt(flat, 50.0f);
    EXPECT_NEAR(flatNear, kFullRms, 0.01 * kFullRms);
    EXPECT_NEAR(flatFar, flatNear, 1e-6);

    // The source kit sets a range of 1 to 100. At 0.5 the source is inside the minimum distance
    // and plays at full level; at 150 it is past the maximum and must be exactly silent.
    const double inside = measureAt(positional, 0.5f);
    const double near = measureAt(positional, 2.0f);
    const double far = measureAt(positional, 10.0f);
    const double beyond = measureAt(positional, 150.0f);
    EXPECT_NEAR(inside, kFullRms, 0.01 * kFullRms);
    EXPECT_NEAR(near, kFullRms * Mixer::DistanceGain(2.0f, 1.0f, 100.0f), 0.01 * kFullRms);
    // Dividing two measured levels cancels the tone's own amplitude, so this compares just the
    // shape of the distance curve.
    EXPECT_NEAR(far / near,
                Mixer::DistanceGain(10.0f, 1.0f, 100.0f) / Mixer::DistanceGain(2.0f, 1.0f, 100.0f),
                0.02);
    EXPECT_LT(far, 0.25 * near);
    EXPECT_EQ(beyond, 0.0);
}

TEST(Mixer, DistanceGainRunsFromOneToSilence) {
    EXPECT_FLOAT_EQ(Mixer::DistanceGain(0.0f, 2.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mixer::DistanceGain(2.0f, 2.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mixer::DistanceGain(5.0f, 2.0f, 5.0f), 0.0f);
    float last = 1.0f;
    // The loop starts just past the minimum distance, because the gain is still 1 at 2.0 and would
    // not be strictly below the initial value.
    for (float d = 2.1f; d < 5.0f; d += 0.1f) {
        const float g = Mixer::DistanceGain(d, 2.0f, 5.0f);
        EXPECT_LT(g, last);
        last = g;
    }
}

TEST(Mixer, PansFromTheListenersRightVector) {
    AudioWorld w;
    // At x = 3 the source is to the right of a listener facing +z. Turning the listener 180
    // degrees about y puts it on the left at the same distance, so the two channels should swap
    // levels.
    AudioSource& s = w.Source(Tone(440, 2.0f), {3, 0, 0}, 1.0f);
    s.loop = true;
    s.Play();
    const auto facingZ = w.Listen();
    EXPECT_GT(facingZ.right, 2.0 * facingZ.left);
    EXPECT_GT(facingZ.left, 0.0);  // the far ear still hears it

    w.ear.transform().SetRotation(Quat::Euler(0, 180, 0));
    const auto turned = w.Listen();
    EXPECT_GT(turned.left, 2.0 * turned.right);
    EXPECT_NEAR(turned.left, facingZ.right, 1e-3);
}

// The ratio limits bound what the filter leaves of the tone. A tone on the cut side must keep at
// most 2% of its level, and one on the pass side must stay within 10%.
struct FilterCase {
    const char* name;
    bool lowPass;
    float cutoff;
    float toneHz;
    double minRatio, maxRatio;  // filtered / unfiltered RMS
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, ShapesTones) {
    const FilterCase& c = GetParam();
    AudioWorld w;
    AudioSource& s = w.Source(Tone(c.toneHz, 2.0f));
    s.loop = true;
    s.Play();
    // The same playing source is measured before and after the filter is added, so its volume and
    // amplitude cancel out of the ratio.
    const double dry = w.Listen().both();
    if (c.lowPass) {
        s.gameObject().AddComponent<AudioLowPassFilter>().cutoffFrequency = c.cutoff;
    } else {
        s.gameObject().AddComponent<AudioHighPassFilter>().cutoffFrequency = c.cutoff;
    }
    const double wet = w.Listen().both();
    EXPECT_GE(wet / dry, c.minRatio);
    EXPECT_LE(wet / dry, c.maxRatio);
}

// The limit of 0.02 also demands a steep enough slope. 8000 Hz is four octaves above 500 Hz: a
// filter falling 6 dB per octave would leave about 1/16, or 0.06, and fail, while 12 dB per octave
// leaves about 1/256.
INSTANTIATE_TEST_SUITE_P(
    Mixer, FilterTest,
    ::testing::Values(FilterCase{"LowPassCutsHighTone", true, 500.0f, 8000.0f, 0.0, 0.02},
                      FilterCase{"LowPassKeepsLowTone", true, 5000.0f, 200.0f, 0.9, 1.1},
                      FilterCase{"HighPassCutsLowTone", false, 4000.0f, 100.0f, 0.0, 0.02},
                      FilterCase{"HighPassKeepsHighTone", false, 200.0f, 6000.0f, 0.9, 1.1}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Mixer, DisabledFilterLetsTheToneThrough) {
    AudioWorld w;
    AudioSource& s = w.Source(Tone(8000, 2.0f));
    s.loop = true;
    auto& low = s.gameObject().AddComponent<AudioLowPassFilter>();
    low.cutoffFrequency = 500.0f;
    // An active 500 Hz low-pass would take nearly everything from an 8 kHz tone, so a full level
    // here shows that the disabled filter is bypassed.
    low.SetEnabled(false);
    s.Play();
    EXPECT_NEAR(w.Listen().both(), kFullRms, 0.01 * kFullRms);
}

// Counts sign changes in the left channel of interleaved stereo, two for each cycle of a tone.
// Zero counts as positive, and a buffer of fewer than two frames gives 0.
int ZeroCrossings(const std::vector<float>& stereo) {
    int n = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        if ((stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f)) ++n;
    }
    return n;
}

TEST(Mixer, PitchResamplesAndClipsAtTheirOwnRate) {
    // A 22.05 kHz clip at pitch 2 sounds an octave up on a 48 kHz device.
    AudioWorld w;
    // At pitch 2 the 300 Hz tone becomes 600 Hz, with 300 cycles and so 600 crossings in half a
    // second. Ignoring the clip's own rate would raise it further by 48000 / 22050, to about 1306
    // Hz.
    AudioSource& s = w.Source(Tone(300, 2.0f, 0.5f, 22050));
    s.pitch = 2.0f;
    s.loop = true;
    s.Play();
    w.rt.Tick(0.01);
    std::vector<float> out(2 * kRate / 2);
    w.audio.mixer().Render(out.data(), kRate / 2, kRate);
    EXPECT_NEAR(ZeroCrossings(out), 600, 3);  // 600 Hz for half a second
}

TEST(Mixer, BlockSizeDoesNotChangeTheOutput) {
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, 0.5f), {2, 0, 1}, 0.7f);
    // The filter carries state from sample to sample, so a mixer that reset it at the start of a
    // Render() call would give different output for small blocks.
    s.gameObject().AddComponent<AudioLowPassFilter>().cutoffFrequency = 1200.0f;
    s.loop = true;
    s.Play();
    w.rt.Tick(0.01);

    Mixer& mixer = w.audio.mixer();
    const int frames = 3000;
    std::vector<float> whole(2 * frames);
    mixer.Render(whole.data(), frames, kRate);
    // The second pass must start from the same state as the first. The stop has to be published by
    // a frame and then seen by a render before Play() is called again; otherwise the old voice's
    // position and filter state could carry over.
    s.Stop();
    w.rt.Tick(0.01);
    std::vector<float> scratch(2 * 256);
    mixer.Render(scratch.data(), 256, kRate);  // lets the mixer forget the voice
    s.Play();
    w.rt.Tick(0.01);
    std::vector<float> pieces(2 * frames);
    for (int done = 0; done < frames;) {
        // 37 does not divide 3000, so the pieces are 81 blocks of 37 frames and a last one of 3.
        const int n = std::min(37, frames - done);
        mixer.Render(pieces.data() + 2 * done, n, kRate);
        done += n;
    }
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_FLOAT_EQ(whole[i], pieces[i]) << i;
}

TEST(Mixer, LoudSumsStayWithinFullScale) {
    AudioWorld w;
    for (int i = 0; i < 12; ++i) {
        // The twelve equal tones start on the same frame and add up in phase, to a peak of about
        // 12 * 0.9 = 10.8 before limiting. The lower bound on the peak checks that limiting does
        // not make the mix quiet.
        AudioSource& s = w.Source(Tone(440, 1.0f, 0.9f));
        s.loop = true;
        s.Play();
    }
    w.rt.Tick(0.01);
    std::vector<float> out(2 * 4800);
    w.audio.mixer().Render(out.data(), 4800, kRate);
    float peak = 0.0f;
    for (float x : out)
        peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.95f);
}

TEST(Mixer, RendersSilenceBeforeAnySnapshot) {
    Mixer mixer;
    // The buffer starts out filled with ones, so the test fails if Render() returns without
    // writing to it.
    std::vector<float> out(2 * 300, 1.0f);
    mixer.Render(out.data(), 300, kRate);
    for (float x : out)
        ASSERT_EQ(x, 0.0f);
}

TEST(Mixer, MostImportantVoicesWinWhenThereAreTooMany) {
    // More silent-clip voices than the mixer holds, and one quiet tone: it is heard
    // only when its priority puts it first.
    for (int priority : {0, 255}) {
        AudioWorld w;
        // These voices take up places in the mixer but add nothing to the sum, so the measured
        // level comes from the tone alone.
        auto silence = AudioClip::Create("silence", 1, kRate, std::vector<float>(kRate, 0.0f));
        for (int i = 0; i < MixSnapshot::kMaxVoices + 8; ++i)
            w.Source(silence).Play();
        AudioSource& tone = w.Source(Tone(440, 1.0f));
        tone.volume = 0.1f;
        // Lower numbers rank first: at 0 the tone displaces a silent voice and is heard, at 255 it
        // ranks behind them and is dropped. The audible count is at the limit either way.
        tone.priority = priority;
        tone.Play();
        const double rms = w.Listen().both();
        EXPECT_EQ(w.audio.audibleVoiceCount(), MixSnapshot::kMaxVoices);
        if (priority == 0) {
            EXPECT_NEAR(rms, 0.1 * kFullRms, 0.01 * kFullRms);
        } else {
            EXPECT_EQ(rms, 0.0);
        }
    }
}

TEST(Mixer, AudioThreadRendersWhileTheGamePublishes) {
    // Clips come and go on the main thread while another thread renders; the
    // snapshots keep every clip alive for as long as the render can read it.
    AudioWorld w;
    std::atomic<bool> done{false};
    std::atomic<int> renders{0};
    // The thread uses the world and both atomics by reference, so it must be joined before they go
    // out of scope. An ASSERT that returned early, before the join, would destroy a joinable
    // std::thread and terminate the process.
    std::thread device([&] {
        std::vector<float> out(2 * 128);
        while (!done.load()) {
            w.audio.mixer().Render(out.data(), 128, kRate);
            renders.fetch_add(1);
        }
    });
    AudioSource& a = w.Source(nullptr, {1, 0, 2}, 1.0f);
    AudioSource& b = w.Source(nullptr);
    for (int frame = 0; frame < 300; ++frame) {
        // Assigning a new clip lets go of the source's reference to the previous one while the
        // other thread may still be rendering it.
        a.clip = Tone(200.0f + static_cast<float>(frame), 0.05f);
        a.Play();
        b.PlayOneShot(Tone(500.0f, 0.02f));
        w.rt.Tick(1.0 / 120.0);
    }
    // The 300 frames may finish before the thread has done much, so this waits for at least ten
    // renders before telling it to stop.
    while (renders.load() < 10)
        std::this_thread::yield();
    done.store(true);
    device.join();
    SUCCEED();
}

}  // namespace
