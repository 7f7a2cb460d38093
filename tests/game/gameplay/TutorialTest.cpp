// The tutorial on a small hand-built scene: a run controller, a bike whose
// controller the test drives by hand, and a tutorial panel with three steps
// (a button step, a step whose road volume waits for the bike, and a last
// button step). Volumes are entered by handing them the bike's collider.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TutorialEndScript.h"
#include "game/gameplay/TutorialHandlerScript.h"
#include "game/gameplay/TutorialTriggerScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "tests/game/gameplay/FreshDataDir.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The delay is per letter, so the eleven letters of "Press Right" take 0.55 seconds. The waits in
// the tests are chosen around such sums.
constexpr float kTyping = 0.05f;

// The fixture builds the whole scene but leaves the panel off, and a test starts the tutorial by
// switching it on. Steps then advance through TutorialTaskDone or the end volume, while the test
// plays the part of the physics by calling the trigger handlers itself.
class Tutorial : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    std::filesystem::path dir = FreshDataDir("lanesplit-tutorial-");
    engine::PreferenceStore store{dir};
    engine::Runtime rt;
    VX_GamePlay_Handler* controller = nullptr;
    engine::GameObject* bikeObject = nullptr;
    sdk::BikeController* bike = nullptr;
    VX_PlayerHandler* player = nullptr;
    engine::Collider* bikeCollider = nullptr;
    engine::Collider* stranger = nullptr;
    engine::GameObject* panel = nullptr;
    TutorialHandlerScript* tutorial = nullptr;
    TutorialTriggerScript* volume = nullptr;
    engine::GameObject* endVolume = nullptr;
    engine::GameObject* sample = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::GameObject* grip = nullptr;

    void SetUp() override {
        controller = &engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
        engine::GameObject::Create("Dashboard").AddComponent<VX_UIDashboardDisplay>();
        // The expected positions of the volume and the sample car are worked out from this spot: x
        // = 2 and z = 100.
        bikeObject = &engine::GameObject::Create(
            {.name = "Bike", .tag = "Player", .position = {2.0f, 0.5f, 100.0f}});
        bike = &bikeObject->AddComponent<sdk::BikeController>();
        bikeCollider = &bikeObject->AddComponent<engine::BoxCollider>();
        player = &bikeObject->AddComponent<VX_PlayerHandler>();
        engine::GameObject& hands = engine::GameObject::Create(
            {.name = "Hands", .parent = &bikeObject->transform(), .active = false});
        // The grip is inactive itself, not just through its parent, so it shows up as active only
        // if the children are switched on too.
        grip = &engine::GameObject::Create(
            {.name = "Grip", .parent = &hands.transform(), .active = false});
        player->playerHands = hands;
        controller->player = *bikeObject;
        // A collider without the player tag or handler, used to check that the volumes ignore
        // other objects.
        stranger = &engine::GameObject::Create("Car").AddComponent<engine::BoxCollider>();
        hidden = &engine::GameObject::Create("DistanceBar");

        // While the panel is inactive the steps can be filled in and the first frame run without
        // the tutorial beginning.
        panel = &engine::GameObject::Create({.name = "Tutorial", .active = false});
        tutorial = &panel->AddComponent<TutorialHandlerScript>();
        tutorial->typingDelay = kTyping;
        engine::GameObject& text = engine::GameObject::Create("Statement", &panel->transform());
        text.AddComponent<engine::RectTransform>();
        tutorial->tutorialStatement = text.AddComponent<engine::Text>();
        tutorial->tutorialBG = engine::GameObject::Create({.name = "BG", .active = false});
        tutorial->irreleventUIComponents.emplace_back(hidden);
        for (const char* name : {"Right", "Brake", "Horn"}) {
            TutorailComponents step;
            step.tutorialTextStatement = std::string("Press ") + name;
            engine::GameObject& button = engine::GameObject::Create(name);
            button.AddComponent<engine::RectTransform>();
            // The highlight has to be the first child of the button, because Highlighted looks at
            // child 0.
            engine::GameObject::Create(
                {.name = "Highlight", .parent = &button.transform(), .active = false});
            step.tutorialButton = button.AddComponent<engine::Button>();
            step.tutorialButtonPointer =
                engine::GameObject::Create({.name = "Pointer", .active = false});
            // The list stores a copy, so the step must be complete here. The volume of step 1 is
            // added later through the list itself.
            tutorial->tutorialComponents.push_back(step);
        }

        // Step 1 waits for the bike 90 ahead, slowing the game; its end lies 60 beyond.
        engine::GameObject& v = engine::GameObject::Create(
            {.name = "Volume", .active = false, .position = {0, 1.5f, 0}});
        v.AddComponent<engine::BoxCollider>(engine::Vector3(10.0f, 6.0f, 2.0f),
                                            engine::Vector3(0.0f), true);
        volume = &v.AddComponent<TutorialTriggerScript>();
        volume->spawnDis = 90.0f;
        volume->adjustTimeScale = true;
        volume->timeScaleValue = 0.35f;
        sample = &engine::GameObject::Create(
            {.name = "SampleCar", .parent = &v.transform(), .position = {-3.0f, 0.8f, 0.0f}});
        volume->sampleObj = sample->transform();
        // As a child of the volume, the end moves along when the volume is placed ahead of the
        // bike.
        endVolume = &engine::GameObject::Create(
            {.name = "End", .parent = &v.transform(), .position = {0.0f, 1.5f, 60.0f}});
        endVolume->AddComponent<engine::BoxCollider>(engine::Vector3(10.0f, 6.0f, 2.0f),
                                                     engine::Vector3(0.0f), true);
        endVolume->AddComponent<TutorialEndScript>();
        tutorial->tutorialComponents[1].tutorialtrigger = v;

        rt.Tick(kFrame);
        // Switched off only after the first frame. From here on nothing in the controller's own
        // update can overwrite the speed and throttle a test writes.
        bike->SetEnabled(false);  // the test sets speed and throttle itself
        controller->playTutorial = true;
    }
    // The time scale is global and outlives the fixture, so a test that stops early at 0.35 would
    // otherwise slow the next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    std::string Typed() const { return tutorial->tutorialStatement->text(); }
    const TutorailComponents& StepAt(int i) const {
        return tutorial->tutorialComponents[static_cast<size_t>(i)];
    }
    static bool Highlighted(const TutorailComponents& step) {
        return step.tutorialButton->transform().GetChild(0)->gameObject().activeSelf();
    }
    /// Real seconds at 60 frames a second, whatever the time scale.
    void Seconds(double s) { rt.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(Tutorial, AStepWithAVolumeWaitsForTheBikeAndItsEndVolumeFinishesIt) {
    panel->SetActive(true);
    rt.Tick(kFrame);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->transform().localScale().x, 0.0f);
    // Typing takes 0.55 seconds and the pointer and highlight come after it, so 0.7 covers both.
    Seconds(0.7);
    EXPECT_EQ(Typed(), "Press Right");
    EXPECT_TRUE(StepAt(0).tutorialButtonPointer->activeSelf());
    EXPECT_TRUE(Highlighted(StepAt(0)));

    // Closing step 0 cleans up its pointer, highlight and button and at once arms the volume of
    // step 1.
    tutorial->TutorialTaskDone();
    EXPECT_FALSE(StepAt(0).tutorialButtonPointer->activeSelf());
    EXPECT_FALSE(Highlighted(StepAt(0)));
    EXPECT_FALSE(StepAt(0).tutorialButton->interactable());
    EXPECT_FALSE(tutorial->tutorialBG->activeSelf());
    // The volume is armed ahead of the bike, the demonstration car further on in its lane.
    ASSERT_TRUE(volume->gameObject().activeSelf());
    const engine::Vector3 at = volume->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 1.5f);
    // The bike's 100 plus the spawn distance of 90. Only z follows the bike; x and y stay as the
    // volume was built.
    EXPECT_FLOAT_EQ(at.z, 190.0f);
    const engine::Vector3 car = sample->transform().position();
    // The sample car takes its x from the bike, not from the volume. Its height is the volume's
    // 1.5 plus its own 0.8, and it stands 135 beyond the volume.
    EXPECT_FLOAT_EQ(car.x, 2.0f);
    EXPECT_FLOAT_EQ(car.y, 2.3f);
    EXPECT_FLOAT_EQ(car.z, 325.0f);
    // One second would be enough to type the text and show the pointer, so a pointer still off
    // proves that the step is waiting.
    Seconds(1.0);
    EXPECT_FALSE(
        StepAt(1).tutorialButtonPointer->activeSelf());  // not shown before the bike is there

    volume->OnTriggerEnter(*stranger);  // only the bike counts
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    volume->OnTriggerEnter(*bikeCollider);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
    // With its collider off, the volume cannot be entered a second time during the step.
    EXPECT_FALSE(volume->gameObject().GetComponent<engine::BoxCollider>()->enabled());
    // The slowed game does not slow the typing: eleven letters in 0.55 real seconds.
    Seconds(0.52);
    EXPECT_EQ(Typed(), "Press Brake");
    Seconds(0.1);
    EXPECT_TRUE(StepAt(1).tutorialButtonPointer->activeSelf());
    EXPECT_EQ(tutorial->currentTutorial, 1);

    endVolume->GetComponent<TutorialEndScript>()->OnTriggerEnter(*stranger);
    EXPECT_EQ(tutorial->currentTutorial, 1);
    // Leaving through the end volume does three things together: it restores the time scale, moves
    // on to the next step and switches both volumes off.
    endVolume->GetComponent<TutorialEndScript>()->OnTriggerEnter(*bikeCollider);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(tutorial->currentTutorial, 2);
    EXPECT_FALSE(endVolume->activeSelf());
    EXPECT_FALSE(volume->gameObject().activeSelf());
    Seconds(0.6);
    EXPECT_EQ(Typed(), "Press Horn");
    EXPECT_TRUE(StepAt(2).tutorialButtonPointer->activeSelf());
}

TEST_F(Tutorial, AStepDoneByItsButtonWhileItsVolumeSlowedTheGameGoesBackToFullSpeed) {
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last step" : "a middle step");
        // The second round reuses the scene. Dropping the third step makes the one with the volume
        // the last, and the step number and time scale are put back by hand.
        if (last) {
            tutorial->tutorialComponents.pop_back();
            tutorial->currentTutorial = 0;
            engine::Time::SetTimeScale(1.0f);
        }
        panel->SetActive(true);
        tutorial->TutorialTaskDone();
        ASSERT_TRUE(volume->gameObject().activeSelf());
        // The handler is called directly, so it runs in the second round even if the collider is
        // still off from the first.
        volume->OnTriggerEnter(*bikeCollider);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
        tutorial->TutorialTaskDone();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // The wait is long enough for the delayed finish of the tutorial, which the last test
        // places between 1.4 and 1.6 seconds.
        Seconds(1.6);
        EXPECT_FALSE(volume->gameObject().activeSelf());
    }
    // Only the second round can have stored this, since the first stops with its third step still
    // open.
    EXPECT_EQ(PrefKeys::TutorialPlayed.Get(), 1);
}

TEST_F(Tutorial, FromTheThirdStepOnTheBikeIsKeptAtFortyFiveKilometresAnHour) {
    // Step numbers count from 0: steps 0 and 1 leave the throttle to the player.
    struct Case {
        int step;
        float speed;
        bool helped;
    };
    // The help applies strictly below 45, so 44.9 gets full throttle and 45.0 none. Step 3 lies
    // one past the last of the three steps, so the help goes on after the final one is done.
    const Case cases[] = {{0, 20.0f, false}, {1, 40.0f, false}, {2, 44.9f, true},
                          {2, 45.0f, false}, {3, 10.0f, true},  {3, 60.0f, false}};
    panel->SetActive(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "step " << k.step << " at " << k.speed);
        tutorial->currentTutorial = k.step;
        bike->speed = k.speed;
        // Cleared for each case, so the full throttle of a helped case cannot carry over into the
        // next.
        bike->throttleInput = 0.0f;
        rt.Tick(kFrame);
        EXPECT_EQ(bike->throttleInput, k.helped ? 1.0f : 0.0f);
    }
}

TEST_F(Tutorial, TheLastStepStoresTheTutorialAsPlayedAndCompletesTheLevel) {
    int died = 0;
    const engine::EventToken token =
        VX_PlayerHandler::OnPlayerDied.Add([&died](VX_PlayerHandler*) { ++died; });
    panel->SetActive(true);
    rt.Tick(kFrame);
    // The steps are closed back to back without waiting for their texts, so a step may be finished
    // while it is still typing.
    for (int i = 0; i < 3; ++i)
        tutorial->TutorialTaskDone();
    // The finish is delayed: nothing is stored at 1.4 seconds, and all of it has happened 0.2
    // seconds later.
    Seconds(1.4);
    EXPECT_NE(PrefKeys::TutorialPlayed.Get(), 1);
    EXPECT_FALSE(player->gameOver);
    Seconds(0.2);
    EXPECT_EQ(PrefKeys::TutorialPlayed.Get(), 1);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(hidden->transform().localScale().x, 1.0f);
    EXPECT_TRUE(player->gameOver);
    // The end of the tutorial is reported through the same event as a death, and exactly once.
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(grip->activeSelf());
    // The event is static and the listener refers to a local counter, so leaving it registered
    // would let a later test write to a variable that no longer exists.
    VX_PlayerHandler::OnPlayerDied.Remove(token);
}

}  // namespace
}  // namespace game
