/*
 * Prepares launches of the game for the reliability tests: click scripts on disk, and closures
 * that turn each one into command-line arguments. Constructing a Sessions writes the purchase,
 * settings and reward scripts once and keeps their paths; the autopilot run needs no script. Each
 * Session closure holds its own copy of the path it passes on, so it can outlive the Sessions
 * object, but the script file must still be there when the game starts. The bike list read from
 * the assets shapes both the purchase script and the arguments that go with it, so the two agree
 * on what is for sale.
 */
#include "tests/reliability/Sessions.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace reliability {

namespace fs = std::filesystem;

// Appends to forSale without clearing it, so the caller passes an empty vector. forSale gets one
// entry per car while the returned names skip the unlocked ones, so an index into one does not fit
// the other.
std::vector<std::string> Sessions::BikesForSale(std::vector<bool>& forSale) {
    std::ifstream in(fs::path(LANESPLIT_SOURCE_ASSETS) / "bikes.json");
    // With exceptions off, a missing or malformed file parses to a discarded value, which is not
    // an object; the result is then no names and an untouched forSale.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (!doc.is_object()) return names;
    for (const nlohmann::json& car : doc.value("cars", nlohmann::json::array())) {
        // A car without an "unlocked" entry counts as for sale.
        forSale.push_back(!car.value("unlocked", false));
        if (forSale.back()) names.push_back(car.value("vehicleName", ""));
    }
    return names;
}

Sessions::Sessions(const fs::path& folder) {
    std::vector<bool> forSale;
    BikesForSale(forSale);
    std::string text =
        "wait-until active Menu/Main timeout 20\n"
        "click Menu/Main/Content/Play\n"
        "wait-until active Menu/Garage timeout 10\n";
    // Starts at 1 because the launch puts bike 0 on the stand. Next is clicked for every later
    // bike, before the check that skips unlocked ones, so the garage stays level with i.
    for (size_t i = 1; i < forSale.size(); ++i) {
        text += "after 0.1 click Menu/Garage/Content/Next\n";
        if (!forSale[i]) continue;
        // The currency follows the bike's place in the garage, not the number bought so far: bikes
        // 1, 2 and 3 pay coins, gems, coins, but if 2 is already unlocked, 1 and 3 both pay coins.
        text += std::string("click Menu/Garage/Footer/Buy\n") +
                "wait-until active Menu/Garage/BuyPanel timeout 5\n" +
                (i % 2 ? "click Menu/Garage/BuyPanel/Card/WithCoins\n"
                       : "click Menu/Garage/BuyPanel/Card/WithGems\n") +
                "wait-until active Menu/Garage/Purchased timeout 5\n"
                "after 0.1 click Menu/Garage/Purchased/Card/Ok\n";
    }
    text += "click Menu/Garage/Footer/Select\nafter 0.2 quit\n";
    purchases_ = (folder / "purchases.txt").string();
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before a launch can read it.
    std::ofstream(purchases_) << text;

    text = "wait-until active Menu/Main timeout 20\n";
    const std::string card = "Overlay/Settings/SettingsPanel/Card/";
    // Even rounds pick Tilt and odd ones Buttons, so each save changes the choice of the round
    // before; the music slider is pressed in rounds 0, 3, 6 and 9.
    for (int i = 0; i < 10; ++i) {
        text +=
            "after 0.1 click Menu/Main/Footer/Settings\n"
            "wait-until active Overlay/Settings/SettingsPanel timeout 5\n"
            "after 0.1 click " +
            card + (i % 2 ? "Buttons" : "Tilt") + "\n";
        // A press on the slider's middle sets the music to half.
        if (i % 3 == 0)
            text += "pointer-down " + card + "MusicSlider\npointer-up " + card + "MusicSlider\n";
        // The panel must be gone before the next round clicks the Settings button on the main
        // menu.
        text += "after 0.1 click " + card + "Save\n" +
                "wait-until inactive Overlay/Settings/SettingsPanel timeout 5\n";
    }
    text += "after 0.2 quit\n";
    settings_ = (folder / "settings.txt").string();
    std::ofstream(settings_) << text;

    // The daily reward's advert is watched to its end (--ads-autoclose); a claim before
    // the advert network has started (the first seconds) is dropped.
    text =
        "wait-until active Menu/Main timeout 20\n"
        "after 3 click Menu/Main/Footer/DailyReward\n"
        "wait-until active Menu/DailyReward/Content/Day1/Card timeout 5\n"
        "click Menu/DailyReward/Content/Day1/Card\n"
        "wait-until active AdCard timeout 15\n"
        "wait-until inactive AdCard timeout 20\n"
        "wait-until active Menu/DailyReward/Header/Back timeout 30\n"
        "click Menu/DailyReward/Header/Back\n"
        "wait-until active Menu/Main timeout 10\n";
    // Only the second spin moves the clock first. Each round ends back on the main menu, where the
    // next one finds its button.
    for (int spin = 0; spin < 2; ++spin) {
        if (spin > 0) text += "after 0.5 advance-clock 90000\n";  // past the cooldown
        text +=
            "after 0.5 click Menu/Main/Footer/SpinWheel\n"
            "after 0.5 click Menu/SpinWheel/Content/SWButton\n"
            "wait-until active Menu/SpinWheelClaim timeout 60\n"
            "after 0.5 click Menu/SpinWheelClaim/Content/Card/Collect\n"
            "wait-until active Menu/Main timeout 10\n";
    }
    text += "after 0.2 quit\n";
    rewards_ = (folder / "rewards.txt").string();
    std::ofstream(rewards_) << text;
}

// Draws three numbers per launch: a seed from 0 to 999, a mode from 0 to 3 and a level from 1 to
// 10. A braced list is evaluated left to right, so the same generator state gives the same
// arguments.
Session Sessions::Run() const {
    return {"run", [](std::mt19937_64& rng) {
                // At 30 frames a second the ride and its writes are the same in half the
                // frames.
                return std::vector<std::string>{
                    "--autopilot",
                    "--fps",
                    "30",
                    "--seed",
                    std::to_string(rng() % 1000),
                    "--pref",
                    "SelectedModeIndex=int:" + std::to_string(rng() % 4),
                    "--pref",
                    "CurrentLevelNo=int:" + std::to_string(1 + rng() % 10),
                    "--pref",
                    "TutorialPlayed=int:1",
                    "--pref",
                    "ControllerChooiceGiven=int:1"};
            }};
}

// The bike list is read when the session is made, not at each launch, and the closure keeps the
// names.
Session Sessions::Purchases() const {
    std::vector<bool> forSale;
    const std::vector<std::string> names = BikesForSale(forSale);
    return {"purchases", [script = purchases_, names](std::mt19937_64&) {
                std::vector<std::string> a = {"--scene",  "2",
                                              "--pref",   "Consent=int:1",
                                              "--pref",   "Currency=int:100000000",
                                              "--pref",   "Gems=int:1000000",
                                              "--pref",   "SelectedPlayerCarIndex=int:0",
                                              "--script", script};
                // Ownership is stored per bike under its name with "Owned" appended, so each name
                // adds one --pref pair.
                for (const std::string& name : names) {
                    a.push_back("--pref");
                    a.push_back(name + "Owned=int:0");
                }
                return a;
            }};
}

Session Sessions::Settings() const {
    return {"settings", [script = settings_](std::mt19937_64&) {
                // The launch's daily reward would take the main panel's place as soon
                // as the settings close; it is not what this session exercises.
                return std::vector<std::string>{"--scene",       "2",      "--pref",
                                                "Consent=int:1", "--pref", "ShowOnceAtStart=int:1",
                                                "--script",      script};
            }};
}

Session Sessions::Rewards() const {
    // Copying a std::function copies its closure; the shared pointer lets all copies advance one
    // count. Each call of Rewards starts a new count at 0, and the increment is not synchronised
    // between threads.
    auto launches = std::make_shared<int>(0);
    return {"rewards", [script = rewards_, launches](std::mt19937_64&) {
                using namespace std::chrono;
                // The first call adds 0 days, the second 3, the third 6. Adding to sys_days
                // carries over month ends: the twelfth call adds 33 days and lands in June.
                const year_month_day day{sys_days{2024y / May / 1} + days{3 * (*launches)++}};
                char now[32];
                // The text takes 19 characters and its terminator, which fits the buffer; the
                // returned vector holds its own copy as a string.
                std::snprintf(now, sizeof now, "%04d-%02u-%02u 09:00:00",
                              static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                              static_cast<unsigned>(day.day()));
                // Day 1 of the daily reward is due (opened from the menu, not at the
                // start); each launch claims it again.
                return std::vector<std::string>{"--scene",
                                                "2",
                                                "--ads-autoclose",
                                                "--ads-latency",
                                                "1",
                                                "--pref",
                                                "ShowOnceAtStart=int:1",
                                                "--pref",
                                                "CurrentDay=int:0",
                                                "--pref",
                                                "NextRewardTime=text:01/01/2000 00:00:00",
                                                "--now",
                                                now,
                                                "--script",
                                                script};
            }};
}

}  // namespace reliability
