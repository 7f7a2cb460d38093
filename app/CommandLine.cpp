/*
 * Turns the program's arguments into an Options value or a message saying what is wrong. Tables of
 * flags and values hold each option's name, help and reader; MakeApp registers them with CLI11,
 * whose callbacks fill the Options while parsing. Parse runs that parser, turns its exceptions
 * into results and then checks what concerns several options together. The directory defaults are
 * separate and depend only on the environment.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

#include "game/Version.h"
#include "game/content/LevelTable.h"
#include "game/state/PersonalBests.h"

namespace app {
namespace {

// Succeeds only if the whole text is a number that fits T: "12x", " 12", "+12" and an empty text
// all fail. A failed call may still have written to out, as "12x" leaves 12 there, so callers must
// go by the result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

bool ParseDouble(const std::string& text, double& out) {
    // strtod would take an empty text as 0 with nothing left over, so it is refused beforehand.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The end pointer must reach the last character, which rules out trailing text. The finite
    // test refuses "nan", "inf" and numbers too large for a double.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

/// The autopilot's skill, 0 to 1: the same for a launch's --skill and balance's.
bool ParseSkill(const std::string& text, float& out) {
    double s = 0;
    if (!ParseDouble(text, s) || s < 0 || s > 1) return false;
    out = static_cast<float>(s);
    return true;
}

// Splits at the first '=' and then at the first ':' after it, so a text value may hold both:
// "name=text:a:b=c" gives the key "name" and the value "a:b=c". The result is either the
// assignment or the message to show.
std::variant<PrefAssignment, std::string> ParsePref(const std::string& assignment) {
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0)
        return "--pref wants KEY=int:V, KEY=float:V or KEY=text:V";
    PrefAssignment p;
    p.key = assignment.substr(0, eq);
    const std::string rest = assignment.substr(eq + 1);
    const size_t colon = rest.find(':');
    if (colon == std::string::npos)
        return "--pref " + p.key + ": the value needs a kind (int:, float: or text:)";
    const std::string kind = rest.substr(0, colon);
    const std::string value = rest.substr(colon + 1);
    if (kind == "int") {
        p.kind = PrefAssignment::Kind::Int;
        if (!ParseNumber(value, p.intValue))
            return "--pref " + p.key + ": '" + value + "' is not a 32-bit integer";
    } else if (kind == "float") {
        p.kind = PrefAssignment::Kind::Float;
        double d = 0;
        if (!ParseDouble(value, d)) return "--pref " + p.key + ": '" + value + "' is not a number";
        // Tested before the cast, because converting a double beyond float's range is undefined.
        // 1e39 is a fine double but is refused here.
        if (std::fabs(d) > std::numeric_limits<float>::max())
            return "--pref " + p.key + ": '" + value + "' does not fit a 32-bit float";
        p.floatValue = static_cast<float>(d);
    } else if (kind == "text") {
        p.kind = PrefAssignment::Kind::Text;
        // Text is taken as it stands, even when empty, so "KEY=text:" stores an empty text.
        p.textValue = value;
    } else {
        return "--pref " + p.key + ": unknown kind '" + kind + "' (int, float or text)";
    }
    return p;
}

/// "YYYY-MM-DD HH:MM:SS", every field its full width, a real date and time of day.
bool ParseLocalTime(const std::string& text, engine::CivilTime& out) {
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the closing null character, so the text must have exactly 19 characters.
    if (text.size() != sizeof(kShape) - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape stands for a digit and any other character for itself. A time written
        // as "9:05:00" fails because each field needs its full width.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    // The result of ParseNumber can be ignored here: the shape check has already made sure that
    // these places hold only digits.
    const auto field = [&](size_t at, size_t width) {
        int v = 0;
        ParseNumber(text.substr(at, width), v);
        return v;
    };
    out = {.year = field(0, 4),
           .month = field(5, 2),
           .day = field(8, 2),
           .hour = field(11, 2),
           .minute = field(14, 2),
           .second = field(17, 2)};
    // The shape alone would let a month 13 or an hour 25 through; that is left to this check.
    return out.Valid();
}

}  // namespace

namespace {

/// $<xdgVariable>/lanesplit, else ~/<homeFallback>/lanesplit (the XDG base directories).
std::filesystem::path XdgDir(const char* xdgVariable, const char* homeFallback) {
    // The XDG rules call for absolute paths, so a relative value is passed over as if the variable
    // were not set.
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lanesplit";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / homeFallback / "lanesplit";
    }
    // With neither variable usable the result is a relative path, so it depends on the working
    // directory. DefaultCacheDir recognises this case by it.
    return std::filesystem::path(".lanesplit");
}

}  // namespace

std::filesystem::path CommandLine::DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path CommandLine::DefaultConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path CommandLine::DefaultCacheDir() {
    // Without a home there is no cache: nothing is kept rather than kept in the work dir.
    const std::filesystem::path dir = XdgDir("XDG_CACHE_HOME", ".cache");
    // An empty path is the sign for no cache, so callers must test for it before adding to the
    // path.
    return dir.is_absolute() ? dir : std::filesystem::path();
}

namespace {

// Eleven and a half days: any run a test or a player asks for, and a frame count
// (at the highest --fps) that a 64-bit counter holds with room to spare.
constexpr double kMaxSeconds = 1e6;

/// One option that takes a value: its name, the value's name in the help, the
/// help line, what the error says it needs, and how the value is read.
struct ValueOption {
    // A null read marks the option whose value goes through ParsePref. The readers are plain
    // function pointers, so the lambdas in the table cannot capture anything and get their target
    // as a parameter.
    const char* name;
    const char* valueName;
    const char* help;
    const char* needs;
    bool (*read)(const std::string& value, Options& o);
};

struct FlagOption {
    const char* name;
    const char* help;
    // A pointer to the member, so one callback can set whichever flag the row names.
    bool Options::*field;
};

// A new flag needs only a row here and its field in Options; MakeApp adds it to both the parser
// and the help.
const FlagOption kFlags[] = {
    {"--headless", "no window, no sound device: run on the virtual clock", &Options::headless},
    {"--autopilot",
     "ride the stored level to its end, print the run's summary, exit (with --script: ride "
     "every run until the script has ended)",
     &Options::autopilot},
    {"--dump-prefs", "print the preference store as JSON and exit", &Options::dumpPrefs},
    {"--list-reminders", "print the scheduled reminders and exit", &Options::listReminders},
    {"--offline", "behave as if there were no network", &Options::offline},
    {"--fullscreen", "start in fullscreen (F11 toggles)", &Options::fullscreen},
    {"--ads-autoclose", "watch every advert to its end, then close it (an autopilot ride does)",
     &Options::adsAutoClose},
    {"--fps-overlay", "show the frame-time overlay (F3 toggles)", &Options::fpsOverlay},
    {"--dev-keys", "developer keys: C completes the level being ridden", &Options::devKeys},
};

// Readers return false for a bad value, and MakeApp then builds the message from the name and the
// needs text. Most numbers go through a local variable first, so a value out of range does not
// reach the options.
const ValueOption kValues[] = {
    {"--frames", "N", "stop after N frames", "a whole number of frames",
     [](const std::string& v, Options& o) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 0) return false;
         o.frames = n;
         return true;
     }},
    {"--seconds", "S", "stop after S seconds (of the virtual clock when headless)",
     "a number of seconds up to 1000000",
     [](const std::string& v, Options& o) {
         double s = 0;
         // At the limit, 1000000 seconds at 10000 frames a second make 10 billion frames, more
         // than 32 bits can count.
         if (!ParseDouble(v, s) || s < 0 || s > kMaxSeconds) return false;
         o.seconds = s;
         return true;
     }},
    {"--fps", "F", "frames per second of the virtual clock (default 60)",
     "frames per second from 1 to 10000",
     [](const std::string& v, Options& o) {
         double f = 0;
         if (!ParseDouble(v, f) || f < 1 || f > 10000) return false;
         o.fps = f;
         return true;
     }},
    {"--seed", "N", "seed of the game's random source (default 0)", "a whole number",
     [](const std::string& v, Options& o) { return ParseNumber(v, o.seed); }},
    {"--data-dir", "DIR",
     "where the preferences, event log, analytics and reminders live (default "
     "$XDG_DATA_HOME/lanesplit or ~/.local/share/lanesplit)",
     "a directory",
     [](const std::string& v, Options& o) {
         o.dataDir = v;
         // MakeApp refuses an empty value before it calls a reader, so this result only repeats
         // that rule.
         return !v.empty();
     }},
    {"--config-dir", "DIR",
     "where the desktop settings (settings.json) and key bindings (keys.json) live "
     "(default $XDG_CONFIG_HOME/lanesplit or ~/.config/lanesplit)",
     "a directory",
     [](const std::string& v, Options& o) {
         o.configDir = v;
         return !v.empty();
     }},
    {"--scene", "N", "start in the scene with build index N", "a build index",
     [](const std::string& v, Options& o) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 0) return false;
         o.scene = n;
         return true;
     }},
    {"--script", "FILE", "play timed actions from FILE (see docs/SCRIPTS.md)", "a file",
     [](const std::string& v, Options& o) {
         o.script = v;
         return !v.empty();
     }},
    {"--replay", "FILE",
     "play back a recorded run (the data dir's replays/ keeps each mode and level's best)",
     "a replay file",
     [](const std::string& v, Options& o) {
         o.replay = v;
         return !v.empty();
     }},
    {"--skill", "S",
     "how well the autopilot rides, from 0 (a weak rider) to 1 (a strong one); default 0.5",
     "a number from 0 to 1",
     [](const std::string& v, Options& o) { return ParseSkill(v, o.skill); }},
    {"--store-journal", "FILE",
     "append a line to FILE as each preference write starts and ends (the durability tests)",
     "a file",
     [](const std::string& v, Options& o) {
         o.storeJournal = v;
         return !v.empty();
     }},
    {"--pref", "KEY=int:V", "write a stored key before the run (also KEY=float:V, KEY=text:V)",
     "KEY=kind:VALUE", nullptr},  // read by ParsePref, whose errors say more
    {"--screenshot", "FILE", "write a PNG of the last frame (windowed)", "a file",
     [](const std::string& v, Options& o) {
         o.screenshot = v;
         return !v.empty();
     }},
    {"--width", "W", "window width in pixels (default: as the settings say, else 1280)",
     "a size in pixels",
     [](const std::string& v, Options& o) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 64 || n > 16384) return false;
         o.width = n;
         // Set by --width and --height alike, so either one is enough to mark the size as chosen
         // on the command line.
         o.sizeGiven = true;
         return true;
     }},
    {"--height", "H", "window height in pixels (default: as the settings say, else 720)",
     "a size in pixels",
     [](const std::string& v, Options& o) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 64 || n > 16384) return false;
         o.height = n;
         o.sizeGiven = true;
         return true;
     }},
    {"--ads-fill", "P", "the chance, 0 to 1, that an advert load is filled",
     "a fraction from 0 to 1",
     [](const std::string& v, Options& o) {
         double p = 0;
         // Compared as a double, before the narrowing to float could round a value just above 1
         // down to it.
         if (!ParseDouble(v, p) || p < 0 || p > 1) return false;
         o.adsFill = static_cast<float>(p);
         return true;
     }},
    {"--ads-latency", "S", "seconds an advert load takes", "a number of seconds up to 600",
     [](const std::string& v, Options& o) {
         double s = 0;
         if (!ParseDouble(v, s) || s < 0 || s > 600) return false;
         o.adsLatency = static_cast<float>(s);
         return true;
     }},
    {"--consent-region", "REGION", "the region the consent service finds: eea or other",
     "eea or other",
     [](const std::string& v, Options& o) {
         // Only these two spellings are accepted, in lower case.
         if (v != "eea" && v != "other") return false;
         o.consentRegion = v;
         return true;
     }},
    {"--now", "\"YYYY-MM-DD HH:MM:SS\"",
     "start the wall clock (daily rewards, cooldowns, reminders) at this local time",
     "a local time as \"YYYY-MM-DD HH:MM:SS\"",
     [](const std::string& v, Options& o) {
         engine::CivilTime t;
         // Parsed into a local, so now stays unset unless the whole time is valid.
         if (!ParseLocalTime(v, t)) return false;
         o.now = t;
         return true;
     }},
    {"--font-dir", "DIR",
     "where the UI's TrueType fonts are (default: the fonts shipped in the game's assets)",
     "a directory",
     [](const std::string& v, Options& o) {
         o.fontDir = v;
         return !v.empty();
     }},
};

/// A mode by its name or its number.
bool ParseMode(const std::string& text, int& out) {
    for (int m = 0; m < game::PersonalBests::kModes; ++m) {
        // The name must match exactly, capitals included, and the number is compared as text, so
        // "0" is a mode and "00" is not.
        if (text == game::PersonalBests::ModeName(m) || text == std::to_string(m)) {
            out = m;
            return true;
        }
    }
    return false;
}

// The same layout as ValueOption, but the readers fill BalanceOptions, which keeps the
// subcommand's options apart from those of a normal launch.
struct BalanceValue {
    const char* name;
    const char* valueName;
    const char* help;
    const char* needs;
    bool (*read)(const std::string& value, BalanceOptions& b);
};

// The upper limit for --bike is not tested here, because it depends on the game's data;
// BalanceSimulator::Run does that once it is loaded.
const BalanceValue kBalanceValues[] = {
    {"--mode", "M", "the mode: OneWay, TwoWay, TimeAttack or Bomb (or 0 to 3)", "a mode",
     [](const std::string& v, BalanceOptions& b) { return ParseMode(v, b.mode); }},
    {"--level", "L", "only this level, 1 to 10 (default: every level)", "a level from 1 to 10",
     [](const std::string& v, BalanceOptions& b) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1 || n > game::LevelTable::kLevels) return false;
         b.level = n;
         return true;
     }},
    {"--runs", "N", "autopilot runs a level", "a number of runs from 1 to 100000",
     [](const std::string& v, BalanceOptions& b) {
         // Unlike most readers this one writes the option before testing the range. That does no
         // harm, as a false result ends the parse and the options are dropped.
         return ParseNumber(v, b.runs) && b.runs >= 1 && b.runs <= 100000;
     }},
    {"--bike", "B", "the bike ridden, by its place in the garage from 0 (default 0)",
     "a bike's number",
     [](const std::string& v, BalanceOptions& b) { return ParseNumber(v, b.bike) && b.bike >= 0; }},
    {"--jobs", "J", "runs at once, one process each (default: one per core)",
     "a number of jobs from 1 to 256",
     [](const std::string& v, BalanceOptions& b) {
         return ParseNumber(v, b.jobs) && b.jobs >= 1 && b.jobs <= 256;
     }},
    {"--skill", "S", "the autopilot's skill, 0 to 1 (default 0.5)", "a number from 0 to 1",
     [](const std::string& v, BalanceOptions& b) { return ParseSkill(v, b.skill); }},
    {"--out", "DIR", "where the CSV and the chart are written, made if missing (default: here)",
     "a directory",
     [](const std::string& v, BalanceOptions& b) {
         b.out = v;
         return !v.empty();
     }},
};

/// An option that takes one value, read by `read` as it is parsed (which throws a
/// CLI::ValidationError saying what is wrong).
void AddValue(CLI::App& app, const char* name, const char* valueName, const char* help,
              std::function<void(const std::string&)> read) {
    // Running the callback at each occurrence is what lets --pref be repeated: "--pref A=int:1
    // --pref B=int:2" adds two assignments. For a plain value such as --seed, the later one simply
    // overwrites the earlier.
    app.add_option_function<std::string>(name, std::move(read), help)
        ->type_name(valueName)
        ->expected(0, 1)  // a missing value gets the same message as a bad one
        ->trigger_on_parse()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

/// The option set, built from the tables above so that the help is generated
/// from the same definitions the parser uses. `o` receives the values.
std::unique_ptr<CLI::App> MakeApp(Options& o) {
    // The callbacks keep a reference to o, so o must outlive the returned app and must not be
    // moved while it parses.
    auto app = std::make_unique<CLI::App>(
        "Lanesplit: a first-person motorbike traffic-racing game.", "lanesplit");
    app->allow_extras(true);  // unknown words are reported in the game's own words
    app->set_help_flag("-h,--help", "show this text and exit");
    app->set_version_flag("--version", std::string("lanesplit ") + game::kVersion,
                          "print the game's version and exit");
    app->get_formatter()->column_width(26);
    for (const FlagOption& f : kFlags) {
        // The member pointer is copied into the callback, while o is held by reference.
        app->add_flag_callback(
            f.name, [&o, field = f.field] { o.*field = true; }, f.help);
    }
    for (const ValueOption& v : kValues) {
        // Capturing v by reference works because it refers to a row of the constant table, which
        // outlives the loop.
        AddValue(*app, v.name, v.valueName, v.help, [&o, &v](const std::string& value) {
            const std::string needs = std::string(v.name) + " needs " + v.needs;
            // A missing value arrives as an empty text, so "--seed" alone gives "--seed needs a
            // whole number". This must come before the readers, none of which has to tell the two
            // cases apart.
            if (value.empty()) throw CLI::ValidationError(needs);
            // The null test has to come before the call through read in the branch below.
            if (!v.read) {
                auto p = ParsePref(value);
                if (auto* err = std::get_if<std::string>(&p)) throw CLI::ValidationError(*err);
                // Kept in the order given, with repeated keys left in.
                o.prefs.push_back(std::get<PrefAssignment>(std::move(p)));
            } else if (!v.read(value, o)) {
                throw CLI::ValidationError(needs);
            }
        });
    }
    CLI::App* balance = app->add_subcommand(
        "balance",
        "ride N autopilot runs a level headless, in parallel, and print, and write as CSV "
        "and a chart, how each level goes");
    // Leftover words after balance are kept on the subcommand, and Parse reports them with a hint
    // to its own help.
    balance->allow_extras(true);
    // Covers a bare "balance" with no options, so that o.balance is set whenever the subcommand
    // was used. The test keeps values that its options have already stored.
    balance->callback([&o] {
        if (!o.balance) o.balance = BalanceOptions{};
    });
    for (const BalanceValue& v : kBalanceValues) {
        AddValue(*balance, v.name, v.valueName, v.help, [&o, &v](const std::string& value) {
            // Option callbacks run while parsing goes on, before the subcommand's own callback, so
            // the first one has to create the options.
            if (!o.balance) o.balance = BalanceOptions{};
            if (value.empty() || !v.read(value, *o.balance))
                throw CLI::ValidationError(std::string(v.name) + " needs " + v.needs);
        });
    }
    return app;
}

}  // namespace

std::string CommandLine::HelpText(bool balance) {
    // Building the app needs somewhere for the callbacks to write, but nothing is parsed here, so
    // this stays untouched.
    Options unused;
    auto app = MakeApp(unused);
    return balance ? app->get_subcommand("balance")->help() : app->help();
}

std::variant<Options, std::string> CommandLine::Parse(const std::vector<std::string>& args) {
    Options o;
    auto app = MakeApp(o);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        // Tells the caller which help was asked for. Returning here also skips the checks below,
        // so "balance --help" works without --mode and --runs.
        if (app->get_subcommand("balance")->parsed()) o.balance = BalanceOptions{};
        return o;
    } catch (const CLI::CallForVersion&) {
        o.version = true;
        return o;
    } catch (const CLI::ParseError& e) {
        return std::string(e.what());
    }
    // Checked only after a successful parse, so a bad value for a known option is reported ahead
    // of an unknown word. Only the first unknown word is named.
    if (!app->remaining().empty())
        return "unknown option '" + app->remaining().front() + "' (see --help)";
    if (const CLI::App* balance = app->get_subcommand("balance"); balance->parsed()) {
        if (!balance->remaining().empty())
            return "balance: unknown option '" + balance->remaining().front() +
                   "' (see balance --help)";
        // Counts occurrences instead of looking at the value, since a default mode could not be
        // told from a chosen one.
        if (balance->count("--mode") == 0)
            return "balance needs --mode (OneWay, TwoWay, TimeAttack or Bomb)";
        if (balance->count("--runs") == 0) return "balance needs --runs N";
    }
    // Tested after parsing, so the order in which the options were given makes no difference.
    if (!o.replay.empty() && (o.autopilot || !o.script.empty()))
        return "--replay plays a recorded run as it was ridden: it takes no --autopilot or "
               "--script";
    return o;
}

}  // namespace app
