// No soft-lock: every way a rewarded advert can fail — the connection gone at
// the request, while it loads or just before the show, no fill, closed early —
// and the two slow ways it still pays (the connection lost while it plays, a
// slow load), for every caller: the revive, the level skip, the double payout
// and the daily reward. Each pair is one launch of the game with a script (the
// connection and the advert network are switched by the script's own actions
// at the step the fault belongs to); when the advert's flow has ended no
// loading panel, advert or popup is left up, the time scale is the one the
// game is in (the revive's offer frozen at 0, everything else at 1), and the
// game plays on: the revived bike rides, the offer runs out to the results and
// RESTART starts a run, NEXT or RESTART leave the results, the menu opens the
// garage. The store then holds the reward exactly when the advert paid.
//
// All 28 run in `make test`, LANESPLIT_SOFTLOCK_JOBS at once (2).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/HarnessTest.h"
#include "tests/reliability/StoreJournal.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using SoftLocks = HarnessTest;

struct Fault {
    const char* name;
    Lines before;  // before the tap that asks for the advert
    Lines during;  // after it, until the flow is under way
    Lines after;   // once it has ended: the connection and the network as they were
    bool pays;
};

// The launch's adverts load in 1 s (--ads-latency), are shown half a second after
// they have loaded, and play 8 s (a rewarded one); the loading panel comes up 0.1 s
// after the tap and gives up after 10 s. Each fault's lines after the tap end
// with what the player sees of it: the failure's popup or the reward's.
const Fault kFaults[] = {
    {"offline at the request",
     {"network offline"},
     {"wait-until active AdsManager/FailPopup timeout 5"},
     {"network online"},
     false},
    {"offline while it loads",
     {"ads-latency 3"},
     {"wait-until active AdsManager/LoadingPanel timeout 5", "after 1 network offline",
      "wait-until active AdsManager/FailPopup timeout 20"},
     {"network online", "ads-latency 1"},
     false},
    {"offline before the show",
     {},
     {"after 1.2 network offline", "wait-until active AdsManager/FailPopup timeout 20"},
     {"network online"},
     false},
    {"no fill",
     {"ads-fill 0"},
     {"wait-until active AdsManager/LoadingPanel timeout 5",
      "wait-until active AdsManager/FailPopup timeout 20"},
     {"ads-fill 1"},
     false},
    {"closed early",
     {},
     {"wait-until active AdCard timeout 10", "after 1 click AdCard/Close"},
     {},
     false},
    {"lost while it plays",
     {},
     {"wait-until active AdCard timeout 10", "after 1 network offline",
      "after 8 click AdCard/Close", "wait-until active AdsManager/RewardPopup timeout 5"},
     {"network online"},
     true},
    {"a slow load",
     {"ads-latency 6"},
     {"wait-until active AdsManager/LoadingPanel timeout 5", "wait-until active AdCard timeout 15",
      "after 8.5 click AdCard/Close", "wait-until active AdsManager/RewardPopup timeout 5"},
     {"ads-latency 1"},
     true},
};

// The advert's flow has ended: nothing of it is left up.
const Lines kFlowEnded = {"wait-until inactive AdsManager/LoadingPanel timeout 30",
                          "wait-until inactive AdCard timeout 30",
                          "wait-until inactive AdsManager/RewardPopup timeout 10",
                          "wait-until inactive AdsManager/FailPopup timeout 10"};
// The results' own interstitial advert, closed as a player would.
const Lines kInterstitial = {"wait-until active AdCard timeout 20", "after 0.3 click AdCard/Close",
                             "wait-until inactive AdCard timeout 5"};
const Lines kCrash = {"at 0.5 key-down UpArrow", "wait-until active Panels/Revive timeout 120",
                      "key-up UpArrow"};
const std::string kResults = "Results/ResultsPanel/Card/";
const Lines kRestart = {"wait-until active " + kResults + "RestartButton timeout 10",
                        "after 1.5 click " + kResults + "RestartButton",
                        "wait-until inactive Results/ResultsPanel timeout 30",
                        "wait-until timescale 1 timeout 10"};
const Lines kRideOn = {"key-down UpArrow", "after 1 wait-until timescale 1 timeout 1",
                       "key-up UpArrow"};
const Lines kToTheGarage = {"click Menu/DailyReward/Header/Back",
                            "wait-until active Menu/Main timeout 5", "click Menu/Main/Content/Play",
                            "wait-until active Menu/Garage timeout 10"};

struct Caller {
    const char* name;
    Lines launch;  // the game's arguments
    Lines reach;   // to the button that asks for the advert
    std::string button;
    Lines paid, unpaid;  // the state the game must be in, then playing on
};

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Level 5 on seed 6 runs into the traffic within ten seconds at full throttle.
const Lines kCrashesSoon = {"--seed", "6", "--pref", "CurrentLevelNo=int:5"};

std::vector<Caller> Callers() {
    const Lines ride = {"--scene",       "3",
                        "--seconds",     "600",
                        "--ads-latency", "1",
                        "--pref",        "TutorialPlayed=int:1",
                        "--pref",        "ControllerChooiceGiven=int:1"};
    return {
        {"the revive", Join({ride, kCrashesSoon}),
         Join({kCrash, {"after 0.5 wait-until timescale 0 timeout 1"}}), "Panels/Revive/Yes",
         Join({{"wait-until inactive Panels/Revive timeout 5", "wait-until timescale 1 timeout 5"},
               kRideOn}),
         // Nothing earned: the offer stays up, frozen, and runs out to the results.
         Join({{"wait-until active Panels/Revive timeout 1", "wait-until timescale 0 timeout 1",
                "wait-until active Results/ResultsPanel timeout 30"},
               kInterstitial,
               kRestart})},
        {"the level skip", Join({ride, kCrashesSoon}),
         Join({kCrash,
               {"after 0.5 click Panels/Revive/No"},
               kInterstitial,
               {"wait-until active " + kResults + "SkipLevelButton timeout 10",
                "after 1.5 wait-until timescale 1 timeout 1"}}),
         kResults + "SkipLevelButton",
         // The next level's run.
         Join({{"wait-until inactive Results/ResultsPanel timeout 30",
                "wait-until timescale 1 timeout 10"},
               kRideOn}),
         Join({{"wait-until active " + kResults + "SkipLevelButton timeout 1",
                "wait-until timescale 1 timeout 5"},
               kRestart})},
        {"the double payout",
         Join({ride, {"--dev-keys", "--pref", "CurrentLevelNo=int:1"}}),
         Join({{"at 0.5 key-down UpArrow", "at 5 key-down C", "after 0.1 key-up C",
                "key-up UpArrow"},
               kInterstitial,
               {"wait-until active " + kResults + "DoubleRewardButton timeout 10",
                "after 1.5 wait-until timescale 1 timeout 1"}}),
         kResults + "DoubleRewardButton",
         // A payout doubles once; NEXT rides the next level.
         {"wait-until inactive " + kResults + "DoubleRewardButton timeout 5",
          "wait-until timescale 1 timeout 5", "click " + kResults + "NextButton",
          "wait-until inactive Results/ResultsPanel timeout 30",
          "wait-until timescale 1 timeout 10"},
         {"wait-until active " + kResults + "DoubleRewardButton timeout 1",
          "wait-until timescale 1 timeout 5", "click " + kResults + "NextButton",
          "wait-until inactive Results/ResultsPanel timeout 30",
          "wait-until timescale 1 timeout 10"}},
        {"the daily reward",
         {"--scene", "2", "--seconds", "600", "--ads-latency", "1", "--now", "2024-05-01 09:00:00",
          "--pref", "Consent=int:1"},
         // A claim before the advert network has started is dropped: it starts within
         // the first seconds.
         {"wait-until active Menu/DailyReward/Content/Day1/Card timeout 20",
          "after 3 wait-until timescale 1 timeout 1"},
         "Menu/DailyReward/Content/Day1/Card",
         // The day's coins are handed out as they fly; BACK is hidden until they have landed.
         Join({{"wait-until timescale 1 timeout 5",
                "wait-until active Menu/DailyReward/Header/Back timeout 30"},
               kToTheGarage}),
         Join({{"wait-until active Menu/DailyReward/Content/Day1/Card timeout 1",
                "wait-until timescale 1 timeout 5"},
               kToTheGarage})},
    };
}

/// How many writes of the launch's journal set `key` (to `value`, when given).
int WritesOf(const fs::path& journal, const std::string& key, const std::string& value = "") {
    const std::string text = ReadText(journal);
    const std::string write = "{\"key\":\"" + key + "\"";
    int n = 0;
    for (size_t at = text.find(write); at != std::string::npos; at = text.find(write, at + 1)) {
        const size_t end = text.find('}', at);
        n += value.empty() ||
                     text.substr(at, end - at).find("\"value\":" + value) != std::string::npos
                 ? 1
                 : 0;
    }
    return n;
}

TEST_F(SoftLocks, EveryAdvertFailureForEveryCallerEndsAtTheRightTimeScaleAndPlaysOn) {
    const std::vector<Caller> callers = Callers();
    struct Case {
        const Caller* caller;
        const Fault* fault;
        std::string name;
    };
    std::vector<Case> cases;
    for (const Caller& c : callers) {
        for (const Fault& f : kFaults)
            cases.push_back({&c, &f, std::string(c.name) + ", " + f.name});
    }
    const int jobs = std::max(1, EnvInt("LANESPLIT_SOFTLOCK_JOBS", 2));
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::vector<std::string> faults;
    int paid = 0;
    auto worker = [&] {
        for (size_t i; (i = next++) < cases.size();) {
            const Case& k = cases[i];
            const std::string tag = "case-" + std::to_string(i);
            const Lines script = Join({k.caller->reach,
                                       k.fault->before,
                                       {"click " + k.caller->button},
                                       k.fault->during,
                                       kFlowEnded,
                                       k.fault->after,
                                       k.fault->pays ? k.caller->paid : k.caller->unpaid,
                                       {"after 0.5 quit"}});
            std::string text = "# " + k.name + "\n";
            for (const std::string& line : script)
                text += line + "\n";
            Lines args = k.caller->launch;
            args.push_back("--script");
            args.push_back(Script(tag + ".txt", text).string());
            const fs::path journal = dir_ / (tag + ".journal");
            const fs::path output = dir_ / (tag + ".out");
            const int code = Play(dir_ / tag, args, journal, output);
            const std::string out = ReadText(output);
            std::vector<std::string> found;
            if (code != 0) found.push_back("ended with " + std::to_string(code) + ": " + out);
            for (const std::string& line : Alarming(out))
                found.push_back(line);
            // The reward in the store exactly when the advert paid.
            bool rewarded = false;
            const std::string caller = k.caller->name;
            if (caller == "the revive") {
                rewarded = out.find("outcome: riding") != std::string::npos;
            } else if (caller == "the level skip") {
                rewarded = WritesOf(journal, "CurrentLevelNo", "6") > 0;  // it rode level 5
            } else if (caller == "the double payout") {
                rewarded = WritesOf(journal, "Currency") > 1;  // the run's payout, then the double
            } else {
                rewarded = WritesOf(journal, "CurrentDay") > 0;
            }
            if (rewarded != k.fault->pays)
                found.push_back(rewarded ? "rewarded without an advert watched to its end"
                                         : "not rewarded for an advert watched to its end");
            std::lock_guard<std::mutex> g(lock);
            paid += rewarded ? 1 : 0;
            for (const std::string& f : found)
                faults.push_back(k.name + " (" + tag + "): " + f);
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w)
        workers.emplace_back(worker);
    for (std::thread& t : workers)
        t.join();
    std::printf("soft-locks: %zu cases (%zu failures x %zu callers), %d paid, %zu faults\n",
                cases.size(), std::size(kFaults), callers.size(), paid, faults.size());
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

}  // namespace
}  // namespace reliability
