// The stored-key catalogue and the preference initialiser on a fresh store.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/state/PlayerPrefsSetter.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

// Clears what an earlier run left but does not create the directory, so the store starts with no
// saved file. Each test passes a name of its own, as a shared one would let tests wipe each
// other's data.
std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(PrefKeys, AbsentKeysReadTheirDefaultsAndEveryKeyIsListedOnce) {
    // The keys take no store argument, so the store has to be alive before the first key is read.
    engine::PreferenceStore store(FreshDir("lanesplit-keys"));
    EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), 0);
    EXPECT_EQ(PrefKeys::soundVolume.Get(), 0.0f);
    EXPECT_EQ(PrefKeys::LastWatchedTime.Get(), "");
    PrefKeys::musicVolume.Set(0.25f);
    EXPECT_EQ(engine::Prefs::GetFloat("musicVolume"), 0.25f);
    // A set drops repeats, so equal sizes prove that no name is listed twice.
    std::set<std::string> names(PrefKeys::kAllFixed.begin(), PrefKeys::kAllFixed.end());
    EXPECT_EQ(names.size(), PrefKeys::kAllFixed.size());
    // Addresses are compared, so the lookup must return the catalogue's own key object and not a
    // copy.
    EXPECT_EQ(&PrefKeys::BestScoreOfMode(2), &PrefKeys::bestScoreTimeAttack);
    EXPECT_EQ(&PrefKeys::BestScoreOfMode(7), &PrefKeys::bestScoreOneWay);
}

TEST(PrefKeys, PerBikeKeysFollowTheBikesName) {
    engine::PreferenceStore store(FreshDir("lanesplit-bike-keys"));
    EXPECT_EQ(PrefKeys::Owned.For("Bike_Scooter"), "Bike_ScooterOwned");
    EXPECT_FALSE(PrefKeys::SpeedLevel.Exists("Bike_Sport"));
    PrefKeys::SpeedLevel.SetInt("Bike_Sport", 3);
    EXPECT_EQ(engine::Prefs::GetInt("Bike_SportSpeedLevel"), 3);
    EXPECT_EQ(PrefKeys::SpeedLevel.GetInt("Bike_Hyper"), 0);
}

TEST(PrefKeys, CreditsSaturateInsteadOfWrapping) {
    engine::PreferenceStore store(FreshDir("lanesplit-credit"));
    constexpr int kMax = 2147483647;
    // Written this way because 2147483648 does not fit an int, so it cannot simply be negated.
    constexpr int kMin = -kMax - 1;
    struct Case {
        int stored;
        // Wider than the stored value, so that an amount such as 2^40 reaches Credit whole.
        int64_t amount;
        int expected;
    } cases[] = {
        {10, 5, 15},
        {2147483645, 350, kMax},
        {kMax, 1, kMax},
        {5, -5, 0},
        {kMin, -1, kMin},
        {0, int64_t{1} << 40, kMax},
        {-10, -(int64_t{1} << 40), kMin},
    };
    for (const Case& c : cases) {
        PrefKeys::Currency.Set(c.stored);
        // For 2147483645 + 350 the sum is 348 past the maximum, so both the returned and the
        // stored value are kMax.
        EXPECT_EQ(PrefKeys::Currency.Credit(c.amount), c.expected) << c.stored << " + " << c.amount;
        EXPECT_EQ(PrefKeys::Currency.Get(), c.expected);
    }

    // In a batch, a second credit of the same key builds on the first.
    PrefKeys::Gems.Set(kMax - 3);
    engine::PreferenceBatch batch;
    PrefKeys::Gems.Credit(batch, 2);
    PrefKeys::Gems.Credit(batch, 2);
    PrefKeys::CurrentDay.Set(batch, 4);
    EXPECT_EQ(PrefKeys::Gems.Get(), kMax - 3);  // nothing written before the commit
    ASSERT_TRUE(engine::Prefs::Commit(batch));
    // kMax - 3 + 2 + 2 is one past the maximum and is clamped. Had the second credit started from
    // the stored value, this would read kMax - 1.
    EXPECT_EQ(PrefKeys::Gems.Get(), kMax);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 4);
}

TEST(PlayerPrefsSetter, SeedsTheUnlockCountersOnceAndResetsTheSoundEveryLaunch) {
    engine::CapturingLogSink log;
    engine::PreferenceStore store(FreshDir("lanesplit-setter"));
    PrefKeys::unlockedMod2Levels.Set(6);
    PrefKeys::soundVolume.Set(0.3f);
    PrefKeys::musicVolume.Set(0.4f);
    engine::Runtime rt;
    // Adding the component seeds the missing counter at once, before any tick, and leaves the
    // stored 6 alone.
    engine::GameObject::Create("Setter").AddComponent<PlayerPrefsSetter>();
    EXPECT_EQ(PrefKeys::unlockedMod1Levels.Get(), 1);
    EXPECT_EQ(PrefKeys::unlockedMod2Levels.Get(), 6);
    EXPECT_EQ(PrefKeys::soundVolume.Get(), 0.3f);  // until its first frame
    rt.Tick(0.02);
    EXPECT_EQ(PrefKeys::soundVolume.Get(), 1.0f);
    EXPECT_EQ(PrefKeys::musicVolume.Get(), 0.4f);
    EXPECT_NE(PlayerPrefsSetter::Instance(), nullptr);
}

}  // namespace
}  // namespace game
