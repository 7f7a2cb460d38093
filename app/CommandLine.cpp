#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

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
        p.floatValue = static_cast<float>(d);
    } else if (kind == "text") {
        p.kind = PrefAssignment::Kind::Text;
        p.textValue = value;
    } else {
        return "--pref " + p.key + ": unknown kind '" + kind + "' (int, float or text)";
    }
    return p;
}

}  // namespace

std::filesystem::path CommandLine::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "lanesplit";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "lanesplit";
    }
    return std::filesystem::path(".lanesplit");
}

std::string CommandLine::HelpText() {
    return "Usage: lanesplit [options]\n"
           "\n"
           "  --help                 show this text\n"
           "  --headless             no window, no sound device: run on the virtual clock\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds (of the virtual clock when headless)\n"
           "  --fps F                frames per second of the virtual clock (default 60)\n"
           "  --seed N               seed of the game's random source (default 0)\n"
           "  --data-dir DIR         where the preferences, event log, analytics and reminders "
           "live\n"
           "                         (default $XDG_DATA_HOME/lanesplit or "
           "~/.local/share/lanesplit)\n"
           "  --scene N              start in the scene with build index N\n"
           "  --script FILE          play timed actions from FILE (see docs/SCRIPTS.md)\n"
           "  --autopilot            ride the stored level to its end, print the run's summary, "
           "exit\n"
           "                         (with --script: ride every run until the script has ended)\n"
           "  --pref KEY=int:V       write a stored key before the run (also float:V, text:V)\n"
           "  --dump-prefs           print the preference store as JSON and exit\n"
           "  --offline              behave as if there were no network\n"
           "  --screenshot FILE      write a PNG of the last frame (windowed)\n"
           "  --width W --height H   window size (default 1280x720)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --font-dir DIR         where the UI's TrueType fonts are\n"
           "                         (default /usr/share/fonts/truetype/dejavu)\n";
}

std::variant<Options, std::string> CommandLine::Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        auto needs = [&](const char* what) { return a + " needs " + what; };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump-prefs") {
            o.dumpPrefs = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return needs("a whole number of frames");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0) return needs("a number of seconds");
            o.seconds = s;
        } else if (a == "--fps") {
            double f = 0;
            if (!value(v) || !ParseDouble(v, f) || f <= 0 || f > 10000)
                return needs("frames per second above 0");
            o.fps = f;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return needs("a whole number");
            o.seed = s;
        } else if (a == "--scene") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return needs("a build index");
            o.scene = n;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return needs("a directory");
            o.dataDir = v;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return needs("a file");
            o.script = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return needs("a file");
            o.screenshot = v;
        } else if (a == "--font-dir") {
            if (!value(v) || v.empty()) return needs("a directory");
            o.fontDir = v;
        } else if (a == "--width" || a == "--height") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 64 || n > 16384)
                return needs("a size in pixels");
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--pref") {
            if (!value(v)) return needs("KEY=kind:VALUE");
            auto p = ParsePref(v);
            if (auto* err = std::get_if<std::string>(&p)) return *err;
            o.prefs.push_back(std::get<PrefAssignment>(std::move(p)));
        } else {
            return "unknown option '" + a + "' (see --help)";
        }
    }
    return o;
}

}  // namespace app
