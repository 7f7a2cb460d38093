// Playback as the game observes it: when sources start, finish, hold and stop.
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestKit.h"

using namespace engine;
using audiotest::AudioWorld;
using audiotest::Tone;

namespace {

// Each expected time is length divided by pitch, so 0.5 s at pitch 2 gives 0.25 s. A negative
// value picks the looping branch of the test instead of a duration check.
struct FinishCase {
    const char* name;
    float length;
    float pitch;
    bool loop;
    double expectedSeconds;  // < 0: never finishes
};

class FinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTest, StopsAfterLengthOverPitch) {
    const FinishCase& c = GetParam();
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, c.length));
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.Play();
    ASSERT_TRUE(s.isPlaying());

    const double fps = 100.0;
    int frames = 0;
    // The cap of 1000 frames, 10 s at 100 fps, ends the looping case. The slowest case that
    // finishes needs about 101 frames, so the cap does not cut it short.
    while (s.isPlaying() && frames < 1000) {
        w.rt.Tick(1.0 / fps);
        ++frames;
    }
    // A looping source wraps its time instead of letting it grow: 999 advancing frames make 9.99
    // s, which is about 0.49 s into the 0.5 s clip.
    if (c.expectedSeconds < 0) {
        EXPECT_TRUE(s.isPlaying());
        EXPECT_GE(s.time(), 0.0f);
        EXPECT_LT(s.time(), c.length);
    } else {
        // The frame that starts it does not advance it; it ends within a frame of the length.
        EXPECT_NEAR(frames / fps, c.expectedSeconds + 1.0 / fps, 1.0 / fps + 1e-9);
        // A finished source rewinds to zero rather than resting at the clip's length.
        EXPECT_FLOAT_EQ(s.time(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Playback, FinishTest,
                         ::testing::Values(FinishCase{"OneShot", 0.5f, 1.0f, false, 0.5},
                                           FinishCase{"DoublePitch", 0.5f, 2.0f, false, 0.25},
                                           FinishCase{"HalfPitch", 0.5f, 0.5f, false, 1.0},
                                           FinishCase{"Looping", 0.5f, 1.0f, true, -1.0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(AudioSource, TimeRunsOnRealTimeWhenTheGameIsFrozen) {
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, 2.0f));
    s.Play();
    w.rt.Tick(0.01);
    // The scale drops to zero after the starting frame, so the 50 frames that follow add 0.5 s of
    // real time and no game time.
    Time::SetTimeScale(0.0f);
    w.rt.RunFrames(50, 100.0);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
}

TEST(AudioSource, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioWorld w;
    AudioSource& held = w.Source(Tone(440, 2.0f));
    AudioSource& free = w.Source(Tone(440, 2.0f));
    free.ignoreListenerPause = true;
    held.Play();
    free.Play();
    w.rt.RunFrames(11, 100.0);  // the first frame only starts them
    ASSERT_NEAR(held.time(), 0.1f, 1e-4f);

    AudioListener::SetPaused(true);
    // Thirty frames add 0.3 s to the source that ignores the pause, taking it from 0.1 to 0.4,
    // while the held one stays at 0.1.
    w.rt.RunFrames(30, 100.0);
    EXPECT_NEAR(held.time(), 0.1f, 1e-4f);
    EXPECT_TRUE(held.isPlaying());  // held, not stopped
    EXPECT_NEAR(free.time(), 0.4f, 1e-4f);

    AudioListener::SetPaused(false);
    w.rt.RunFrames(10, 100.0);
    EXPECT_NEAR(held.time(), 0.2f, 1e-4f);
}

TEST(AudioSource, PauseHoldsAndUnPauseCarriesOn) {
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, 2.0f));
    s.Play();
    // One frame starts the source and ten advance it, which gives the 0.1 s expected below.
    w.rt.RunFrames(11, 100.0);
    // Unlike a listener pause, a pause on the source itself makes isPlaying() false, yet the
    // position is kept for UnPause().
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    w.rt.RunFrames(20, 100.0);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.UnPause();
    w.rt.RunFrames(10, 100.0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
}

TEST(AudioSource, DisablingOrDeactivatingStopsIt) {
    CapturingLogSink log;
    AudioWorld w;
    AudioSource& a = w.Source(Tone(440, 2.0f));
    AudioSource& b = w.Source(Tone(440, 2.0f));
    a.Play();
    b.Play();
    w.rt.RunFrames(10, 100.0);

    // The two sources are stopped by different routes, one through its component and one through
    // its game object, and both must end up stopped.
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_FLOAT_EQ(a.time(), 0.0f);

    a.Play();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(log.Contains("cannot play while disabled"));

    // Re-enabling does not resume; playOnAwake starts it over.
    a.playOnAwake = false;
    a.SetEnabled(true);
    EXPECT_FALSE(a.isPlaying());
    // This source still has playOnAwake at its default, so activation plays it again from zero,
    // not from where it was cut off.
    b.gameObject().SetActive(true);
    EXPECT_TRUE(b.isPlaying());
    EXPECT_FLOAT_EQ(b.time(), 0.0f);
}

TEST(AudioSource, PlayOnAwakeAndPlayInsideABuilderStartWhenTheObjectWakes) {
    AudioWorld w;
    auto clip = Tone(440, 1.0f);
    w.rt.BeginBuild();
    auto& go = GameObject::Create("Built");
    auto& s = go.AddComponent<AudioSource>();
    // With playOnAwake off, the explicit Play() is the one thing that can start the source. Made
    // during the build, it is remembered and takes effect at EndBuild().
    s.playOnAwake = false;
    s.clip = clip;
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    w.rt.EndBuild();
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioSource, OneShotsLayerOverTheClipAndCountAsPlaying) {
    AudioWorld w;
    AudioSource& s = w.Source(nullptr);
    s.PlayOneShot(Tone(880, 0.2f));
    s.PlayOneShot(Tone(660, 0.4f), 0.5f);
    EXPECT_TRUE(s.isPlaying());
    // One starting frame and 25 advancing ones reach 0.25 s: past the 0.2 s shot but inside the
    // 0.4 s one. Twenty more reach 0.45 s, after both.
    w.rt.RunFrames(1 + 25, 100.0);
    EXPECT_TRUE(s.isPlaying());  // the longer one still sounds
    w.rt.RunFrames(20, 100.0);
    EXPECT_FALSE(s.isPlaying());

    s.PlayOneShot(Tone(880, 1.0f));
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, GivingAPlayingSourceAnotherClipStopsIt) {
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, 1.0f));
    s.Play();
    w.rt.Tick(0.01);
    // The clip is a plain field, so assigning it calls nothing on the source; the check therefore
    // waits for the next frame.
    s.clip = Tone(220, 1.0f);
    w.rt.Tick(0.01);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, SetTimeMovesPlayback) {
    AudioWorld w;
    AudioSource& s = w.Source(Tone(440, 1.0f));
    s.Play();
    w.rt.Tick(0.01);
    s.SetTime(0.9f);
    // The first frame after the jump does not advance the position, so five frames count: 0.9 +
    // 0.05 = 0.95. Six more carry it past the 1 s end.
    w.rt.RunFrames(1 + 5, 100.0);
    EXPECT_NEAR(s.time(), 0.95f, 1e-4f);
    w.rt.RunFrames(6, 100.0);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, MovingAwayPlaysSlowerByTheDopplerLevel) {
    // 34.3 units/s away at the speed of sound 343: 343 / (343 + 34.3) = 0.909 of the pace.
    struct Case {
        float dopplerLevel;
        float spatialBlend;
        float speed;
        float pace;
    };
    // The level scales the speed before the ratio is taken: at 0.5 it is 343 / (343 + 17.15) =
    // 0.9524. Approaching at full level gives 343 / (343 - 34.3) = 1.1111. A zero level or a 2D
    // source keeps the normal pace.
    for (const Case& c :
         {Case{1.0f, 1.0f, 34.3f, 0.9091f}, Case{0.5f, 1.0f, 34.3f, 0.9524f},
          Case{1.0f, 1.0f, -34.3f, 1.1111f}, Case{0.0f, 1.0f, 34.3f, 1.0f},
          Case{1.0f, 0.0f, 34.3f, 1.0f}, Case{1.0f, 1.0f, 600.0f, 1.0f}}) {  // a jump, not a motion
        AudioWorld w;
        AudioSource& s = w.Source(Tone(440, 10.0f), {0, 0, 10}, c.spatialBlend);
        s.dopplerLevel = c.dopplerLevel;
        s.maxDistance = 1000.0f;
        s.Play();
        w.rt.Tick(0.01);  // starts it
        w.rt.Tick(0.01);  // first distance: no shift yet
        const float before = s.time();
        for (int i = 0; i < 10; ++i) {
            // The step is speed times the frame time, so the distance change per frame yields the
            // speed. At 600 units/s that is 6 units a frame, which must be taken as a teleport.
            s.transform().Translate({0, 0, c.speed * 0.01f});
            w.rt.Tick(0.01);
        }
        EXPECT_NEAR((s.time() - before) / 0.1f, c.pace, 1e-3f)
            << c.dopplerLevel << " " << c.spatialBlend << " " << c.speed;
    }
}

TEST(AudioSource, ASourceMadeBeforeTheSystemJoinsItWhenPlayed) {
    Runtime rt;
    // The source has to exist before the AudioSystem does, so the test builds its own runtime
    // instead of using AudioWorld, which creates the system first.
    auto& s = GameObject::Create("Early").AddComponent<AudioSource>();
    s.clip = Tone(440, 1.0f);
    AudioSystem audio;
    s.Play();
    rt.RunFrames(11, 100.0);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
}

TEST(AudioListener, ASecondListenerIsIgnoredUntilTheFirstGoes) {
    CapturingLogSink log;
    AudioWorld w;
    auto& other = GameObject::Create("Camera").AddComponent<AudioListener>();
    EXPECT_TRUE(log.Contains("already listens"));
    EXPECT_TRUE(w.listener.isActiveListener());
    EXPECT_FALSE(other.isActiveListener());
    w.ear.SetActive(false);
    EXPECT_TRUE(other.isActiveListener());
}

TEST(AudioListener, VolumeIsClampedAndDefaultsWithoutASystem) {
    {
        // The inner scope destroys the world, so the static getters are read afterwards with no
        // system to ask and must return full volume and not paused.
        AudioWorld w;
        AudioListener::SetVolume(1.5f);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
        AudioListener::SetVolume(-1.0f);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    }
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::paused());
}

TEST(AudioSystem, SourcesOutlivingTheSystemAreLeftSafe) {
    Runtime rt;
    // Holding the system by pointer lets it be destroyed while the runtime and the playing source
    // live on.
    auto audio = std::make_unique<AudioSystem>();
    auto& s = GameObject::Create("S").AddComponent<AudioSource>();
    s.clip = Tone(440, 1.0f);
    s.Play();
    rt.Tick(0.01);
    audio.reset();
    rt.Tick(0.01);  // no system: nothing advances, nothing touches freed memory
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
