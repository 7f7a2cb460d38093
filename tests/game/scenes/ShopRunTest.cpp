// The upgrades and personal bests through the lanesplit executable: the
// upgrade example buys in the garage and its ride feels it; a run's score
// becomes the best of its mode and level, a later lower score leaves it (while
// the last score's key follows every run), the results say NEW BEST! only when
// the run set it, and a relaunched menu shows the bests on the level button and
// the mode's card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/Launch.h"

namespace {

using Result = engine::testing::LaunchResult;

class ShopRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("lanesplit-best-") + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Result Launch(const std::string& args) const {
        return engine::testing::Launch(std::string(LANESPLIT_EXECUTABLE) + " --headless " +
                                       "--data-dir " + (dir_ / "data").string() + " --config-dir " +
                                       (dir_ / "config").string() + " " + args);
    }
    std::string Script(const char* name, const std::string& text) const {
        const auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    /// A ride on level 1 of OneWay, completed with C after `seconds` of riding; the
    /// script waits for the results and checks what they say about the best.
    Result Ride(const char* name, int seconds, const std::string& resultsCheck) const {
        const std::string script =
            Script(name,
                   "at 0.5 key-down UpArrow\n"
                   "at " +
                       std::to_string(seconds + 5) +
                       " key-down C\n"
                       "after 0.1 key-up C\n"
                       "wait-until active Results/ResultsPanel timeout 30\n" +
                       resultsCheck + "quit\n");
        return Launch("--scene 3 --dev-keys --seconds 120 --pref TutorialPlayed=int:1" +
                      std::string(" --pref ControllerChooiceGiven=int:1 --script ") + script);
    }
    /// The stored integer of `key` in a dump, or -1.
    static int Stored(const std::string& dump, const std::string& key) {
        std::smatch m;
        const std::regex pattern("\"" + key +
                                 "\": \\{\\n    \"kind\": \"int\",\\n    \"value\": (-?\\d+)");
        return std::regex_search(dump, m, pattern) ? std::stoi(m[1]) : -1;
    }
    std::string Dump() const { return Launch("--dump-prefs").out; }
    std::filesystem::path dir_;
};

TEST_F(ShopRun, ABestSurvivesARelaunchAndALowerScoreNeverReplacesIt) {
    const std::string results = "Results/ResultsPanel/Card/Row6/";
    Result r = Ride("long.txt", 10, "wait-until active " + results + "NewBest timeout 2\n");
    ASSERT_EQ(r.code, 0) << r.out;
    std::string dump = Dump();
    const int best = Stored(dump, "personalBestOneWayLevel1");
    ASSERT_GT(best, 0) << dump;
    EXPECT_EQ(Stored(dump, "bestScoreOneWay"), best);  // the last run's score too
    EXPECT_EQ(Stored(dump, "personalBestTwoWayLevel1"), -1);

    // A shorter ride scores less: the last score follows it, the best stays, and the
    // results show the best without the mark.
    r = Ride("short.txt", 2,
             "wait-until text " + results + "PersonalBest PERSONAL BEST " + std::to_string(best) +
                 " timeout 2\n"
                 "wait-until inactive " +
                 results + "NewBest timeout 1\n");
    ASSERT_EQ(r.code, 0) << r.out;
    dump = Dump();
    EXPECT_EQ(Stored(dump, "personalBestOneWayLevel1"), best);
    const int last = Stored(dump, "bestScoreOneWay");
    EXPECT_GT(last, 0);
    EXPECT_LT(last, best);

    // A relaunched menu shows it on the level's button and on the mode's card, beside
    // the last score; a mode never ridden shows none.
    const std::string menu = Script(
        "menu.txt",
        "wait-until scene 2 timeout 10\n"
        "after 1 click Menu/Main/Content/Play\n"
        "wait-until active Menu/Garage timeout 5\n"
        "click Menu/Garage/Footer/Select\n"
        "wait-until active Menu/Modes timeout 5\n"
        "wait-until text Menu/Modes/Content/OneWay/PersonalBest PERSONAL BEST " +
            std::to_string(best) + " timeout 2\n" +
            "wait-until text Menu/Modes/Content/OneWay/BestScore BEST SCORE " +
            std::to_string(last) + " timeout 2\n" +
            "wait-until text Menu/Modes/Content/TwoWay/PersonalBest PERSONAL BEST 0 timeout 2\n"
            "click Menu/Modes/Content/OneWay\n"
            "wait-until active Menu/Levels timeout 5\n"
            "wait-until text Menu/Levels/Content/Pages/Content/Page1/Level1/PersonalBest "
            "PERSONAL BEST " +
            std::to_string(best) + " timeout 2\n" + "quit\n");
    r = Launch("--scene 2 --seconds 60 --pref ShowOnceAtStart=int:1 --script " + menu);
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(ShopRun, TheUpgradeExampleBuysItsUpgradesAndTheRideFeelsThem) {
    // The command line examples/upgrade.txt gives in its header.
    const Result r = Launch(
        "--scene 2 --seed 7 --pref Currency=int:8000 --pref ShowOnceAtStart=int:1"
        " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1"
        " --script " LANESPLIT_EXAMPLES "/upgrade.txt");
    ASSERT_EQ(r.code, 0) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        r.out, m, std::regex("bike: Bike_Scooter at (\\d+) km/h, top speed 140 km/h, nitro")))
        << r.out;
    // Under the nitro it is past the upgraded top speed.
    EXPECT_GT(std::stoi(m[1]), 150) << r.out;
    const std::string dump = Dump();
    EXPECT_EQ(Stored(dump, "Bike_ScooterSpeedLevel"), 5) << dump;
    EXPECT_EQ(Stored(dump, "Bike_ScooterNOS"), 1) << dump;
    // 5 levels at half the shop's prices and the nitro.
    EXPECT_EQ(Stored(dump, "Currency"), 8000 - (150 + 300 + 500 + 800 + 1250) - 4000) << dump;
}

}  // namespace
