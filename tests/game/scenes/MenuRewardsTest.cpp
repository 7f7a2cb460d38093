// The rewards in the main menu as the game builds it, on the movable clock:
// the daily reward opens by itself on a first launch with day 1 offered (once
// no other panel is up) and waits for an advert; the wheel spins and pays through clicks, locks its
// button for the cooldown and frees it when the clock passes it; the wheel's
// reminder falls due while the menu is up and its banner shows once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/reminders/ReminderNotice.h"
#include "game/rewards/CoolDownTimer.h"
#include "game/rewards/SWManager.h"
#include "game/rewards/SevenDayBonusReward.h"
#include "game/scenes/MainMenuScene.h"
#include "game/state/PrefKeys.h"
#include "sdk/notifications/NotificationService.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

class MenuRewards : public HostedSceneTest {
protected:
    void Launch() {
        ASSERT_NO_FATAL_FAILURE(MakeHost({}));
        host_->Start(MainMenuScene::kBuildIndex);
        Seconds(1.0);  // the wipe uncovers the main panel, then the reward opens
    }
    engine::GameObject* At(const std::string& path) { return engine::UISystem::FindByPath(path); }
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Up(const std::string& path) {
        engine::GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    bool Click(const std::string& path) { return host_->ui().ClickPath(path); }
    void Seconds(double s) { rt().RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(MenuRewards, AFirstLaunchOpensTheDailyRewardOnDayOneWhichWaitsForAnAdvert) {
    Launch();
    ASSERT_TRUE(Up("Menu/DailyReward"));
    // In the main panel's place, as its button opens it: the main panel's buttons are
    // not left live under the reward's backdrop (a click there opened the exit popup).
    EXPECT_FALSE(Up("Menu/Main"));
    EXPECT_FALSE(Click("Menu/Main/Footer/Exit"));
    auto* day1 = Get<engine::Button>("Menu/DailyReward/Content/Day1/Card");
    auto* day2 = Get<engine::Button>("Menu/DailyReward/Content/Day2/Card");
    ASSERT_TRUE(day1 && day2);
    EXPECT_TRUE(day1->IsInteractable());
    EXPECT_FALSE(day2->IsInteractable());
    EXPECT_TRUE(Up("Menu/DailyReward/Content/Day1/Highlight"));
    EXPECT_FALSE(Up("Menu/DailyReward/Content/Day2/Highlight"));
    EXPECT_EQ(Get<engine::Text>("Menu/DailyReward/Content/Countdown")->text(),
              "NOW YOU CAN CLAIM YOUR REWARD!");
    // The header (title and BACK) is drawn over the panel's dark backdrop.
    EXPECT_GT(At("Menu/DailyReward/Header")->transform().GetSiblingIndex(),
              At("Menu/DailyReward/Content")->transform().GetSiblingIndex());

    // The advert network has not started yet: the claim is dropped, nothing is handed out.
    EXPECT_TRUE(Click("Menu/DailyReward/Content/Day1/Card"));
    Seconds(7.0);
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_FALSE(PrefKeys::CurrentDay.Exists());

    EXPECT_TRUE(Click("Menu/DailyReward/Header/Back"));
    rt().RunFrames(2);
    EXPECT_FALSE(Up("Menu/DailyReward"));
    EXPECT_TRUE(Up("Menu/Main"));
}

TEST_F(MenuRewards, TheLaunchsRewardWaitsUntilNoOtherPanelIsUp) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({}));
    host_->Start(MainMenuScene::kBuildIndex);
    // The player is quicker than the reward: the exit popup, then the settings.
    VX_MainMenuHandler* menu = VX_MainMenuHandler::Instance();
    ASSERT_NE(menu, nullptr);
    menu->HandleExitPanel(true);
    Seconds(3.0);
    EXPECT_TRUE(Up("Menu/Exit"));
    EXPECT_FALSE(Up("Menu/DailyReward"));
    ASSERT_TRUE(Click("Menu/Exit/Card/No"));
    ASSERT_TRUE(Click("Menu/Main/Footer/Settings"));
    Seconds(1.0);
    EXPECT_FALSE(Up("Menu/DailyReward"));
    ASSERT_TRUE(Click("Overlay/Settings/SettingsPanel/Card/Cancel"));
    rt().RunFrames(2);
    EXPECT_TRUE(Up("Menu/DailyReward"));
    EXPECT_FALSE(Up("Menu/Main"));
    // Once a launch: back on the main panel it stays closed.
    ASSERT_TRUE(Click("Menu/DailyReward/Header/Back"));
    Seconds(1.0);
    EXPECT_TRUE(Up("Menu/Main"));
    EXPECT_FALSE(Up("Menu/DailyReward"));
}

TEST_F(MenuRewards, TheWheelPaysLocksItsButtonAndItsReminderShowsOnce) {
    Launch();
    ASSERT_TRUE(Click("Menu/DailyReward/Header/Back"));
    rt().RunFrames(2);
    auto* opener = Get<engine::Button>("Menu/Main/Footer/SpinWheel");
    ASSERT_NE(opener, nullptr);
    ASSERT_NE(opener->gameObject().GetComponent<CoolDownTimer>(), nullptr);
    EXPECT_TRUE(opener->IsInteractable());
    ASSERT_TRUE(Click("Menu/Main/Footer/SpinWheel"));
    rt().RunFrames(2);
    auto* wheel = Get<SWManager>("Menu/SpinWheel/Content/Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->transform().childCount() - 8 * 2 - 1, 8);  // segments, dividers, hub, labels

    ASSERT_TRUE(Click("Menu/SpinWheel/Content/SWButton"));
    rt().RunFrames(2);
    EXPECT_FALSE(Up("Menu/SpinWheel/Header/Back"));
    ASSERT_TRUE(rt().RunUntil([&] { return Up("Menu/SpinWheelClaim"); }, 60 * 40));
    const engine::GameObject* won = wheel->winner.get();
    ASSERT_NE(won, nullptr);
    const int label = std::stoi(won->GetComponentInChildren<engine::Text>()->text());
    EXPECT_EQ(PrefKeys::Currency.Get(), 100 * label);
    const std::string line = "You Won " + std::to_string(100 * label) + " Cash";
    EXPECT_EQ(Get<engine::Text>("Menu/SpinWheelClaim/Content/Card/Prize")->text(), line);
    ASSERT_EQ(host_->notifications().scheduled().size(), 1u);

    ASSERT_TRUE(Click("Menu/SpinWheelClaim/Content/Card/Collect"));
    rt().RunFrames(2);
    EXPECT_TRUE(Up("Menu/Main"));
    EXPECT_FALSE(Up("Menu/SpinWheelClaim"));
    EXPECT_FALSE(opener->IsInteractable());
    EXPECT_TRUE(Up("Menu/Main/Footer/SpinWheel/Cooldown"));
    EXPECT_EQ(Get<engine::Text>("Menu/Main/Footer/SpinWheel/Cooldown/Time")->text(), "2:0:0");
    Seconds(1.0);
    EXPECT_EQ(Get<engine::Text>("Menu/Main/Footer/SpinWheel/Cooldown/Time")->text(), "1:59:59");

    // Two hours on: the button is free, and the reminder that fell due shows once.
    host_->wallClock().Advance(std::chrono::hours(2));
    Seconds(1.5);
    EXPECT_TRUE(opener->IsInteractable());
    EXPECT_FALSE(Up("Menu/Main/Footer/SpinWheel/Cooldown"));
    auto* notice = Get<ReminderNotice>("ReminderNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(Up("ReminderNotice/Banner"));
    EXPECT_EQ(Get<engine::Text>("ReminderNotice/Banner/Text")->text(),
              host_->data().rewards.reminders.spinWheelDescription);
    Seconds(10.0);
    EXPECT_FALSE(Up("ReminderNotice/Banner"));
    EXPECT_EQ(notice->shownCount(), 1);
    EXPECT_TRUE(host_->notifications().scheduled().empty());
}

}  // namespace
}  // namespace game
