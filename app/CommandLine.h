// CommandLine: the options of the lanesplit executable, parsed from argv with
// CLI11 (so --opt=value works and the help is generated from the definitions).
// main() uses it; tests parse option lists directly. Every error is one line
// naming the option and what it needs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/LocalTime.h"

namespace app {

/// A key written to the preference store before the run (`--pref KEY=int:V`).
struct PrefAssignment {
    enum class Kind { Int, Float, Text };
    std::string key;
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string textValue;
};

/// `lanesplit balance ...`: the balance simulator's options.
struct BalanceOptions {
    int mode = 0;
    /// 1 to 10; none: every level.
    std::optional<int> level;
    int runs = 1;
    int bike = 0;
    /// Processes at once; 0: one per core.
    int jobs = 0;
    float skill = 0.5f;
    /// Where the CSV and the chart go.
    std::filesystem::path out = ".";
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool dumpPrefs = false;
    bool listReminders = false;
    bool autopilot = false;
    bool offline = false;
    std::optional<float> adsFill;
    std::optional<float> adsLatency;
    std::optional<std::string> consentRegion;
    bool adsAutoClose = false;
    bool devKeys = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    double fps = 60.0;
    uint64_t seed = 0;
    std::filesystem::path dataDir;    // empty: the default data dir
    std::filesystem::path configDir;  // empty: the default config dir
    std::optional<int> scene;
    std::filesystem::path script;
    /// A recorded run to play back (`--replay FILE`).
    std::filesystem::path replay;
    /// The autopilot's skill, 0 to 1 (`--skill`); 0.5 is its own riding.
    float skill = 0.5f;
    /// Set for `lanesplit balance`.
    std::optional<BalanceOptions> balance;
    std::filesystem::path storeJournal;  // --store-journal: empty for none
    std::filesystem::path screenshot;
    std::filesystem::path fontDir;  // empty: the window's default font directory
    std::vector<PrefAssignment> prefs;
    int width = 1280;
    int height = 720;
    /// --width or --height was given: the window's size for this launch is the command
    /// line's, not the settings file's.
    bool sizeGiven = false;
    bool fullscreen = false;
    bool fpsOverlay = false;
    /// Where the wall clock starts, in local time (`--now`); empty: the launch time.
    std::optional<engine::CivilTime> now;
};

class CommandLine {
public:
    /// Options, or the text of what is wrong with the arguments.
    static std::variant<Options, std::string> Parse(const std::vector<std::string>& args);
    /// The options' help; `balance`: the balance simulator's.
    static std::string HelpText(bool balance = false);
    /// $XDG_DATA_HOME/lanesplit, else ~/.local/share/lanesplit.
    static std::filesystem::path DefaultDataDir();
    /// $XDG_CONFIG_HOME/lanesplit, else ~/.config/lanesplit.
    static std::filesystem::path DefaultConfigDir();
    /// $XDG_CACHE_HOME/lanesplit, else ~/.cache/lanesplit: what the game keeps to start
    /// faster and can make again (its linked shaders).
    static std::filesystem::path DefaultCacheDir();
};

}  // namespace app
