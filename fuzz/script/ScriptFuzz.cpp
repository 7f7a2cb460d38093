// Fuzzes the --script parser with any text. It either gives actions or one
// line naming the file and the line at fault, never a crash; every action it
// gives carries a line number within the text and numbers that fit what they
// become (finite times and timeouts, a tilt that fits a float).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "engine/input/KeyCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = app::Script::Parse(text, "fuzz.txt", [](std::string_view key) {
        return engine::KeyCodeFromName(key).has_value();
    });
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        if (error->rfind("fuzz.txt:", 0) != 0) std::abort();
        if (error->find('\n') != std::string::npos) std::abort();
        return 0;
    }
    size_t lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    for (const app::ScriptAction& a : std::get<app::Script>(parsed).actions()) {
        if (a.line < 1 || static_cast<size_t>(a.line) > lines) std::abort();
        if (!std::isfinite(a.seconds) || !std::isfinite(a.timeout) ||
            !std::isfinite(a.clockSeconds))
            std::abort();
        for (float t : a.tilt) {
            if (!std::isfinite(t)) std::abort();
        }
    }
    return 0;
}
