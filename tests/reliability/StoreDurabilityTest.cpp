// The preference store under SIGKILL: the game is killed at random moments
// while it writes — riding runs, buying bikes in the garage, saving settings,
// collecting the reward wheel's prizes —
// and after every kill the store must open as it is, hold every write that had
// finished and nothing else, a write under way there whole or not at all.
//
// LANESPLIT_KILLS kills (50 by default; `make durability` asks for 1,000) on
// LANESPLIT_KILL_CHAINS data dirs at once (2), from LANESPLIT_RELIABILITY_SEED
// (printed, so a failure can be ridden again). Each kill lands either at a
// random instant of the launch or as a chosen write begins (the journal is
// watched as it grows), so many land inside a transaction.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/HarnessTest.h"
#include "tests/reliability/Sessions.h"
#include "tests/reliability/StoreJournal.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Spawned.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A session with what its uncut launch took, once one has run.
struct Scenario {
    Session session;
    double seconds = -1.0;  // wall time
    int writes = 0;         // writes begun
};

struct Figures {
    int launches = 0;
    int kills = 0;
    int finishedFirst = 0;  // ended by themselves before their kill came
    int killedInWrite = 0;
    int inWriteFoundWhole = 0;
    int writesChecked = 0;
    std::vector<std::string> faults;
};

using StoreDurability = HarnessTest;

/// One data dir that launches follow each other on, each checked against the last.
struct Chain {
    fs::path data;
    StoreState state;  // what the store held before the current launch
    engine::testing::Spawned game;
    size_t scenario = 0;
    int launch = 0;
    fs::path journal, output;
    Clock::time_point started;
    // The kill planned for this launch: at an instant, as a write begins, or none.
    double killAt = -1.0;
    int killAtWrite = 0;
    size_t journalRead = 0;
    int begunSoFar = 0;
};

TEST_F(StoreDurability, EveryFinishedWriteOutlivesAKillAndNothingElseChanges) {
    const int kills = EnvInt("LANESPLIT_KILLS", 50);
    const int chainCount = std::max(1, EnvInt("LANESPLIT_KILL_CHAINS", 2));
    const char* seedText = std::getenv("LANESPLIT_RELIABILITY_SEED");
    const uint64_t seed =
        seedText && *seedText ? std::strtoull(seedText, nullptr, 10) : std::random_device{}();
    std::printf("store durability: %d kills on %d data dirs, seed %llu\n", kills, chainCount,
                static_cast<unsigned long long>(seed));
    std::mt19937_64 rng(seed);
    const Sessions sessions(dir_);
    std::vector<Scenario> scenarios = {
        {sessions.Run()}, {sessions.Purchases()}, {sessions.Settings()}, {sessions.Rewards()}};

    std::vector<Chain> chains(static_cast<size_t>(chainCount));
    for (size_t i = 0; i < chains.size(); ++i)
        chains[i].data = dir_ / ("data-" + std::to_string(i));
    Figures f;
    // A launch is started while the kills done and the kills planned in the launches
    // running fall short (a launch may end by itself before its kill comes).
    auto plannedKills = [&] {
        int n = f.kills;
        for (const Chain& c : chains)
            n += c.game.running() && (c.killAt >= 0.0 || c.killAtWrite > 0) ? 1 : 0;
        return n;
    };
    const auto began = Clock::now();
    constexpr double kHangSeconds = 300.0;

    auto start = [&](Chain& c) {
        Scenario& s =
            scenarios[static_cast<size_t>(c.launch++ + (&c - chains.data())) % scenarios.size()];
        c.scenario = static_cast<size_t>(&s - scenarios.data());
        const std::string tag = std::to_string(c.launch);
        c.journal = dir_ / (c.data.filename().string() + "-" + tag + ".journal");
        c.output = dir_ / (c.data.filename().string() + "-" + tag + ".out");
        std::vector<std::string> argv = {LANESPLIT_EXECUTABLE, "--headless",
                                         "--data-dir",         c.data.string(),
                                         "--config-dir",       (dir_ / "config").string(),
                                         "--store-journal",    c.journal.string()};
        for (std::string& a : s.session.args(rng))
            argv.push_back(std::move(a));
        c.killAt = -1.0;
        c.killAtWrite = 0;
        if (s.seconds >= 0.0) {  // the first launch of each kind runs uncut and is timed
            if (rng() % 2 == 0 && s.writes > 0) {
                c.killAtWrite = 1 + static_cast<int>(rng() % static_cast<uint64_t>(s.writes));
            } else {
                c.killAt = std::uniform_real_distribution<double>(0.0, s.seconds * 1.1)(rng);
            }
        }
        c.journalRead = 0;
        c.begunSoFar = 0;
        c.started = Clock::now();
        ++f.launches;
        if (!c.game.Start(argv, c.output)) f.faults.push_back("cannot start " + argv[0]);
    };

    auto check = [&](Chain& c, std::optional<int> code, bool killed) {
        Scenario& s = scenarios[c.scenario];
        const std::string what = s.session.name + " launch " + c.output.filename().string() + ": ";
        const double seconds = std::chrono::duration<double>(Clock::now() - c.started).count();
        if (!killed) {
            if (s.seconds < 0.0) s.seconds = seconds;
            if (!code || *code != 0)
                f.faults.push_back(what + "ended with " + (code ? std::to_string(*code) : "?"));
        }
        for (const std::string& line : Alarming(ReadText(c.output)))
            f.faults.push_back(what + line);
        StoreJournal journal;
        std::string problem;
        if (!journal.Read(c.journal, problem)) f.faults.push_back(what + problem);
        if (!killed && s.writes == 0) s.writes = journal.begun();
        if (journal.notSaved() > 0)
            f.faults.push_back(what + std::to_string(journal.notSaved()) + " writes not saved");
        std::vector<std::string> logged;
        bool opened = false;
        StoreState after = OpenStore(c.data, logged, opened);
        if (!opened) f.faults.push_back(what + "the store did not open as it was");
        for (const std::string& line : logged)
            f.faults.push_back(what + "opening the store: " + line);
        for (const fs::path& kept : SetAside(c.data))
            f.faults.push_back(what + "set aside " + kept.string());
        const std::vector<StoreState> allowed = journal.Allowed(c.state);
        if (after != allowed[0] && (allowed.size() < 2 || after != allowed[1])) {
            f.faults.push_back(what + "the store holds " + Describe(after) +
                               " where it should hold " + Describe(allowed[0]) +
                               (allowed.size() > 1 ? " or " + Describe(allowed[1]) : ""));
        }
        f.writesChecked += journal.savedInFile();
        if (killed && journal.underWay()) {
            ++f.killedInWrite;
            if (allowed.size() > 1 && after == allowed[1] && after != allowed[0])
                ++f.inWriteFoundWhole;
        }
        c.state = std::move(after);
    };

    bool anyRunning = true;
    while (f.kills < kills || anyRunning) {
        anyRunning = false;
        for (Chain& c : chains) {
            if (!c.game.running()) {
                if (plannedKills() >= kills) continue;
                start(c);
            }
            anyRunning = true;
            const double seconds = std::chrono::duration<double>(Clock::now() - c.started).count();
            if (c.killAtWrite > 0) {
                const std::string text = ReadText(c.journal);
                if (text.size() > c.journalRead) {
                    // Only whole lines count.
                    const size_t end = text.rfind('\n');
                    if (end != std::string::npos && end + 1 > c.journalRead) {
                        c.begunSoFar += StoreJournal::CountBegun(
                            text.substr(c.journalRead, end + 1 - c.journalRead));
                        c.journalRead = end + 1;
                    }
                }
            }
            const bool due = (c.killAt >= 0.0 && seconds >= c.killAt) ||
                             (c.killAtWrite > 0 && c.begunSoFar >= c.killAtWrite);
            if (due) {
                c.game.Kill();
                ++f.kills;
                check(c, std::nullopt, true);
            } else if (auto code = c.game.Poll()) {
                if (c.killAt >= 0.0 || c.killAtWrite > 0) ++f.finishedFirst;
                check(c, code, false);
            } else if (seconds > kHangSeconds) {
                c.game.Kill();
                f.faults.push_back(scenarios[c.scenario].session.name + " launch " +
                                   c.output.filename().string() + ": no end after " +
                                   std::to_string(static_cast<int>(kHangSeconds)) + " s");
                check(c, std::nullopt, true);
            }
            if (!f.faults.empty()) break;
        }
        if (!f.faults.empty()) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (Chain& c : chains)
        c.game.Kill();

    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf(
        "store durability: %d launches, %d killed (%d inside a write: %d found whole, %d found "
        "absent), %d ended before their kill; %d finished writes checked; %zu faults; %.0f s\n",
        f.launches, f.kills, f.killedInWrite, f.inWriteFoundWhole,
        f.killedInWrite - f.inWriteFoundWhole, f.finishedFirst, f.writesChecked, f.faults.size(),
        wall);
    for (const Scenario& s : scenarios)
        std::printf("  %-10s an uncut launch: %.1f s, %d writes\n", s.session.name.c_str(),
                    s.seconds, s.writes);
    for (const std::string& fault : f.faults)
        ADD_FAILURE() << fault;
}

// A disk with no room, one that fills up during the launch, a data dir that
// cannot be written: the game says so in one line, shows the progress it read,
// sets nothing aside, and the next launch with room finds the last good state.
TEST_F(StoreDurability, AFullDiskOrAReadOnlyDataDirIsOneLineAndTheNextLaunchFindsTheLastGoodState) {
    engine::testing::SmallDisk disk(dir_ / "disk", "1m");
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk is not permitted here";
    const fs::path data = dir_ / "disk" / "data";
    ASSERT_EQ(Play(data,
                   {"--scene", "2", "--frames", "5", "--pref", "Consent=int:1", "--pref",
                    "Currency=int:10000000", "--pref", "SelectedPlayerCarIndex=int:0"},
                   dir_ / "good.journal", dir_ / "good.out"),
              0)
        << ReadText(dir_ / "good.out");
    std::vector<std::string> logged;
    bool opened = false;
    StoreState state = OpenStore(data, logged, opened);

    struct Case {
        const char* what;
        size_t leave;  // bytes left free (a full disk: 0)
        bool readOnly;
        const char* says;   // the one store line says this
        bool nothingSaved;  // the launch keeps its writes in memory only
    };
    // Between 32 and 48 KB the store opens (its shared-memory index takes 32 KB) and
    // its log runs out of room after a few writes.
    const Case cases[] = {
        {"a full disk", 0, false, "progress will not be saved this run", true},
        {"a read-only data dir", 0, true, "progress will not be saved this run", true},
        {"a disk with 36 KB left", 36 * 1024, false, "", false},
        {"a disk with 40 KB left", 40 * 1024, false, "", false},
        {"a disk with 44 KB left", 44 * 1024, false, "", false},
        {"a disk with 48 KB left", 48 * 1024, false, "", false},
    };
    int refused = 0, saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int coins = state.count("Currency") ? state["Currency"]["value"].get<int>() : 0;
        const std::string card = "Overlay/Settings/SettingsPanel/Card/";
        std::string text =
            "wait-until active Menu/Main timeout 20\n"
            "wait-until text Overlay/Coins " +
            std::to_string(coins) + " timeout 5\n";
        for (const char* choice : {"Tilt", "Buttons", "Tilt"}) {
            text +=
                "click Menu/Main/Footer/Settings\n"
                "wait-until active Overlay/Settings/SettingsPanel timeout 5\n"
                "click " +
                card + choice + "\nclick " + card +
                "Save\n"
                "wait-until inactive Overlay/Settings/SettingsPanel timeout 5\n";
        }
        text +=
            "click Menu/Main/Content/Play\n"
            "wait-until active Menu/Garage timeout 10\n"
            "after 0.1 click Menu/Garage/Content/Next\n"
            "click Menu/Garage/Footer/Buy\n"
            "wait-until active Menu/Garage/BuyPanel timeout 5\n"
            "click Menu/Garage/BuyPanel/Card/WithCoins\n"
            "after 0.2 quit\n";
        const fs::path script = Script("disk.txt", text);
        ASSERT_TRUE(c.readOnly ? disk.SetReadOnly(true) : disk.Fill(c.leave));
        const fs::path journal = dir_ / (std::string(c.what) + ".journal");
        const fs::path output = dir_ / (std::string(c.what) + ".out");
        // The first bike for sale is sold back, so the launch buys it (the progress shown
        // is read before that write).
        std::vector<bool> forSale;
        const std::vector<std::string> names = Sessions::BikesForSale(forSale);
        ASSERT_FALSE(names.empty());
        const int code = Play(data,
                              {"--scene", "2", "--pref", names.front() + "Owned=int:0", "--pref",
                               "SelectedPlayerCarIndex=int:0", "--script", script.string()},
                              journal, output);
        const std::string out = ReadText(output);
        EXPECT_EQ(code, 0) << out;  // the script saw the balance it read
        EXPECT_TRUE(SetAside(data).empty());
        ASSERT_TRUE(c.readOnly ? disk.SetReadOnly(false) : (disk.Free(), true));

        StoreJournal j;
        std::string problem;
        ASSERT_TRUE(j.Read(journal, problem)) << problem;
        if (c.nothingSaved) {
            EXPECT_EQ(j.savedInFile(), 0);
        }
        // One line when anything was not saved, none when all was.
        const std::vector<std::string> lines = StoreLines(out);
        EXPECT_EQ(lines.size(), j.notSaved() > 0 ? 1u : 0u) << out;
        if (*c.says && !lines.empty()) {
            EXPECT_NE(lines[0].find(c.says), std::string::npos) << out;
        }
        std::printf("  %s: %d writes saved, %d not saved%s%s\n", c.what, j.savedInFile(),
                    j.notSaved(), lines.empty() ? "" : "; ", lines.empty() ? "" : lines[0].c_str());
        refused += j.notSaved();
        saved += j.savedInFile();
        logged.clear();
        const StoreState after = OpenStore(data, logged, opened);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(logged.empty()) << logged.front();
        EXPECT_EQ(after, j.Allowed(state)[0]) << Describe(after) << "\n" << Describe(state);
        state = after;
    }
    std::printf(
        "full and read-only disks: %zu launches, %d writes saved, %d refused or kept "
        "for the launch only, every one as the journal says\n",
        std::size(cases), saved, refused);
}

}  // namespace
}  // namespace reliability
