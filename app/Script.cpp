/*
 * Turns script text into a list of checked actions, or into one error message that names the file.
 * Load reads the file within a size limit and hands the text to Parse, which takes each line as an
 * optional `at` or `after` with seconds, a verb and its arguments. The first bad line ends the
 * parse, so a returned Script holds only actions that passed their checks. Ranges are enforced
 * here, so the code that carries out the actions can narrow the numbers without testing them
 * again.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace app {
namespace {

// A carriage return counts as whitespace, so files with Windows line ends give the same words.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be consumed, so "5s" fails, and the finite test refuses "inf", "nan" and
    // an overflowing "1e999". `out` is written even on failure.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// A script is some lines of actions; anything near this size is not one (a
// device, a log, a file given by mistake), and is refused before it fills memory.
constexpr size_t kMaxScriptBytes = 4u << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Clock moves of up to about three centuries either way, in whole ticks.
constexpr double kMaxClockSeconds = 1e10;
// As --ads-latency.
constexpr double kMaxAdsLatency = 600;

}  // namespace

std::string ScriptCondition::Describe() const {
    switch (kind) {
        case Kind::Active:
            return "active " + path;
        case Kind::Inactive:
            return "inactive " + path;
        case Kind::Scene:
            return "scene " + std::to_string(scene);
        case Kind::Text:
            return "text " + path + " " + text;
        case Kind::TimeScale: {
            // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
            std::ostringstream s;
            s << "timescale " << timeScale;
            return s.str();
        }
    }
    return "?";
}

std::variant<Script, std::string> Script::Load(const std::filesystem::path& file,
                                               const KeyValidator& knownKey) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Refuses directories and devices before they are opened. A missing file passes this test and
    // is reported by the failed open below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return file.string() + ": not a regular file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    // Read no more than the limit allows, whatever the file claims its size is.
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and fails, but gcount still holds its bytes: 70000
    // bytes arrive as 65536, then 4464. The next read gets none and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes)
            return file.string() + ": larger than " + std::to_string(kMaxScriptBytes >> 20) +
                   " MB, too large for a script";
    }
    // Reaching the end of the file sets only the eof and fail bits; bad means a real read error,
    // so a partly read script is not parsed.
    if (in.bad()) return file.string() + ": cannot be read";
    return Parse(text, file.string(), knownKey);
}

std::variant<Script, std::string> Script::Parse(std::string_view text, const std::string& fileName,
                                                const KeyValidator& knownKey) {
    Script script;
    script.fileName_ = fileName;
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNo = 0;
    size_t pos = 0;
    // A last line without a newline is still read: for "quit", no newline is found, and `pos`
    // becomes 5, past the size of 4, which ends the loop.
    while (pos <= text.size()) {
        const size_t end = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Counted before blank and comment lines are skipped, so error messages match the
        // numbering in an editor.
        ++lineNo;
        // A '#' starts a comment wherever it stands, even inside a word, so paths and expected
        // text cannot contain one.
        if (const size_t hash = raw.find('#'); hash != std::string_view::npos)
            raw = raw.substr(0, hash);
        std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            return fileName + ":" + std::to_string(lineNo) + ": " + why;
        };

        ScriptAction a;
        a.line = lineNo;
        a.text = std::string(raw);
        size_t i = 0;
        if (w[0] == "at" || w[0] == "after") {
            // At least three words are required so that w[2], read below as the verb, exists.
            if (w.size() < 3 || !ToNumber(w[1], a.seconds) || a.seconds < 0) {
                return fail("'" + w[0] + "' needs a number of seconds and an action");
            }
            a.timing = w[0] == "at" ? ScriptAction::Timing::At : ScriptAction::Timing::After;
            i = 2;
        }
        const std::string& verb = w[i];
        // For "at 2 click Menu/Play", i is 2, so the verb is "click", argc is 4 - 2 - 1 = 1 and
        // arg(0) is w[3].
        const size_t argc = w.size() - i - 1;
        auto arg = [&](size_t k) -> const std::string& { return w[i + 1 + k]; };

        if (verb == "click" || verb == "pointer-down" || verb == "pointer-up") {
            if (argc != 1) return fail(verb + " needs one object path");
            a.kind = verb == "click"          ? ScriptAction::Kind::Click
                     : verb == "pointer-down" ? ScriptAction::Kind::PointerDown
                                              : ScriptAction::Kind::PointerUp;
            a.target = arg(0);
        } else if (verb == "key-down" || verb == "key-up") {
            if (argc != 1) return fail(verb + " needs one key name");
            // With no validator given, any key name is accepted.
            if (knownKey && !knownKey(arg(0))) return fail("unknown key '" + arg(0) + "'");
            a.kind = verb == "key-down" ? ScriptAction::Kind::KeyDown : ScriptAction::Kind::KeyUp;
            a.target = arg(0);
        } else if (verb == "tilt") {
            if (argc < 1 || argc > 3) return fail("tilt needs x, and optionally y and z");
            a.kind = ScriptAction::Kind::Tilt;
            for (size_t k = 0; k < argc; ++k) {
                double d = 0;
                if (!ToNumber(arg(k), d)) return fail("tilt: '" + arg(k) + "' is not a number");
                // Converting a double beyond float's range is undefined, so it is refused before
                // the cast. Axes left out keep ScriptAction's defaults.
                if (std::fabs(d) > std::numeric_limits<float>::max())
                    return fail("tilt: '" + arg(k) + "' is out of range");
                a.tilt[k] = static_cast<float>(d);
            }
        } else if (verb == "wait-until") {
            a.kind = ScriptAction::Kind::WaitUntil;
            size_t n = argc;
            // The timeout is taken off the end first, leaving `n` as the words of the condition.
            // In "wait-until text HUD/Score 12 timeout 5", argc is 5 and n becomes 3. Expected
            // text therefore cannot itself end in "timeout" and another word.
            if (n >= 2 && w[w.size() - 2] == "timeout") {
                if (!ToNumber(w.back(), a.timeout) || a.timeout <= 0)
                    return fail("timeout needs seconds above 0");
                n -= 2;
            }
            // With no condition words, arg(0) could lie past the end, so the verb stands in and
            // the n != 2 branch reports the error.
            const std::string& what = n > 0 ? arg(0) : w[i];
            if (what == "text") {
                if (n < 3) return fail("wait-until text needs a path and the words it reads");
                a.condition.kind = ScriptCondition::Kind::Text;
                a.condition.path = arg(1);
                // Words are joined by single spaces however the script spaced them, and Holds
                // compares the label with that form.
                for (size_t k = 2; k < n; ++k)
                    a.condition.text += (k > 2 ? " " : "") + arg(k);
            } else if (n != 2) {
                return fail(
                    "wait-until needs a condition: active PATH, inactive PATH, scene N, text "
                    "PATH WORDS or timescale S");
            } else if (what == "active" || what == "inactive") {
                a.condition.kind = what == "active" ? ScriptCondition::Kind::Active
                                                    : ScriptCondition::Kind::Inactive;
                a.condition.path = arg(1);
            } else if (what == "scene") {
                double d = 0;
                // Whole numbers within int's range only, so the cast below is exact: "2" passes,
                // "1.5" and "-1" do not.
                if (!ToNumber(arg(1), d) || d < 0 || d != std::floor(d) ||
                    d > std::numeric_limits<int>::max())
                    return fail("scene needs a build index");
                a.condition.kind = ScriptCondition::Kind::Scene;
                a.condition.scene = static_cast<int>(d);
            } else if (what == "timescale") {
                if (!ToNumber(arg(1), a.condition.timeScale) || a.condition.timeScale < 0 ||
                    a.condition.timeScale > std::numeric_limits<float>::max())
                    return fail("timescale needs a time scale of 0 or more");
                a.condition.kind = ScriptCondition::Kind::TimeScale;
            } else {
                return fail("unknown condition '" + what + "'");
            }
        } else if (verb == "advance-clock") {
            // The limit also keeps the later conversion to ticks within 64 bits: 1e10 seconds at
            // 1e7 ticks each is 1e17, below the maximum of about 9.2e18.
            if (argc != 1 || !ToNumber(arg(0), a.clockSeconds) ||
                std::fabs(a.clockSeconds) > kMaxClockSeconds)
                return fail("advance-clock needs a number of seconds");
            a.kind = ScriptAction::Kind::AdvanceClock;
        } else if (verb == "network") {
            if (argc != 1 || (arg(0) != "offline" && arg(0) != "online"))
                return fail("network needs offline or online");
            a.kind = ScriptAction::Kind::Network;
            a.online = arg(0) == "online";
        } else if (verb == "ads-fill") {
            if (argc != 1 || !ToNumber(arg(0), a.value) || a.value < 0 || a.value > 1)
                return fail("ads-fill needs a chance from 0 to 1");
            a.kind = ScriptAction::Kind::AdsFill;
        } else if (verb == "ads-latency") {
            if (argc != 1 || !ToNumber(arg(0), a.value) || a.value < 0 || a.value > kMaxAdsLatency)
                return fail("ads-latency needs a number of seconds up to 600");
            a.kind = ScriptAction::Kind::AdsLatency;
        } else if (verb == "quit") {
            if (argc != 0) return fail("quit takes no argument");
            a.kind = ScriptAction::Kind::Quit;
        } else {
            return fail("unknown action '" + verb + "'");
        }
        // Actions are kept in file order, and `line` and `text` still tie each one to its source
        // line.
        script.actions_.push_back(std::move(a));
    }
    return script;
}

}  // namespace app
