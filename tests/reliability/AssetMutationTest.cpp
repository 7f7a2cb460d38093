// Every mutation of the shipped asset files (AssetMutations) is either taken
// as valid, and the game then plays with it (from the start scene through the
// menus into a run, and an autopilot ride), or refused before anything is
// written, in one line naming the file, the place and the reason; never a
// crash, a sanitizer report or a hang.
//
// LANESPLIT_MUTATIONS mutations drawn at random from all of them (0: all, as
// `make asset-mutations` asks), until LANESPLIT_MUTATION_SECONDS have passed
// (20 by default, as in `make test`; 0: no limit), on LANESPLIT_MUTATION_JOBS
// workers (2), from LANESPLIT_RELIABILITY_SEED. Each mutation is first read by
// the asset loaders in the test (fast); the game itself is launched with one in
// LANESPLIT_TAKEN_LAUNCHES (1: every one) of those they take and with one in
// LANESPLIT_REFUSED_LAUNCHES (10) of those they refuse. Playing every taken one
// takes hours, so a pass over the whole set may read them all and play a share.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/AssetCheck.h"
#include "tests/reliability/AssetMutations.h"
#include "tests/reliability/HarnessTest.h"
#include "tests/support/Spawned.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using AssetMutationsTest = HarnessTest;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// "file: place: reason" with each part there, `file` one of the asset files by its
/// name or its path in `assets`.
bool NamesFilePlaceAndReason(const std::string& line, const std::vector<std::string>& names,
                             const fs::path& assets) {
    if (line.find('\n') != std::string::npos) return false;
    std::vector<std::string> files = names;
    for (const std::string& name : names)
        files.push_back((assets / name).string());
    for (const std::string& f : files) {
        if (line.rfind(f + ": ", 0) != 0) continue;
        const size_t place = f.size() + 2;
        const size_t reason = line.find(": ", place);
        return reason != std::string::npos && reason > place && reason + 2 < line.size();
    }
    return false;
}

struct Tally {
    std::mutex lock;
    int tried = 0;
    int refusedByLoaders = 0;  // in the test
    int refusedLaunched = 0;   // of those, launched to see the game refuse them too
    int refusedByGame = 0;     // taken by the loaders in the test, refused by the game
    int taken = 0;             // by the loaders and the game
    int played = 0;
    int scriptStopped = 0;  // the menus' script could not go on (a button moved or gone)
    int elsewhere = 0;      // refused naming another file (a name it refers to)
    std::map<std::string, int> perFile;
    std::vector<std::string> faults;
};

TEST_F(AssetMutationsTest, EveryMutationIsTakenOrRefusedBeforeAnythingIsWrittenAndNeverCrashes) {
    const fs::path shipped = LANESPLIT_SOURCE_ASSETS;
    std::vector<AssetMutation> all = AssetMutations::Of(shipped);
    const char* seedText = std::getenv("LANESPLIT_RELIABILITY_SEED");
    const uint64_t seed =
        seedText && *seedText ? std::strtoull(seedText, nullptr, 10) : std::random_device{}();
    std::mt19937_64 rng(seed);
    std::shuffle(all.begin(), all.end(), rng);
    const int wanted = EnvInt("LANESPLIT_MUTATIONS", 0);
    if (wanted > 0 && static_cast<size_t>(wanted) < all.size())
        all.resize(static_cast<size_t>(wanted));
    const int seconds = EnvInt("LANESPLIT_MUTATION_SECONDS", 20);
    const int jobs = std::max(1, EnvInt("LANESPLIT_MUTATION_JOBS", 2));
    const int everyRefused = std::max(1, EnvInt("LANESPLIT_REFUSED_LAUNCHES", 10));
    const int everyTaken = std::max(1, EnvInt("LANESPLIT_TAKEN_LAUNCHES", 1));
    std::printf("asset mutations: %zu to try on %d workers%s, seed %llu\n", all.size(), jobs,
                seconds > 0 ? (" for at most " + std::to_string(seconds) + " s").c_str() : "",
                static_cast<unsigned long long>(seed));

    std::vector<std::string> files;
    std::map<std::string, std::string> texts;
    for (const AssetMutation& m : all) {
        if (!texts.count(m.file.string())) {
            texts[m.file.string()] = ReadBytes(shipped / m.file);
            files.push_back(m.file.string());
        }
    }
    const fs::path menus = Script("menus.txt",
                                  "wait-until active Consent/ConsentPanel timeout 10\n"
                                  "click Consent/ConsentPanel/Accept\n"
                                  "wait-until scene 2 timeout 20\n"
                                  "click Menu/Main/Content/Play\n"
                                  "wait-until active Menu/Garage timeout 5\n"
                                  "click Menu/Garage/Content/Next\n"
                                  "click Menu/Garage/Content/Previous\n"
                                  "click Menu/Garage/Footer/Select\n"
                                  "wait-until active Menu/Modes timeout 5\n"
                                  "click Menu/Modes/Content/OneWay\n"
                                  "wait-until active Menu/Levels timeout 5\n"
                                  "click Menu/Levels/Footer/Ride\n"
                                  "wait-until scene 3 timeout 20\n"
                                  "after 3 quit\n");

    Tally t;
    std::atomic<size_t> next{0};
    std::mutex loading;  // the game data registers itself while it loads
    const auto began = Clock::now();
    auto worker = [&](int w) {
        const fs::path assets = dir_ / ("assets-" + std::to_string(w));
        fs::copy(shipped, assets, fs::copy_options::recursive);
        for (size_t i; (i = next++) < all.size();) {
            if (seconds > 0 && Clock::now() - began > std::chrono::seconds(seconds)) break;
            const AssetMutation& m = all[i];
            const std::string& original = texts[m.file.string()];
            auto fault = [&](const std::string& why) {
                std::lock_guard<std::mutex> g(t.lock);
                t.faults.push_back(m.what + ": " + why);
            };
            std::string mutated;
            try {
                mutated = m.Apply(original);
            } catch (const std::exception& e) {
                fault(std::string("the harness could not make it: ") + e.what());
                continue;
            }
            WriteBytes(assets / m.file, mutated);
            std::string error;
            {
                std::lock_guard<std::mutex> g(loading);
                error = CheckAssets(assets);
            }
            const fs::path data = dir_ / ("data-" + std::to_string(w));
            const fs::path output = dir_ / ("out-" + std::to_string(w));
            fs::remove_all(data);
            fs::remove(output);
            // The game on the mutated assets; its exit code (-1 for no end).
            auto launch = [&](std::vector<std::string> args) {
                std::vector<std::string> argv = Game(data);
                argv.insert(argv.end(), args.begin(), args.end());
                engine::testing::Spawned game;
                setenv("LANESPLIT_ASSETS_DIR", assets.c_str(), 1);  // inherited at the spawn
                if (!game.Start(argv, output)) return -1;
                return game.Wait(120.0).value_or(-1);
            };
            // A refusal: exit 2, the one line, nothing written.
            auto refused = [&](int code, const std::string& out) {
                if (code != 2) fault("exit " + std::to_string(code) + ": " + out);
                const std::string line = out.rfind("lanesplit: ", 0) == 0 ? out.substr(11) : out;
                if (line.empty() || line.back() != '\n' ||
                    !NamesFilePlaceAndReason(line.substr(0, line.size() - 1), files, assets))
                    fault("not one line naming the file, the place and the reason: " + out);
                if (fs::exists(data)) fault("the data dir was made: " + out);
            };
            bool launchedRefused = false, stopped = false, gameRefused = false, played = false;
            if (!error.empty()) {
                if (!NamesFilePlaceAndReason(error, files, assets))
                    fault("the loaders' message does not name the file, place and reason: " +
                          error);
                launchedRefused = i % static_cast<size_t>(everyRefused) == 0;
                if (launchedRefused) {
                    const int code = launch({"--frames", "5"});
                    const std::string out = ReadText(output);
                    refused(code, out);
                    if (out != "lanesplit: " + error + "\n")
                        fault("the game says otherwise than its loaders: " + out);
                }
            } else if (i % static_cast<size_t>(everyTaken) == 0) {
                played = true;
                const int code = launch({"--seconds", "120", "--script", menus.string()});
                const std::string out = ReadText(output);
                if (code == 2) {
                    gameRefused = true;
                    refused(code, out);
                } else {
                    stopped = code == 1 &&
                              out.find("lanesplit: " + menus.string() + ":") != std::string::npos;
                    if (code != 0 && !stopped)
                        fault("the menus ended with " + std::to_string(code) + ": " + out);
                    for (const std::string& line : Alarming(out))
                        fault("the menus: " + line);
                    fs::remove_all(data);
                    fs::remove(output);
                    const int ride =
                        launch({"--autopilot", "--seconds", "10", "--pref", "TutorialPlayed=int:1",
                                "--pref", "ControllerChooiceGiven=int:1"});
                    const std::string rode = ReadText(output);
                    if (ride != 0)
                        fault("the ride ended with " + std::to_string(ride) + ": " + rode);
                    for (const std::string& line : Alarming(rode))
                        fault("the ride: " + line);
                }
            }
            WriteBytes(assets / m.file, original);
            std::lock_guard<std::mutex> g(t.lock);
            ++t.tried;
            ++t.perFile[m.file.string()];
            if (!error.empty()) {
                ++t.refusedByLoaders;
                t.refusedLaunched += launchedRefused ? 1 : 0;
                t.elsewhere += error.rfind(m.file.string() + ": ", 0) != 0 &&
                                       error.find(m.file.string() + ": ") == std::string::npos
                                   ? 1
                                   : 0;
            } else if (gameRefused) {
                ++t.refusedByGame;
            } else {
                ++t.taken;
                t.played += played ? 1 : 0;
                t.scriptStopped += stopped ? 1 : 0;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w)
        workers.emplace_back(worker, w);
    for (std::thread& th : workers)
        th.join();
    unsetenv("LANESPLIT_ASSETS_DIR");

    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf(
        "asset mutations: %d tried: %d refused by the loaders (%d of them launched, %d naming "
        "another file they refer to), %d refused by the game's launch, %d taken (%d of them "
        "played, %d where the menus' script could not go on); %zu faults; %.0f s\n",
        t.tried, t.refusedByLoaders, t.refusedLaunched, t.elsewhere, t.refusedByGame, t.taken,
        t.played, t.scriptStopped, t.faults.size(), wall);
    for (const std::string& fault : t.faults)
        ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace reliability
