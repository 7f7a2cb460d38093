// The lanesplit executable riding a run headless from the stored choices,
// driven by a script, and a second launch on the same data dir.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Launch.h"

namespace {

using Result = engine::testing::LaunchResult;

class LanesplitRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("lanesplit-run-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    /// The executable with `args`, its config dir in the test's folder (no test reads the
    /// player's own files).
    Result Launch(const std::string& args) const {
        return engine::testing::Launch(std::string(LANESPLIT_EXECUTABLE) + " " + args +
                                       " --config-dir " + (dir_ / "config").string());
    }
    std::string Script(const char* name, const char* text) {
        const auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Args() const {
        return "--headless --scene 3 --data-dir " + (dir_ / "data").string() +
               " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1";
    }
    std::filesystem::path dir_;
};

TEST_F(LanesplitRun, AScriptSteersBrakesAndPausesTwice) {
    const std::string script = Script("ride.txt",
                                      "at 0.5 key-down UpArrow\n"
                                      "at 8 key-down LeftArrow\n"
                                      "after 0.4 key-up LeftArrow\n"
                                      "after 1 key-down RightArrow\n"
                                      "after 0.4 key-up RightArrow\n"
                                      "at 12 click Canvas/PauseButton\n"
                                      "after 1 click Panels/PauseMenu/Buttons/Resume\n"
                                      "at 16 key-down Space\n"
                                      "after 1 key-up Space\n");
    const Result r = Launch(Args() + " --seconds 20 --script " + script);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("scaled 19.0"), std::string::npos) << r.out;  // one second paused
    EXPECT_NE(r.out.find("ride: distance 0."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("outcome: "), std::string::npos) << r.out;
}

TEST_F(LanesplitRun, ASecondLaunchSeesTheStoredScoreAndPlayCount) {
    // C completes the level; the run's totals are stored a second later.
    const std::string script = Script("finish.txt",
                                      "at 0.5 key-down UpArrow\n"
                                      "at 9 key-down C\n"
                                      "after 0.1 key-up C\n");
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        const Result r = Launch(Args() + " --dev-keys --seconds 11 --script " + script);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("outcome: completed"), std::string::npos) << r.out;
        const Result dump = Launch("--data-dir " + (dir_ / "data").string() + " --dump-prefs");
        // The store's JSON and nothing else, whether or not there is a display.
        EXPECT_EQ(dump.out.rfind('{', 0), 0u) << dump.out;
        EXPECT_NE(dump.out.find("\"TotalPlayedCount\": {\n    \"kind\": \"int\",\n    \"value\": " +
                                std::to_string(launch)),
                  std::string::npos)
            << dump.out;
        EXPECT_NE(dump.out.find("\"bestScoreOneWay\""), std::string::npos) << dump.out;
        EXPECT_NE(
            dump.out.find("\"unlockedMod1Levels\": {\n    \"kind\": \"int\",\n    \"value\": 2"),
            std::string::npos)
            << dump.out;
    }
}

TEST_F(LanesplitRun, TheDumpReadsOutTheTypedPerBikeKeys) {
    const std::string data = "--data-dir " + (dir_ / "data").string();
    const Result dump =
        Launch(data + " --pref Bike_01Turbo=int:1" +
               " --pref Bike_01BodyColor=text:AAAAgD8AAAAAAAAAAAAAgD8=" + " --dump-prefs");
    ASSERT_EQ(dump.code, 0) << dump.out;
    EXPECT_NE(dump.out.find("\"Bike_01Turbo\": {\n    \"kind\": \"int\",\n    \"value\": 1,\n"
                            "    \"decoded\": true\n"),
              std::string::npos)
        << dump.out;
    EXPECT_NE(dump.out.find("\"color\": {\n        \"r\": 1.0,"), std::string::npos) << dump.out;
}

TEST_F(LanesplitRun, TheWorkedExampleScriptRidesAsDocumented) {
    // The command line examples/ride.txt gives in its header.
    const Result r = Launch("--headless --scene 3 --seed 7 --data-dir " + (dir_ / "data").string() +
                            " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1" +
                            " --script " + LANESPLIT_EXAMPLES + "/ride.txt");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("outcome: riding"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ride: distance 0.000"), std::string::npos) << r.out;
    // The options' camera roll switch, clicked by the script, was saved.
    std::ifstream in(dir_ / "config" / "settings.json");
    const std::string settings((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(settings.find("\"tiltCamera\": false"), std::string::npos) << settings;
}

TEST_F(LanesplitRun, TheAutopilotRidesOnAfterNextWhileTheScriptLasts) {
    // Level 10 completed, then Next: the level after it is level 1, ridden to its results.
    const std::string script = Script("next.txt",
                                      "wait-until active Results/ResultsPanel timeout 300\n"
                                      "after 1 click Results/ResultsPanel/Card/NextButton\n"
                                      "wait-until inactive Results/ResultsPanel timeout 30\n"
                                      "wait-until active Results/ResultsPanel timeout 300\n");
    const Result r = Launch(Args() + " --autopilot --seed 3 --pref CurrentLevelNo=int:10" +
                            " --script " + script);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("outcome: "), std::string::npos) << r.out;
    const Result dump = Launch("--data-dir " + (dir_ / "data").string() + " --dump-prefs");
    EXPECT_NE(dump.out.find("\"TotalPlayedCount\": {\n    \"kind\": \"int\",\n    \"value\": 2"),
              std::string::npos)
        << dump.out;
    EXPECT_NE(dump.out.find("\"CurrentLevelNo\": {\n    \"kind\": \"int\",\n    \"value\": 1\n"),
              std::string::npos)
        << dump.out;
}

TEST_F(LanesplitRun, TheSameSeedAndScriptReplayExactly) {
    const std::string script = Script("weave.txt",
                                      "at 0.5 key-down UpArrow\n"
                                      "at 6 key-down LeftArrow\n"
                                      "after 0.6 key-up LeftArrow\n"
                                      "at 9 key-down RightArrow\n"
                                      "after 0.6 key-up RightArrow\n");
    auto ride = [&](const char* data, int seed) {
        return Launch("--headless --scene 3 --seconds 15 --seed " + std::to_string(seed) +
                      " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1" +
                      " --pref CurrentLevelNo=int:10 --data-dir " + (dir_ / data).string() +
                      " --script " + script);
    };
    const Result first = ride("a", 7);
    const Result second = ride("b", 7);
    const Result other = ride("c", 8);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, other.out);  // the seed drives the traffic
}

TEST_F(LanesplitRun, AMalformedAssetStopsTheLaunchBeforeAnythingIsWritten) {
    const auto assets = dir_ / "assets";
    std::filesystem::copy(LANESPLIT_SOURCE_ASSETS, assets,
                          std::filesystem::copy_options::recursive);
    std::ofstream(assets / "levels.json") << "{\"levels\": [{\"distance\": \"far\"}]}";
    setenv("LANESPLIT_ASSETS_DIR", assets.c_str(), 1);
    const Result r = Launch("--headless --data-dir " + (dir_ / "data").string());
    unsetenv("LANESPLIT_ASSETS_DIR");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("levels.json: /levels: expected 10 entries, found 1"), std::string::npos)
        << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

}  // namespace
