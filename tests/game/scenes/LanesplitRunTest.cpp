// The lanesplit executable riding a run headless from the stored choices,
// driven by a script, and a second launch on the same data dir.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Launch.h"
#include "tests/support/Spawned.h"

namespace {

using Result = engine::testing::LaunchResult;

// Each test runs the real executable as a separate process through Launch and sees only its exit
// code, its captured output and the files it leaves. What a ride stored is read back by a further
// launch with --dump-prefs on the same data dir, so the tests share no memory with the game.
// Launches within one test build on each other's stored values; SetUp gives the next test an empty
// folder.
class LanesplitRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               // The process id keeps the runs of other checkouts on this machine apart.
               (std::string("lanesplit-run-") + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder of the same name may be left from an earlier
        // run, and its stored counts would spoil the expectations. Removing a missing folder is no
        // error. The folder has to be made again here because Script opens files in it, and a file
        // stream does not create directories.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    /// The executable with `args`, its config dir in the test's folder (no test reads the
    /// player's own files).
    Result Launch(const std::string& args) const {
        // The command is one string joined with spaces and without quotes, so no argument or path
        // in it may contain a space. It also lets a test pass a shell redirection inside `args`;
        // --config-dir then follows the redirection, which a shell accepts.
        return engine::testing::Launch(std::string(LANESPLIT_EXECUTABLE) + " " + args +
                                       " --config-dir " + (dir_ / "config").string());
    }
    std::string Script(const char* name, const char* text) {
        const auto path = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // launch that is given the returned path therefore finds the whole script. An existing
        // script of the same name is replaced.
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Args() const {
        // Goes straight to scene 3 without the menus. The data dir is the same on each call, so
        // two launches with these arguments in one test share their stored values.
        return "--headless --scene 3 --data-dir " + (dir_ / "data").string() +
               " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1";
    }
    // Holds the scripts, config and data of one test. SetUp creates only this folder, not data
    // inside it, which lets a test check that a failed launch created no data dir.
    std::filesystem::path dir_;
};

TEST_F(LanesplitRun, AScriptSteersBrakesAndPausesTwice) {
    // "at" counts from the start of the run and "after" from the line before it. Left is held from
    // 8 to 8.4, right from 9.4 to 9.8, the pause lasts from 12 to 13 and Space is held from 16 to
    // 17. The script's clock has to go on during the pause, or the click on Resume would never
    // come.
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
    // Twenty seconds less the one between PauseButton and Resume leave 19 of scaled time. The text
    // stops after the first decimal, so 19.0 followed by further digits passes too.
    EXPECT_NE(r.out.find("scaled 19.0"), std::string::npos) << r.out;  // one second paused
    // Fixes only the whole part: the distance is below 1 in the unit the ride prints.
    EXPECT_NE(r.out.find("ride: distance 0."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("outcome: "), std::string::npos) << r.out;
}

TEST_F(LanesplitRun, ASecondLaunchSeesTheStoredScoreAndPlayCount) {
    // C completes the level; the run's totals are stored a second later.
    const std::string script = Script("finish.txt",
                                      "at 0.5 key-down UpArrow\n"
                                      "at 9 key-down C\n"
                                      "after 0.1 key-up C\n");
    // Both launches use one data dir, so the play count equals the loop variable: 1 after the
    // first ride and 2 after the second. A count kept only in memory would read 1 twice.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        // C goes down at 9 and the totals are stored about a second later, near 10. Ending at 11
        // leaves a second to spare; a shorter run could stop before the totals are written.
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
        // Only the key is looked for, since the score itself depends on how the ride went.
        EXPECT_NE(dump.out.find("\"bestScoreOneWay\""), std::string::npos) << dump.out;
        // Expected to be 2 after both launches: the first completion opens level 2, and the second
        // must not raise the number to 3.
        EXPECT_NE(
            dump.out.find("\"unlockedMod1Levels\": {\n    \"kind\": \"int\",\n    \"value\": 2"),
            std::string::npos)
            << dump.out;
    }
}

TEST_F(LanesplitRun, FromAnEmptyDataDirThroughTheMenusIntoARunAndBack) {
    // Consent, loading, a menu at 0 coins and gems, a bike one can't afford, the free
    // bike, mode 0 and level 1 (the only one playable), a run completed with C, its
    // results and back to the menu.
    const std::string first =
        Script("first.txt",
               "wait-until active Consent/ConsentPanel timeout 5\n"
               "click Consent/ConsentPanel/Accept\n"
               "wait-until scene 1 timeout 5\n"
               "wait-until scene 2 timeout 10\n"
               "wait-until text Overlay/Coins 0 timeout 2\n"
               "wait-until text Overlay/Gems 0 timeout 2\n"
               "click Menu/Main/Content/Play\n"
               "wait-until active Menu/Garage timeout 5\n"
               "click Menu/Garage/Content/Next\n"
               "click Menu/Garage/Footer/Buy\n"
               "wait-until active Menu/Garage/BuyPanel timeout 2\n"
               "click Menu/Garage/BuyPanel/Card/WithCoins\n"
               "wait-until active Menu/Garage/NotEnough timeout 2\n"
               "click Menu/Garage/NotEnough/Card/Ok\n"
               "click Menu/Garage/Content/Previous\n"
               "click Menu/Garage/Footer/Select\n"
               "wait-until active Menu/Modes timeout 5\n"
               "click Menu/Modes/Content/OneWay\n"
               "wait-until active Menu/Levels timeout 5\n"
               "wait-until active Menu/Levels/Content/Pages/Content/Page1/Level1/Unlock timeout 2\n"
               "wait-until active Menu/Levels/Content/Pages/Content/Page1/Level2/Locked timeout 2\n"
               "click Menu/Levels/Footer/Ride\n"
               "wait-until scene 3 timeout 10\n"
               "after 6 key-down C\n"
               "after 0.1 key-up C\n"
               "wait-until active Results/ResultsPanel timeout 30\n"
               "wait-until active Results/ResultsPanel/Card/MenuButton timeout 5\n"
               "after 1 click Results/ResultsPanel/Card/MenuButton\n"
               "wait-until scene 2 timeout 10\n"
               "wait-until active Menu/Main timeout 5\n"
               "quit\n");
    const std::string data = (dir_ / "data").string();
    // The 120 seconds are only an upper limit, as the script ends the run itself with quit. No
    // --pref is given, so the balances, the consent and the bikes all start from nothing stored.
    Result r =
        Launch("--headless --dev-keys --seconds 120 --data-dir " + data + " --script " + first);
    // The script's waits have no expectation of their own in the test, so it relies on the exit
    // code to report a step that did not come about.
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("scene 2"), std::string::npos) << r.out;
    Result dump = Launch("--data-dir " + data + " --dump-prefs");
    // The first three texts include the line break after the value, so a stored 1 cannot be
    // mistaken for 10 or 12. For the bike only the presence of its ownership key counts.
    for (const char* stored :
         {"\"Consent\": {\n    \"kind\": \"int\",\n    \"value\": 1\n",
          "\"TotalPlayedCount\": {\n    \"kind\": \"int\",\n    \"value\": 1\n",
          "\"unlockedMod1Levels\": {\n    \"kind\": \"int\",\n    \"value\": 2\n",
          "\"Bike_ScooterOwned\""})
        EXPECT_NE(dump.out.find(stored), std::string::npos) << stored << dump.out;
    // The script tried to buy this bike with 0 coins. A refused purchase must leave no ownership
    // key at all, not one with the value 0.
    EXPECT_EQ(dump.out.find("\"Bike_RoadsterOwned\""), std::string::npos) << dump.out;

    // The second launch goes straight to the loading scene. Exactly the price buys the
    // second bike (coins 0), gems buy the third and leave the coins alone, and one gem
    // short buys nothing.
    const std::string second =
        Script("second.txt",
               "wait-until scene 1 timeout 1\n"
               "wait-until scene 2 timeout 10\n"
               "wait-until text Overlay/Coins 2500 timeout 2\n"
               "click Menu/Main/Content/Play\n"
               "wait-until active Menu/Garage timeout 5\n"
               "click Menu/Garage/Content/Next\n"
               "wait-until text Menu/Garage/Footer/PriceCoins 2500 timeout 1\n"
               "click Menu/Garage/Footer/Buy\n"
               "click Menu/Garage/BuyPanel/Card/WithCoins\n"
               "wait-until active Menu/Garage/Purchased timeout 2\n"
               "wait-until text Overlay/Coins 0 timeout 1\n"
               "wait-until text Overlay/Gems 179 timeout 1\n"
               "click Menu/Garage/Purchased/Card/Ok\n"
               "click Menu/Garage/Content/Next\n"
               "click Menu/Garage/Footer/Buy\n"
               "click Menu/Garage/BuyPanel/Card/WithGems\n"
               "wait-until active Menu/Garage/Purchased timeout 2\n"
               "wait-until text Overlay/Gems 119 timeout 1\n"
               "wait-until text Overlay/Coins 0 timeout 1\n"
               "click Menu/Garage/Purchased/Card/Ok\n"
               "click Menu/Garage/Content/Next\n"
               "click Menu/Garage/Footer/Buy\n"
               "click Menu/Garage/BuyPanel/Card/WithGems\n"
               "wait-until active Menu/Garage/NotEnough timeout 2\n"
               "wait-until text Overlay/Gems 119 timeout 1\n"
               "click Menu/Garage/NotEnough/Card/Ok\n"
               "click Menu/Garage/Content/Previous\n"
               "click Menu/Garage/Footer/Select\n"
               "wait-until active Menu/Modes timeout 5\n"
               "wait-until text Menu/Modes/Content/OneWay/BestScore BEST SCORE 77 timeout 1\n"
               "quit\n");
    // The balances are set from the command line, replacing whatever the first ride paid out.
    // Coins go 2500 - 2500 = 0 with the second bike. Gems go 179 - 60 = 119 with the third, which
    // leaves the fourth, at 120, one gem out of reach. No key C is pressed here, so --dev-keys is
    // left out.
    r = Launch("--headless --seconds 60 --data-dir " + data +
               " --pref Currency=int:2500 --pref Gems=int:179 --pref bestScoreOneWay=int:77" +
               " --script " + second);
    ASSERT_EQ(r.code, 0) << r.out;
    dump = Launch("--data-dir " + data + " --dump-prefs");
    // The selected index counts from 0. Three clicks on Next lead from bike 0 to bike 3, Previous
    // goes back to bike 2, and Select stores that 2.
    for (const char* stored :
         {"\"Currency\": {\n    \"kind\": \"int\",\n    \"value\": 0\n",
          "\"Gems\": {\n    \"kind\": \"int\",\n    \"value\": 119\n", "\"Bike_RoadsterOwned\"",
          "\"Bike_SportOwned\"",
          "\"SelectedPlayerCarIndex\": {\n    \"kind\": \"int\",\n    \"value\": 2\n"})
        EXPECT_NE(dump.out.find(stored), std::string::npos) << stored << dump.out;
    // The fourth bike is the one that was a gem short, so it must not have become owned.
    EXPECT_EQ(dump.out.find("\"Bike_HyperOwned\""), std::string::npos) << dump.out;
}

TEST_F(LanesplitRun, ARunsPayoutOnANearlyFullBalanceStopsAtTheTop) {
    const std::string script = Script("finish.txt",
                                      "at 0.5 key-down UpArrow\n"
                                      "at 9 key-down C\n"
                                      "after 0.1 key-up C\n");
    // The balance starts two below 2147483647, the largest value of a 32-bit int. A payout of 3
    // would need 2147483648, which does not fit; the sum has to stop at the top instead of
    // wrapping to a negative balance.
    const Result r = Launch(
        Args() + " --dev-keys --seconds 20 --pref Currency=int:2147483645 --script " + script);
    ASSERT_EQ(r.code, 0) << r.out;
    const Result dump = Launch("--data-dir " + (dir_ / "data").string() + " --dump-prefs");
    EXPECT_NE(dump.out.find("\"Currency\": {\n    \"kind\": \"int\",\n    \"value\": 2147483647\n"),
              std::string::npos)
        << dump.out;
}

TEST_F(LanesplitRun, TheDumpReadsOutTheTypedPerBikeKeys) {
    const std::string data = "--data-dir " + (dir_ / "data").string();
    // The values are set and dumped in one launch, so --pref has to take effect before the dump is
    // written. No scene is run for it.
    const Result dump =
        Launch(data + " --pref Bike_01Turbo=int:1" +
               " --pref Bike_01BodyColor=text:AAAAgD8AAAAAAAAAAAAAgD8=" + " --dump-prefs");
    ASSERT_EQ(dump.code, 0) << dump.out;
    // After the value come a comma and the decoded field, whereas a plain key such as Currency
    // ends right after its value.
    EXPECT_NE(dump.out.find("\"Bike_01Turbo\": {\n    \"kind\": \"int\",\n    \"value\": 1,\n"
                            "    \"decoded\": true\n"),
              std::string::npos)
        << dump.out;
    // The color was given as text, but the dump is expected to show it broken up into named
    // channels, with r as the first of them.
    EXPECT_NE(dump.out.find("\"color\": {\n        \"r\": 1.0,"), std::string::npos) << dump.out;
}

TEST_F(LanesplitRun, TheWorkedExampleScriptRidesAsDocumented) {
    // The command line examples/ride.txt gives in its header.
    const Result r = Launch("--headless --scene 3 --seed 2 --data-dir " + (dir_ / "data").string() +
                            " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1" +
                            " --script " + LANESPLIT_EXAMPLES + "/ride.txt");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("outcome: riding"), std::string::npos) << r.out;
    // Here the text must be absent: the distance has to be large enough to show within three
    // decimals.
    EXPECT_EQ(r.out.find("ride: distance 0.000"), std::string::npos) << r.out;
    // The options' camera roll switch, clicked by the script, was saved.
    std::ifstream in(dir_ / "config" / "settings.json");
    // Read only after the launch has returned, when the file is complete. A missing file gives an
    // empty string, so the expectation below fails rather than passing unnoticed.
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
    // One ride on level 10 and one on level 1, each counted once.
    EXPECT_NE(dump.out.find("\"TotalPlayedCount\": {\n    \"kind\": \"int\",\n    \"value\": 2"),
              std::string::npos)
        << dump.out;
    // The line break after the 1 matters here: without it the text would also match 10, the level
    // the test started from, and a Next that did nothing would pass.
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
    // Each ride gets a data dir of its own, so no score or count stored by one can change the
    // output of the next. Everything else but the seed is equal.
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
    // Compares the whole output, character by character. It holds only as long as a ride prints
    // nothing that differs between launches, such as the data dir's name ("a" and "b" here) or the
    // time of day.
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, other.out);  // the seed drives the traffic
}

TEST_F(LanesplitRun, AMalformedAssetStopsTheLaunchBeforeAnythingIsWritten) {
    const auto assets = dir_ / "assets";
    // A full copy is made so that levels.json is the only file that differs, and the source assets
    // stay untouched.
    std::filesystem::copy(LANESPLIT_SOURCE_ASSETS, assets,
                          std::filesystem::copy_options::recursive);
    // Two things are wrong in this file: the list has one entry, and its distance is a text. The
    // message expected below is the one about the number of entries.
    std::ofstream(assets / "levels.json") << "{\"levels\": [{\"distance\": \"far\"}]}";
    // The launched process inherits the environment of the test. The variable is taken away again
    // right after the launch, because later tests in this process would otherwise start with the
    // broken assets.
    setenv("LANESPLIT_ASSETS_DIR", assets.c_str(), 1);
    const Result r = Launch("--headless --data-dir " + (dir_ / "data").string());
    unsetenv("LANESPLIT_ASSETS_DIR");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("levels.json: /levels: expected 10 entries, found 1"), std::string::npos)
        << r.out;
    // Assets must be checked before the data dir is created, so a launch that fails on them leaves
    // nothing behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

TEST_F(LanesplitRun, ALaunchCountsWhatItRanAndFailsWhatFailed) {
    const std::string data = " --headless --data-dir " + (dir_ / "data").string();
    // Zero frames is a valid request: the launch succeeds and reports "frames 0," rather than
    // treating 0 as no limit or as an error.
    for (const char* frames : {"10", "0"}) {
        const Result r = Launch(data + " --frames " + frames);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out.rfind("frames " + std::string(frames) + ",", 0), 0u) << r.out;
    }
    struct Case {
        const char* args;
        int code;
        // What the output must begin with. An empty text matches at the start of any output, so
        // such a case checks only the exit code and the number of lines.
        const char* says;
    };
    // Code 2 stands for arguments that are refused and code 1 for work that failed. /dev/zero
    // never ends, so it has to be refused before it is read as a script. 1e18 is a valid number
    // but above the limit. Every write to /dev/full fails for lack of space, and the dump has to
    // notice that.
    const Case cases[] = {
        {" --scene 7", 2, "lanesplit: --scene 7: no such scene (the scenes are 0 "},
        {" --script /dev/zero", 2, "lanesplit: /dev/zero: not a regular file\n"},
        {" --seconds 1e18", 2, "lanesplit: --seconds needs a number of seconds up to 1000000\n"},
        {" --dump-prefs >/dev/full", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Launch(data + c.args);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_EQ(r.out.rfind(c.says, 0), 0u) << r.out;
        // A refusal takes one line at most, so no usage text or second message may follow it.
        EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

/// What `file` holds, or empty.
std::string Text(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty, which lets the wait for the lock file begin
    // before that file exists.
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

/// True while some process holds the lock of `dataDir`. The look takes the lock
/// for a moment when it is free, so it is only asked once the holder has it:
/// a launch starting in that moment would be turned away.
bool Locked(const std::filesystem::path& dataDir) {
    // Opened without O_CREAT, so looking never creates the lock file, and a missing file counts as
    // not locked. O_CLOEXEC keeps the descriptor out of programs started meanwhile; an inherited
    // copy would keep the lock alive after the close below.
    const int fd = open((dataDir / "lanesplit.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes the call return at once instead of waiting for the holder, so a refusal is the
    // answer looked for.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    // Closing also gives back the lock if the line above obtained it.
    close(fd);
    return held;
}

TEST_F(LanesplitRun, OneLaunchPerDataDirAndTheLockGoesWithTheProcessEvenWhenKilled) {
    const std::string data = (dir_ / "data").string();
    const std::filesystem::path firstOut = dir_ / "first.txt";
    // The first launch rides for far longer than the test lasts.
    engine::testing::Spawned first;
    // The arguments are passed as a list here, and the process id has to be that of the executable
    // itself, since it is compared with the one in the lock file.
    ASSERT_TRUE(first.Start({LANESPLIT_EXECUTABLE, "--headless", "--data-dir", data, "--config-dir",
                             (dir_ / "config").string(), "--seconds", "100000"},
                            firstOut));
    const pid_t firstPid = first.pid();
    // The holder writes its process id into the lock file once it has the lock. A
    // loaded machine may take long to start it; a launch that ends says why at once.
    const std::string holder = std::to_string(firstPid) + "\n";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::optional<int> ended;
    // Ends when the lock file names the first launch, when the time is up or when that launch has
    // ended. Poll's result is kept in `ended`, and it is the presence of an exit code that counts,
    // so even an exit with 0 stops the wait.
    while (Text(dir_ / "data" / "lanesplit.lock") != holder &&
           std::chrono::steady_clock::now() < until && !(ended = first.Poll()))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The text after the check is put together only when the check fails, so the exit code is read
    // only if there is one.
    ASSERT_FALSE(ended) << "the first launch ended with " << *ended << ":\n" << Text(firstOut);
    ASSERT_EQ(Text(dir_ / "data" / "lanesplit.lock"), holder) << Text(firstOut);
    ASSERT_TRUE(Locked(dir_ / "data"));

    const Result second = Launch("--headless --frames 1 --data-dir " + data);
    EXPECT_EQ(second.code, 2);
    // The whole output is compared, so the message must name both the data dir and the process
    // that holds it, and nothing else may be printed.
    EXPECT_EQ(second.out, "lanesplit: the data dir " + data + " is in use by process " +
                              std::to_string(firstPid) +
                              " (another Lanesplit); close it first or give another --data-dir\n");
    const Result dump = Launch("--dump-prefs --data-dir " + data);  // reads beside it
    EXPECT_EQ(dump.code, 0) << dump.out;
    EXPECT_EQ(dump.out.rfind("{", 0), 0u) << dump.out;

    // The system drops the lock when the process is gone, without any cleanup by the program. The
    // lock is looked at right after this call, so Kill must not return before the process has
    // ended.
    first.Kill();
    EXPECT_FALSE(Locked(dir_ / "data"));
    // The lock file may still name the dead process, so a launch has to go by the lock and not by
    // the file's text.
    const Result third = Launch("--headless --frames 1 --data-dir " + data);
    EXPECT_EQ(third.code, 0) << third.out;
}

}  // namespace
