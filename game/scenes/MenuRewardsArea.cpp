// The main menu's rewards: the seven-day reward in the daily-reward panel
// (which opens by itself once per launch while a reward waits, as soon as the
// main panel is alone), the wheel in the spin-wheel panel with its prize in the
// claim panel, and the cooldown on the main panel's SPIN WHEEL. Built after the
// panels it fills.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/content/GameData.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/rewards/SevenDayBonusReward.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/RewardPanels.h"
#include "game/scenes/ScenePrefabs.h"

namespace game {
namespace {

engine::Transform* Part(const engine::Ref<engine::GameObject>& panel, const char* path) {
    return panel ? panel->transform().Find(path) : nullptr;
}

engine::GameObject* PartObject(const engine::Ref<engine::GameObject>& panel, const char* path) {
    engine::Transform* t = Part(panel, path);
    return t ? &t->gameObject() : nullptr;
}

/// The panel's title and BACK over what its content now holds (a backdrop first).
void HeaderOnTop(const engine::Ref<engine::GameObject>& panel) {
    for (const char* part : {"Header", "Footer"})
        if (engine::Transform* t = Part(panel, part)) t->SetAsLastSibling();
}

}  // namespace

void MainMenuScene::Rewards(MainMenuSceneContext& c) {
    VX_MainMenuHandler* menu = c.menu;
    const RewardsData& data = c.data.rewards;
    if (engine::Transform* content = Part(menu->dailyRewardMenu, "Content")) {
        SevenDayBonusReward& reward = RewardPanels::BuildDaily(
            data, {.panel = menu->dailyRewardMenu.get(),
                   .content = content,
                   .closeButton = PartObject(menu->dailyRewardMenu, "Header/Back"),
                   .owner = &c.canvas->gameObject()});
        // The launch's reward waits for the main panel to be alone, then takes its
        // place as the DAILY REWARD button would (the main panel's buttons are not
        // left live under it).
        engine::Ref<VX_MainMenuHandler> held = *menu;
        reward.panelMayOpen = [held] {
            const VX_MainMenuHandler* m = held.get();
            return m && m->MainMenuAlone();
        };
        reward.openPanel = [held] {
            if (VX_MainMenuHandler* m = held.get()) m->EnableMenu(m->dailyRewardMenu.get());
        };
    }
    if (engine::Transform* content = Part(menu->spinWheelMenu, "Content")) {
        RewardPanels::BuildWheel(
            data, c.prefabs.wheelElements(),
            {.content = content,
             .backButton = PartObject(menu->spinWheelMenu, "Header/Back"),
             .claimPanel = menu->spinWheelClaimPanel.get(),
             .claimContent = Part(menu->spinWheelClaimPanel, "Content"),
             .collect = MenuWidgets::Call(menu, &VX_MainMenuHandler::SpinWheelRewardClaimed)});
    }
    for (const auto* panel :
         {&menu->dailyRewardMenu, &menu->spinWheelMenu, &menu->spinWheelClaimPanel})
        HeaderOnTop(*panel);
    if (engine::Transform* opener = Part(menu->mainMenu, "Footer/SpinWheel")) {
        if (auto* button = opener->gameObject().GetComponent<engine::Button>())
            RewardPanels::AddCooldown(data, *button);
    }
}

}  // namespace game
