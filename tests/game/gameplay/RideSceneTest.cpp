// The ride's controls, tutorial and results in the gameplay scene as the game
// builds it, through GameHost: the HUD's steering and horn buttons, the
// tutorial from its first step to the completed level, a crash in the
// tutorial, and the results panel counting to its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/BikeHandleRotationController.h"
#include "game/gameplay/BikeTiltHandler.h"
#include "game/gameplay/TutorialHandlerScript.h"
#include "game/gameplay/VX_CountAnimation_Handler.h"
#include "game/gameplay/VX_GameOver_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/RideReport.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// Rides the built gameplay scene frame by frame and plays it as a rider would, by pressing HUD
// buttons by their path. A test launches with its own stored preferences, waits until the run is
// live, then steps the runtime and reads the outcome back from the live components, the vehicle's
// input state, the ride report and the stored keys. Launch has to come first: it makes the host
// and finds the controller that RideOn and the later steps dereference. Waits are bounded by a
// number of frames, so a ride that stalls fails its assertion instead of hanging.
constexpr int kFps = 60;

/// An angle in degrees as -180..180.
float Signed(float degrees) {
    // Euler angles can read back as 350 where a turn of -10 is meant. Measured from 0 it becomes
    // -10, so a left turn can be checked with a plain "less than -5".
    return engine::Mathf::DeltaAngle(0.0f, degrees);
}

class RideScene : public HostedSceneTest {
protected:
    /// A fresh data dir with `prefs` stored, then the gameplay scene.
    void Launch(std::initializer_list<std::pair<const char*, int>> prefs) {
        // A fatal failure inside a helper leaves that helper alone. Without this wrapper Launch
        // would go on and use a host that was not made.
        ASSERT_NO_FATAL_FAILURE(MakeHost(prefs));
        host_->Start(GameplayScene::kBuildIndex);
        rt().Tick(1.0 / kFps);
        controller_ = VX_GamePlay_Handler::Instance();
        ASSERT_NE(controller_, nullptr);
    }

    engine::UISystem& ui() { return host_->ui(); }
    VX_PlayerHandler& player() { return *VX_PlayerHandler::instance; }
    sdk::BikeController& bike() { return *player().carController.get(); }
    // The limit is handed over in frames: 20 seconds become 1200.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return rt().RunUntil(done, static_cast<int>(seconds * kFps));
    }
    /// Live, with the HUD's controls up.
    void RideOn() {
        // The run goes live first and the controls come up after it, so the two are awaited in
        // turn. Pressing a HUD path before the second wait is over could find no button.
        ASSERT_TRUE(RunUntil([this] { return controller_->gameStarted; }, 10));
        ASSERT_TRUE(RunUntil([this] { return controller_->gamePlayComponents->activeSelf(); }, 2));
    }
    static std::string Path(const char* control) {
        return std::string("Canvas/Controls/") + control;
    }

    VX_GamePlay_Handler* controller_ = nullptr;
};

TEST_F(RideScene, TheHudButtonsSteerTheBikeTurnTheRiderAndSoundTheHorn) {
    // With nothing stored the controller picks the tutorial, as the next test asserts. Storing it
    // as played gives an ordinary run.
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    RideOn();
    const engine::GameObject* handlebar = engine::GameObject::Find("Handlebar");
    ASSERT_NE(handlebar, nullptr);
    // Taken before the press, so the drift is measured from where the bike stood and not from the
    // middle of the road.
    const float startX = player().transform().position().x;

    ASSERT_TRUE(ui().PointerDownOn(Path("LeftButton")));
    rt().RunFrames(kFps / 2);
    // One held button has to reach three places: the handlebar's flag, the tilt's flag and the
    // vehicle's own input. The flags are static, so the release below must clear them too.
    EXPECT_TRUE(BikeHandleRotationController::Left && BikeTiltHandler::Left);
    EXPECT_TRUE(host_->vehicle().button(sdk::VehiclePhysics::Button::Left));
    EXPECT_LT(player().transform().position().x, startX - 0.2f);
    EXPECT_LT(Signed(engine::Quat::ToEuler(handlebar->transform().localRotation()).y), -5.0f);
    ASSERT_TRUE(ui().PointerUpOn(Path("LeftButton")));
    rt().Tick(1.0 / kFps);
    EXPECT_FALSE(BikeHandleRotationController::Left || BikeTiltHandler::Left);
    EXPECT_FALSE(host_->vehicle().button(sdk::VehiclePhysics::Button::Left));

    ASSERT_TRUE(ui().PointerDownOn(Path("HornButton")));
    rt().RunFrames(3);
    EXPECT_TRUE(bike().highBeamHeadLightsOn);
    // Checked before it is dereferenced, so a bike without a horn source fails here instead of
    // crashing the test.
    ASSERT_TRUE(player().hornSource);
    EXPECT_TRUE(player().hornSource->isPlaying());
    ASSERT_TRUE(ui().PointerUpOn(Path("HornButton")));
    rt().RunFrames(3);
    EXPECT_FALSE(bike().highBeamHeadLightsOn);
    EXPECT_FALSE(player().hornSource->isPlaying());
}

TEST_F(RideScene, TheTutorialTeachesEachControlInTurnAndEndsTheLevelCompleted) {
    Launch({});
    ASSERT_TRUE(controller_->playTutorial);
    RideOn();
    // Filled in by the polling lambda, since the instance may not exist yet on the first frames.
    // The helpers below capture it by reference and may be called only after this wait has
    // succeeded.
    TutorialHandlerScript* tutorial = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            tutorial = TutorialHandlerScript::Instance.get();
            return tutorial && tutorial->isActiveAndEnabled();
        },
        2));
    const auto shown = [&](int step) {
        return tutorial->tutorialComponents[static_cast<size_t>(step)]
            .tutorialButtonPointer->activeSelf();
    };
    const auto typed = [&] { return tutorial->tutorialStatement->text(); };
    const auto text = [&](int step) {
        return tutorial->tutorialComponents[static_cast<size_t>(step)].tutorialTextStatement;
    };
    // The steps are indexed up to 4 from here on, so the count is settled first.
    ASSERT_EQ(tutorial->tutorialComponents.size(), 5u);

    // Steps 0 to 2 are done by their buttons; another button does not count.
    ASSERT_TRUE(RunUntil([&] { return shown(0); }, 5));
    EXPECT_EQ(typed(), text(0));
    // Step 0 asks for the right button: the left click leaves the step at 0, and the right click
    // moves it to 1.
    ASSERT_TRUE(ui().ClickPath(Path("LeftButton")));
    EXPECT_EQ(tutorial->currentTutorial, 0);
    ASSERT_TRUE(ui().ClickPath(Path("RightButton")));
    EXPECT_EQ(tutorial->currentTutorial, 1);
    ASSERT_TRUE(RunUntil([&] { return shown(1); }, 5));
    ASSERT_TRUE(ui().ClickPath(Path("LeftButton")));
    ASSERT_TRUE(RunUntil([&] { return shown(2); }, 5));
    ASSERT_TRUE(ui().ClickPath(Path("ThrottleButton")));
    ASSERT_EQ(tutorial->currentTutorial, 3);

    // Step 3 waits on the road ahead. On the way the bike keeps itself rolling at
    // 45 km/h or more with no control held.
    const engine::GameObject* volume = tutorial->tutorialComponents[3].tutorialtrigger.get();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->activeSelf());
    EXPECT_FALSE(shown(3));
    // The bike must first get up to 45, or the slow start would count as the slowest speed. After
    // that the minimum is followed until the game slows down, and the bound of 43 leaves 2 km/h
    // for the speed to dip below its target.
    ASSERT_TRUE(RunUntil([&] { return bike().speed >= 45.0f; }, 20));
    float slowest = bike().speed;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampled before the time scale is tested, so the frame on which the slowdown begins
            // is measured too.
            slowest = std::min(slowest, bike().speed);
            return engine::Time::timeScale() < 1.0f;
        },
        20));
    EXPECT_GT(slowest, 43.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
    // The slowed game types at full speed: each letter waits its typing delay of real
    // time, which ends on the first frame after it.
    const int framesPerLetter =
        static_cast<int>(std::ceil(host_->data().ride.typingDelay * static_cast<float>(kFps)));
    rt().RunFrames(static_cast<int>(text(3).size()) * framesPerLetter + 6);
    EXPECT_EQ(typed(), text(3));
    EXPECT_TRUE(shown(3));

    // Riding on into the step's end volume finishes it at full speed again.
    ASSERT_TRUE(RunUntil([&] { return tutorial->currentTutorial == 4; }, 30));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(volume->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return shown(4); }, 30));
    ASSERT_TRUE(ui().ClickPath(Path("HornButton")));

    ASSERT_TRUE(RunUntil([] { return PrefKeys::TutorialPlayed.Get() == 1; }, 2));
    EXPECT_TRUE(player().gameOver);
    EXPECT_EQ(RideReport::Outcome(), "completed");
    EXPECT_FALSE(controller_->rewardedPanal->activeSelf());
}

TEST_F(RideScene, ACrashInTheTutorialEndsTheRunWithoutAReviveOffer) {
    Launch({});
    ASSERT_TRUE(controller_->playTutorial);
    RideOn();
    // Held and not released, so the bike is still driving forward when the wall appears.
    ASSERT_TRUE(ui().PointerDownOn(Path("ThrottleButton")));
    rt().RunFrames(kFps);
    // Something on the traffic layer standing in the bike's way.
    const engine::Vector3 at = player().transform().position();
    // Centred 6 units ahead on the bike's own x and 8 wide, so a small sideways drift does not
    // miss it. At a height of 1 with a size of 2 it stands from the ground up to 2.
    engine::GameObject& wall = engine::GameObject::Create(
        {.name = "Wall",
         .layer = host_->data().layers.Find(host_->data().settings.trafficCarsLayerName),
         .position = {at.x, 1.0f, at.z + 6.0f}});
    wall.AddComponent<engine::BoxCollider>(engine::Vector3(8.0f, 2.0f, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return player().isCrashedAnimPlayed; }, 3));

    bool offered = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Remembered across frames, because an offer that came up and closed again before the
            // results would be missed by a check at the end.
            offered = offered || controller_->rewardedPanal->activeInHierarchy();
            const engine::GameObject* results = engine::GameObject::Find("Results/ResultsPanel");
            return results != nullptr;
        },
        10));
    EXPECT_FALSE(offered);
    EXPECT_TRUE(player().gameOver);
    EXPECT_EQ(RideReport::Outcome(), "crashed");
    // A crash must not count as having played the tutorial.
    EXPECT_NE(PrefKeys::TutorialPlayed.Get(), 1);
    EXPECT_TRUE(engine::GameObject::Find("Results/ResultsPanel/Card/FailedTitle"));
    EXPECT_FALSE(engine::GameObject::Find("Results/ResultsPanel/Card/CompletedTitle"));
}

TEST_F(RideScene, TheResultsCountUpToTheirFiguresOverOneLoopingSound) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", 4}});
    RideOn();
    // One metre short of the goal, so the rolling bike crosses the line itself and the ordinary
    // completion path runs.
    player().distance = 0.999f;  // level 4 is a kilometre long
    ASSERT_TRUE(RunUntil([&] { return player().gameOver; }, 5));
    EXPECT_EQ(RideReport::Outcome(), "completed");
    ASSERT_TRUE(
        RunUntil([] { return engine::GameObject::Find("Results/ResultsPanel") != nullptr; }, 10));

    std::vector<VX_CountAnimation_Handler*> counts;
    engine::GameObject::Find("Results/ResultsPanel")->GetComponentsInChildren(counts);
    ASSERT_FALSE(counts.empty());
    ASSERT_TRUE(RunUntil([&] { return counts[0]->actNow; }, 1));
    // Held as a Ref, which turns false once the source is destroyed. The last check on it relies
    // on that.
    const engine::Ref<engine::AudioSource> sound = counts[0]->countingAudioSource;
    ASSERT_TRUE(sound);
    const auto counting = [&] {
        return std::any_of(counts.begin(), counts.end(),
                           [](const VX_CountAnimation_Handler* c) { return !c->endedAnimation; });
    };
    // A single silent frame while a count is still running turns this false for good. The end of
    // the counts is tested first, so the frame on which the last one finishes is not held against
    // the sound.
    bool heard = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!counting()) return true;
            heard = heard && sound && sound->isPlaying();
            return false;
        },
        20));
    EXPECT_TRUE(heard);
    // One more frame lets the removal of the source take effect before it is checked.
    rt().Tick(1.0 / kFps);
    EXPECT_FALSE(sound);

    const VX_GameOver_Handler* results = engine::World::FindObjectOfType<VX_GameOver_Handler>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->totalMoney->text(),
              std::to_string(static_cast<int>(results->current_Level_Reward)));
    // No balance was stored at launch, so the balance now equals the reward of this one run.
    EXPECT_EQ(PrefKeys::Currency.Get(), static_cast<int>(results->current_Level_Reward));
}

}  // namespace
}  // namespace game
