// Two launches on one data dir at once: one plays, the other says in one line
// that the dir is in use and exits 2 before it writes anything, and the store
// afterwards holds exactly what the one that played wrote, with nothing set
// aside. LANESPLIT_PAIRS pairs (4 by default; `make reliability` asks for
// 100), each pair a random session (a run, purchases, settings, the reward
// wheel) started a
// random moment apart (up to 0.1 s), from LANESPLIT_RELIABILITY_SEED.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "tests/reliability/HarnessTest.h"
#include "tests/reliability/Sessions.h"
#include "tests/reliability/StoreJournal.h"
#include "tests/support/Spawned.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using PairedLaunches = HarnessTest;

TEST_F(PairedLaunches, OneLaunchPlaysTheOtherStepsAsideAndNoWriteIsLost) {
    const int pairs = EnvInt("LANESPLIT_PAIRS", 4);
    const char* seedText = std::getenv("LANESPLIT_RELIABILITY_SEED");
    const uint64_t seed =
        seedText && *seedText ? std::strtoull(seedText, nullptr, 10) : std::random_device{}();
    std::printf("paired launches: %d pairs, seed %llu\n", pairs,
                static_cast<unsigned long long>(seed));
    std::mt19937_64 rng(seed);
    const Sessions sessions(dir_);
    const Session kinds[] = {sessions.Run(), sessions.Purchases(), sessions.Settings(),
                             sessions.Rewards()};
    const fs::path data = dir_ / "data";
    StoreState state;
    int refused = 0, unnamed = 0, oneAfterTheOther = 0, writes = 0;
    const auto began = std::chrono::steady_clock::now();

    for (int pair = 0; pair < pairs && !HasFailure(); ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        struct Launch {
            engine::testing::Spawned game;
            fs::path journal, output;
            std::optional<int> code;
            pid_t pid = 0;
            std::chrono::steady_clock::time_point ended;
        } launch[2];
        const auto delay = std::chrono::microseconds(rng() % 100000);
        for (int i = 0; i < 2; ++i) {
            const Session& kind = kinds[rng() % std::size(kinds)];
            const std::string tag = std::to_string(pair) + "-" + std::to_string(i);
            launch[i].journal = dir_ / (tag + ".journal");
            launch[i].output = dir_ / (tag + ".out");
            std::vector<std::string> argv = Game(data, launch[i].journal);
            for (std::string& a : kind.args(rng))
                argv.push_back(std::move(a));
            if (i == 1) std::this_thread::sleep_for(delay);
            ASSERT_TRUE(launch[i].game.Start(argv, launch[i].output));
            launch[i].pid = launch[i].game.pid();
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while ((launch[0].game.running() || launch[1].game.running()) &&
               std::chrono::steady_clock::now() < until) {
            for (Launch& l : launch) {
                if (auto code = l.game.Poll()) {
                    l.code = code;
                    l.ended = std::chrono::steady_clock::now();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(launch[0].code && launch[1].code) << "a launch did not end";

        // Which played, in the order they ended; the other must have stepped aside.
        std::vector<int> played;
        for (int i = 0; i < 2; ++i) {
            const std::string out = ReadText(launch[i].output);
            if (*launch[i].code == 0) {
                played.push_back(i);
                for (const std::string& line : Alarming(out))
                    ADD_FAILURE() << launch[i].output << ": " << line;
                continue;
            }
            EXPECT_EQ(*launch[i].code, 2) << out;
            // The holder writes its process id into the lock file just after taking the
            // lock; a launch that looks in between names "another process".
            const std::string says = "lanesplit: the data dir " + data.string() + " is in use by ";
            const std::string holder = "process " + std::to_string(launch[1 - i].pid);
            const std::string rest =
                " (another Lanesplit); close it first or give another --data-dir\n";
            EXPECT_TRUE(out == says + holder + rest || out == says + "another process" + rest)
                << out;
            unnamed += out == says + "another process" + rest ? 1 : 0;
            EXPECT_FALSE(fs::exists(launch[i].journal)) << "the launch that stepped aside wrote";
            ++refused;
        }
        ASSERT_FALSE(played.empty()) << "neither launch played";
        if (played.size() == 2) {
            ++oneAfterTheOther;
            if (launch[1].ended < launch[0].ended) std::swap(played[0], played[1]);
        }
        StoreState expected = state;
        for (int i : played) {
            StoreJournal j;
            std::string problem;
            ASSERT_TRUE(j.Read(launch[i].journal, problem)) << problem;
            EXPECT_EQ(j.notSaved(), 0) << launch[i].journal;
            writes += j.savedInFile();
            expected = j.Allowed(expected)[0];
        }
        std::vector<std::string> logged;
        bool opened = false;
        const StoreState after = OpenStore(data, logged, opened);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(logged.empty()) << logged.front();
        EXPECT_TRUE(SetAside(data).empty());
        EXPECT_EQ(after, expected) << Describe(after) << "\nexpected " << Describe(expected);
        state = after;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "paired launches: %d pairs, %d stepped aside (%d before the holder had written "
        "its id), %d played one after the other; %d writes checked; %.0f s\n",
        pairs, refused, unnamed, oneAfterTheOther, writes, wall);
}

}  // namespace
}  // namespace reliability
