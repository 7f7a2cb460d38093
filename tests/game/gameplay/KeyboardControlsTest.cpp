// The game's keys reach only what a finger could: once the run is over the HUD's
// canvas is no longer drawn, and neither the pause key nor a control key may
// press its buttons (the pause menu came up over the victory splash); a pause
// menu covered by the revive offer is out of reach too (RESUME set the game
// running under the offer).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/KeyboardControlsHandler.h"

namespace game {
namespace {

engine::GameObject& Rect(const char* name, engine::Transform& parent, float x, float size) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.AddComponent<engine::RectTransform>().Set(engine::Vector2(0.5f), engine::Vector2(0.5f),
                                                 engine::Vector2(0.5f), {x, 0.0f}, {size, size});
    go.AddComponent<engine::Image>();
    return go;
}

engine::Button& Button(const char* name, engine::Transform& parent, float x, int& clicks) {
    auto& button = Rect(name, parent, x, 100.0f).AddComponent<engine::Button>();
    button.onClick.Add([&clicks] { ++clicks; });
    return button;
}

class KeyboardControls : public ::testing::Test {
protected:
    int pauses = 0, horns = 0, resumes = 0;
    engine::Runtime rt;
    engine::InputSystem input;
    engine::UISystem ui;
    engine::Canvas& hud = MakeCanvas("Canvas", 0);
    engine::Canvas& panels = MakeCanvas("Panels", 10);
    KeyboardControlsHandler& keys =
        engine::GameObject::Create("Keyboard").AddComponent<KeyboardControlsHandler>();

    void SetUp() override {
        keys.pauseKeys = {engine::KeyCode::Escape};
        keys.pauseButton = Button("PauseButton", hud.transform(), -200.0f, pauses);
        keys.controls.push_back(
            {Button("Horn", hud.transform(), 200.0f, horns), {engine::KeyCode::H}});
    }
    static engine::Canvas& MakeCanvas(const char* name, int order) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(order);
        return canvas;
    }
    /// A full-screen panel the keyboard works in, up or not.
    engine::GameObject& Panel(const char* name, bool up) {
        engine::GameObject& panel = Rect(name, panels.transform(), 0.0f, 2000.0f);
        panel.AddComponent<engine::FocusPanel>();
        panel.SetActive(up);
        return panel;
    }
    void Press(engine::KeyCode key) {
        input.KeyDown(key);
        rt.Tick(1.0 / 60.0);
        input.KeyUp(key);
        rt.Tick(1.0 / 60.0);
    }
};

TEST_F(KeyboardControls, LeaveTheHudAloneOnceItsCanvasIsHidden) {
    Press(engine::KeyCode::Escape);
    Press(engine::KeyCode::H);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(horns, 1);

    hud.SetEnabled(false);  // the run has ended
    Press(engine::KeyCode::Escape);
    Press(engine::KeyCode::H);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(horns, 1);
}

TEST_F(KeyboardControls, ResumeOnlyWhileThePauseMenuIsOnTop) {
    engine::GameObject& pauseMenu = Panel("PauseMenu", true);
    keys.resumeButton = Button("Resume", pauseMenu.transform(), 0.0f, resumes);
    engine::GameObject& revive = Panel("Revive", true);  // came up over the pause menu

    Press(engine::KeyCode::Escape);
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(pauses, 0);

    revive.SetActive(false);
    rt.Tick(1.0 / 60.0);
    Press(engine::KeyCode::Escape);
    EXPECT_EQ(resumes, 1);
}

}  // namespace
}  // namespace game
