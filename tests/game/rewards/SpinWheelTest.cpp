// The spin wheel and its cooldown on the movable clock: eight elements every
// 45 degrees from the top clockwise; a label of 5 pays 500; one spin per press
// and one payout per spin; the button off after two spins; the win starts the
// cooldown, shown as 1:30:0 with 5400 seconds left, and released when the
// clock passes it; the wheel's reminder replaces the daily one.
#include <chrono>
#include <cmath>

#include "engine/core/Prefab.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/rewards/CoolDownTimer.h"
#include "game/rewards/ExampleSendMessage.h"
#include "game/rewards/SWManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/TickDate.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace game {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

constexpr int kLabels[8] = {5, 1, 10, 2, 20, 3, 8, 4};

class SpinWheel : public RewardsFixture {
protected:
    std::vector<std::unique_ptr<engine::Prefab>> prefabs;
    SWManager* wheel = nullptr;
    engine::Button* spinButton = nullptr;
    engine::GameObject* backButton = nullptr;
    engine::GameObject* claimPanel = nullptr;
    engine::GameObject* receiver = nullptr;

    /// The wheel at (300, 200) of its panel, radius 100, its marker above it.
    SWManager& Make(bool withMarker = true) {
        engine::GameObject& panel = engine::GameObject::Create("SpinWheelPanel");
        panel.transform().SetPosition({40.0f, 30.0f, 0.0f});
        engine::GameObject& root = engine::GameObject::Create("Wheel", &panel.transform());
        root.transform().SetLocalPosition({300.0f, 200.0f, 0.0f});
        if (withMarker) {
            engine::GameObject::Create("SWWinBar", &panel.transform())
                .transform()
                .SetLocalPosition({300.0f, 320.0f, 0.0f});
        }
        spinButton = &engine::GameObject::Create("SWButton", &panel.transform())
                          .AddComponent<engine::Button>();
        engine::GameObject::Create("SWDebugText", &panel.transform()).AddComponent<engine::Text>();
        backButton = &engine::GameObject::Create("Back", &panel.transform());
        claimPanel = &engine::GameObject::Create("ClaimPanel", &panel.transform());
        claimPanel->SetActive(false);
        receiver = &engine::GameObject::Create("Results");
        receiver->AddComponent<ExampleSendMessage>();

        auto& w = root.AddComponent<SWManager>();
        w.radiusX = 100.0f;
        w.isCircular = true;
        w.spinPanelBackBtn = *backButton;
        w.claimPanel = *claimPanel;
        w.SendMessageGO = *receiver;
        for (int label : kLabels) {
            const std::string name = "Prize" + std::to_string(label);
            prefabs.push_back(std::make_unique<engine::Prefab>(
                name, [name, label](engine::Transform* parent) -> engine::GameObject& {
                    engine::GameObject& e = engine::GameObject::Create(name, parent);
                    e.SetTag(SWManager::kElementTag);
                    engine::GameObject::Create("Label", &e.transform())
                        .AddComponent<engine::Text>()
                        .SetText(std::to_string(label));
                    return e;
                }));
            engine::GameObject& templ = prefabs.back()->Instantiate(&panel.transform());
            templ.SetActive(false);
            w.drawElements.emplace_back(templ);
        }
        wheel = &w;
        rt->Tick(0.0);
        return w;
    }
    /// Spins without any turn, so the element at the top (label 5) wins.
    void SpinInPlace() {
        wheel->randomImpulse = false;
        wheel->impulse = 0.0f;
        wheel->Spin();
    }
};

TEST_F(SpinWheel, EightElementsSitEvery45DegreesFromTheTopClockwise) {
    Make();
    EXPECT_FALSE(log.Contains("SW: "));
    const engine::Transform& w = wheel->transform();
    ASSERT_EQ(w.childCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const engine::Transform* e = w.GetChild(i);
        EXPECT_EQ(e->gameObject().name(), "Prize" + std::to_string(kLabels[i]));
        const float a = static_cast<float>(i) * 45.0f * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(e->localPosition().x, 100.0f * std::sin(a), 1e-3f) << i;
        EXPECT_NEAR(e->localPosition().y, 100.0f * std::cos(a), 1e-3f) << i;
        EXPECT_NEAR(e->localPosition().z, 0.0f, 1e-3f) << i;
    }
    EXPECT_EQ(wheel->go.get(), &w.GetChild(7)->gameObject());
    EXPECT_EQ(wheel->SpinButton.get(), spinButton);
    EXPECT_NE(wheel->claimText.get(), nullptr);
    // Element 0 sits right under the marker.
    EXPECT_EQ(SWManager::NearestElement(*engine::GameObject::Find("SWWinBar"))->name(), "Prize5");
}

TEST_F(SpinWheel, ALabelOfFivePays500AndStartsTheCooldownAndTheReminder) {
    PrefKeys::Currency.Set(40);
    Make();
    // A daily reminder is pending; the wheel's replaces it.
    NativeAndroidNotification::instance()->UpdateDailyRewardNotification();
    SpinInPlace();
    rt->Tick(0.0);
    EXPECT_FALSE(backButton->activeSelf());
    EXPECT_FALSE(spinButton->enabled());
    Seconds(1.0);
    EXPECT_EQ(wheel->winner->name(), "Prize5");
    EXPECT_EQ(wheel->claimText->text(), "You Won 500 Cash");
    EXPECT_EQ(PrefKeys::Currency.Get(), 540);
    EXPECT_TRUE(claimPanel->activeSelf());
    EXPECT_LE(Now() - TickDate::Read(PrefKeys::LastWatchedTime.Get()), seconds(1));
    ASSERT_EQ(service->scheduled().size(), 1u);
    EXPECT_EQ(service->scheduled()[0].text, "wheel");
    EXPECT_TRUE(log.Contains("Send Message - Winnner: Prize5"));
    EXPECT_TRUE(spinButton->enabled());  // one spin left in this visit
    EXPECT_FALSE(backButton->activeSelf());
}

TEST_F(SpinWheel, OneSpinPerPressAndTheButtonOffAfterTwoSpins) {
    Make();
    SpinInPlace();
    wheel->Spin();  // pressed twice in one frame
    rt->Tick(0.0);
    wheel->Spin();  // pressed again while it turns
    Seconds(1.0);
    EXPECT_EQ(wheel->numOfDraws, 1);
    EXPECT_EQ(PrefKeys::Currency.Get(), 500);
    EXPECT_TRUE(spinButton->enabled());

    // The second spin turns for real and pays the element it stops under.
    wheel->randomImpulse = true;
    wheel->impulse = 10.0f;
    wheel->Spin();
    rt->Tick(0.0);
    EXPECT_GT(wheel->speed.y, 5.0f);
    Seconds(30.0);
    ASSERT_FALSE(wheel->spinning());
    EXPECT_EQ(wheel->numOfDraws, 0);
    EXPECT_FALSE(spinButton->enabled());  // until the menu is loaded again
    const engine::GameObject* won = wheel->winner.get();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won, SWManager::NearestElement(*engine::GameObject::Find("SWWinBar")));
    const int label = std::stoi(won->GetComponentInChildren<engine::Text>()->text());
    EXPECT_EQ(PrefKeys::Currency.Get(), 500 + 100 * label);
    wheel->Spin();
    Seconds(2.0);
    EXPECT_EQ(PrefKeys::Currency.Get(), 500 + 100 * label);
}

TEST_F(SpinWheel, WithoutAMarkerNothingIsPaid) {
    Make(/*withMarker=*/false);
    SpinInPlace();
    Seconds(1.0);
    EXPECT_TRUE(log.Contains("SW: No winning bar found. Rename a canvas element as SWWinBar."));
    EXPECT_EQ(wheel->winner.get(), nullptr);
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
}

class Cooldown : public RewardsFixture {
protected:
    CoolDownTimer* timer = nullptr;
    engine::Button* button = nullptr;

    CoolDownTimer& Make(bool active = true) {
        engine::GameObject& go = engine::GameObject::Create("SpinWheelButton");
        go.SetActive(false);
        button = &go.AddComponent<engine::Button>();
        auto& t = go.AddComponent<CoolDownTimer>();
        t.TimerData = engine::GameObject::Create("Locked", &go.transform());
        t.TimerText = t.TimerData->AddComponent<engine::Text>();
        t.WatchVideoData = engine::GameObject::Create("Free", &go.transform());
        t.TimerData->SetActive(false);
        timer = &t;
        go.SetActive(active);
        return t;
    }
    bool Locked() const {
        return !button->interactable() && timer->TimerData->activeSelf() &&
               !timer->WatchVideoData->activeSelf();
    }
};

TEST_F(Cooldown, ShowsTheTimeLeftAndReleasesWhenTheClockPassesIt) {
    EXPECT_EQ(CoolDownTimer::TimerString(5400.0), "1:30:0");
    EXPECT_EQ(CoolDownTimer::TimerString(7199.5), "1:59:59");
    PrefKeys::LastWatchedTime.Set(TickDate::Write(Now() - seconds(1800)));
    Make();
    EXPECT_TRUE(Locked());
    EXPECT_EQ(timer->TimerText->text(), "1:30:0");
    Seconds(1.0);
    EXPECT_EQ(timer->TimerText->text(), "1:29:59");
    clock->Advance(seconds(5390));
    Seconds(1.0);
    EXPECT_EQ(timer->TimerText->text(), "0:0:8");
    clock->Advance(seconds(10));
    Seconds(1.0);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(timer->WatchVideoData->activeSelf());
}

TEST_F(Cooldown, NothingStoredLeavesTheButtonAndOldWinsAreFree) {
    Make();
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(timer->TimerData->activeSelf());
    EXPECT_TRUE(timer->WatchVideoData->activeSelf());

    // More than two hours after the win: free at once, and the check restarts the
    // reference time, so a second check right after locks for a full cooldown.
    PrefKeys::LastWatchedTime.Set(TickDate::Write(Now() - seconds(7201)));
    timer->gameObject().SetActive(false);
    timer->gameObject().SetActive(true);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(timer->isDealayCompleteForVideoAds());
    EXPECT_TRUE(Locked());
    EXPECT_EQ(timer->TimerText->text(), "2:0:0");
}

TEST_F(Cooldown, AButtonPutAwayWhileLockedIsFreeWhenShownAfterTheCooldown) {
    PrefKeys::LastWatchedTime.Set(TickDate::Write(Now()));
    Make();
    EXPECT_TRUE(Locked());
    timer->gameObject().SetActive(false);  // the menu shows another panel
    clock->Advance(hours(3));
    timer->gameObject().SetActive(true);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(button->interactable());
    // A stored time that does not read is long past.
    PrefKeys::LastWatchedTime.Set("not a date");
    timer->gameObject().SetActive(false);
    timer->gameObject().SetActive(true);
    EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace game
