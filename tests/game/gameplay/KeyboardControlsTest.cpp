// The game's keys reach only what a finger could: once the run is over the HUD's
// canvas is no longer drawn, and neither the pause key nor a control key may
// press its buttons (the pause menu came up over the victory splash).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/KeyboardControlsHandler.h"

namespace game {
namespace {

struct Hud {
    engine::Canvas* canvas = nullptr;
    int pauses = 0;
    int horns = 0;
};

engine::Button& HudButton(const char* name, engine::GameObject& canvas, float x, int& clicks) {
    engine::GameObject& go = engine::GameObject::Create(name, &canvas.transform());
    go.AddComponent<engine::RectTransform>().Set(engine::Vector2(0.5f), engine::Vector2(0.5f),
                                                 engine::Vector2(0.5f), {x, 0.0f},
                                                 {100.0f, 100.0f});
    go.AddComponent<engine::Image>();
    auto& button = go.AddComponent<engine::Button>();
    button.onClick.Add([&clicks] { ++clicks; });
    return button;
}

TEST(KeyboardControls, KeysLeaveTheHudAloneOnceItsCanvasIsHidden) {
    Hud hud;
    engine::Runtime rt;
    engine::InputSystem input;
    engine::UISystem ui;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    hud.canvas = &canvas.AddComponent<engine::Canvas>();
    auto& keys = engine::GameObject::Create("Keyboard").AddComponent<KeyboardControlsHandler>();
    keys.pauseKeys = {engine::KeyCode::Escape};
    keys.pauseButton = HudButton("PauseButton", canvas, -200.0f, hud.pauses);
    keys.controls.push_back({HudButton("Horn", canvas, 200.0f, hud.horns), {engine::KeyCode::H}});
    auto press = [&](engine::KeyCode key) {
        input.KeyDown(key);
        rt.Tick(1.0 / 60.0);
        input.KeyUp(key);
        rt.Tick(1.0 / 60.0);
    };

    press(engine::KeyCode::Escape);
    press(engine::KeyCode::H);
    EXPECT_EQ(hud.pauses, 1);
    EXPECT_EQ(hud.horns, 1);

    hud.canvas->SetEnabled(false);  // the run has ended
    press(engine::KeyCode::Escape);
    press(engine::KeyCode::H);
    EXPECT_EQ(hud.pauses, 1);
    EXPECT_EQ(hud.horns, 1);
}

}  // namespace
}  // namespace game
