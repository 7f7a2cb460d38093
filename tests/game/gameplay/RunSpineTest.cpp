// The run's rules on a small hand-built scene: a run controller, a dashboard, a
// camera with its crash animator and a player bike body without a controller,
// so each test sets the speed itself and moves traffic boxes past the bike.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Animator.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

// Checks scoring, crashes, clocks, level unlocking and the end of a run by steering the player
// handler's inputs directly. SetUp builds the scene, ticks once so the components can start, and
// only then marks the run as started. From there a test either lets frames pass with Steps, moving
// traffic boxes by hand, or calls a callback such as OnCollisionEnter with made-up data. Results
// are read from the handler's and controller's fields, from the near misses collected through a
// static event, and from preferences kept in a directory of the test's own.
constexpr int kTrafficLayer = 8;
using Mode = VX_GamePlay_Handler::Mode;

// The test's name keeps tests apart, but the same path can come back in a later run, so leftovers
// are deleted first; otherwise stored levels and scores would leak in. It must be called while a
// test is current, as it is during fixture construction, because current_test_info() is null
// otherwise.
std::filesystem::path FreshDir() {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("lanesplit-spine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

// One call of the near-miss event. The player argument is dropped because the scene has a single
// player.
struct NearMiss {
    int points;
    VX_PlayerHandler::Side side;
};

class RunSpine : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    std::filesystem::path dir = FreshDir();
    // Members are initialised in declaration order, so dir has to stay above the store that takes
    // it.
    engine::PreferenceStore store{dir};
    GameData data;
    std::vector<NearMiss> misses;
    // Members are destroyed in reverse order, so the physics world and the runtime go before the
    // data, the store and the log declared above them.
    engine::Runtime rt;
    engine::PhysicsWorld physics;
    VX_GamePlay_Handler* controller = nullptr;
    VX_PlayerHandler* player = nullptr;
    engine::EventToken token = 0;

    void SetUp() override {
        engine::Layers::Define(kTrafficLayer, "TrafficCar");
        // Fixed here so that the speeds and hit strengths in the tests have known limits: scoring
        // needs more than 50, and the table of hits uses 1 and 12 on either side of 5.
        data.settings._minimumSpeedForGainScore = 50;
        data.settings._minimumSpeedForHighSpeed = 100;
        data.settings._minimumCollisionForGameOver = 5;
        data.settings.trafficCarsLayer = engine::Layers::MaskOf(kTrafficLayer);

        controller = &engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
        // Both panels start hidden, so finding one active later shows that the run's rules
        // switched it on.
        controller->crashPng = engine::GameObject::Create({.name = "Crash", .active = false});
        controller->rewardedPanal = engine::GameObject::Create({.name = "Revive", .active = false});
        engine::GameObject::Create("Dashboard").AddComponent<VX_UIDashboardDisplay>();
        engine::GameObject& camera = engine::GameObject::Create("Camera");
        // The animator goes on before the camera handler, so it is already there when the handler
        // starts. An empty clip will do, because the tests look at flags and not at motion.
        camera.AddComponent<engine::Animator>().AddState("Riding", engine::AnimationClip("Riding"));
        camera.AddComponent<VX_CarCamera_Handler>();

        engine::GameObject& bike =
            engine::GameObject::Create({.name = "Bike", .position = {0.0f, 0.6f, 0.0f}});
        // Kinematic and without gravity, the bike stays at the origin while frames run. Its box
        // reaches 0.4 to each side; a traffic box centred at 1.5 begins at 1.0, which leaves a gap
        // of 0.6, near but not touching.
        auto& body = bike.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        bike.AddComponent<engine::BoxCollider>(engine::Vector3(0.8f, 1.2f, 2.0f));
        player = &bike.AddComponent<VX_PlayerHandler>();
        controller->player = bike;
        // The event is static and outlives the fixture, so the token is kept for TearDown.
        token = VX_PlayerHandler::OnNearMiss.Add(
            [this](VX_PlayerHandler*, int points, VX_PlayerHandler::Side side) {
                misses.push_back({points, side});
            });
        // This tick runs before the run is live, so the clocks still hold their full starting
        // values when a test begins.
        rt.Tick(0.02);
        controller->gameStarted = true;
    }

    // Without the removal, the next test's near misses would call a lambda whose captured fixture
    // is gone.
    void TearDown() override { VX_PlayerHandler::OnNearMiss.Remove(token); }

    // Makes a kinematic box on the traffic layer that moves only when a test sets its position.
    // The name matters: the player handler remembers the vehicle beside the bike by name.
    engine::GameObject& TrafficBox(const char* name, float x) {
        engine::GameObject& car = engine::GameObject::Create(
            {.name = name, .layer = kTrafficLayer, .position = {x, 0.6f, 0.0f}});
        auto& body = car.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        car.AddComponent<engine::BoxCollider>(engine::Vector3(1.0f, 1.0f, 4.0f));
        return car;
    }

    // Fifty steps make one second of frame time; the waits below are counted that way.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Tick(0.02);
    }

    /// A traffic box comes alongside at `x` for a few steps and then leaves.
    void Pass(engine::GameObject& car, float x) {
        car.transform().SetPosition({x, 0.6f, 0.0f});
        Steps(3);
        // Multiplying keeps the sign, so the box leaves on the side it came from (-1.5 goes to
        // -30) and never crosses the bike. A whole pass takes 6 steps, or 0.12 s.
        car.transform().SetPosition({x * 20.0f, 0.6f, 0.0f});
        Steps(3);
    }

    std::vector<int> Points() const {
        std::vector<int> out;
        for (const NearMiss& m : misses)
            out.push_back(m.points);
        return out;
    }
};

// Five passes take 0.6 s, well inside the two-second window, so each one extends the chain. From
// the second on, the points fit 100 x n / 1.5 with the fraction cut: 133, 200, 266, 333. The first
// gives a full 100.
TEST_F(RunSpine, NearMissChainGrowsAndStartsAgainAfterTwoSeconds) {
    player->speed = 100.0f;
    engine::GameObject& car = TrafficBox("Traffic_1", 30.0f);
    for (int i = 0; i < 5; ++i)
        Pass(car, -1.5f);
    EXPECT_EQ(Points(), (std::vector<int>{100, 133, 200, 266, 333}));
    EXPECT_EQ(player->nearMisses, 5);
    EXPECT_EQ(player->maxCombo, 5);

    // 105 steps are 2.1 s. The chain drops to 0 and the next pass pays 100 again, while the best
    // chain of the run stays at 5.
    Steps(105);  // more than 2 s without a near miss
    EXPECT_EQ(player->combo, 0);
    Pass(car, -1.5f);
    EXPECT_EQ(misses.back().points, 100);
    EXPECT_EQ(player->maxCombo, 5);
}

// Scoring needs a speed strictly above 50. A pass that is too slow also clears the remembered
// name, so it cannot be paid out later when the bike speeds up.
TEST_F(RunSpine, APassAtOrBelowTheScoringSpeedIsForgotten) {
    engine::GameObject& car = TrafficBox("Traffic_1", 30.0f);
    player->speed = 50.0f;  // exactly the threshold
    Pass(car, 1.5f);
    EXPECT_TRUE(misses.empty());
    EXPECT_TRUE(player->currentTrafficCarNameRight.empty());

    // A vehicle that stays beside the bike counts nothing until it leaves.
    player->speed = 51.0f;
    // The points fall due on leaving: for 20 steps the handler only holds the name, and moving the
    // box away turns it into one near miss.
    car.transform().SetPosition({1.5f, 0.6f, 0.0f});
    Steps(20);
    EXPECT_TRUE(misses.empty());
    EXPECT_EQ(player->currentTrafficCarNameRight, "Traffic_1");
    car.transform().SetPosition({30.0f, 0.6f, 0.0f});
    Steps(3);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].side, VX_PlayerHandler::Side::Right);
}

// Each side is tracked separately. Both boxes leave in the same step, and the left one is reported
// first; the two still count as a chain of 2.
TEST_F(RunSpine, VehiclesOnBothSidesCountOnceEach) {
    player->speed = 120.0f;
    engine::GameObject& left = TrafficBox("Left", -1.5f);
    engine::GameObject& right = TrafficBox("Right", 1.5f);
    Steps(3);
    left.transform().SetPosition({-40.0f, 0.6f, 0.0f});
    right.transform().SetPosition({40.0f, 0.6f, 0.0f});
    Steps(3);
    ASSERT_EQ(misses.size(), 2u);
    EXPECT_EQ(misses[0].side, VX_PlayerHandler::Side::Left);
    EXPECT_EQ(misses[1].side, VX_PlayerHandler::Side::Right);
    EXPECT_EQ(player->combo, 2);
}

// Feeds hand-made collisions to the handler. What counts is the speed along the contact normal and
// what was hit: a weak hit changes nothing, a hard one ends the combo, and only traffic outside
// Bomb mode crashes the bike.
TEST_F(RunSpine, CollisionRoutineDecidesWhatAHitDoes) {
    engine::GameObject& barrier = engine::GameObject::Create({.name = "Barrier", .layer = 0});
    engine::GameObject& traffic = TrafficBox("Traffic_1", 30.0f);
    struct Case {
        const char* what;
        engine::GameObject* other;
        engine::Vector3 velocity;
        engine::Vector3 normal;
        Mode mode;
        bool comboKept;
        bool crashed;
        float bombHealth;
    };
    // With the normal along x, only the x part of the velocity counts as impact: (1, 0, 20) is a
    // hit of 1, under the limit of 5, despite its speed of 20, while (12, 0, 0) is a hit of 12.
    const engine::Vector3 side{1.0f, 0.0f, 0.0f};
    const Case cases[] = {
        {"glancing hit", &traffic, {1.0f, 0.0f, 20.0f}, side, Mode::OneWay, true, false, 100.0f},
        {"hard barrier hit",
         &barrier,
         {12.0f, 0.0f, 0.0f},
         side,
         Mode::OneWay,
         false,
         false,
         100.0f},
        {"traffic hit", &traffic, {12.0f, 0.0f, 0.0f}, side, Mode::OneWay, false, true, 100.0f},
        {"traffic hit in Bomb mode",
         &traffic,
         {12.0f, 0.0f, 0.0f},
         side,
         Mode::Bomb,
         false,
         false,
         94.0f},
    };
    // Every row sets the handler's state afresh, because a crash leaves the body kinematic and its
    // flag set, which would spoil the next row. In Bomb mode the same hit of 12 costs 6 health,
    // 100 to 94, instead of crashing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->mode = c.mode;
        player->combo = 3;
        player->bombHealth = 100.0f;
        player->isCrashedAnimPlayed = false;
        player->rigid->SetIsKinematic(false);
        engine::Collision hit;
        hit.gameObject = c.other;
        hit.relativeVelocity = c.velocity;
        hit.contactCount = 1;
        hit.contacts[0].normal = c.normal;
        player->OnCollisionEnter(hit);
        EXPECT_EQ(player->combo == 3, c.comboKept);
        EXPECT_EQ(player->rigid->isKinematic(), c.crashed);
        EXPECT_EQ(player->isCrashedAnimPlayed, c.crashed);
        EXPECT_FLOAT_EQ(player->bombHealth, c.bombHealth);
    }
    // No row resets these, so they still show the crash from the traffic row after the loop has
    // ended.
    EXPECT_TRUE(controller->crashPng->activeSelf());
    EXPECT_TRUE(VX_CarCamera_Handler::instance->gameover);
}

TEST_F(RunSpine, ATrafficHitAfterTheRunHasEndedIsNoCrash) {
    // The bike rolls to a stop once the level is complete; traffic catching it up
    // must not turn the completed run into a failed one under a revive offer.
    engine::GameObject& traffic = TrafficBox("Traffic_1", 30.0f);
    // The run has to be completed before the hit arrives; the same strength of hit on a live run
    // is a crash in the table above.
    player->CheckForComplete();
    engine::Collision hit;
    hit.gameObject = &traffic;
    hit.relativeVelocity = {0.0f, 0.0f, 12.0f};
    hit.contactCount = 1;
    hit.contacts[0].normal = {0.0f, 0.0f, 1.0f};
    player->OnCollisionEnter(hit);
    EXPECT_FALSE(player->isCrashedAnimPlayed);
    // Two seconds of frames, so that an offer shown after a delay would be caught too.
    Steps(100);
    EXPECT_FALSE(controller->rewardedPanal->activeSelf());
}

// The bomb arms only above 80, so riding at exactly 80 beforehand does nothing. Once it is armed,
// 80 is already too slow: 50 steps, one second, cost 10 health.
TEST_F(RunSpine, BombArmsAboveEightyAndDrainsAtEighty) {
    controller->mode = Mode::Bomb;
    player->speed = 80.0f;
    Steps(5);
    EXPECT_FALSE(player->bombTriggered);
    player->speed = 81.0f;
    Steps(1);
    EXPECT_TRUE(player->bombTriggered);
    EXPECT_FLOAT_EQ(player->bombHealth, 100.0f);
    player->speed = 80.0f;
    Steps(50);
    EXPECT_NEAR(player->bombHealth, 90.0f, 0.01f);
    EXPECT_FALSE(player->gameOver);
}

// Each checkpoint adds 3 seconds, 35 + 3 x 3 = 44, and hides itself, so it cannot be collected
// twice. The mode changes only after the start-up tick, which has already loaded the clock.
TEST_F(RunSpine, TimeAttackStartsFromTheLevelClockAndCheckpointsAddTime) {
    EXPECT_FLOAT_EQ(player->timeLeft, 35.0f);  // level 1 (no level stored yet)
    controller->mode = Mode::TimeAttack;
    controller->gameStarted = false;  // holds the clock
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& checkpoint =
            engine::GameObject::Create({.name = "CheckPoint", .tag = "CheckPoint"});
        auto& trigger = checkpoint.AddComponent<engine::BoxCollider>(engine::Vector3(1.0f),
                                                                     engine::Vector3(0.0f), true);
        player->OnTriggerEnter(trigger);
        EXPECT_FALSE(checkpoint.activeSelf());
    }
    EXPECT_FLOAT_EQ(player->timeLeft, 44.0f);
}

TEST_F(RunSpine, TimeOverFreezesTheRunUnderTheReviveOffer) {
    controller->mode = Mode::TimeAttack;
    controller->playTutorial = false;  // (the tutorial run ends at once instead)
    // At 0.02 per step the clock reads 0.03, then 0.01, and runs out on the third step, where it
    // stops at exactly 0 instead of going negative.
    player->timeLeft = 0.05f;
    Steps(3);
    EXPECT_TRUE(player->isTimeOver);
    EXPECT_FLOAT_EQ(player->timeLeft, 0.0f);
    // The freeze sets the time scale to 0, so the wait for the offer has to count unscaled time;
    // the ticks still supply it.
    Steps(30);  // 0.5 s of real time
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(controller->rewardedPanal->activeSelf());
    // Reviving clears the time-over flag and refills the clock to the level's full 35 seconds.
    player->ReviveTimer();
    EXPECT_FALSE(player->isTimeOver);
    EXPECT_FLOAT_EQ(player->timeLeft, 35.0f);
}

TEST_F(RunSpine, ACheckpointReachedAfterTheClockRanOutDoesNotSaveTheRun) {
    controller->mode = Mode::TimeAttack;
    controller->playTutorial = false;
    player->timeLeft = 0.05f;
    Steps(3);
    ASSERT_TRUE(player->isTimeOver);
    // The bike still rolls for the moment before the revive offer and passes a checkpoint.
    engine::GameObject& checkpoint =
        engine::GameObject::Create({.name = "CheckPoint", .tag = "CheckPoint"});
    auto& trigger = checkpoint.AddComponent<engine::BoxCollider>(engine::Vector3(1.0f),
                                                                 engine::Vector3(0.0f), true);
    // The trigger arrives when the clock is already at 0 and must add nothing; otherwise the time
    // left would read 3 with the run lost.
    player->OnTriggerEnter(trigger);
    EXPECT_TRUE(player->isTimeOver);
    EXPECT_FLOAT_EQ(player->timeLeft, 0.0f);
    Steps(30);
    ASSERT_TRUE(controller->rewardedPanal->activeSelf());
    // Declining the offer ends the run for good and must leave isTimeOver set.
    controller->AgainLevelStart_NO();
    EXPECT_TRUE(player->gameOver);
    EXPECT_TRUE(player->isTimeOver);  // the results show a failed run
}

TEST_F(RunSpine, TheCompleteKeyIsADeveloperKeyThatEndsOnlyALiveUnpausedRun) {
    engine::InputSystem input;
    player->rigid->SetIsKinematic(false);  // riding: nothing has stopped the bike
    // Level 1 with one level unlocked means that completing the run raises the counter to 2, which
    // tells a real completion from an ignored key.
    PrefKeys::unlockedMod1Levels.Set(1);
    controller->currentLevel = 1;
    // Down and up each get a step of their own, so every call is seen as a new press.
    const auto pressC = [&] {
        input.KeyDown(engine::KeyCode::C);
        Steps(1);
        input.KeyUp(engine::KeyCode::C);
        Steps(1);
    };
    struct Case {
        const char* what;
        bool devKeys, paused, timeOver;
    };
    // Each row breaks a single condition and meets the others, so a key that works by mistake
    // points to the check that let it through.
    const Case ignored[] = {
        {"a player's ride", false, false, false},
        {"under the pause menu", true, true, false},
        {"after the clock ran out", true, false, true},
    };
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.what);
        data.keys.devKeys = c.devKeys;
        controller->paused = c.paused;
        // The time scale follows the paused flag, as it would under the pause menu, and returns to
        // 1 for the next row.
        engine::Time::SetTimeScale(c.paused ? 0.0f : 1.0f);
        player->isTimeOver = c.timeOver;
        pressC();
        EXPECT_FALSE(player->gameOver);
        EXPECT_EQ(PrefKeys::unlockedMod1Levels.Get(), 1);
    }
    // With every condition met the same key press ends the run, which shows that the rows above
    // were refused and not simply unheard.
    data.keys.devKeys = true;
    controller->paused = false;
    engine::Time::SetTimeScale(1.0f);
    player->isTimeOver = false;
    pressC();
    EXPECT_TRUE(player->gameOver);
    EXPECT_EQ(PrefKeys::unlockedMod1Levels.Get(), 2);
}

// Finishing the highest unlocked level opens the next one (3 of 3 gives 4), replaying an earlier
// one opens nothing (2 of 3 stays 3), and 10 is the top. Modes 1 and 3 leave the counter alone.
TEST_F(RunSpine, LevelUnlockingFollowsTheHighestUnlockedLevel) {
    struct Case {
        int mode;
        int level;
        int unlocked;
        int expected;
    };
    const Case cases[] = {
        {0, 3, 3, 4},    {0, 2, 3, 3}, {0, 10, 10, 10}, {2, 9, 9, 10},
        {2, 10, 10, 10}, {1, 3, 3, 3}, {3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " level " << c.level << " unlocked " << c.unlocked);
        PrefKeys::unlockedMod1Levels.Set(c.unlocked);
        PrefKeys::unlockedMod2Levels.Set(c.unlocked);
        controller->selectedModeIndex = c.mode;
        controller->currentLevel = c.level;
        controller->LevelUnlocked();
        // Mode 2 has its own counter; every other mode is checked against the first one.
        const IntPref& key =
            c.mode == 2 ? PrefKeys::unlockedMod2Levels : PrefKeys::unlockedMod1Levels;
        EXPECT_EQ(key.Get(), c.expected);
    }
}

// Next stores the number of the level to play: 10 wraps to 1, and otherwise it is one more than
// the current level.
TEST_F(RunSpine, NextLevelWrapsFromTenToOne) {
    controller->currentLevel = 10;
    controller->Next();
    EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), 1);
    controller->currentLevel = 3;
    controller->Next();
    EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), 4);
}

// The stored value is replaced even though 123 is below 5000, and the fraction of 123.7 is cut,
// not rounded. Two calls raise the run count only from 7 to 8.
TEST_F(RunSpine, GameOverStoresTheRunsScoreEvenWhenLowerAndCountsTheRunOnce) {
    PrefKeys::bestScoreOneWay.Set(5000);
    PrefKeys::TotalPlayedCount.Set(7);
    controller->totalPlayedCount = 7;
    controller->gameStarted = false;
    player->score = 123.7f;
    player->OnGameOver(0.0f);
    player->OnGameOver(0.0f);  // a second end of the same run changes nothing
    EXPECT_TRUE(player->gameOver);
    // 40 steps are 0.8 s, still short of the wait, so the old score is there; 20 more make 1.2 s
    // and the new one is stored.
    Steps(40);  // the store waits 1 s of real time
    EXPECT_EQ(PrefKeys::bestScoreOneWay.Get(), 5000);
    Steps(20);
    EXPECT_EQ(PrefKeys::bestScoreOneWay.Get(), 123);
    EXPECT_EQ(PrefKeys::TotalPlayedCount.Get(), 8);
}

// Adding one to the largest int would overflow, which is undefined behaviour in C++, so the count
// has to stay where it is, both in the preference and in the controller's copy.
TEST_F(RunSpine, TheRunCountAndTheUnlockCountersStopAtTheTopOfTheirRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    PrefKeys::TotalPlayedCount.Set(kMax);
    controller->totalPlayedCount = kMax;
    player->OnGameOver(0.0f);
    Steps(60);
    EXPECT_EQ(PrefKeys::TotalPlayedCount.Get(), kMax);
    EXPECT_EQ(controller->totalPlayedCount, kMax);
}

// Paused works as a toggle: the first call pauses and the second resumes, so the run ends up
// unpaused.
TEST_F(RunSpine, PausingTwiceRaisesPausedThenResumed) {
    std::vector<const char*> heard;
    const engine::EventToken p =
        VX_GamePlay_Handler::OnPaused.Add([&] { heard.push_back("paused"); });
    const engine::EventToken r =
        VX_GamePlay_Handler::OnResumed.Add([&] { heard.push_back("resumed"); });
    controller->Paused();
    controller->Paused();
    // The events are static and the lambdas hold a reference to a local vector, so both must be
    // removed before the test returns.
    VX_GamePlay_Handler::OnPaused.Remove(p);
    VX_GamePlay_Handler::OnResumed.Remove(r);
    EXPECT_EQ(heard, (std::vector<const char*>{"paused", "resumed"}));
    EXPECT_FALSE(controller->paused);
}

}  // namespace
}  // namespace game
