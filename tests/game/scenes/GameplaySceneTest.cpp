// The gameplay scene as the game builds it, through GameHost: start paths,
// pause, the options worked with the keys, the stuck check, the first live
// frame, the bike's engine sound and what a crash shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/menus/VX_ButtonSlideAnimationScript.h"
#include "game/scenes/GameplayScene.h"
#include "game/state/DesktopSettings.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// Launch makes the host, starts the scene, steps one frame and keeps the gameplay handler in
// controller_; the other helpers need that done first. Most tests then call RunUntilLive to get
// through the countdown, act through keys, clicks on UI paths or direct changes to the bike and
// traffic, step frames by hand and check the state that follows. Time moves only as frames are
// stepped, so the waits are exact frame counts. A derived fixture further down adds a config
// folder for the tests of the settings and key files, where a host is dropped and launched again
// to see what was kept.
class GameplaySceneTest : public HostedSceneTest {
protected:
    /// Makes the host on a fresh data dir with `prefs` stored, then loads the scene.
    void Launch(std::initializer_list<std::pair<const char*, int>> prefs,
                const std::filesystem::path& configDir = {}) {
        ASSERT_NO_FATAL_FAILURE(MakeHost(prefs, configDir));
        host_->Start(GameplayScene::kBuildIndex);
        rt().Tick(1.0 / 60.0);  // the scene's first frame spawns the bike
        controller_ = VX_GamePlay_Handler::Instance();
        ASSERT_NE(controller_, nullptr);
    }

    VX_PlayerHandler* player() { return VX_PlayerHandler::instance.get(); }
    /// The vehicles the traffic pool made when it started.
    size_t trafficCars() {
        const VX_TrafficPooling_Manager* pool = VX_TrafficPooling_Manager::Instance();
        // A missing pool fails the test here, and the 0 below only avoids using a null pointer.
        // The tutorial test, which expects 0, therefore cannot pass for lack of a pool.
        EXPECT_NE(pool, nullptr);
        return pool ? pool->_trafficCars.size() : 0;
    }
    bool RunUntilLive() {
        // The countdown takes about 4 seconds, or 240 frames; the limit of 600 leaves room and
        // still ends a run that never goes live.
        return rt().RunUntil([this] { return controller_->gameStarted; }, 60 * 10);
    }

    /// A key down in one frame and up in the next.
    void Press(engine::KeyCode key) {
        // The second tick lets the release be seen before the next key goes down. Without it,
        // several presses of the same key in a row could look like one long press.
        host_->input().KeyDown(key);
        rt().Tick(1.0 / 60.0);
        host_->input().KeyUp(key);
        rt().Tick(1.0 / 60.0);
    }
    std::string Focused() {
        const engine::Selectable* s = host_->ui().navigation().focused();
        // An empty path means that nothing has the focus.
        return s ? s->gameObject().path() : "";
    }

    VX_GamePlay_Handler* controller_ = nullptr;
};

TEST_F(GameplaySceneTest, TheBikesEngineIsHeardRisingFromIdleToFullThrottle) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(90);
    engine::GameObject* bike = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(bike, nullptr);
    engine::Transform* found = bike->transform().Find("EngineSound");
    ASSERT_NE(found, nullptr);
    auto* engineSound = found->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(engineSound, nullptr);
    EXPECT_TRUE(engineSound->isPlaying());
    // What the null device would hear over a tenth of a second.
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    ASSERT_NE(audio, nullptr);
    const auto mix = [audio] {
        // Two channels of 4800 samples each, which at 48000 a second is 0.1 seconds.
        std::vector<float> out(2 * 4800);
        audio->mixer().Render(out.data(), 4800, 48000);
        return out;
    };
    // The idle figures are read before the throttle key goes down, because the same source is
    // compared with itself three seconds later.
    const float idlePitch = engineSound->pitch;
    const float idleVolume = engineSound->volume;
    const std::vector<float> idle = mix();
    host_->input().KeyDown(engine::KeyCode::W);
    rt().RunFrames(60 * 3);
    const std::vector<float> full = mix();
    host_->input().KeyUp(engine::KeyCode::W);
    EXPECT_NE(engineSound->pitch, idlePitch) << "the revs follow the speed";
    EXPECT_GT(engineSound->volume, idleVolume + 0.15f) << "and the open throttle is louder";
    EXPECT_NE(idle, full) << "the mix at full throttle is not the mix at idle";
}

// The bike is a physics body with a child model, BikeNormal. In a crash the body becomes kinematic
// and stays put while the child is moved away from it, and the revive brings the child back to the
// body.
TEST_F(GameplaySceneTest, ACrashTumblesTheModelWhileTheBodyStaysAndARevivePutsItBack) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(90);
    ASSERT_TRUE(controller_->gamePlayComponents->activeSelf());
    // Full throttle into a vehicle standing right in front of the bike.
    VX_PlayerHandler* p = player();
    VX_TrafficCar_Handler* car = VX_TrafficPooling_Manager::Instance()->_trafficCars[0].get();
    const engine::Vector3 start = p->transform().position();
    car->gameObject().SetActive(true);
    // Placed at the bike's own x, so that riding straight on is enough to hit it.
    car->transform().SetPositionAndRotation({start.x, 0.0f, start.z + 4.0f},
                                            engine::IdentityRotation());
    car->immobilized = true;
    host_->input().KeyDown(engine::KeyCode::W);
    ASSERT_TRUE(rt().RunUntil([&] { return p->isCrashedAnimPlayed; }, 60 * 3));
    host_->input().KeyUp(engine::KeyCode::W);
    engine::Transform* model = p->transform().Find("BikeNormal");
    ASSERT_NE(model, nullptr);
    // Taken on the frame where the crash shows, as the point that both the body and the model are
    // measured from half a second later.
    const engine::Vector3 body = p->transform().position();
    rt().RunFrames(30);
    EXPECT_TRUE(p->rigid->isKinematic());
    EXPECT_LT(engine::Vec3::Distance(p->transform().position(), body), 0.01f)
        << "the body stays where it crashed";
    EXPECT_GT(engine::Vec3::Distance(model->position(), body), 0.25f) << "the model is thrown";
    // The dot product is the cosine of the tilt, so below 0.99 means more than about 8 degrees off
    // the vertical axis. The absolute value makes a model lying exactly upside down count as not
    // tilted.
    EXPECT_LT(std::abs(glm::dot(model->up(), engine::Vector3(0, 1, 0))), 0.99f) << "and tumbles";
    EXPECT_FALSE(controller_->gamePlayComponents->activeSelf()) << "the controls hide";
    engine::Transform* sparks = p->transform().Find("CrashSparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->gameObject().GetComponent<engine::ParticleSystem>()->particleCount(), 0);

    // The revive offer comes up; taking it rides on with the bike whole again.
    ASSERT_TRUE(
        rt().RunUntil([&] { return controller_->rewardedPanal->activeInHierarchy(); }, 60 * 3));
    // The vehicle still stands in the bike's path, so it is taken off the road before the ride
    // goes on.
    car->gameObject().SetActive(false);
    engine::Time::SetTimeScale(1.0f);  // as the advert's closing popup does
    controller_->AddReviveReward();
    ASSERT_TRUE(rt().RunUntil([&] { return !p->isCrashedAnimPlayed; }, 60 * 3));
    rt().RunFrames(2);
    // A local position of zero puts the model back on its parent, wherever the body is by now.
    EXPECT_LT(engine::Vec3::Distance(model->localPosition(), engine::Vector3(0.0f)), 0.01f);
    EXPECT_TRUE(controller_->gamePlayComponents->activeSelf());
}

TEST_F(GameplaySceneTest, TheChosenBikeSpawnsCountsDownAndRides) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"SelectedPlayerCarIndex", 2}});
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(controller_->player->name(), "Bike_Sport");
    EXPECT_FALSE(controller_->playTutorial);
    EXPECT_GT(trafficCars(), 0u);
    // The scene must build without a logged error; the first log line is printed to help when it
    // does not.
    EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 0)
        << (log_.lines().empty() ? "" : log_.lines()[0].text);
    // With the frame stepped by Launch this is 181 frames, just over 3 seconds, and the countdown
    // must still be running.
    rt().RunFrames(60 * 3);
    EXPECT_FALSE(controller_->gameStarted);
    ASSERT_TRUE(RunUntilLive());
    // The tolerance of 0.05 seconds is 3 frames either side of 4 seconds.
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 4.0f, 0.05f);
    EXPECT_FALSE(controller_->gamePlayComponents->activeSelf());
    // The controls come up a second after the run goes live: 60 frames, and one more to be past
    // it.
    rt().RunFrames(61);
    EXPECT_TRUE(controller_->gamePlayComponents->activeSelf());
}

TEST_F(GameplaySceneTest, ABikeIndexOutsideTheListSpawnsTheFirstBike) {
    // Index 17 is past the end of the bike list, and the spawn falls back to the first entry.
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"SelectedPlayerCarIndex", 17}});
    EXPECT_EQ(controller_->player->name(), "Bike_Scooter");
    EXPECT_EQ(controller_->currentLevel, 1);  // no level stored: level 1
}

TEST_F(GameplaySceneTest, FirstRunIsTheTutorialAndShowsItsPanelFiveSecondsIn) {
    Launch({});
    EXPECT_TRUE(controller_->playTutorial);
    EXPECT_EQ(trafficCars(), 0u);  // no traffic in the tutorial run
    // With the frame from Launch this is 271 frames, about 4.5 seconds, so the panel is still
    // hidden. The next 60 frames bring it to about 5.5 seconds.
    rt().RunFrames(60 * 4 + 30);
    EXPECT_FALSE(controller_->tutorialPanel->activeSelf());
    rt().RunFrames(60);
    EXPECT_TRUE(controller_->tutorialPanel->activeSelf());
}

TEST_F(GameplaySceneTest, WithoutAControlChoiceTheRunWaitsOnTheChoicePanel) {
    Launch({{"TutorialPlayed", 1}});
    // Eight seconds of frames are twice the usual countdown, so a run that ignored the panel would
    // be live by now. The time scale of 0 holds it.
    rt().RunFrames(60 * 8);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(controller_->ChooseControlPanel->activeSelf());
    EXPECT_FALSE(controller_->gameStarted);
    // Choosing stores both that a choice was made and which one, with tilt as type 1, and lets the
    // countdown go on.
    ASSERT_TRUE(host_->ui().ClickPath("Panels/ChooseControls/Tilt"));
    EXPECT_EQ(PrefKeys::ControllerChooiceGiven.Get(), 1);
    EXPECT_EQ(PrefKeys::ControllerType.Get(), 1);
    EXPECT_FALSE(controller_->ChooseControlPanel->activeSelf());
    EXPECT_TRUE(RunUntilLive());
}

TEST_F(GameplaySceneTest, PausingTwiceGoesBackToFullSpeedAndTheSettingsVolume) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(RunUntilLive());
    ASSERT_TRUE(host_->ui().ClickPath("Canvas/PauseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // Frames still run while the time scale is 0, which gives the menu time to come up.
    rt().RunFrames(30);
    EXPECT_TRUE(engine::GameObject::Find("Panels/PauseMenu/Buttons"));
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/Resume"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);  // the launch's sound volume
    EXPECT_FALSE(engine::GameObject::Find("Panels/PauseMenu"));
}

TEST_F(GameplaySceneTest, TheOptionsVolumesAreSetWithTheArrowKeys) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(RunUntilLive());
    Press(engine::KeyCode::Escape);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/Options"));
    rt().Tick(1.0 / 60.0);
    ASSERT_EQ(Focused(), "Panels/PauseMenu/Options/Back");
    const float sound = PrefKeys::soundVolume.Get();
    ASSERT_EQ(sound, 1.0f);

    // The focus starts on Back, the lowest row, and each press moves it one row up, so the number
    // of presses depends on the order of the rows in the options.
    Press(engine::KeyCode::UpArrow);  // the row that opens the display, access and controls pages
    Press(engine::KeyCode::UpArrow);  // the graphics row
    Press(engine::KeyCode::UpArrow);
    ASSERT_EQ(Focused(), "Panels/PauseMenu/Options/SoundSlider");
    // One press of the arrow is a step of a tenth: 1.0 becomes 0.9.
    Press(engine::KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(PrefKeys::soundVolume.Get(), 0.9f);

    Press(engine::KeyCode::UpArrow);
    ASSERT_EQ(Focused(), "Panels/PauseMenu/Options/MusicSlider");
    const float music = PrefKeys::musicVolume.Get();
    ASSERT_EQ(music, 1.0f);  // full volume until the player sets it
    Press(engine::KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(PrefKeys::musicVolume.Get(), music - 0.1f);

    // Back and resume with the pause key: the game plays at the volume the keys set.
    Press(engine::KeyCode::Escape);
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The listener follows the sound volume. The music slider was lowered as well, but on its own
    // pref.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
}

TEST_F(GameplaySceneTest, TheFirstLiveFrameAddsTheDistanceFromTheOrigin) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(RunUntilLive());
    EXPECT_EQ(player()->distance, 0.0f);
    rt().Tick(1.0 / 60.0);
    // Distance is counted in thousandths of a position unit: a bike 30 from the origin gives 0.03.
    // The length takes in height and sideways offset as well as the way ridden.
    const float fromOrigin = glm::length(player()->transform().position()) / 1000.0f;
    // The limit of 0.02 means that the bike is more than 20 from the origin.
    EXPECT_GT(fromOrigin, 0.02f);  // the bike rolled on during the countdown
    EXPECT_FLOAT_EQ(player()->distance, fromOrigin);
}

TEST_F(GameplaySceneTest, AStuckBikeIsPutBackOnTheRoadAhead) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(30);
    engine::Transform& bike = player()->transform();
    bike.SetPosition({14.0f, 0.6f, bike.position().z});  // off the road sideways
    // One frame is enough for the check to act, and reading right after it leaves little time for
    // the fall from y 2 or for a change of speed.
    rt().Tick(1.0 / 60.0);
    EXPECT_FLOAT_EQ(bike.position().x, 0.0f);
    EXPECT_FLOAT_EQ(bike.position().y, 2.0f);
    const engine::Vector3 v = player()->rigid->velocity();
    EXPECT_NEAR(v.z, 20.0f, 0.01f);
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
}

TEST_F(GameplaySceneTest, LevelsFiveAndSevenShowTheBridgeScenery) {
    // Levels 4 and 12 are the plain ones beside the two bridge levels, and 12 also shows that a
    // stored level above 10 is played as 10.
    for (int level : {4, 5, 7, 12}) {
        SCOPED_TRACE(level);
        Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", level}});
        const bool bridge = level == 5 || level == 7;
        EXPECT_EQ(controller_->bridgeLevel->activeSelf(), bridge);
        EXPECT_EQ(controller_->simpleLevel->activeSelf(), !bridge);
        EXPECT_EQ(controller_->currentLevel, level > 10 ? 10 : level);
        // The host goes before the next Launch makes another, so every level is built from the
        // start.
        host_.reset();
    }
}

TEST_F(GameplaySceneTest, ThePauseMenusMainMenuTakesTheRiderBackToTheMenu) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(engine::SceneManager::IsRegistered(VX_GamePlay_Handler::kMainMenuScene));
    for (const char* path :
         {"Panels/PauseMenu/Buttons/MainMenu", "Results/ResultsPanel/Card/MenuButton"}) {
        engine::GameObject* button = engine::UISystem::FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        // The menus around these buttons are not open yet, so the button's own flag is checked and
        // not whether it is visible.
        EXPECT_TRUE(button->activeSelf()) << path;
    }
    ASSERT_TRUE(RunUntilLive());
    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/MainMenu"));
    // The click asks for the other scene, and the change is complete within these two frames.
    rt().RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(),
              VX_GamePlay_Handler::kMainMenuScene);
    // The pause had set the scale to 0, and the menu must not start with time stopped.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameplaySceneTest, AtNightTheBikesLampThrowsItsPoolOnTheRoadWellAheadOfTheRider) {
    // Level 3 is a night level, which the lamp needs to be lit.
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", 3}});
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(30);
    engine::Transform& bike = player()->transform();
    engine::Transform* lamp = bike.Find("NightSpotLight");
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->gameObject().activeInHierarchy());
    engine::Transform* pool = lamp->Find("HeadlightProjector");
    ASSERT_NE(pool, nullptr);
    const auto* projector = pool->gameObject().GetComponent<engine::Projector>();
    ASSERT_NE(projector, nullptr);
    EXPECT_TRUE(projector->isActiveAndEnabled());

    // The road under the bike, and where the pool's middle meets it.
    engine::RaycastHit road;
    // The ray starts at the bike itself, so the bike's layer is left out of the mask and the first
    // hit is what lies below it.
    const uint32_t notTheBike = ~engine::Layers::MaskOf(bike.gameObject().layer());
    ASSERT_TRUE(
        engine::Physics::Raycast(bike.position(), {0.0f, -1.0f, 0.0f}, road, 10.0f, notTheBike));
    const engine::Vector3 from = pool->position();
    const engine::Vector3 axis = pool->forward();
    // The pool must point downwards: a level axis would divide by zero below, and a rising one
    // would meet the road behind the lamp.
    ASSERT_LT(axis.y, 0.0f);
    // Follows the axis down to the height of the road. From a height of 1 above it with axis.y at
    // -0.1, the factor is -1 / -0.1 = 10, so the middle lies 10 along the axis.
    const engine::Vector3 middle = from + axis * ((road.point.y - from.y) / axis.y);
    const engine::Transform* eye = bike.Find("Viewpoint");
    ASSERT_NE(eye, nullptr);
    // Projected on the bike's forward direction, so an offset to the side does not count. It is
    // measured from the rider's viewpoint and not from the lamp.
    const float ahead = glm::dot(middle - eye->position(), bike.forward());
    // Past the bike's own front, which hides the first few metres, and well inside the
    // projector's reach so the pool does not end in a hard edge.
    EXPECT_GT(ahead, 5.0f);
    // With a far plane at 50, for example, the middle has to be less than 30 ahead.
    EXPECT_LT(ahead, 0.6f * projector->farClipPlane);
}

TEST_F(GameplaySceneTest, TheMirrorsStayWithTheBikeOnceTheCameraNoLongerFollowsIt) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    ASSERT_TRUE(RunUntilLive());
    rt().RunFrames(30);
    const engine::GameObject* mirrors = engine::GameObject::Find("Mirrors");
    ASSERT_NE(mirrors, nullptr);
    ASSERT_TRUE(VX_CarCamera_Handler::instance);
    const engine::Transform& camera = VX_CarCamera_Handler::instance->transform();
    engine::Transform& bike = player()->transform();
    // Both helpers capture by reference and read the positions anew at each call, so the same call
    // gives the offset before and after.
    const auto fromBike = [&] { return mirrors->transform().position() - bike.position(); };
    const auto cameraFromBike = [&] { return camera.position() - bike.position(); };
    const engine::Vector3 before = fromBike();
    const engine::Vector3 cameraBefore = cameraFromBike();
    // A crash: the camera stops at the bike's viewpoint while the bike rolls on.
    VX_PlayerHandler::OnPlayerDied.Raise(player());
    rt().RunFrames(20);
    // Without a real gap between camera and bike, the mirrors would pass the next check even if
    // they hung on the camera.
    ASSERT_GT(glm::length(cameraFromBike() - cameraBefore), 1.0f);
    EXPECT_LT(glm::length(fromBike() - before), 0.05f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Adds a config folder to the scene tests, emptied before each test and removed after it. Tests
// pass config_ to Launch, so the settings and key files written there before a launch are read by
// it, and those the options save can be read back with Read.
class DesktopOptionsTest : public GameplaySceneTest {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests of this fixture that run at the
        // same time do not share files.
        config_ = std::filesystem::temp_directory_path() /
                  (std::string("lanesplit-config-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(config_);
        std::filesystem::create_directories(config_);
    }
    void TearDown() override {
        GameplaySceneTest::TearDown();
        std::filesystem::remove_all(config_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next call reads it.
    void Write(const char* name, const char* text) { std::ofstream(config_ / name) << text; }
    std::string Read(const char* name) {
        std::ifstream in(config_ / name);
        // A file that is missing gives an empty string and no error of its own.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Text(const std::string& path) {
        engine::GameObject* go = engine::UISystem::FindByPath(path);
        engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
        // The marker tells a missing object or text component apart from a label that is empty.
        return t ? t->text() : "<none>";
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(host_->ui().ClickPath(path)) << path;
        // One frame after the click lets the screen react before its labels are read.
        rt().Tick(1.0 / 60.0);
    }
    /// Pauses the live run and opens a page of the options.
    void OpenPage(const char* page) {
        // Escape pauses only from the running game, so the run must be live and no menu open. The
        // page name completes the button's path: "Controls" clicks OpenControls.
        Press(engine::KeyCode::Escape);
        Click("Panels/PauseMenu/Buttons/Options");
        Click(std::string("Panels/PauseMenu/Options/Open") + page);
    }
    std::filesystem::path config_;
};

TEST_F(DesktopOptionsTest, TheConfigDirsSettingsAndKeysTakeEffectAtLaunch) {
    Write("settings.json",
          "{\"graphicsLevel\": \"Low\", \"tiltCamera\": false, \"fieldOfView\": 110,"
          " \"hudTextScale\": 1.5}");
    Write("keys.json", "{\"throttle\": [\"I\"], \"horn\": [\"GamepadY\", \"J\"]}");
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}}, config_);
    // Quality levels are numbered from the lowest: Low is 0 and Medium is 1.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(host_->data().settings.tiltCamera);
    // The file gives the horizontal angle, while the camera works with the vertical one, so the
    // 110 is converted before the comparison.
    EXPECT_NEAR(VX_CarCamera_Handler::instance->fpsFOV,
                DesktopSettings::VerticalFromHorizontal(110.0f), 1e-3f);
    const std::vector<engine::KeyCode> throttle{engine::KeyCode::I};
    EXPECT_EQ(host_->vehicle().settings.keys.throttle, throttle);
    ASSERT_TRUE(RunUntilLive());
    // The lambda is called on the spot, so scoreSize holds the number itself.
    const int scoreSize = [&] {
        engine::GameObject* score = engine::UISystem::FindByPath("Canvas/Score");
        return score->GetComponent<engine::Text>()->fontSize();
    }();
    EXPECT_EQ(scoreSize, 96);  // 64 as laid out, times 1.5

    // I rides, W (no longer bound) does not.
    host_->input().KeyDown(engine::KeyCode::W);
    rt().RunFrames(60);
    host_->input().KeyUp(engine::KeyCode::W);
    EXPECT_LT(player()->GetComponent<sdk::BikeController>()->throttleInput, 0.01f);
    host_->input().KeyDown(engine::KeyCode::I);
    rt().RunFrames(60);
    EXPECT_GT(player()->GetComponent<sdk::BikeController>()->throttleInput, 0.9f);
}

TEST_F(DesktopOptionsTest, AKeyIsReboundInTheOptionsAndAConflictIsRefused) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}}, config_);
    ASSERT_TRUE(RunUntilLive());
    OpenPage("Controls");
    const std::string page = "Panels/PauseMenu/Options/Controls/";
    // The label lists the keys in the order they are bound, and a new key takes the place of the
    // first one of its kind.
    EXPECT_EQ(Text(page + "Brake/Label"), "S / DOWN / SPACE");

    // W belongs to the gas: refused, and nothing changes.
    Click(page + "Brake");
    EXPECT_EQ(Text(page + "Brake/Label"), "PRESS A KEY");
    Press(engine::KeyCode::W);
    EXPECT_EQ(Text(page + "Status"), "W IS ALREADY BOUND TO THROTTLE");
    EXPECT_EQ(Text(page + "Brake/Label"), "S / DOWN / SPACE");
    // The config folder started empty, so a file here could only come from the refused key.
    EXPECT_FALSE(std::filesystem::exists(config_ / "keys.json"));
    // The key the game keeps for full screen is refused too.
    Click(page + "Brake");
    Press(engine::KeyCode::F11);
    EXPECT_EQ(Text(page + "Status"), "F11 IS KEPT FOR FULL SCREEN");

    // B takes the place of S; Escape while waiting keeps the keys and stays on the page.
    Click(page + "Brake");
    // Only the first key changes; the down arrow and space keep their places, in the label, in the
    // file and in the live bindings.
    Press(engine::KeyCode::B);
    EXPECT_EQ(Text(page + "Brake/Label"), "B / DOWN / SPACE");
    Click(page + "Horn");
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(Text(page + "Horn/Label"), "H / PAD X");
    EXPECT_TRUE(engine::UISystem::FindByPath(page + "Horn")->activeInHierarchy());
    // A pad button replaces the row's pad button, not its key.
    Click(page + "Horn");
    Press(engine::KeyCode::GamepadY);
    EXPECT_EQ(Text(page + "Horn/Label"), "H / PAD Y");
    // The search is for exact text, so the order of the keys and the spacing of the saved file
    // matter as well as the names.
    EXPECT_NE(Read("keys.json").find("\"brake\": [\"B\", \"DownArrow\", \"Space\"]"),
              std::string::npos)
        << Read("keys.json");
    const std::vector<engine::KeyCode> brake{engine::KeyCode::B, engine::KeyCode::DownArrow,
                                             engine::KeyCode::Space};
    // The running game uses the new keys at once, without a new launch.
    EXPECT_EQ(host_->vehicle().settings.keys.brake, brake);

    // The next launch starts with the bindings and the settings the options saved.
    Press(engine::KeyCode::Escape);  // the page's back
    Click("Panels/PauseMenu/Options/GraphicsMedium");
    Click("Panels/PauseMenu/Options/OpenAccessibility");
    Click("Panels/PauseMenu/Options/Accessibility/CameraRoll");
    EXPECT_EQ(Text("Panels/PauseMenu/Options/Accessibility/CameraRoll/Label"), "OFF");
    // The first host is dropped before the second is made, so what the second knows of the
    // bindings comes from the files in config_.
    host_.reset();
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}}, config_);
    EXPECT_EQ(host_->vehicle().settings.keys.brake, brake);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(host_->data().settings.tiltCamera);
    EXPECT_NE(Read("settings.json").find("\"graphicsLevel\": \"Medium\""), std::string::npos);
}

TEST_F(DesktopOptionsTest, SmoothEdgesFiltersThePictureAtEveryLevelAndIsKept) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}}, config_);
    ASSERT_TRUE(RunUntilLive());
    EXPECT_FALSE(engine::QualitySettings::antiAliased()) << "off until the player asks";
    OpenPage("Display");
    const std::string row = "Panels/PauseMenu/Options/Display/SmoothEdges";
    EXPECT_EQ(Text(row + "/Label"), "OFF");
    Click(row);
    EXPECT_EQ(Text(row + "/Label"), "ON");
    EXPECT_TRUE(engine::QualitySettings::antiAliased());
    // The level is set directly, past the options, to show that a change of quality leaves the
    // smoothing on.
    engine::QualitySettings::SetQualityLevel(0);
    EXPECT_TRUE(engine::QualitySettings::antiAliased()) << "at Low too";
    // Already on disk after the click, while the host is still running.
    EXPECT_NE(Read("settings.json").find("\"smoothEdges\": true"), std::string::npos);
    host_.reset();
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}}, config_);
    EXPECT_TRUE(engine::QualitySettings::antiAliased());
}

TEST_F(DesktopOptionsTest, AMalformedSettingsOrKeysFileStopsTheLaunchNamingThePlace) {
    struct Case {
        const char* file;
        const char* text;
        // A part of the message: the file, then the path of the value inside it, where /brake/0 is
        // the first key listed for the brake.
        const char* error;
    };
    // The cases cover a wrong type, an unknown word, a number out of range, a misspelt name, an x
    // without its y, a key bound twice, an unknown action, a key the game keeps and a key that
    // does not exist.
    const Case cases[] = {
        {"settings.json", "{\"vsync\": \"yes\"}", "settings.json: /vsync: "},
        {"settings.json", "{\"graphicsLevel\": \"Ultra\"}",
         "settings.json: /graphicsLevel: expected \"Low\", \"Medium\" or \"High\""},
        {"settings.json", "{\"window\": {\"width\": 10}}", "settings.json: /window/width: "},
        {"settings.json", "{\"fieldOfVeiw\": 90}", "settings.json: "},
        {"settings.json", "{\"window\": {\"x\": 10}}", "settings.json: /window/y: "},
        {"keys.json", "{\"brake\": [\"W\"]}", "keys.json: /brake/0: W is also bound to throttle"},
        {"keys.json", "{\"nitro\": [\"N\"]}", "keys.json: /nitro: no action named 'nitro'"},
        {"keys.json", "{\"horn\": [\"F12\"]}", "keys.json: /horn/0: F12 is kept for screenshots"},
        {"keys.json", "{\"horn\": [\"Hooter\"]}", "keys.json: /horn/0: no key named 'Hooter'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts with an empty folder, so the bad file of the case before cannot be the
        // one that is reported.
        std::filesystem::remove_all(config_);
        std::filesystem::create_directories(config_);
        Write(c.file, c.text);
        // Create is called directly because a failure is wanted here: it gives back either a host
        // or the error as a string.
        auto made =
            GameHost::Create({.dataDir = config_ / "data", .configDir = config_, .clips = clips_});
        ASSERT_TRUE(std::holds_alternative<std::string>(made));
        const std::string& error = std::get<std::string>(made);
        // The message must carry the full path of the file as well as the place inside it.
        EXPECT_NE(error.find((config_ / c.file).string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The files are checked before the data folder is made, so a refused launch leaves nothing
        // behind.
        EXPECT_FALSE(std::filesystem::exists(config_ / "data"));
    }
}

TEST_F(GameplaySceneTest, AtTimeScaleZeroTheResultsRowsAndButtonsStillSlideIn) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    engine::GameObject* panel = engine::UISystem::FindByPath("Results/ResultsPanel");
    ASSERT_NE(panel, nullptr);
    auto* total = engine::UISystem::FindByPath("Results/ResultsPanel/Card/TotalRow/Value")
                      ->GetComponent<engine::Text>();
    total->SetText("250");  // as the results fill their figures in
    // Time stops before the panel opens, so every move from here on has to run on real time.
    engine::Time::SetTimeScale(0.0f);
    panel->SetActive(true);
    auto slide = [](const char* path) {
        return engine::UISystem::FindByPath(path)->GetComponent<VX_ButtonSlideAnimationScript>();
    };
    VX_ButtonSlideAnimationScript* row = slide("Results/ResultsPanel/Card/Row0");
    VX_ButtonSlideAnimationScript* restart = slide("Results/ResultsPanel/Card/RestartButton");
    rt().Tick(1.0 / 60.0);
    EXPECT_EQ(restart->getRect->anchoredPosition().y, -1000.0f);  // waits for the first row
    EXPECT_EQ(total->text(), "0");                                // counts once in place
    rt().RunFrames(20);  // a third of a second: the rows are on their way, the buttons wait
    // Counting the first tick, 21 frames at 4000 a second make 1400 of the 2000 units, so the row
    // is still moving.
    EXPECT_FALSE(row->endedAnimation);
    EXPECT_EQ(restart->getRect->anchoredPosition().y, -1000.0f);
    rt().RunFrames(20);  // 2000 units at 4000 a second of real time
    // Now 41 frames have passed, and the 2000 units took 30 of them.
    EXPECT_TRUE(row->endedAnimation);
    rt().RunFrames(30);
    EXPECT_EQ(restart->getRect->anchoredPosition(), restart->originalPosition);
    EXPECT_TRUE(restart->endedAnimation);
    rt().RunFrames(30);
    // Counting up to 250 takes a quarter of a second, or 15 frames, once the total is in place.
    EXPECT_EQ(total->text(), "250");  // 1000 a second of real time
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace game
