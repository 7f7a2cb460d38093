/*
 * Finds panels and buttons by their paths and wires them up for the keys, so it has to run once
 * they exist. Build sets the focus highlight on the current UI system, gives each panel it finds a
 * FocusPanel, then fills one KeyboardControlsHandler with buttons and key bindings. The paths are
 * the only link to the areas that made the objects: after a rename the lookup finds nothing, and
 * the entry is skipped or left null.
 */
#include "game/scenes/KeyboardArea.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/KeyboardControlsHandler.h"
#include "game/scenes/GameplaySceneContext.h"
#include "game/scenes/OptionsSections.h"

namespace game {
namespace {

// The panels the keys work in and the buttons their focus starts on, in order of
// preference (a results screen of a failed level has no NEXT).
struct PanelFocus {
    const char* panel;
    const char* first;
    const char* second;
};
constexpr PanelFocus kPanels[] = {
    {"Panels/PauseMenu", "Buttons/Resume", nullptr},
    {"Panels/PauseMenu/Options", "Back", nullptr},
    {"Panels/Revive", "Yes", nullptr},
    {"Panels/AdNotAvailable", "Close", nullptr},
    {"Panels/SkipAdNotAvailable", "Close", nullptr},
    {"Panels/ChooseControls", "Buttons", nullptr},
    {"Results/ResultsPanel", "Card/NextButton", "Card/RestartButton"},
};

engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* go = engine::UISystem::FindByPath(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

// Child paths are relative to the panel, so "Panels/Revive" and "Yes" look up "Panels/Revive/Yes".
// A null child means that the table names no second choice.
engine::Button* ButtonUnder(const char* panel, const char* child) {
    return child ? ButtonAt(std::string(panel) + "/" + child) : nullptr;
}

}  // namespace

void KeyboardArea::Build(GameplaySceneContext& c) {
    const KeyBindings& keys = c.data.keys;
    engine::UISystem* ui = engine::UISystem::Current();
    if (ui)
        ui->navigation().SetHighlight(
            {.color = keys.focusColor, .width = keys.focusWidth, .margin = keys.focusMargin});

    for (const PanelFocus& p : kPanels) {
        engine::GameObject* panel = engine::UISystem::FindByPath(p.panel);
        if (!panel) continue;
        panel->AddComponent<engine::FocusPanel>().SetDefaultSelected(
            {ButtonUnder(p.panel, p.first), ButtonUnder(p.panel, p.second)});
    }

    auto& handler = engine::GameObject::Create("Keyboard").AddComponent<KeyboardControlsHandler>();
    handler.pauseKeys = keys.pause;
    handler.pauseButton = ButtonAt("Canvas/PauseButton");
    handler.resumeButton = ButtonAt("Panels/PauseMenu/Buttons/Resume");
    handler.optionsBackButton = ButtonAt("Panels/PauseMenu/Options/Back");
    for (const char* page : OptionsSections::kPages) {
        if (engine::Button* back =
                ButtonAt(std::string("Panels/PauseMenu/Options/") + page + "/Back"))
            handler.pageBackButtons.push_back(back);
    }
    // Control names in the bindings are relative to the HUD object; without a HUD they are looked
    // up straight under the canvas.
    const std::string hud = c.hud ? c.hud->gameObject().path() + "/" : std::string("Canvas/");
    for (const KeyBindings::Control& control : keys.controls) {
        // A binding whose button is not in this scene is dropped, so its keys do nothing here.
        if (engine::Button* button = ButtonAt(hud + control.button))
            handler.controls.push_back({button, control.keys, control.action});
    }
}

}  // namespace game
