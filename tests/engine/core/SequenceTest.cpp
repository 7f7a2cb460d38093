/*
 * Checks the coroutine scheduler: when a suspended sequence resumes, what ends it early and how
 * its storage is reused. A test starts sequences on a Host behaviour, advances the Runtime by
 * whole frames and reads flags or logs that the sequences write through references. Unless a rate
 * is given, RunFrames steps at 60 frames a second, so frame counts are picked just below or above
 * the awaited time. Those variables must stay alive for as long as a sequence may still resume.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Runtime.h"
#include "engine/core/Waits.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Host : Behaviour {};

// The coroutine frame keeps its own copy of seconds but just a reference for flag, so the caller's
// int must outlive the last resumption.
Sequence SetAfterScaled(float seconds, int& flag) {
    co_await WaitForSeconds{seconds};
    flag = 1;
}

Sequence SetAfterReal(float seconds, int& flag) {
    co_await WaitForSecondsRealtime{seconds};
    flag = 1;
}

TEST(Sequence, ScaledWaitStandsStillAtTimeScaleZeroRealWaitRunsOn) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    int scaled = 0, real = 0;
    host.StartCoroutine(SetAfterScaled(2.0f, scaled));
    host.StartCoroutine(SetAfterReal(2.0f, real));
    Time::SetTimeScale(0.0f);
    rt.RunFrames(180);  // 3 s of real time
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    // 119 frames make 1.983 s and the two after them 2.017 s. Testing on either side of 120 keeps
    // the result clear of rounding in the summed time.
    rt.RunFrames(119);
    EXPECT_EQ(scaled, 0);
    rt.RunFrames(2);
    EXPECT_EQ(scaled, 1);
}

TEST(Sequence, RunsToFirstWaitAtStartAndNeverResumesInTheSameFrame) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    std::vector<uint64_t> frames;
    // A lambda coroutine reaches its captures through the closure object, which is not copied into
    // the coroutine frame. The closure therefore has a name and outlives the frames run below; a
    // temporary one would leave the resumed body with dangling captures.
    auto seq = [&]() -> Sequence {
        frames.push_back(Time::frameCount());
        co_await NextFrame{};
        frames.push_back(Time::frameCount());
        co_await WaitForSeconds{0.0f};
        frames.push_back(Time::frameCount());
        co_await WaitUntil{[] { return true; }};
        frames.push_back(Time::frameCount());
    };
    host.StartCoroutine(seq());
    // The body runs up to its first wait inside StartCoroutine, before any frame.
    EXPECT_EQ(frames.size(), 1u);
    rt.RunFrames(5);
    // Each wait costs one frame, even one of zero seconds or one whose condition already holds.
    // Five frames leave room for a late resume to show up as a wrong number.
    EXPECT_THAT(frames, ::testing::ElementsAre(0u, 1u, 2u, 3u));
}

TEST(Sequence, ConditionIsTestedOncePerFrame) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    int tests = 0;
    bool done = false;
    auto seq = [&]() -> Sequence {
        // The predicate counts its own calls, so it turns true on the third. A test at the start,
        // or two in one frame, would finish the sequence within the first two frames.
        co_await WaitUntil{[&] {
            ++tests;
            return tests == 3;
        }};
        done = true;
    };
    host.StartCoroutine(seq());
    rt.RunFrames(2);
    EXPECT_FALSE(done);
    rt.RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(tests, 3);
}

TEST(Sequence, EndsWhenHostObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
    Runtime rt;
    GameObject& go = GameObject::Create("H");
    Host& host = go.AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    host.StartCoroutine(SetAfterScaled(0.1f, a));
    host.SetEnabled(false);
    rt.RunFrames(10);
    EXPECT_EQ(a, 1);  // disabling the behaviour does not stop it

    host.SetEnabled(true);
    host.StartCoroutine(SetAfterScaled(0.1f, b));
    // Deactivating ends the sequence for good; activating again in the same frame does not bring
    // it back.
    go.SetActive(false);
    go.SetActive(true);
    rt.RunFrames(10);
    EXPECT_EQ(b, 0);

    host.StartCoroutine(SetAfterScaled(0.1f, c));
    // The count is 1 and not 2, so the sequence ended by the deactivation has left the scheduler
    // too.
    EXPECT_EQ(rt.sequences().runningCount(), 1);
    World::Destroy(go);
    rt.RunFrames(10);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(rt.sequences().runningCount(), 0);
}

TEST(Sequence, StartingOnAnInactiveObjectLogsAndReturnsEmpty) {
    Runtime rt;
    GameObject& go = GameObject::Create({.name = "Off", .active = false});
    Host& host = go.AddComponent<Host>();
    int flag = 0;
    CapturingLogSink sink;
    // The returned handle converts to false when nothing was started.
    EXPECT_FALSE(host.StartCoroutine(SetAfterScaled(0.1f, flag)));
    EXPECT_TRUE(sink.Contains("inactive"));
}

TEST(Sequence, StopByHandleStaleHandleAndSelfStop) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    int flag = 0;
    SequenceHandle h = host.StartCoroutine(SetAfterScaled(0.5f, flag));
    host.StopCoroutine(h);
    host.StopCoroutine(h);  // stopping twice does nothing
    rt.RunFrames(60);
    EXPECT_EQ(flag, 0);

    // A sequence that stops every sequence of its host, itself included, mid-run.
    int after = 0;
    auto selfStop = [&]() -> Sequence {
        co_await NextFrame{};
        // The call returns into the body it has just stopped, which carries on to the next
        // co_await and is not resumed from there. Freeing the coroutine frame inside the call
        // would pull it away from under running code.
        host.StopAllCoroutines();
        co_await NextFrame{};
        after = 1;
    };
    host.StartCoroutine(selfStop());
    rt.RunFrames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(rt.sequences().runningCount(), 0);
}

TEST(Sequence, SlotsFreedFromManyRunningSequencesAreReusedSafely) {
    // Enough at once to spread the scheduler's records over several storage blocks.
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    // Sized once up front, because the sequences hold references to its elements and growth would
    // move them.
    std::vector<int> flags(64, 0);
    // The second and third rounds start after the count has dropped to 0, so they can take slots
    // that earlier sequences gave back.
    for (int round = 0; round < 3; ++round) {
        std::fill(flags.begin(), flags.end(), 0);
        for (int& flag : flags)
            host.StartCoroutine(SetAfterScaled(0.1f, flag));
        rt.RunFrames(10);
        EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 64) << "round " << round;
        EXPECT_EQ(rt.sequences().runningCount(), 0);
    }
}

Sequence Child(std::vector<int>& log) {
    log.push_back(2);
    co_await WaitForSeconds{0.5f};
    log.push_back(3);
}

// An awaited temporary lives in this coroutine's frame until the co_await expression ends, so
// destroying a suspended Parent also destroys the Child it waits for.
Sequence Parent(std::vector<int>& log) {
    log.push_back(1);
    co_await Child(log);
    log.push_back(4);
    co_await Child(log);
    log.push_back(5);
}

TEST(Sequence, AwaitingASequenceRunsItToItsEndFirst) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    std::vector<int> log;
    host.StartCoroutine(Parent(log));
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2));
    // Half a second is 30 frames, and one more guards against rounding. The finished child hands
    // control back at once: 3, 4 and the second child's 2 appear without another frame between
    // them.
    rt.RunFrames(31);
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2, 3, 4, 2));
    rt.RunFrames(31);
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2, 3, 4, 2, 3, 5));
}

TEST(Sequence, StoppingAParentDestroysItsAwaitedChild) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    std::vector<int> log;
    SequenceHandle h = host.StartCoroutine(Parent(log));
    host.StopCoroutine(h);
    rt.RunFrames(100);
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2));  // ASan reports a leaked child frame
}

TEST(Sequence, FixedUpdateAndEndOfFrameWaits) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    int fixed = 0, endOfFrame = 0;
    auto f = [&]() -> Sequence {
        // Neither loop ends by itself; both are still suspended when the test finishes.
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++fixed;
        }
    };
    auto e = [&]() -> Sequence {
        for (;;) {
            co_await WaitForEndOfFrame{};
            ++endOfFrame;
        }
    };
    host.StartCoroutine(f());
    host.StartCoroutine(e());
    rt.RunFrames(10, 25.0);  // two fixed steps a frame
    EXPECT_EQ(fixed, 20);
    EXPECT_EQ(endOfFrame, 10);
    // With no scaled time there are no fixed steps, so that loop stays at 20, while the end of a
    // frame still comes ten more times.
    Time::SetTimeScale(0.0f);
    rt.RunFrames(10, 25.0);
    EXPECT_EQ(fixed, 20);
    EXPECT_EQ(endOfFrame, 20);
}

TEST(Sequence, InvokeAndInvokeRepeating) {
    Runtime rt;
    Host& host = GameObject::Create("H").AddComponent<Host>();
    int once = 0, repeated = 0;
    host.Invoke([&] { ++once; }, 0.5f);
    host.InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
    EXPECT_TRUE(host.IsInvoking());
    rt.RunFrames(60);  // 1 s: repeats at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    // Without this the next second would add repeats at 1.1, 1.3 and so on.
    host.CancelInvoke();
    rt.RunFrames(60);
    EXPECT_EQ(repeated, 5);
    EXPECT_FALSE(host.IsInvoking());
}

TEST(Sequence, TimeScaleZeroFreezesFixedStepsAndScaledClock) {
    Runtime rt;
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Counter& c = GameObject::Create("C").AddComponent<Counter>();
    // At 50 frames a second a frame is as long as one 0.02 s fixed step, hence 50 steps in 1 s.
    rt.RunFrames(50, 50.0);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    Time::SetTimeScale(0.0f);
    rt.RunFrames(50, 50.0);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace engine
