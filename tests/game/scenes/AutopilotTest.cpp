// The autopilot riding the gameplay scene as the game builds it, through
// GameHost: a whole level to its results, and a crash whose revive it declines.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/Autopilot.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/RideReport.h"
#include "game/state/PrefKeys.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

class AutopilotRide : public HostedSceneTest {
protected:
    /// The level stored, a control scheme chosen or not, the scene loaded and the autopilot on.
    void Launch(int level, bool controlsChosen, bool tutorialPlayed = true) {
        ASSERT_NO_FATAL_FAILURE(MakeHost({{"TutorialPlayed", tutorialPlayed ? 1 : 0},
                                          {"ControllerChooiceGiven", controlsChosen ? 1 : 0},
                                          {"CurrentLevelNo", level}}));
        host_->Start(GameplayScene::kBuildIndex);
        autopilot_ = &engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();
    }
    bool RunToTheEnd(int seconds) {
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
    EXPECT_EQ(PrefKeys::ControllerChooiceGiven.Get(), 1);
    EXPECT_EQ(PrefKeys::TotalPlayedCount.Get(), 1);
    EXPECT_EQ(PrefKeys::bestScoreOneWay.Get(), static_cast<int>(player->score));
    EXPECT_GT(PrefKeys::Currency.Get(), 0);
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
