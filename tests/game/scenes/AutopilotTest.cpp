// The autopilot riding the gameplay scene as the game builds it, through
// GameHost: a whole level to its results, the boosts of an upgraded bike fired
// on a clear road, and a crash whose revive it declines.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/Autopilot.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/RideReport.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// Each test stores its prefs, starts the gameplay scene, and adds an Autopilot component to a new
// object once the scene has been started. From there no key or button is sent by the test: frames
// are stepped until the autopilot reports finished or a frame limit runs out, and the result is
// read from the player handler, the ride report and the stored prefs. The host has to exist before
// a pref is written, and the scene has to be started before the handlers are looked up.
class AutopilotRide : public HostedSceneTest {
protected:
    /// The level stored, a control scheme chosen or not, the scene loaded and the autopilot on.
    void Launch(int level, bool controlsChosen, bool tutorialPlayed = true) {
        // A fatal failure inside MakeHost leaves only MakeHost, so the wrapper is what makes
        // Launch stop before it uses a host that was not made.
        ASSERT_NO_FATAL_FAILURE(MakeHost({{"TutorialPlayed", tutorialPlayed ? 1 : 0},
                                          {"ControllerChooiceGiven", controlsChosen ? 1 : 0},
                                          {"CurrentLevelNo", level}}));
        host_->Start(GameplayScene::kBuildIndex);
        autopilot_ = &engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();
    }
    bool RunToTheEnd(int seconds) {
        // The limit is in frames, at 60 for each second: 180 seconds allow 10800 frames. The
        // result is false when the limit comes first.
        return rt().RunUntil([this] { return autopilot_->finished(); }, 60 * seconds);
    }

    Autopilot* autopilot_ = nullptr;
};

TEST_F(AutopilotRide, RidesTheLevelToItsEndAndLetsTheResultsPayOut) {
    Launch(1, /*controlsChosen=*/false);  // it picks the on-screen buttons itself
    ASSERT_TRUE(RunToTheEnd(180));
    const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(RideReport::Outcome(), "completed");
    EXPECT_GE(player->distance, 1.0f);
    EXPECT_GT(player->nearMisses, 0);
    // Stored as 0 by Launch, so a 1 here was written during the ride.
    EXPECT_EQ(PrefKeys::ControllerChooiceGiven.Get(), 1);
    EXPECT_EQ(PrefKeys::TotalPlayedCount.Get(), 1);
    // The best score is kept as a whole number, so the cast drops the fraction: a score of 812.7
    // is stored as 812.
    EXPECT_EQ(PrefKeys::bestScoreOneWay.Get(), static_cast<int>(player->score));
    EXPECT_GT(PrefKeys::Currency.Get(), 0);
}

TEST_F(AutopilotRide, FiresTheBoostsTheBikeHasWhenTheRoadAheadIsClear) {
    // Launch is not used here because the two boost flags must be stored after the host is made
    // and before the scene starts and builds the bike.
    ASSERT_NO_FATAL_FAILURE(
        MakeHost({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", 1}}));
    PrefKeys::NOS.SetFlag("Bike_Scooter", true);
    PrefKeys::Turbo.SetFlag("Bike_Scooter", true);
    host_->Start(GameplayScene::kBuildIndex);
    autopilot_ = &engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();
    int nitro = 0, turbo = 0;
    bool nitroWas = false, turboWas = false;
    // Whenever a boost starts, nothing slower is in the bike's way close ahead.
    auto wayIsClear = [](const VX_PlayerHandler& player) {
        const engine::Vector3 p = player.transform().position();
        const float speed = player.rigid->velocity().z;
        for (const auto& ref : VX_TrafficPooling_Manager::Instance()->_trafficCars) {
            const VX_TrafficCar_Handler* car = ref.get();
            // The pool also holds vehicles that are not on the road, so inactive ones are passed
            // over, as are empty references.
            if (!car || !car->gameObject().activeInHierarchy() || !car->bodyCollider) continue;
            const engine::Bounds b = car->bodyCollider->bounds();
            const float carSpeed = car->rigid ? car->rigid->velocity().z : 0.0f;
            // A vehicle blocks when its box reaches into a strip 1.3 wide around the bike, its
            // rear is less than 30 ahead, and it is slower. With the bike at z 100 doing 20, a
            // rear at z 125 doing 15 blocks, while one at z 131 does not.
            if (b.max().x > p.x - 0.65f && b.min().x < p.x + 0.65f && b.min().z > p.z &&
                b.min().z < p.z + 30.0f && carSpeed < speed)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(rt().RunUntil(
        [&] {
            const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
            const sdk::BikeController* bike = player ? player->carController.get() : nullptr;
            if (!bike) return false;
            const bool n = bike->nos().active(), t = bike->turbo().active();
            // A boost starts on the frame where it is active and was not on the frame before, so
            // one long boost is checked and counted once.
            if ((n && !nitroWas) || (t && !turboWas)) {
                EXPECT_TRUE(wayIsClear(*player));
            }
            nitro += n && !nitroWas ? 1 : 0;
            turbo += t && !turboWas ? 1 : 0;
            nitroWas = n;
            turboWas = t;
            // A finished ride also ends the wait, so the counts are checked again below.
            return (nitro >= 2 && turbo >= 1) || autopilot_->finished();
        },
        60 * 180));
    // Again once it has recharged.
    EXPECT_GE(nitro, 2);
    EXPECT_GE(turbo, 1);
}

TEST_F(AutopilotRide, FollowsTheTutorialOnTheFirstRun) {
    Launch(1, /*controlsChosen=*/false, /*tutorialPlayed=*/false);
    ASSERT_TRUE(VX_GamePlay_Handler::Instance()->playTutorial);
    ASSERT_TRUE(RunToTheEnd(180));
    EXPECT_EQ(RideReport::Outcome(), "completed");
    EXPECT_EQ(PrefKeys::TutorialPlayed.Get(), 1);
}

TEST_F(AutopilotRide, DeclinesTheReviveAfterACrash) {
    Launch(3, /*controlsChosen=*/true);
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    ASSERT_TRUE(rt().RunUntil([&] { return controller->gameStarted; }, 60 * 10));
    // A second of live riding first, so the bike is moving when the vehicle is put 4 ahead of it.
    rt().RunFrames(60);
    // A vehicle standing right in front of the bike.
    VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    VX_TrafficCar_Handler* car = VX_TrafficPooling_Manager::Instance()->_trafficCars[0].get();
    const engine::Vector3 bike = player->transform().position();
    car->gameObject().SetActive(true);
    car->transform().SetPositionAndRotation({bike.x, 0.0f, bike.z + 4.0f},
                                            engine::IdentityRotation());
    car->immobilized = true;
    ASSERT_TRUE(rt().RunUntil([&] { return player->isCrashedAnimPlayed; }, 60));
    ASSERT_TRUE(RunToTheEnd(30));
    EXPECT_TRUE(player->gameOver);
    EXPECT_FALSE(controller->rewardedPanal->activeInHierarchy());
    EXPECT_EQ(RideReport::Outcome(), "crashed");
    EXPECT_EQ(PrefKeys::TotalPlayedCount.Get(), 1);
}

}  // namespace
}  // namespace game
