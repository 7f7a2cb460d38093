// A short run of the real game in a window, played with SDL key events alone:
// the control choice, throttle and steering, a pause with Escape and Enter to
// resume, a crash, the revive declined, the results' advert closed and a
// results button pressed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/WindowedRun.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/GameplayScene.h"
#include "game/state/PrefKeys.h"
#include "tests/support/DisplayEnvironment.h"

namespace game {
namespace {

// Runs during static initialisation, so the environment is registered before any test starts;
// GoogleTest owns and deletes it.
const auto* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new engine::testing::DisplayEnvironment);

// Only the type and the scancode are filled in, so the game has to recognise the key by its
// scancode. SDL_PushEvent copies the event, so the local may go out of scope.
void Key(SDL_EventType type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

// Gives an empty path when there is no UI or nothing has the focus, so the wait conditions can
// call it in any frame, also while scenes change.
std::string Focused() {
    const engine::UISystem* ui = engine::UISystem::Current();
    const engine::Selectable* s = ui ? ui->navigation().focused() : nullptr;
    return s ? s->gameObject().path() : "";
}

// An object that is not found counts as inactive, so a wait for !Active ends both when a panel is
// hidden and when it is gone altogether.
bool Active(const char* path) {
    const engine::GameObject* go = engine::UISystem::FindByPath(path);
    return go && go->activeInHierarchy();
}

// May be null before a player exists, so Play waits for it once before using it unchecked.
VX_PlayerHandler* Player() {
    return VX_PlayerHandler::instance.get();
}

// What the rider saw at each step; the test checks it once the window closed.
struct Ride {
    // Set before the waits of each phase, so after a stuck run it names the phase that did not
    // finish.
    std::string stage;
    // The defaults here and below are failing values: a run that ends early fails the checks for
    // the steps it never reached.
    bool controlsChosen = false;
    float speedAfterThrottle = 0.0f;
    float sideways = 0.0f;  // how far the bike moved to the right while D was held
    bool paused = false;
    bool pausedMenuFocus = false;
    bool resumed = false;
    bool reviveFocusMoved = false;
    bool declined = false;
    bool advertClosed = false;
    std::string resultsFocus;
    bool restarted = false;
};

// Plays the run from inside the windowed loop: each key goes through SDL's event
// queue and the game's event pump, as a keyboard's would.
class KeyboardRider final : public engine::Behaviour {
public:
    // Keeps a reference, so the Ride must outlive this component; the test declares it outside the
    // block that holds the host.
    explicit KeyboardRider(Ride& ride) : ride_(ride) {}

    void Start() override { StartCoroutine(Play()); }
    // Unscaled time goes on while the pause holds timeScale at 0, so the limit also ends a run
    // stuck in the pause menu.
    void Update() override {
        // A stuck run ends the window; the stage reached tells where it stuck.
        if (engine::Time::unscaledTime() > kLimitSeconds) engine::Application::Quit();
    }

private:
    // The fixed waits in Play add up to about 3.7 s; the rest is room for the WaitUntil steps.
    static constexpr float kLimitSeconds = 60.0f;

    // Press and release are 0.1 s apart so that they do not arrive in the same batch of events,
    // and the second wait gives the game time to react before the caller looks at the result.
    engine::Sequence Tap(SDL_Scancode key) {
        Key(SDL_KEYDOWN, key);
        co_await engine::WaitForSecondsRealtime{0.1f};
        Key(SDL_KEYUP, key);
        co_await engine::WaitForSecondsRealtime{0.1f};
    }

    engine::Sequence Play() {
        ride_.stage = "control choice";
        // Enter acts on the focused control, so the key must not go out before the panel has taken
        // the focus.
        co_await engine::WaitUntil{[] { return Focused() == "Panels/ChooseControls/Buttons"; }};
        Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        co_await engine::WaitForSecondsRealtime{0.1f};
        Key(SDL_KEYUP, SDL_SCANCODE_RETURN);
        // The pref is read only after the panel has closed, when the choice has been handled.
        co_await engine::WaitUntil{[] { return !Active("Panels/ChooseControls"); }};
        ride_.controlsChosen = PrefKeys::ControllerChooiceGiven.Get() == 1;

        ride_.stage = "the start";
        co_await engine::WaitUntil{[] {
            const VX_GamePlay_Handler* c = VX_GamePlay_Handler::Instance();
            // Both must hold, since the lines below use Player() without a null check.
            return c && c->gameStarted && Player();
        }};
        Key(SDL_KEYDOWN, SDL_SCANCODE_W);  // held to the end of the ride
        co_await engine::WaitForSecondsRealtime{1.5f};
        ride_.speedAfterThrottle = Player()->speed;
        ride_.stage = "steering";
        // The position before D goes down; the difference taken after 0.6 s is positive when the
        // bike moved towards larger x, which is its right.
        const float x = Player()->transform().position().x;
        Key(SDL_KEYDOWN, SDL_SCANCODE_D);
        co_await engine::WaitForSecondsRealtime{0.6f};
        Key(SDL_KEYUP, SDL_SCANCODE_D);
        ride_.sideways = Player()->transform().position().x - x;

        ride_.stage = "pause";
        Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        // Escape stays down until the menu shows, so the press lasts as long as the game needs to
        // notice it.
        co_await engine::WaitUntil{[] { return Active("Panels/PauseMenu"); }};
        Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
        co_await engine::WaitForSecondsRealtime{0.1f};
        // A pause counts only when the time scale and the handler's own flag agree; the resume
        // check below asks for the opposite of both.
        ride_.paused = engine::Time::timeScale() == 0.0f && VX_GamePlay_Handler::Instance()->paused;
        ride_.pausedMenuFocus = Focused() == "Panels/PauseMenu/Buttons/Resume";
        Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        co_await engine::WaitForSecondsRealtime{0.1f};
        Key(SDL_KEYUP, SDL_SCANCODE_RETURN);
        co_await engine::WaitUntil{[] { return !Active("Panels/PauseMenu"); }};
        co_await engine::WaitForSecondsRealtime{0.1f};
        ride_.resumed =
            engine::Time::timeScale() == 1.0f && !VX_GamePlay_Handler::Instance()->paused;

        // A vehicle stands still right in front of the bike.
        ride_.stage = "crash";
        // The raw pointers here are used only up to the next co_await; later steps ask Player()
        // again.
        VX_PlayerHandler* player = Player();
        VX_TrafficCar_Handler* car = VX_TrafficPooling_Manager::Instance()->_trafficCars[0].get();
        const engine::Vector3 bike = player->transform().position();
        car->gameObject().SetActive(true);
        // Same x as the bike and 6 units further along z: with W still held, the bike rides
        // straight into it. The position and the immobilized flag are set after SetActive, so they
        // are the last word on where the car stands.
        car->transform().SetPositionAndRotation({bike.x, 0.0f, bike.z + 6.0f},
                                                engine::IdentityRotation());
        car->immobilized = true;
        co_await engine::WaitUntil{[] { return Focused() == "Panels/Revive/Yes"; }};

        ride_.stage = "revive offer";
        co_await Tap(SDL_SCANCODE_DOWN);
        // The wait above saw the focus on Yes, so finding No here shows that the arrow key moved
        // it.
        ride_.reviveFocusMoved = Focused() == "Panels/Revive/No";
        Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        co_await engine::WaitForSecondsRealtime{0.1f};
        Key(SDL_KEYUP, SDL_SCANCODE_RETURN);
        co_await engine::WaitUntil{[] { return !Active("Panels/Revive"); }};
        ride_.declined = Player() && Player()->gameOver;
        // W was down through the pause, the crash and the revive offer, so the ride needed no
        // second press to get going again.
        Key(SDL_KEYUP, SDL_SCANCODE_W);

        // The results screen's interstitial: its close button has the focus, Enter closes it.
        ride_.stage = "results advert";
        co_await engine::WaitUntil{[] { return Focused() == "AdCard/Close"; }};
        co_await Tap(SDL_SCANCODE_RETURN);
        // Checked at once, without a WaitUntil: the card has to be gone within the 0.2 s that Tap
        // takes.
        ride_.advertClosed = !Active("AdCard");

        ride_.stage = "results";
        co_await engine::WaitUntil{
            [] { return Active("Results/ResultsPanel") && Focused().starts_with("Results/"); }};
        // The focus is read half a second after it first lands in the results, so a focus that
        // still moves is seen where it settles.
        co_await engine::WaitForSecondsRealtime{0.5f};
        ride_.resultsFocus = Focused();
        // This Ref has to turn null when the old handler is destroyed. Together with a new
        // Instance() and the panel gone, that tells a real restart from a panel that was merely
        // hidden.
        engine::Ref<VX_GamePlay_Handler> before = VX_GamePlay_Handler::Instance();
        co_await Tap(SDL_SCANCODE_KP_ENTER);
        co_await engine::WaitUntil{[before] {
            const VX_GamePlay_Handler* now = VX_GamePlay_Handler::Instance();
            return !before && now && !Active("Results/ResultsPanel");
        }};
        ride_.restarted = true;
        ride_.stage = "done";
        engine::Application::Quit();
    }

    Ride& ride_;
};

TEST(KeyboardRun, ARunIsPlayedWithTheKeyboardAlone) {
    LANESPLIT_REQUIRE_DISPLAY();

    const auto dir = std::filesystem::temp_directory_path() /
                     ("lanesplit-keyboard-run-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left, since kept prefs would
    // change how the game starts.
    std::filesystem::remove_all(dir);
    Ride ride;
    {
        auto made = GameHost::Create({.seed = 3, .dataDir = dir, .headless = false});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameHost>>(made))
            << std::get<std::string>(made);
        std::unique_ptr<GameHost> host = std::get<std::unique_ptr<GameHost>>(std::move(made));
        // The prefs are written after Create has set up the host and before Start loads the scene.
        // ControllerChooiceGiven at 0 makes the control choice appear, and Play later expects to
        // read it back as 1.
        engine::Prefs::SetInt("TutorialPlayed", 1);
        engine::Prefs::SetInt("ControllerChooiceGiven", 0);
        engine::Prefs::SetInt("CurrentLevelNo", 1);
        host->Start(GameplayScene::kBuildIndex);
        engine::GameObject& rider = engine::GameObject::Create("KeyboardRider");
        // The restart at the end replaces the gameplay scene; without this the rider and its
        // coroutine would go with it and never see the new handler.
        engine::SceneManager::DontDestroyOnLoad(rider);
        rider.AddComponent<KeyboardRider>(ride);
        // Blocks until the rider calls Application::Quit. With pauseOnFocusLoss off, a window that
        // loses the desktop's focus does not stall the run.
        ASSERT_EQ(engine::RunWindowed(host->runtime(), {.width = 640,
                                                        .height = 360,
                                                        .vsync = false,
                                                        .audio = false,
                                                        .pauseOnFocusLoss = false}),
                  0);
    }
    // Done after the block, when the host that used the folder has been destroyed.
    std::filesystem::remove_all(dir);

    // Checked first because its failure message names the phase in which the run stopped, which
    // explains the failures after it.
    EXPECT_EQ(ride.stage, "done");
    EXPECT_TRUE(ride.controlsChosen) << "Enter on the control choice's default button";
    EXPECT_GT(ride.speedAfterThrottle, 30.0f) << "W throttles";
    EXPECT_GT(ride.sideways, 0.05f) << "D steers to the right";
    EXPECT_TRUE(ride.paused) << "Escape pauses the run";
    EXPECT_TRUE(ride.pausedMenuFocus) << "the pause menu's focus starts on RESUME";
    EXPECT_TRUE(ride.resumed) << "Enter on RESUME resumes";
    EXPECT_TRUE(ride.reviveFocusMoved) << "the down arrow moves from the offer to NO THANKS";
    EXPECT_TRUE(ride.declined) << "Enter on NO THANKS declines the revive";
    EXPECT_TRUE(ride.advertClosed) << "Enter on the advert's focused close button closes it";
    EXPECT_EQ(ride.resultsFocus, "Results/ResultsPanel/Card/RestartButton")
        << "a failed level's results focus RESTART (there is no NEXT)";
    EXPECT_TRUE(ride.restarted) << "keypad Enter on RESTART starts the level again";
}

}  // namespace
}  // namespace game
