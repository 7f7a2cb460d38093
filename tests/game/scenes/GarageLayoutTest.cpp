// The garage, its shop and the menu's popups as a player reads them at the
// window shapes players use (wide, 4:3, portrait): everything lies on the
// screen and the garage's parts, the settings' controls and the ride's boost
// buttons do not cover one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/menus/SettingHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/state/PrefKeys.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// Starts the menu or the gameplay scene in a hosted runtime, forces the window to one shape after
// another and compares the rectangles the UI ends up with. Each test brings its scene to the state
// it wants to measure, then loops over shapes through Resize, so one running scene is laid out
// repeatedly rather than started afresh. OffScreen judges the graphics below one root, ExpectApart
// judges named rectangles pair by pair, and BikeOnScreen turns the 3D bike into a pixel rectangle
// that can be held against the cards.
struct WindowShape {
    int width;
    int height;
};
constexpr WindowShape kShapes[] = {{1280, 720}, {800, 600}, {720, 1280}};

// Strict comparisons let neighbours touch: x ranges 0..100 and 100..200 do not overlap, since 100
// < 100 is false.
bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Name(WindowShape s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class GarageLayoutTest : public HostedSceneTest {
protected:
    // Callers read rectangles straight after this, so the frames must run here for the scene to
    // take up the new size first.
    void Resize(WindowShape shape) {
        engine::Screen::SetSize(shape.width, shape.height);
        rt().RunFrames(2);
    }
    // A wrong path is recorded as a failure without stopping the test; the default rectangle lets
    // the remaining checks run instead of dereferencing null.
    engine::UIRect RectOf(const std::string& path) {
        const engine::GameObject* go = engine::UISystem::FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? engine::RectTransform::Of(*go)->screenRect() : engine::UIRect{};
    }
    /// Graphics shown under `root` that leave the screen.
    std::vector<std::string> OffScreen(const std::string& root, WindowShape shape) {
        std::vector<std::string> out;
        const engine::GameObject* top = engine::UISystem::FindByPath(root);
        // A missing root comes back as an entry, because an empty list would read as everything
        // being on the screen.
        if (!top) return {root + " is missing"};
        std::vector<engine::Graphic*> graphics;
        top->GetComponentsInChildren(graphics);
        for (const engine::Graphic* g : graphics) {
            const engine::UIRect r = engine::RectTransform::Of(g->gameObject())->screenRect();
            // Half a pixel is allowed for rounding: in an 800 wide window a right edge at 800.4
            // passes and one at 800.6 is reported.
            constexpr float kSlack = 0.5f;
            if (r.xMin() < -kSlack || r.yMin() < -kSlack ||
                r.xMax() > static_cast<float>(shape.width) + kSlack ||
                r.yMax() > static_cast<float>(shape.height) + kSlack)
                out.push_back(g->gameObject().path());
        }
        return out;
    }
    void ExpectApart(const std::vector<std::string>& paths) {
        std::vector<engine::UIRect> rects;
        for (const std::string& p : paths)
            rects.push_back(RectOf(p));
        // b starts after a, so each pair is compared once and no rectangle with itself; six paths
        // give 15 pairs. rects and paths share their order, which lets the message name both
        // parts.
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                EXPECT_FALSE(Overlap(rects[a], rects[b])) << paths[a] << " and " << paths[b];
    }
};

TEST_F(GarageLayoutTest, TheGarageAndItsShopFitEveryWindowWithoutCoveringEachOther) {
    // A fatal assertion inside a helper only returns from that helper; the wrapper ends the test
    // here, before host_ is used.
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"ShowOnceAtStart", 1}}));
    host_->Start(MainMenuScene::kBuildIndex);
    rt().RunFrames(2);
    VX_MainMenuHandler* menu = VX_MainMenuHandler::Instance();
    ASSERT_NE(menu, nullptr);
    menu->EnableMenu(menu->carSelectionMenu.get());
    rt().RunFrames(90);  // the panel has come in
    std::vector<std::string> parts = {
        "Menu/Garage/Header/BikeName",     "Menu/Garage/Content/Previous",
        "Menu/Garage/Content/Next",        "Menu/Garage/Content/UpgradeShop/Stats",
        "Menu/Garage/Content/ModCarPanel", "Menu/Garage/Footer/Select"};
    // The object names count from 1 while the vector counts from 0, hence the inclusive bound.
    // Taking the count from the menu brings a newly added bike button into the check.
    for (int i = 1; i <= static_cast<int>(menu->chooseBikeBtns.size()); ++i)
        parts.push_back("Menu/Garage/Footer/Bikes/Bike" + std::to_string(i));
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Resize(shape);
        for (const char* page : {"UpgradeTab", "PaintTab", "WheelsTab", "ExtrasTab"}) {
            // A click that failed would leave the previous page open and measure it twice, so the
            // test stops here.
            ASSERT_TRUE(
                host_->ui().ClickPath(std::string("Menu/Garage/Content/ModCarPanel/Card/") + page));
            rt().RunFrames(1);
            EXPECT_EQ(OffScreen("Menu/Garage", shape), std::vector<std::string>{}) << page;
        }
        ExpectApart(parts);
    }
}

// The screen box round the bike on the stand, as the showroom camera draws it.
engine::UIRect BikeOnScreen(const engine::GameObject& bike, WindowShape shape) {
    const engine::Camera* camera = engine::Camera::main();
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    // The box starts inside out, low corner at the far edge and high corner at the origin, so that
    // a first point inside the window sets both.
    engine::Vector2 lo{w, h}, hi{0.0f, 0.0f};
    std::vector<engine::MeshFilter*> parts;
    bike.GetComponentsInChildren(parts);
    for (const engine::MeshFilter* part : parts) {
        // Hidden parts are not drawn and must not widen the box; a filter without a mesh has no
        // bounds to read.
        if (!part->mesh || !part->gameObject().activeInHierarchy()) continue;
        const engine::MeshBounds& b = part->mesh->bounds();
        // The three bits of corner pick min or max for x, y and z: 5 is binary 101, giving max x,
        // min y, max z. All eight are needed because any of them can be outermost once the bike is
        // turned.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 local{corner & 1 ? b.max.x : b.min.x,
                                        corner & 2 ? b.max.y : b.min.y,
                                        corner & 4 ? b.max.z : b.min.z};
            // Local point to world, then to a fraction of the viewport, then to pixels: 0.5 across
            // a 1280 wide window is 640. The aspect is passed in from the shape under test.
            const engine::Vector3 v =
                camera->WorldToViewportPoint(part->transform().TransformPoint(local), w / h);
            lo = glm::min(lo, engine::Vector2(v.x * w, v.y * h));
            hi = glm::max(hi, engine::Vector2(v.x * w, v.y * h));
        }
    }
    // The last two values are sizes, not a corner: lo.x 300 and hi.x 900 give a width of 600.
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// In a landscape window, wide or 4:3, the bike turning on its stand is never under
// the shop's card nor the stats' (at 4:3 the card covered its front wheel), and the
// main menu's buttons keep clear of the screen's edges in every window (in portrait
// they ran to the edges).
TEST_F(GarageLayoutTest, TheBikeStandsClearOfTheCardsAndTheMenuKeepsOffTheEdges) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"ShowOnceAtStart", 1}}));
    host_->Start(MainMenuScene::kBuildIndex);
    rt().RunFrames(60);
    VX_MainMenuHandler* menu = VX_MainMenuHandler::Instance();
    ASSERT_NE(menu, nullptr);
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Resize(shape);
        // One percent of the shorter side, so 7.2 pixels at 1280x720 and at 720x1280, and 6 at
        // 800x600.
        const float margin = 0.01f * static_cast<float>(std::min(shape.width, shape.height));
        for (const char* button :
             {"Content/Play", "Footer/DailyReward", "Footer/SpinWheel", "Footer/Settings",
              "Footer/MoreGames", "Footer/RateUs", "Footer/Privacy", "Footer/Exit"}) {
            const engine::UIRect r = RectOf(std::string("Menu/Main/") + button);
            EXPECT_TRUE(r.xMin() >= margin && r.yMin() >= margin &&
                        r.xMax() <= static_cast<float>(shape.width) - margin &&
                        r.yMax() <= static_cast<float>(shape.height) - margin)
                << button << " at " << r.xMin() << ".." << r.xMax();
        }
    }
    // The main menu had to be measured before this switch to the garage.
    menu->EnableMenu(menu->carSelectionMenu.get());
    rt().RunFrames(90);
    const engine::GameObject* bike = menu->createdCars[static_cast<size_t>(menu->carIndex)].get();
    ASSERT_NE(bike, nullptr);
    engine::Transform* stand = menu->carSpawnLocation->parent();
    ASSERT_NE(stand, nullptr);
    // Portrait is left out; the promise about the bike covers only the two landscape shapes.
    for (const WindowShape shape : {kShapes[0], kShapes[1]}) {
        SCOPED_TRACE(Name(shape));
        Resize(shape);
        const engine::UIRect card = RectOf("Menu/Garage/Content/ModCarPanel");
        const engine::UIRect stats = RectOf("Menu/Garage/Content/UpgradeShop/Stats");
        // Steps of 15 from 0 to 345 give 24 poses.
        for (int degrees = 0; degrees < 360; degrees += 15) {  // the stand's whole turn
            // No frame runs between turning the stand and measuring, so no scene update can move
            // it in between.
            stand->SetRotation(engine::Quat::Euler(0.0f, static_cast<float>(degrees), 0.0f));
            const engine::UIRect seen = BikeOnScreen(*bike, shape);
            // The bike has to fit the gap between the stats on its left and the card on its right;
            // merely touching either one fails.
            EXPECT_LT(seen.xMax(), card.xMin()) << degrees << " degrees";
            EXPECT_GT(seen.xMin(), stats.xMax()) << degrees << " degrees";
        }
    }
}

TEST_F(GarageLayoutTest, TheSettingsControlsStandClearOfSaveAndCancel) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"ShowOnceAtStart", 1}}));
    host_->Start(MainMenuScene::kBuildIndex);
    rt().RunFrames(2);
    VX_MainMenuHandler::Instance()->SettingClicked();
    rt().RunFrames(2);
    const std::string card = "Overlay/Settings/SettingsPanel/Card/";
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Resize(shape);
        EXPECT_EQ(OffScreen("Overlay/Settings/SettingsPanel", shape), std::vector<std::string>{});
        ExpectApart({card + "MusicSlider", card + "Buttons", card + "Tilt", card + "Save",
                     card + "Cancel"});
        // The label is held against the buttons alone, apart from the list above.
        ExpectApart({card + "ControlsLabel", card + "Buttons"});
    }
}

TEST_F(GarageLayoutTest, TheBoostButtonsStandClearOfTheOtherControls) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"TutorialPlayed", 1},
                                      {"ControllerChooiceGiven", 1},
                                      {"Bike_ScooterNOS", 1},
                                      {"Bike_ScooterTurbo", 1}}));
    host_->Start(GameplayScene::kBuildIndex);
    rt().Tick(1.0 / 60.0);
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    // Polls for at most 600 frames, ten seconds at 60 a second, so a run that does not start fails
    // instead of hanging.
    ASSERT_TRUE(rt().RunUntil([&] { return controller->gameStarted; }, 60 * 10));
    rt().RunFrames(61);
    const std::string c = "Canvas/Controls/";
    for (const WindowShape shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Resize(shape);
        // A hidden button could still have a rectangle that clears the others, so being shown is
        // checked separately.
        EXPECT_TRUE(engine::UISystem::FindByPath(c + "Boosts/NitroButton")->activeInHierarchy());
        ExpectApart({c + "Boosts/NitroButton", c + "Boosts/TurboButton", c + "HornButton",
                     c + "BrakeButton", c + "ThrottleButton", c + "LeftButton", c + "RightButton",
                     "Canvas/SpeedPanel"});
    }
}

}  // namespace
}  // namespace game
