// The gameplay scene's HUD as a player reads it: at the window shapes players
// use (wide, 4:3 and a tall portrait window) everything the HUD, the pause
// menu and the results card show lies on the screen and the bottom row of
// controls never covers the speed readouts; the start countdown counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/GameplayScene.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// Drives the gameplay scene to a chosen moment and reads back what its HUD shows. HudLayoutTest
// does the slow part in SetUp, waiting until the run is live and the controls are up, after which
// its tests only resize and measure rectangles. StartCountdownTest starts the scene itself,
// because what it looks at happens before that point. Time moves only when a test ticks the
// runtime, so anything that slides or counts needs its frames run before it is read.
struct WindowShape {
    int width;
    int height;
};
constexpr WindowShape kShapes[] = {{1920, 1080}, {800, 600}, {720, 1280}};

// Their counters' badges wait off screen while the counter is idle.
bool SlidesOffScreen(const std::string& path) {
    // The match is on the start of the path, so whatever hangs below a badge is excused along with
    // it.
    for (const char* badge :
         {"Canvas/ComboBadge", "Canvas/HighSpeedBadge", "Canvas/OppositeBadge", "Canvas/BombBar"}) {
        if (path.rfind(badge, 0) == 0) return true;
    }
    return false;
}

// All four comparisons must hold, so parts side by side in one row are apart although their
// heights coincide. A shared edge is not an overlap.
bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class HudLayoutTest : public HostedSceneTest {
protected:
    void SetUp() override {
        // Time attack, so that the clock's panel is up too.
        ASSERT_NO_FATAL_FAILURE(MakeHost(
            {{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"SelectedModeIndex", 2}}));
        host_->Start(GameplayScene::kBuildIndex);
        // One frame runs before the handler is looked up and checked.
        rt().Tick(1.0 / 60.0);
        const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
        ASSERT_NE(controller, nullptr);
        // Gives the countdown up to 600 frames and fails if the run is still not live by then.
        ASSERT_TRUE(rt().RunUntil([&] { return controller->gameStarted; }, 60 * 10));
        rt().RunFrames(61);  // the controls come up a second later
    }

    // One frame is run after the size changes, so the rectangles read next belong to the new
    // shape.
    void Resize(WindowShape shape) {
        engine::Screen::SetSize(shape.width, shape.height);
        rt().Tick(1.0 / 60.0);
    }

    /// The graphics shown under `root` that do not lie on the screen.
    static std::vector<std::string> OffScreen(const char* root, WindowShape shape) {
        std::vector<std::string> out;
        const engine::GameObject* top = engine::UISystem::FindByPath(root);
        // Reported as an entry so that a wrong root fails the comparison with an empty list.
        if (!top) return {std::string(root) + " is missing"};
        std::vector<engine::Graphic*> graphics;
        top->GetComponentsInChildren(graphics);
        for (const engine::Graphic* g : graphics) {
            const std::string path = g->gameObject().path();
            // Skipped before measuring, since an idle badge beyond the edge is where it belongs.
            if (SlidesOffScreen(path)) continue;
            const engine::UIRect r = engine::RectTransform::Of(g->gameObject())->screenRect();
            // Tolerates rounding: a left edge at -0.4 passes, one at -0.6 is listed.
            constexpr float kSlack = 0.5f;
            if (r.xMin() < -kSlack || r.yMin() < -kSlack ||
                r.xMax() > static_cast<float>(shape.width) + kSlack ||
                r.yMax() > static_cast<float>(shape.height) + kSlack)
                out.push_back(path);
        }
        return out;
    }
};

TEST_F(HudLayoutTest, EverythingShownLiesOnTheScreenAtEveryWindowShape) {
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Resize(shape);
        EXPECT_EQ(OffScreen("Canvas", shape), std::vector<std::string>{});

        engine::GameObject* results = engine::UISystem::FindByPath("Results/ResultsPanel");
        ASSERT_NE(results, nullptr);
        // The panel is switched on directly, so its layout can be measured without finishing a
        // run.
        results->SetActive(true);
        rt().RunFrames(90);  // the rows and the buttons have slid in
        EXPECT_EQ(OffScreen("Results/ResultsPanel", shape), std::vector<std::string>{});
        // Hidden again before the pause menu is opened and the next shape is measured.
        results->SetActive(false);

        // Press and release each get a frame of their own, so the game can see the key go down and
        // come up as separate events.
        host_->input().KeyDown(engine::KeyCode::Escape);
        rt().Tick(1.0 / 60.0);
        host_->input().KeyUp(engine::KeyCode::Escape);
        rt().Tick(1.0 / 60.0);
        EXPECT_EQ(OffScreen("Panels/PauseMenu", shape), std::vector<std::string>{});
        // Without this second press the next shape would start paused, and its first Escape would
        // close the menu instead of opening it.
        host_->input().KeyDown(engine::KeyCode::Escape);  // resume
        rt().Tick(1.0 / 60.0);
        host_->input().KeyUp(engine::KeyCode::Escape);
        rt().Tick(1.0 / 60.0);
    }
}

TEST_F(HudLayoutTest, TheBottomControlsAndTheSpeedReadoutsNeverCoverEachOther) {
    const char* parts[] = {"Canvas/Controls/LeftButton",  "Canvas/Controls/RightButton",
                           "Canvas/Controls/BrakeButton", "Canvas/Controls/ThrottleButton",
                           "Canvas/Controls/HornButton",  "Canvas/SpeedPanel"};
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Resize(shape);
        std::vector<engine::UIRect> rects;
        for (const char* path : parts) {
            const engine::GameObject* go = engine::GameObject::Find(path);
            // A missing control ends the test, as the next line dereferences it.
            ASSERT_NE(go, nullptr) << path;
            rects.push_back(engine::RectTransform::Of(*go)->screenRect());
        }
        // Fifteen pairs from six parts, each taken once. The indices also serve parts, so the
        // order of the two must stay the same.
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b)
                EXPECT_FALSE(Overlap(rects[a], rects[b])) << parts[a] << " and " << parts[b];
        }
    }
}

// Has no SetUp of its own: the one in HudLayoutTest runs past the countdown and the control choice
// these tests look at.
class StartCountdownTest : public HostedSceneTest {};

TEST_F(StartCountdownTest, IdleBadgesAreOffScreenOverTheControlChoice) {
    // The control choice holds the game at time scale 0, so nothing slides there.
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 0}}));
    // Fixed before the scene starts, because the check below compares against a width of 1280.
    engine::Screen::SetSize(1280, 720);
    host_->Start(GameplayScene::kBuildIndex);
    rt().RunFrames(30);
    for (const char* path :
         {"Canvas/ComboBadge", "Canvas/HighSpeedBadge", "Canvas/OppositeBadge"}) {
        const engine::GameObject* go = engine::UISystem::FindByPath(path);
        ASSERT_NE(go, nullptr) << path;
        const engine::UIRect r = engine::RectTransform::Of(*go)->screenRect();
        // Either side will do, and resting exactly on the edge counts as off screen: a right edge
        // at 0 or a left edge at 1280 shows nothing.
        EXPECT_TRUE(r.xMax() <= 0.0f || r.xMin() >= 1280.0f) << path << " shows at " << r.xMin();
    }
}

TEST_F(StartCountdownTest, ReadyThreeTwoOneThenGoOnceTheRunIsLive) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}}));
    host_->Start(GameplayScene::kBuildIndex);
    rt().Tick(1.0 / 60.0);
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    ASSERT_NE(controller, nullptr);
    const engine::GameObject* go = engine::UISystem::FindByPath("Canvas/StartCountdown");
    ASSERT_NE(go, nullptr);
    const engine::Text* text = go->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);

    std::vector<std::string> seen;
    // Adds the text only when it differs from the last one kept, so a number held for many frames
    // appears once. One that came back later would be added again and fail the comparison.
    auto note = [&] {
        const std::string now(text->text());
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    };
    // Runs a fixed 360 frames, six seconds, rather than stopping at gameStarted, since the text
    // still changes once the run is live. Noting before each tick catches the text already up at
    // the start.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        note();
        rt().Tick(1.0 / 60.0);
    }
    EXPECT_TRUE(controller->gameStarted);
    // The whole sequence is compared, so a skipped, repeated or misplaced step fails.
    EXPECT_EQ(seen, (std::vector<std::string>{"READY", "3", "2", "1", "GO!", ""}));
}

}  // namespace
}  // namespace game
