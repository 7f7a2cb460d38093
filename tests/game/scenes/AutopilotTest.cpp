// The autopilot riding the gameplay scene as the game builds it, through
// GameHost: a whole level to its results, and a crash whose revive it declines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/content/GameData.h"
#include "game/gameplay/Autopilot.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/RideReport.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

class AutopilotRide : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips_ = new engine::AudioClipLibrary();
        ASSERT_EQ(GameHost::LoadClips(GameData::DefaultAssetsDir(), *clips_), "");
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }

    /// The level stored, a control scheme chosen or not, the scene loaded and the autopilot on.
    void Launch(int level, bool controlsChosen, bool tutorialPlayed = true) {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("lanesplit-autopilot-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        auto made = GameHost::Create({.dataDir = dir_, .clips = clips_});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameHost>>(made))
            << std::get<std::string>(made);
        host_ = std::get<std::unique_ptr<GameHost>>(std::move(made));
        engine::Prefs::SetInt("TutorialPlayed", tutorialPlayed ? 1 : 0);
        engine::Prefs::SetInt("ControllerChooiceGiven", controlsChosen ? 1 : 0);
        engine::Prefs::SetInt("CurrentLevelNo", level);
        host_->Start(GameplayScene::kBuildIndex);
        autopilot_ = &engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();
    }
    void TearDown() override {
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    engine::Runtime& rt() { return host_->runtime(); }
    bool RunToTheEnd(int seconds) {
        return rt().RunUntil([this] { return autopilot_->finished(); }, 60 * seconds);
    }

    static inline engine::AudioClipLibrary* clips_ = nullptr;
    engine::CapturingLogSink log_;
    std::filesystem::path dir_;
    std::unique_ptr<GameHost> host_;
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
