// Soak under the sanitizers: launches that each ride run after run with the
// autopilot in one mode and from one level, reloading the scene between runs
// (RESTART on the results; after the second run and every fifth after it the
// results' MENU, the garage and the mode's panels back into a run). Every
// launch must end by itself
// with exit 0 and no sanitizer or leak report; its resident memory is read as
// each run ends (the store journal's run count) and reported, never asserted
// (ASan's quarantine of freed memory is held to 16 MB for it).
//
// LANESPLIT_SOAK_LAUNCHES launches (2 by default; `make soak-nightly` asks for
// 40, every mode and level once) of LANESPLIT_SOAK_RUNS runs each (3; the
// nightly 25), LANESPLIT_SOAK_JOBS at once (2). Launch k rides mode k % 4
// from level 1 + (k / 4) % 10, seed k; the first is launch LANESPLIT_SOAK_FIRST
// (0), so a soak cut short can be finished with the launches it did not ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/HarnessTest.h"
#include "tests/reliability/StoreJournal.h"
#include "tests/support/Spawned.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Soak = HarnessTest;

/// Resident memory of a process in KB (VmRSS), 0 when it is gone.
long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

struct Mode {
    const char* button;
    bool hasLevels;  // its button opens the level panel; the others start the run
};
constexpr Mode kModes[] = {
    {"OneWay", true}, {"TwoWay", false}, {"TimeAttack", true}, {"Bomb", false}};

/// The script of one launch: `runs` runs, each followed by RESTART, the second and
/// every fifth after it by the menus back into the same mode.
std::string SoakScript(int runs, const Mode& mode) {
    const std::string results = "Results/ResultsPanel";
    std::string text;
    for (int run = 1; run <= runs; ++run) {
        text += "wait-until active " + results + "/Card/RestartButton timeout 1800\n";
        if (run == runs) break;
        if (run % 5 == 2) {
            text += "after 1 click " + results + "/Card/MenuButton\n" +
                    "wait-until scene 2 timeout 60\n"
                    "wait-until active Menu/Main timeout 30\n"
                    "click Menu/Main/Content/Play\n"
                    "wait-until active Menu/Garage timeout 10\n"
                    "click Menu/Garage/Footer/Select\n"
                    "wait-until active Menu/Modes timeout 10\n" +
                    "click Menu/Modes/Content/" + mode.button + "\n" +
                    (mode.hasLevels ? "wait-until active Menu/Levels timeout 10\n"
                                      "click Menu/Levels/Footer/Ride\n"
                                    : "") +
                    "wait-until scene 3 timeout 60\n";
        } else {
            text += "after 1 click " + results + "/Card/RestartButton\n" + "wait-until inactive " +
                    results + " timeout 60\n";
        }
    }
    return text + "after 1 quit\n";
}

struct Launch {
    int index = -1;  // -1: the slot is free
    fs::path data, journal, output;
    std::vector<long> residentAtRunEnd;  // KB
    size_t journalSeen = 0;
    Clock::time_point started;
};

/// KB per run of a least-squares line through the resident memory of the second half
/// of a launch's runs (the first half fills ASan's quarantine and the allocator's caches).
double SlopeKbPerRun(const std::vector<long>& kb) {
    const size_t from = kb.size() / 2;
    if (kb.size() - from < 2) return 0.0;
    const double n = static_cast<double>(kb.size() - from);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = from; i < kb.size(); ++i) {
        const double x = static_cast<double>(i), y = static_cast<double>(kb[i]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return d == 0.0 ? 0.0 : (n * sxy - sx * sy) / d;
}

TEST_F(Soak, RunAfterRunWithSceneReloadsLeavesNoLeakNoReportAndFlatMemory) {
    const int launches = EnvInt("LANESPLIT_SOAK_LAUNCHES", 2);
    const int runs = std::max(1, EnvInt("LANESPLIT_SOAK_RUNS", 3));
    const int jobs = std::max(1, EnvInt("LANESPLIT_SOAK_JOBS", 2));
    std::printf("soak: %d launches of %d runs, %d at once\n", launches, runs, jobs);
    std::vector<fs::path> scripts;
    for (size_t m = 0; m < std::size(kModes); ++m)
        scripts.push_back(
            Script("soak-" + std::to_string(m) + ".txt", SoakScript(runs, kModes[m])));

    // ASan holds freed memory in a quarantine (256 MB unless told otherwise) to catch
    // a use after it is freed; filling it would read as growth over the first runs.
    // 16 MB still holds the last frames' frees, and fills during the first run.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    setenv("ASAN_OPTIONS",
           (asanBefore + (asanBefore.empty() ? "" : ":") + "quarantine_size_mb=16").c_str(), 1);

    std::vector<Launch> done;
    std::vector<Launch> running(static_cast<size_t>(jobs));
    std::vector<engine::testing::Spawned> games(static_cast<size_t>(jobs));
    const int first = std::max(0, EnvInt("LANESPLIT_SOAK_FIRST", 0));
    int started = first, runsRidden = 0;
    std::vector<std::string> faults;
    const auto began = Clock::now();
    while (true) {
        bool any = false;
        for (size_t slot = 0; slot < running.size(); ++slot) {
            Launch& l = running[slot];
            engine::testing::Spawned& game = games[slot];
            if (l.index < 0 && started < first + launches) {
                l = Launch{};
                l.index = started++;
                const int mode = l.index % 4, level = 1 + (l.index / 4) % 10;
                const std::string tag = "launch-" + std::to_string(l.index);
                l.data = dir_ / tag;
                l.journal = dir_ / (tag + ".journal");
                l.output = dir_ / (tag + ".out");
                std::vector<std::string> argv = Game(l.data, l.journal);
                for (const std::string& a :
                     {std::string("--autopilot"), std::string("--seed"), std::to_string(l.index),
                      std::string("--pref"), "SelectedModeIndex=int:" + std::to_string(mode),
                      std::string("--pref"), "CurrentLevelNo=int:" + std::to_string(level),
                      std::string("--pref"), std::string("TutorialPlayed=int:1"),
                      std::string("--pref"), std::string("ControllerChooiceGiven=int:1"),
                      std::string("--pref"), std::string("Consent=int:1"), std::string("--seconds"),
                      std::string("1000000"), std::string("--script"),
                      scripts[static_cast<size_t>(mode)].string()})
                    argv.push_back(a);
                // Every level of the mode can be ridden from the menu's level panel.
                for (const char* unlock :
                     {"unlockedMod1Levels=int:10", "unlockedMod2Levels=int:10"}) {
                    argv.push_back("--pref");
                    argv.push_back(unlock);
                }
                l.started = Clock::now();
                if (!game.Start(argv, l.output)) faults.push_back(tag + ": cannot start");
            }
            if (l.index < 0) continue;
            any = true;
            // A run has ended when the store counts it.
            const std::string text = ReadText(l.journal);
            for (size_t at = text.find("\"TotalPlayedCount\"", l.journalSeen);
                 at != std::string::npos; at = text.find("\"TotalPlayedCount\"", at + 1)) {
                l.journalSeen = at + 1;
                l.residentAtRunEnd.push_back(ResidentKb(game.pid()));
            }
            const std::string tag = "launch " + std::to_string(l.index);
            if (auto code = game.Poll()) {
                const std::string out = ReadText(l.output);
                if (*code != 0)
                    faults.push_back(tag + " ended with " + std::to_string(*code) + ": " + out);
                for (const std::string& line : Alarming(out))
                    faults.push_back(tag + ": " + line);
                if (out.find("LeakSanitizer") != std::string::npos)
                    faults.push_back(tag + ": a leak");
                if (static_cast<int>(l.residentAtRunEnd.size()) != runs)
                    faults.push_back(tag + ": " + std::to_string(l.residentAtRunEnd.size()) +
                                     " runs counted of " + std::to_string(runs));
                runsRidden += static_cast<int>(l.residentAtRunEnd.size());
                // Printed as it ends, so a long soak stopped early still shows its launches.
                std::string line;
                for (long kb : l.residentAtRunEnd)
                    line += " " + std::to_string(kb / 1024);
                std::printf(
                    "  launch %d, mode %d from level %d, %.0f s (MB at each run's end):%s\n",
                    l.index, l.index % 4, 1 + (l.index / 4) % 10,
                    std::chrono::duration<double>(Clock::now() - l.started).count(), line.c_str());
                std::fflush(stdout);
                done.push_back(std::move(l));
                l = Launch{};
            } else if (Clock::now() - l.started > std::chrono::minutes(30 + 5 * runs)) {
                game.Kill();
                faults.push_back(tag + ": no end");
                l = Launch{};
            }
        }
        if (!any) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    std::vector<double> slopes;
    long worstGrowth = 0, highest = 0;
    for (const Launch& l : done) {
        if (l.residentAtRunEnd.size() < 2) continue;
        slopes.push_back(SlopeKbPerRun(l.residentAtRunEnd));
        const long half = l.residentAtRunEnd[l.residentAtRunEnd.size() / 2];
        worstGrowth = std::max(worstGrowth, l.residentAtRunEnd.back() - half);
        highest = std::max(highest,
                           *std::max_element(l.residentAtRunEnd.begin(), l.residentAtRunEnd.end()));
    }
    std::sort(slopes.begin(), slopes.end());
    std::printf(
        "soak: %d runs ridden in %zu launches, %zu faults (exit, sanitizer, leak); %.0f s\n",
        runsRidden, done.size(), faults.size(), wall);
    if (!slopes.empty()) {
        std::printf(
            "soak: resident memory over the second half of each launch's runs: median %+.0f KB "
            "per run, highest %+.0f KB per run, most grown %+ld KB; highest %ld MB\n",
            slopes[slopes.size() / 2], slopes.back(), worstGrowth, highest / 1024);
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace reliability
