#include "game/content/KeyBindings.h"

#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
constexpr const char* kFile = "keys.json";

bool Read(JsonReader& r, const Json& doc, KeyBindings& out) {
    const Json* controls = nullptr;
    const Json* focus = nullptr;
    if (!KeyBindings::ReadKeys(r, doc, "", "pause", out.pause) ||
        !KeyBindings::ReadKeys(r, doc, "", "fpsOverlay", out.fpsOverlay) ||
        !r.Array(doc, "", "controls", controls) || !r.Object(doc, "", "focusHighlight", focus)) {
        return false;
    }
    out.controls.clear();
    for (size_t i = 0; i < JsonReader::Size(*controls); ++i) {
        const std::string at = JsonReader::Place("/controls", i);
        KeyBindings::Control c;
        if (!r.String(JsonReader::At(*controls, i), at, "button", c.button) ||
            !KeyBindings::ReadKeys(r, JsonReader::At(*controls, i), at, "keys", c.keys)) {
            return false;
        }
        out.controls.push_back(std::move(c));
    }
    return r.Colour(*focus, "/focusHighlight", "color", out.focusColor) &&
           r.Float(*focus, "/focusHighlight", "width", out.focusWidth, 0.0f, 100.0f) &&
           r.Float(*focus, "/focusHighlight", "margin", out.focusMargin, 0.0f, 100.0f);
}

}  // namespace

bool KeyBindings::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(assetsDir, kFile, error, [this](JsonReader& r, const Json& doc) {
        return Read(r, doc, *this);
    });
}

bool KeyBindings::ReadKeys(JsonReader& r, const Json& obj, const std::string& at,
                           std::string_view key, std::vector<engine::KeyCode>& out) {
    std::vector<std::string> names;
    if (!r.Strings(obj, at, key, names, 1)) return false;
    out.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        const auto code = engine::KeyCodeFromName(names[i]);
        if (!code || *code == engine::KeyCode::None)
            return r.Fail(JsonReader::Place(JsonReader::Place(at, key), i),
                          "no key named '" + names[i] + "'");
        out.push_back(*code);
    }
    return true;
}

}  // namespace game
