// The seven-day reward on the movable clock: the first launch offers day 1 and
// opens the panel once per launch; the advert's reward credits after the
// hand-out, advances the day, sets the next time 24 h later and schedules the
// reminder; day 7 wraps to day 1; three days later only the next day is
// offered; the countdown shows the hours of the day; text that does not read
// makes a reward available; a hand-out cut short or a failed write never pays
// twice nor loses the day.
#include <sqlite3.h>

#include <chrono>

#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/SevenDayBonusReward.h"
#include "game/state/DateText.h"
#include "game/state/PrefKeys.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace game {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class SevenDay : public RewardsFixture {
protected:
    SevenDayBonusReward* reward = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* exitButton = nullptr;
    engine::GameObject* coins = nullptr;

    /// The panel as the menu builds it; `panelShown` is how the scene leaves it.
    SevenDayBonusReward& Make(bool panelShown = false) {
        engine::GameObject& canvas = engine::GameObject::Create("Menu");
        panel = &engine::GameObject::Create("DailyRewardPanel", &canvas.transform());
        panel->SetActive(panelShown);
        exitButton = &engine::GameObject::Create("Close", &panel->transform());
        coins = &engine::GameObject::Create("Coins", &panel->transform());
        auto& coinsRect = coins->AddComponent<engine::RectTransform>();
        coins->SetActive(false);
        auto& r = canvas.AddComponent<SevenDayBonusReward>();
        r.dailyRewardPanel = *panel;
        r.rewardScreenExitBtn = *exitButton;
        r.coinsParticals = coinsRect;
        r.countdownText = engine::GameObject::Create("Countdown", &panel->transform())
                              .AddComponent<engine::Text>();
        for (int i = 0; i < SevenDayBonusReward::kDays; ++i) {
            engine::GameObject& day =
                engine::GameObject::Create("Day" + std::to_string(i + 1), &panel->transform());
            r.rewards.push_back({"DAY " + std::to_string(i + 1), 100 * (i + 1), i == 2 ? 5 : 0});
            r.claimButton.emplace_back(engine::GameObject::Create("Claim", &day.transform())
                                           .AddComponent<engine::Button>());
            r.highLighter.emplace_back(engine::GameObject::Create("Highlight", &day.transform())
                                           .AddComponent<engine::Button>());
            r.rewardAmountText.emplace_back(engine::GameObject::Create("Amount", &day.transform()));
            r.claimedText.emplace_back(engine::GameObject::Create("Claimed", &day.transform()));
        }
        reward = &r;
        return r;
    }

    bool Offered(int day) const {
        return reward->isRewardAvailable && reward->currentDay == day &&
               reward->claimButton[static_cast<size_t>(day)]->interactable() &&
               reward->highLighter[static_cast<size_t>(day)]->gameObject().activeSelf();
    }
    /// The facade's reward callback once the advert has been watched, and the whole hand-out.
    void Earn() {
        reward->DailyRewardAdd();
        Seconds(6.0);
    }
};

TEST_F(SevenDay, FirstLaunchOffersDayOneAndThePanelOpensOncePerLaunch) {
    Make();
    rt->Tick(0.0);
    EXPECT_TRUE(Offered(0));
    EXPECT_TRUE(panel->activeSelf());  // opened by itself
    EXPECT_EQ(reward->countdownText->text(), "NOW YOU CAN CLAIM YOUR REWARD!");
    EXPECT_EQ(PrefKeys::ShowOnceAtStart.Get(), 1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(reward->rewardAmountText[static_cast<size_t>(i)]->activeSelf()) << i;
        EXPECT_FALSE(reward->claimedText[static_cast<size_t>(i)]->activeSelf()) << i;
    }

    // The menu is loaded again in the same launch: the panel is left as the scene has it.
    panel->SetActive(false);
    Make();
    rt->Tick(0.0);
    EXPECT_FALSE(panel->activeSelf());

    // The next launch (the start scene clears the flag) opens it again while a reward waits.
    Relaunch(hours(1));
    PrefKeys::ShowOnceAtStart.Set(0);
    Make();
    rt->Tick(0.0);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SevenDay, TheWatchedAdvertsRewardCreditsAfterTheHandOutAndMovesOnADay) {
    PrefKeys::Currency.Set(1000);
    Make(true);
    rt->Tick(0.0);
    const engine::Instant earned = Now();
    reward->ClaimReward();  // no advert facade in this build: nothing is handed out
    EXPECT_EQ(reward->rewardClaimText, "YOU GOT 100 COINS");
    EXPECT_FALSE(reward->handingOut());

    reward->DailyRewardAdd();
    EXPECT_TRUE(service->scheduled().empty());  // with the credit
    EXPECT_FALSE(exitButton->activeSelf());
    EXPECT_FALSE(reward->claimButton[0]->interactable());  // nothing more while it runs
    Seconds(2.6);
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_EQ(PrefKeys::Currency.Get(), 1000);
    Seconds(2.0);
    EXPECT_EQ(PrefKeys::Currency.Get(), 1100);  // the coins have landed
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 1);
    const engine::Instant next = DateText::Read(PrefKeys::NextRewardTime.Get());
    EXPECT_GE(next - earned, hours(24) + seconds(4));
    EXPECT_LE(next - earned, hours(24) + seconds(5));
    // The reminder falls due with the next reward.
    ASSERT_EQ(service->scheduled().size(), 1u);
    EXPECT_EQ(service->scheduled()[0].text, "daily");
    EXPECT_LT(service->scheduled()[0].fireTime - next, seconds(1));
    EXPECT_GE(service->scheduled()[0].fireTime, next);
    EXPECT_FALSE(exitButton->activeSelf());
    Seconds(1.0);
    EXPECT_TRUE(exitButton->activeSelf());
    EXPECT_FALSE(coins->activeSelf());
    EXPECT_FALSE(reward->isRewardAvailable);
    EXPECT_TRUE(reward->claimedText[0]->activeSelf());
    EXPECT_FALSE(reward->rewardAmountText[0]->activeSelf());
    EXPECT_EQ(reward->countdownText->text(), "YOU CAN CLAIM YOUR NEXT REWARD AFTER 23:59:58");

    // The next day's reward comes 24 hours after the hand-out, and stays.
    clock->Advance(hours(23));
    rt->Tick(0.0);
    EXPECT_FALSE(reward->isRewardAvailable);
    clock->Advance(hours(1));
    rt->Tick(0.0);
    EXPECT_TRUE(Offered(1));
}

TEST_F(SevenDay, ASecondRewardWhileOneIsHandedOutIsNotAnotherDay) {
    Make(true);
    rt->Tick(0.0);
    reward->DailyRewardAdd();
    reward->ClaimReward();
    reward->DailyRewardAdd();
    Seconds(6.0);
    EXPECT_EQ(PrefKeys::Currency.Get(), 100);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 1);
}

TEST_F(SevenDay, DaySevenWrapsToDayOneTwentyFourHoursLater) {
    PrefKeys::CurrentDay.Set(6);
    Make(true);
    rt->Tick(0.0);
    EXPECT_TRUE(Offered(6));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(reward->claimedText[static_cast<size_t>(i)]->activeSelf()) << i;
    Earn();
    EXPECT_EQ(PrefKeys::Currency.Get(), 700);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 0);
    clock->Advance(hours(24));
    rt->Tick(0.0);
    EXPECT_TRUE(Offered(0));
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(reward->claimedText[static_cast<size_t>(i)]->activeSelf()) << i;
}

TEST_F(SevenDay, ThreeDaysLaterOnlyTheNextDayIsOffered) {
    Make(true);
    rt->Tick(0.0);
    Earn();
    Relaunch(hours(72));
    Make(true);
    rt->Tick(0.0);
    EXPECT_TRUE(Offered(1));
    EXPECT_FALSE(reward->claimButton[2]->interactable());
    Earn();
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 2);
    EXPECT_EQ(PrefKeys::Currency.Get(), 100 + 200);
    EXPECT_FALSE(reward->isRewardAvailable);
}

TEST_F(SevenDay, TheCountdownShowsTheHoursOfTheDayTwoDigitsEach) {
    EXPECT_EQ(SevenDayBonusReward::CountdownText(hours(1) + minutes(2) + seconds(3)),
              "YOU CAN CLAIM YOUR NEXT REWARD AFTER 01:02:03");
    // Longer than a day (the device's clock was moved back): only the hours of the day.
    PrefKeys::NextRewardTime.Set(DateText::Write(Now() + hours(50) + minutes(2) + seconds(3)));
    Make(true);
    rt->Tick(0.0);
    EXPECT_FALSE(reward->isRewardAvailable);
    EXPECT_EQ(reward->countdownText->text(), "YOU CAN CLAIM YOUR NEXT REWARD AFTER 02:02:03");
    EXPECT_FALSE(reward->highLighter[0]->gameObject().activeSelf());
}

TEST_F(SevenDay, StoredValuesThatDoNotReadStillGiveARewardDay) {
    struct Case {
        const char* nextRewardTime;
        int currentDay;
        int offered;
    };
    for (const Case& c : {Case{"not a date", 3, 3}, Case{"", 9, 6}, Case{"13/45/2024", -4, 0},
                          Case{"12/31/0000 00:00:00", 2, 2}}) {
        PrefKeys::NextRewardTime.Set(c.nextRewardTime);
        PrefKeys::CurrentDay.Set(c.currentDay);
        Make(true);
        rt->Tick(0.0);
        EXPECT_TRUE(Offered(c.offered)) << c.nextRewardTime << " " << c.currentDay;
        panel->SetActive(false);
    }
}

TEST_F(SevenDay, LeavingDuringTheHandOutNeverPaysTwiceNorLosesTheDay) {
    // Put away after the coins landed: the day has moved on with them.
    Make(true);
    rt->Tick(0.0);
    reward->DailyRewardAdd();
    Seconds(4.8);
    EXPECT_EQ(PrefKeys::Currency.Get(), 100);
    reward->gameObject().SetActive(false);
    Relaunch(minutes(1));
    Make(true);
    rt->Tick(0.0);
    EXPECT_EQ(reward->currentDay, 1);
    EXPECT_FALSE(reward->isRewardAvailable);
    EXPECT_EQ(PrefKeys::Currency.Get(), 100);

    // Put away before they landed: the watched advert's reward is credited at once, once.
    clock->Advance(hours(24));
    rt->Tick(0.0);
    reward->DailyRewardAdd();
    Seconds(1.0);
    reward->gameObject().SetActive(false);
    EXPECT_EQ(PrefKeys::Currency.Get(), 300);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 2);
    reward->gameObject().SetActive(true);
    EXPECT_TRUE(exitButton->activeSelf());
    Seconds(6.0);
    EXPECT_EQ(PrefKeys::Currency.Get(), 300);

    // Closed before they landed: the same, as the game goes down.
    clock->Advance(hours(24));
    rt->Tick(0.0);
    reward->DailyRewardAdd();
    Seconds(1.0);
    Relaunch(minutes(1));
    EXPECT_EQ(PrefKeys::Currency.Get(), 600);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 3);
}

TEST_F(SevenDay, TheCreditAndTheNextDayAreOneWriteAllOrNothing) {
    PrefKeys::Currency.Set(50);
    const DailyRewardData day3{"DAY 3", 300, 5};
    // The disk fails on the last write of the transaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER fail_next BEFORE INSERT ON prefs"
                           " WHEN NEW.key = 'NextRewardTime'"
                           " BEGIN SELECT RAISE(ABORT, 'disk gone'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::PreferenceBatch batch;
    SevenDayBonusReward::HandOutBatch(batch, day3, 2, Now() + hours(24));
    EXPECT_FALSE(engine::Prefs::Commit(batch));
    EXPECT_EQ(PrefKeys::Currency.Get(), 50);
    EXPECT_EQ(PrefKeys::Gems.Get(), 0);
    EXPECT_FALSE(PrefKeys::CurrentDay.Exists());

    // The component keeps the day claimable when its write fails.
    PrefKeys::CurrentDay.Set(2);
    Make(true);
    rt->Tick(0.0);
    Earn();
    EXPECT_TRUE(log.Contains("could not be stored"));
    EXPECT_TRUE(Offered(2));
    EXPECT_EQ(PrefKeys::Currency.Get(), 50);
    EXPECT_TRUE(service->scheduled().empty()) << "no reminder of a reward still waiting";

    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER fail_next", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    Relaunch(seconds(1));
    ASSERT_TRUE(engine::Prefs::Commit(batch));
    EXPECT_EQ(PrefKeys::Currency.Get(), 350);
    EXPECT_EQ(PrefKeys::Gems.Get(), 5);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 3);
}

TEST_F(SevenDay, BalancesSaturateInsteadOfWrapping) {
    PrefKeys::Currency.Set(2147483600);
    Make(true);
    rt->Tick(0.0);
    Earn();
    EXPECT_EQ(PrefKeys::Currency.Get(), 2147483647);
}

}  // namespace
}  // namespace game
