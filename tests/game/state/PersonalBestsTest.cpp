// The best score of each mode and level: its keys, and a record that only ever
// rises.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/state/PersonalBests.h"

namespace game {
namespace {

TEST(PersonalBests, KeysNameTheModeAndLevelAsTheyPlay) {
    EXPECT_EQ(PersonalBests::Key(0, 1), "personalBestOneWayLevel1");
    EXPECT_EQ(PersonalBests::Key(2, 10), "personalBestTimeAttackLevel10");
    EXPECT_EQ(PersonalBests::Key(3, 4), "personalBestBombLevel4");
    // Any other mode plays as OneWay; a level outside 1..10 as the nearest one.
    EXPECT_EQ(PersonalBests::Key(7, 0), "personalBestOneWayLevel1");
    EXPECT_EQ(PersonalBests::Key(-1, 12), "personalBestOneWayLevel10");
}

TEST(PersonalBests, ARecordOnlyRisesAndEachModeAndLevelKeepsItsOwn) {
    const auto dir = std::filesystem::temp_directory_path() / "lanesplit-bests";
    std::filesystem::remove_all(dir);
    engine::PreferenceStore store(dir);
    auto record = [](int mode, int level, int score) {
        engine::PreferenceBatch batch;
        const bool set = PersonalBests::Record(batch, mode, level, score);
        EXPECT_TRUE(engine::Prefs::Commit(batch) || batch.empty());
        return set;
    };
    EXPECT_FALSE(record(0, 3, 0));  // no score is no best
    EXPECT_FALSE(PersonalBests::Has(0, 3));
    EXPECT_TRUE(record(0, 3, 500));
    EXPECT_FALSE(record(0, 3, 499));
    EXPECT_FALSE(record(0, 3, 500));  // equalling it is not beating it
    EXPECT_EQ(PersonalBests::Get(0, 3), 500);
    EXPECT_TRUE(record(0, 3, 501));
    EXPECT_TRUE(record(0, 5, 90));
    EXPECT_TRUE(record(2, 3, 9000));
    EXPECT_EQ(PersonalBests::Get(0, 3), 501);
    EXPECT_EQ(PersonalBests::Get(0, 5), 90);
    EXPECT_EQ(PersonalBests::BestOfMode(0), 501);
    EXPECT_EQ(PersonalBests::BestOfMode(2), 9000);
    EXPECT_EQ(PersonalBests::BestOfMode(1), 0);
    // A stored value below zero (edited by hand) reads as no best and is beaten.
    engine::Prefs::SetInt(PersonalBests::Key(3, 1), -40);
    EXPECT_EQ(PersonalBests::Get(3, 1), 0);
    EXPECT_TRUE(record(3, 1, 1));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
