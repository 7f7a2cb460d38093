// The rewards in the main menu as the game builds it, on the movable clock:
// the daily reward opens by itself on a first launch with day 1 offered (once
// no other panel is up) and waits for an advert; day 1 claimed on the local
// advert network: an advert closed early gives nothing and leaves the panel as
// it was, one watched to its end hands the coins out once they have landed, the
// day, the next time and the reminder with them; the ride bonus under the days
// pays its day's points once and starts a run, and says so until the next day
// offers the next; the wheel spins and pays through clicks, locks its
// button for the cooldown and frees it when the clock passes it; the wheel's
// reminder falls due while the menu is up and its banner shows once.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/monetisation/AdsManager.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/reminders/ReminderNotice.h"
#include "game/rewards/CoolDownTimer.h"
#include "game/rewards/SWManager.h"
#include "game/rewards/SevenDayBonusReward.h"
#include "game/scenes/MainMenuScene.h"
#include "game/state/DateText.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/HouseAdCard.h"
#include "sdk/ads/LocalAdNetwork.h"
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

TEST_F(MenuRewards, DayOneIsHandedOutOnlyForAWatchedAdvertAndOnlyOnceItsCoinsHaveLanded) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({}));
    sdk::LocalAdNetwork& net = host_->ads();
    net.config().loadLatency = 0.5f;
    net.config().playSeconds[static_cast<size_t>(sdk::AdFormat::Rewarded)] = 2.0f;
    host_->Start(MainMenuScene::kBuildIndex);
    ASSERT_TRUE(rt().RunUntil(
        [] { return AdsManager::Instance() && AdsManager::Instance()->IsAdsIntitialized; },
        60 * 5));
    constexpr const char* kDay1 = "Menu/DailyReward/Content/Day1/Card";
    constexpr const char* kBack = "Menu/DailyReward/Header/Back";
    ASSERT_TRUE(Up(kDay1));
    const auto showing = [&] { return net.showing() != nullptr; };

    // Closed before its end: nothing earned, the day still offered, the panel closable.
    ASSERT_TRUE(Click(kDay1));
    ASSERT_TRUE(rt().RunUntil(showing, 60 * 5));
    Seconds(0.5);
    ASSERT_TRUE(Click(sdk::HouseAdCard::kClosePath));
    Seconds(4.0);  // past the failure popup
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_FALSE(PrefKeys::CurrentDay.Exists());
    EXPECT_TRUE(Get<engine::Button>(kDay1)->IsInteractable());
    EXPECT_TRUE(Up(kBack));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(host_->notifications().scheduled().empty());

    // Watched to its end: the claim's text on the facade's popup, then the hand-out.
    ASSERT_TRUE(Click(kDay1));
    ASSERT_TRUE(rt().RunUntil(showing, 60 * 5));
    ASSERT_TRUE(rt().RunUntil([&] { return net.showingFinished(); }, 60 * 5));
    ASSERT_TRUE(Click(sdk::HouseAdCard::kClosePath));
    rt().RunFrames(2);
    EXPECT_TRUE(Up("AdsManager/RewardPopup"));
    EXPECT_EQ(Get<engine::Text>("AdsManager/RewardPopup/Card/Text")->text(), "YOU GOT 500 COINS");
    EXPECT_FALSE(Up(kBack)) << "no way out while the coins are handed out";
    EXPECT_FALSE(Get<engine::Button>(kDay1)->IsInteractable()) << "one day per advert";
    // The coins fly, then land: nothing is stored before they have.
    ASSERT_TRUE(
        rt().RunUntil([&] { return Up("Menu/DailyReward/Content/CoinsParticals"); }, 60 * 10));
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_FALSE(PrefKeys::CurrentDay.Exists());
    ASSERT_TRUE(rt().RunUntil([] { return PrefKeys::Currency.Get() != 0; }, 60 * 3));
    EXPECT_EQ(PrefKeys::Currency.Get(), 500);
    EXPECT_EQ(PrefKeys::Gems.Get(), 0);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 1);
    const auto next = DateText::Read(PrefKeys::NextRewardTime.Get());
    EXPECT_NEAR(std::chrono::duration<double>(next - engine::WallClock::Now()).count(),
                24.0 * 3600.0, 2.0);
    ASSERT_EQ(host_->notifications().scheduled().size(), 1u);
    EXPECT_EQ(host_->notifications().scheduled()[0].text,
              host_->data().rewards.reminders.description);
    // It falls due as the next reward does (the stored time has whole seconds).
    EXPECT_NEAR(std::chrono::duration<double>(host_->notifications().scheduled()[0].fireTime - next)
                    .count(),
                0.0, 1.0);
    rt().RunFrames(2);
    EXPECT_EQ(Get<engine::Text>("Overlay/Coins")->text(), "500");

    ASSERT_TRUE(rt().RunUntil([&] { return Up(kBack); }, 60 * 2));
    EXPECT_FALSE(Up("Menu/DailyReward/Content/CoinsParticals"));
    EXPECT_FALSE(Get<engine::Button>(kDay1)->IsInteractable());
    EXPECT_FALSE(Get<engine::Button>("Menu/DailyReward/Content/Day2/Card")->IsInteractable());
    EXPECT_EQ(Get<engine::Text>("Menu/DailyReward/Content/Countdown")
                  ->text()
                  .rfind("YOU CAN CLAIM YOUR NEXT REWARD AFTER 23:59:", 0),
              0u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(Click(kBack));
    rt().RunFrames(2);
    EXPECT_FALSE(Up("Menu/DailyReward"));
    EXPECT_TRUE(Up("Menu/Main"));
    EXPECT_EQ(PrefKeys::Currency.Get(), 500);
}

TEST_F(MenuRewards, TheRideBonusPaysItsDayOnceAndRidesThenTheNextDayOffersTheNext) {
    Launch();
    const std::string strip = "Menu/DailyReward/Content/RideBonus/";
    ASSERT_TRUE(Up(strip + "Claim1"));
    EXPECT_FALSE(Up(strip + "Claimed1"));
    EXPECT_FALSE(Up(strip + "Claim2"));
    EXPECT_EQ(Get<engine::Text>(strip + "Claim1/Label")->text(), "DAY 1: +100 POINTS, RIDE NOW");
    EXPECT_EQ(Get<engine::Text>(strip + "Points")->text(), "0 POINTS");
    ASSERT_TRUE(Click(strip + "Claim1"));
    EXPECT_EQ(PrefKeys::Score.Get(), 100);
    EXPECT_EQ(PrefKeys::ClaimedForTheDay.Get(), 1);
    ASSERT_TRUE(rt().RunUntil([] { return VX_GamePlay_Handler::Instance() != nullptr; }, 60 * 10));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(),
              VX_GamePlay_Handler::kGameplayScene);

    // Back in the menu the same day: claimed, nothing more to press.
    const auto openPanel = [&] {
        engine::SceneManager::LoadScene(MainMenuScene::kBuildIndex);
        rt().RunFrames(3);
        if (!Up("Menu/DailyReward")) {
            ASSERT_TRUE(Click("Menu/Main/Footer/DailyReward"));
        }
        rt().RunFrames(2);
    };
    ASSERT_NO_FATAL_FAILURE(openPanel());
    EXPECT_TRUE(Up(strip + "Claimed1"));
    EXPECT_FALSE(Up(strip + "Claim1"));
    EXPECT_EQ(Get<engine::Text>(strip + "Points")->text(), "100 POINTS");
    EXPECT_EQ(PrefKeys::Score.Get(), 100);

    // A day later, day 2.
    host_->wallClock().Advance(std::chrono::hours(24));
    ASSERT_NO_FATAL_FAILURE(openPanel());
    EXPECT_TRUE(Up(strip + "Claim2"));
    EXPECT_FALSE(Up(strip + "Claimed1"));
    EXPECT_EQ(Get<engine::Text>(strip + "Claim2/Label")->text(), "DAY 2: +200 POINTS, RIDE NOW");
}

TEST_F(MenuRewards, TheRideBonusAndAReminderLieOnScreenClearOfWhatIsPressedOrRead) {
    Launch();
    NativeAndroidNotification::instance()->UpdateDailyRewardNotification();
    host_->wallClock().Advance(std::chrono::hours(25));
    rt().RunFrames(70);
    ASSERT_TRUE(Up("ReminderNotice/Banner"));
    const auto rect = [&](const std::string& path) {
        const engine::GameObject* go = At(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? engine::RectTransform::Of(*go)->screenRect() : engine::UIRect{};
    };
    const auto apart = [&](const std::string& a, const std::string& b) {
        const engine::UIRect r = rect(a), q = rect(b);
        EXPECT_FALSE(r.xMin() < q.xMax() && q.xMin() < r.xMax() && r.yMin() < q.yMax() &&
                     q.yMin() < r.yMax())
            << a << " covers " << b;
    };
    const std::string strip = "Menu/DailyReward/Content/RideBonus";
    for (const auto& [width, height] : {std::pair{1280, 720}, {800, 600}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        rt().RunFrames(2);
        const engine::UIRect r = rect(strip);
        EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= width && r.yMax() <= height);
        for (const char* above : {"Countdown", "Hint", "Day1", "Day5", "Day7"})
            apart(strip, std::string("Menu/DailyReward/Content/") + above);
        for (const char* under : {"Overlay/CoinIcon", "Overlay/Coins", "Overlay/GemIcon",
                                  "Overlay/Gems", "Menu/DailyReward/Header/Back"})
            apart("ReminderNotice/Banner", under);
    }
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
    // The labels are sized in the wheel's units, so they fit it at every window shape.
    const auto across = [](const engine::GameObject& go) {
        return engine::RectTransform::Of(go)->screenRect().width;
    };
    const auto prizes = engine::GameObject::FindGameObjectsWithTag(SWManager::kElementTag);
    ASSERT_EQ(prizes.size(), 8u);
    const engine::GameObject* prize = prizes[0];
    for (const auto& [w, h] : {std::pair{720, 1280}, {800, 600}, {1280, 720}}) {
        engine::Screen::SetSize(w, h);
        rt().RunFrames(2);
        EXPECT_NEAR(across(*prize) / across(wheel->gameObject()), 160.0f / 600.0f, 0.01f)
            << w << "x" << h;
    }

    ASSERT_TRUE(Click("Menu/SpinWheel/Content/SWButton"));
    rt().RunFrames(2);
    EXPECT_FALSE(Up("Menu/SpinWheel/Header/Back"));
    // It turns in the screen's plane, whatever the showroom's camera looks at, in
    // every window shape.
    for (const auto& [width, height] : {std::pair{720, 1280}, {800, 600}, {1280, 720}}) {
        engine::Screen::SetSize(width, height);
        rt().RunFrames(10);
        const engine::Quaternion turn = wheel->transform().rotation();
        EXPECT_NEAR(turn.x, 0.0f, 1e-4f) << width << "x" << height;
        EXPECT_NEAR(turn.y, 0.0f, 1e-4f) << width << "x" << height;
    }
    ASSERT_TRUE(rt().RunUntil([&] { return Up("Menu/SpinWheelClaim"); }, 60 * 40));
    const engine::GameObject* won = wheel->winner.get();
    ASSERT_NE(won, nullptr);
    // What it pays is the label under the marker: within half a segment of it.
    const engine::Vector3 hub = wheel->transform().position();
    const engine::Vector3 toWon = won->transform().position() - hub;
    const engine::Vector3 toMarker =
        At("Menu/SpinWheel/Content/SWWinBar")->transform().position() - hub;
    EXPECT_LT(std::acos(glm::dot(glm::normalize(toWon), glm::normalize(toMarker))),
              engine::Mathf::PI / 8.0f);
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
