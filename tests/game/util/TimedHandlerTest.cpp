/*
 * Exercises timed callbacks by stepping an engine::Runtime by hand: a test schedules actions,
 * calls RunFrames, then checks which actions ran. Time moves with the frames, 60 to a second, so
 * the frame counts are chosen to land just before or after a wait ends. Callbacks record into
 * locals captured by reference; these are declared ahead of the runtime, so they are destroyed
 * after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/util/FlowBehaviour.h"
#include "game/util/TimedCondition.h"
#include "game/util/TimedDelay.h"
#include "game/util/TimedHandler.h"
#include "game/util/TimedStatic.h"

namespace QOVA {
namespace {

// An empty component, there only so that a flow has something on a game object to run on.
struct Host : engine::Behaviour {};

TEST(TimedHandler, ScaledDelayWaitsOutAPauseRealDelayDoesNot) {
    int scaled = 0, real = 0;
    engine::Runtime rt;
    TimedHandler::AfterWait([&] { ++scaled; }, 2.0f, false);
    TimedHandler::AfterWait([&] { ++real; }, 2.0f, true);
    // Both waits are already pending when the scale drops to zero, so the pause hits waits under
    // way.
    engine::Time::SetTimeScale(0.0f);
    rt.RunFrames(180);  // 3 s of real time, none of game time
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    engine::Time::SetTimeScale(1.0f);
    // 121 frames are just over the 2 s of the scaled wait, which had gained nothing during the
    // pause.
    rt.RunFrames(121);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST(TimedHandler, PollingLoopTestsTheConditionBeforeEveryRound) {
    int runs = 0;
    engine::Runtime rt;
    // The condition holds from the start, so the loop ends without a single run of its action.
    TimedHandler::WaitLoop([&] { ++runs; }, [] { return true; }, 0.1f, true);
    rt.RunFrames(60);
    EXPECT_EQ(runs, 0);

    TimedHandler::WaitLoop([&] { ++runs; }, [&] { return runs >= 3; }, 0.1f, true);
    // 5 frames are about 0.08 s, short of the 0.1 s period.
    rt.RunFrames(5);
    EXPECT_EQ(runs, 0);  // the first round waits its period
    // A second has room for about ten rounds, so a count of exactly 3 shows that the condition
    // ended the loop.
    rt.RunFrames(60);
    EXPECT_EQ(runs, 3);

    runs = 0;  // a period of 0 repeats at once, within the call
    TimedHandler::WaitLoop([&] { ++runs; }, [&] { return runs >= 5; }, 0.0f);
    EXPECT_EQ(runs, 5);
}

TEST(TimedHandler, ChainRunsEachStepAfterThePreviousOnesAction) {
    std::vector<std::string> log;
    bool open = false;
    engine::Runtime rt;
    TimedSteps steps{
        std::make_shared<TimedDelay>([&] { log.push_back("delay"); }, 1.0f, false),
        std::make_shared<TimedCondition>([&] { log.push_back("condition"); }, [&] { return open; }),
    };
    TimedHandler::AfterWait(steps);
    open = true;  // already true, but its step has not started yet
    // 30 frames are 0.5 s, half of the first step's delay.
    rt.RunFrames(30);
    EXPECT_TRUE(log.empty());
    // Closed again before the delay ends at 1 s, so the second step finds its condition false when
    // it starts and has to wait.
    open = false;
    // 70 frames in all, about 1.17 s: the delay is over and the chain now stands at the condition.
    rt.RunFrames(40);
    EXPECT_THAT(log, ::testing::ElementsAre("delay"));
    open = true;
    rt.RunFrames(1);
    EXPECT_THAT(log, ::testing::ElementsAre("delay", "condition"));
}

TEST(TimedHandler, FlowRunsOnItsHostCanRestartAndEndsWithTheHost) {
    std::vector<int> log;
    engine::Runtime rt;
    engine::GameObject& go = engine::GameObject::Create("Host");
    Host& host = go.AddComponent<Host>();
    auto flow = FlowBehaviour::Builder(host);
    flow->AfterWait([&] { log.push_back(1); }, 0.5f, false)
        .AfterWait([&] { log.push_back(2); }, [] { return true; });
    EXPECT_EQ(FlowBehaviour::instance, flow);
    EXPECT_TRUE(flow->Start());
    // 40 frames are about 0.67 s, past the 0.5 s delay; the second step's condition is true at
    // once and follows within the same stretch.
    rt.RunFrames(40);
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2));
    EXPECT_EQ(flow->sequences.size(), 2u);

    flow->Start();  // the steps are still there
    // 10 frames are about 0.17 s, so the restarted run is still inside its 0.5 s delay and has
    // logged nothing yet.
    rt.RunFrames(10);
    go.SetActive(false);  // ends the run hosted on it
    go.SetActive(true);
    // Long enough for the delay to have ended, so an unchanged log shows that reactivating the
    // object does not resume the run.
    rt.RunFrames(60);
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2));

    TimedStatic::AfterWait(
        host, [&] { log.push_back(3); }, 0.1f);
    // Destroyed before any frame has passed, while the 0.1 s wait is still pending; 3 must never
    // reach the log.
    engine::World::Destroy(go);
    rt.RunFrames(30);
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2));
    // Created only now, so that the count covers just the Start on a destroyed host.
    engine::CapturingLogSink sink;
    EXPECT_FALSE(flow->Start());
    EXPECT_EQ(sink.CountLevel(engine::LogLevel::Warning), 1);
}

TEST(TimedHandler, HandlerIsMadeOnceAndOutlivesSceneLoads) {
    int fired = 0;
    engine::Runtime rt;
    engine::SceneManager::Register(1, "Next", [](engine::Scene&) {});
    TimedHandler& handler = TimedHandler::Instance();
    TimedHandler::AfterWait([&] { ++fired; }, 0.5f, true);
    // The load comes while the 0.5 s wait is pending; both the wait and the handler's address have
    // to survive it.
    engine::SceneManager::LoadScene(1);
    rt.RunFrames(40);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(&TimedHandler::Instance(), &handler);
    EXPECT_EQ(engine::World::FindObjectsOfType<TimedHandler>().size(), 1u);
}

TEST(TimedHandler, RepeatingUpdatesOnePerPeriodRemovedOnlyByTheirOwnHandle) {
    int a = 0, b = 0;
    engine::Runtime rt;
    const engine::SequenceHandle first = TimedHandler::DoUpdate([&] { ++a; }, 0.1f);
    const engine::SequenceHandle second = TimedHandler::DoUpdate([&] { ++b; }, 0.1f);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);  // the period is taken: the first action keeps repeating
    rt.RunFrames(60);
    // One second holds ten periods of 0.1 s; the bound of 8 leaves room for periods being rounded
    // to whole frames.
    EXPECT_GE(a, 8);
    EXPECT_EQ(b, 0);

    // Neither call may stop the running entry: this one has the right period with the empty
    // handle, the next the right handle with another period.
    TimedHandler::RemoveUpdate(second, 0.1f);
    TimedHandler::RemoveUpdate(first, 0.2f);  // no entry for that period
    const int before = a;
    rt.RunFrames(30);
    EXPECT_GT(a, before);
    TimedHandler::RemoveUpdate(first, 0.1f);
    const int removed = a;
    rt.RunFrames(30);
    EXPECT_EQ(a, removed);

    // Once StopAll has ended an entry's sequence, the period is free again.
    TimedHandler::DoUpdate([&] { ++a; }, 0.05f);
    TimedHandler::StopAll();
    TimedHandler::DoUpdate([&] { ++b; }, 0.05f);
    // With the period still taken, the second action would be turned away as above and b would
    // stay 0.
    rt.RunFrames(30);
    EXPECT_GT(b, 0);

    // An action may stop its own entry while it runs.
    TimedHandler::DoUpdate([&] { TimedHandler::StopUpdate(0.3f); }, 0.3f);
    // One second takes the 0.3 s entry past its first period, so its action has had the chance to
    // remove it.
    rt.RunFrames(60);
    EXPECT_TRUE(TimedHandler::Instance().updator.updateSequences.count(0.3f) == 0);
}

}  // namespace
}  // namespace QOVA
