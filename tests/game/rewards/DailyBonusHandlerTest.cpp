// The daily bonus: its first use offers day 1, a fresh day (24 whole hours)
// moves on, the eighth day serves every day after the seventh, a claim pays
// once and starts a run in the gameplay scene, and stored values that do not
// read never index past the day tables.
#include <chrono>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/rewards/DailyBonusHandler.h"
#include "game/state/PrefKeys.h"
#include "game/state/TickDate.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace game {
namespace {

using std::chrono::hours;

class DailyBonus : public RewardsFixture {
protected:
    DailyBonusHandler* bonus = nullptr;

    DailyBonusHandler& Make() {
        engine::SceneManager::Register(VX_GamePlay_Handler::kGameplayScene, "Gameplay",
                                       [](engine::Scene&) {});
        engine::GameObject& root = engine::GameObject::Create("DailyBonus");
        auto& b = root.AddComponent<DailyBonusHandler>();
        for (int i = 0; i < DailyBonusHandler::kDays; ++i) {
            b._claimButtons.emplace_back(
                engine::GameObject::Create("Claim" + std::to_string(i + 1), &root.transform()));
            b._claimedButtons.emplace_back(
                engine::GameObject::Create("Claimed" + std::to_string(i + 1), &root.transform()));
            b._dailyRewards.push_back(100 * (i + 1));
        }
        bonus = &b;
        rt->Tick(0.0);
        return b;
    }
    /// The one button shown: "Claim3", "Claimed8", or "" when none or several.
    std::string Shown() const {
        std::string shown;
        for (const auto* list : {&bonus->_claimButtons, &bonus->_claimedButtons}) {
            for (const auto& go : *list) {
                if (!go->activeSelf()) continue;
                if (!shown.empty()) return "";
                shown = go->name();
            }
        }
        return shown;
    }
};

TEST_F(DailyBonus, FirstUseOffersDayOneAndAClaimPaysOnceThenRides) {
    Make();
    EXPECT_EQ(Shown(), "Claim1");
    EXPECT_EQ(PrefKeys::FirstTime.Get(), 1);
    EXPECT_EQ(PrefKeys::SavedDayNumber.Get(), 1);
    EXPECT_EQ(PrefKeys::LastDate.Get().front(), '-');
    EXPECT_EQ(TickDate::Read(PrefKeys::LastDate.Get()), Now());

    bonus->OnClaimButtonClicked();
    bonus->OnClaimButtonClicked();  // a second press before the scene goes
    EXPECT_TRUE(log.Contains("Button Clicked:0"));
    EXPECT_EQ(Shown(), "Claimed1");
    EXPECT_EQ(PrefKeys::Score.Get(), 100);
    EXPECT_EQ(PrefKeys::ClaimedForTheDay.Get(), 1);
    rt->Tick(0.0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(),
              VX_GamePlay_Handler::kGameplayScene);

    // Later the same day: claimed; a whole day later: the next day.
    Relaunch(hours(23));
    Make();
    EXPECT_EQ(Shown(), "Claimed1");
    EXPECT_TRUE(log.Contains("Total Diff Days : 0"));
    Relaunch(hours(1));
    Make();
    EXPECT_TRUE(log.Contains("FRESH DAY!!!"));
    EXPECT_EQ(Shown(), "Claim2");
    EXPECT_EQ(PrefKeys::ClaimedForTheDay.Get(), 0);
}

TEST_F(DailyBonus, AfterTheSeventhFreshDayTheEighthServesEveryDay) {
    Make();
    for (int day = 2; day <= 10; ++day) {
        Relaunch(hours(24 * 3));  // missed days count as one fresh day
        Make();
        EXPECT_EQ(PrefKeys::SavedDayNumber.Get(), std::min(day, 8)) << day;
        EXPECT_EQ(Shown(), "Claim" + std::to_string(std::min(day, 8))) << day;
    }
    bonus->OnClaimButtonClicked();
    EXPECT_EQ(PrefKeys::Score.Get(), 800);
}

TEST_F(DailyBonus, StoredValuesThatDoNotReadAndAClockMovedBack) {
    struct Case {
        const char* lastDate;
        int savedDay;
        const char* shown;
    };
    // Unreadable dates are the earliest date: a fresh day. Days out of range: the nearest.
    for (const Case& c :
         {Case{"garbage", 3, "Claim4"}, Case{"", 0, "Claim2"},
          Case{"-99999999999999999999", 12, "Claim8"}, Case{"4611686018427387903", -5, "Claim2"}}) {
        PrefKeys::FirstTime.Set(1);
        PrefKeys::LastDate.Set(c.lastDate);
        PrefKeys::SavedDayNumber.Set(c.savedDay);
        Make();
        EXPECT_EQ(Shown(), c.shown) << c.lastDate;
        engine::World::Destroy(bonus->gameObject());
        rt->Tick(0.0);
    }
    // The clock moved back a week: no fresh day until it passes the last day change again.
    PrefKeys::LastDate.Set(TickDate::Write(Now() + hours(24 * 7)));
    PrefKeys::SavedDayNumber.Set(3);
    Make();
    EXPECT_TRUE(log.Contains("Total Diff Days : -7"));
    EXPECT_EQ(PrefKeys::SavedDayNumber.Get(), 3);
}

}  // namespace
}  // namespace game
