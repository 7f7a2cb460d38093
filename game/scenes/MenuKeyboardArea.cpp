// The main menu's keyboard and game-pad side, built after every panel: each
// panel is marked with the button its focus starts on, the focus frame takes
// the game's look, and the back keys press the top-most panel's way back.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"
#include "game/menus/MenuBackKeys.h"
#include "game/scenes/MainMenuScene.h"

namespace game {
namespace {

struct PanelKeys {
    const char* panel;
    const char* first;
    const char* second;
    /// Pressed by the back keys; null where the panel has no way back.
    const char* back;
};
// Top-most first: the popups over the panels, then the panels.
constexpr PanelKeys kPanels[] = {
    {"Overlay/Settings/SettingsPanel", "Card/Save", nullptr, "Card/Cancel"},
    {"Menu/Garage/BuyPanel", "Card/WithCoins", nullptr, "Card/Cancel"},
    {"Menu/Garage/NotEnough", "Card/Ok", nullptr, "Card/Ok"},
    {"Menu/Garage/Purchased", "Card/Ok", nullptr, "Card/Ok"},
    {"Menu/Exit", "Card/No", nullptr, "Card/No"},
    {"Menu/DailyReward", "Header/Back", nullptr, "Header/Back"},
    {"Menu/SpinWheel", "Content/SWButton", "Header/Back", "Header/Back"},
    {"Menu/SpinWheelClaim", "Content/Card/Collect", "Header/Back", "Header/Back"},
    {"Menu/Levels", "Footer/Ride", nullptr, "Header/Back"},
    {"Menu/Modes", "Content/OneWay", nullptr, "Header/Back"},
    {"Menu/Garage", "Footer/Select", "Footer/Buy", "Header/Back"},
    {"Menu/Main", "Content/Play", nullptr, "Footer/Exit"},
};

engine::Button* ButtonUnder(const char* panel, const char* child) {
    if (!child) return nullptr;
    engine::GameObject* go = engine::UISystem::FindByPath(std::string(panel) + "/" + child);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void MainMenuScene::Keyboard(MainMenuSceneContext& c) {
    const KeyBindings& keys = c.data.keys;
    if (engine::UISystem* ui = engine::UISystem::Current())
        ui->navigation().SetHighlight(
            {.color = keys.focusColor, .width = keys.focusWidth, .margin = keys.focusMargin});

    auto& back = engine::GameObject::Create("MenuKeys").AddComponent<MenuBackKeys>();
    back.keys = c.settings.backKeys;
    for (const PanelKeys& p : kPanels) {
        engine::GameObject* panel = engine::UISystem::FindByPath(p.panel);
        if (!panel) continue;
        panel->AddComponent<engine::FocusPanel>().SetDefaultSelected(
            {ButtonUnder(p.panel, p.first), ButtonUnder(p.panel, p.second)});
        back.backs.push_back({panel, ButtonUnder(p.panel, p.back)});
    }
}

}  // namespace game
