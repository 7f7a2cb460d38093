/*
 * Reads the key assignments from the assets, lays a player's own file over them, and changes and
 * saves them at run time. KeysOf maps an action name to its key list, and loading the player's
 * file and rebinding both write through it. Load comes first, because the player's file may name
 * only pause and the controls it filled in; LoadUserKeys comes before SaveUserKeys, because it
 * sets the directory. Both the player's file and Bind refuse a key that is reserved or held by
 * another action.
 */
#include "game/content/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::KeyCode;
using Json = JsonReader::Json;

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Keeps the order of the names, which matters because Bind replaces the first key of a kind. The
// name of None is refused like an unknown one.
bool ReadKeyList(JsonReader& r, const std::string& place, const std::vector<std::string>& names,
                 std::vector<KeyCode>& out) {
    out.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        const auto code = engine::KeyCodeFromName(names[i]);
        if (!code || *code == KeyCode::None)
            return r.Fail(JsonReader::Place(place, i), "no key named '" + names[i] + "'");
        out.push_back(*code);
    }
    return true;
}

bool Read(JsonReader& r, const Json& doc, KeyBindings& out) {
    const Json* controls = nullptr;
    const Json* focus = nullptr;
    const Json* reserved = nullptr;
    if (!KeyBindings::ReadKeys(r, doc, "", "pause", out.pause) ||
        !KeyBindings::ReadKeys(r, doc, "", "fpsOverlay", out.fpsOverlay) ||
        !r.Array(doc, "", "controls", controls) || !r.Object(doc, "", "reserved", reserved) ||
        !r.Object(doc, "", "focusHighlight", focus)) {
        return false;
    }
    // Emptied before the loop because the duplicate test below searches this list: on a second
    // load the old entries would make their actions look named twice.
    out.controls.clear();
    for (size_t i = 0; i < JsonReader::Size(*controls); ++i) {
        const std::string at = JsonReader::Place("/controls", i);
        const Json& entry = JsonReader::At(*controls, i);
        KeyBindings::Control c;
        if (!r.String(entry, at, "action", c.action) || !r.String(entry, at, "button", c.button) ||
            !KeyBindings::ReadKeys(r, entry, at, "keys", c.keys)) {
            return false;
        }
        // KeysOf sees the controls added so far, so the second entry of an action finds the first;
        // the name of the pause action is taken from the start.
        if (c.action == KeyBindings::kPause || out.KeysOf(c.action))
            return r.Fail(JsonReader::Place(at, "action"), "'" + c.action + "' is named twice");
        out.controls.push_back(std::move(c));
    }
    // Filled from the file first and with the overlay's keys last; emplace does not overwrite, so
    // a key that the file already reserves keeps the file's description.
    out.reserved.clear();
    const bool keptOk =
        JsonReader::Members(*reserved, [&](const std::string& name, const Json& what) {
            const auto code = engine::KeyCodeFromName(name);
            const std::string place = JsonReader::Place("/reserved", name);
            if (!code || *code == KeyCode::None)
                return r.Fail(place, "no key named '" + name + "'");
            if (!JsonReader::IsText(what))
                return r.Fail(place, "expected what the key does, as a text");
            out.reserved[*code] = JsonReader::Text(what);
            return true;
        });
    if (!keptOk) return false;
    // The overlay's key is the game's too: no action may take it.
    for (KeyCode k : out.fpsOverlay)
        out.reserved.emplace(k, "the frame-time overlay");
    return r.Colour(*focus, "/focusHighlight", "color", out.focusColor) &&
           r.Float(*focus, "/focusHighlight", "width", out.focusWidth, 0.0f, 100.0f) &&
           r.Float(*focus, "/focusHighlight", "margin", out.focusMargin, 0.0f, 100.0f);
}

}  // namespace

// The names go through a temporary list, so `out` is not touched until they have been read as
// strings; the 1 is the least number of names.
bool KeyBindings::ReadKeys(JsonReader& r, const Json& obj, const std::string& at,
                           std::string_view key, std::vector<KeyCode>& out) {
    std::vector<std::string> names;
    return r.Strings(obj, at, key, names, 1) &&
           ReadKeyList(r, JsonReader::Place(at, key), names, out);
}

bool KeyBindings::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(assetsDir, kFile, error, [this](JsonReader& r, const Json& doc) {
        return Read(r, doc, *this);
    });
}

// The pointer goes into this object, so a control's list must not be held across a reload of
// `controls`. Pause lives outside that list, hence its own test; the overlay's keys belong to no
// action and cannot be reached here.
std::vector<KeyCode>* KeyBindings::KeysOf(std::string_view action) {
    if (action == kPause) return &pause;
    for (Control& c : controls)
        if (c.action == action) return &c.keys;
    return nullptr;
}

const std::vector<KeyCode>* KeyBindings::KeysOf(std::string_view action) const {
    return const_cast<KeyBindings*>(this)->KeysOf(action);
}

// Skipping `except` lets an action be given a key it already has. Pause is looked at first, then
// the controls in their order, and the first holder is returned.
std::string KeyBindings::Owner(KeyCode key, std::string_view except) const {
    const auto has = [key](const std::vector<KeyCode>& keys) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (except != kPause && has(pause)) return kPause;
    for (const Control& c : controls)
        if (c.action != except && has(c.keys)) return c.action;
    return {};
}

bool KeyBindings::LoadUserKeys(const std::filesystem::path& configDir, std::string& error) {
    // Stored before the early returns, so that a later SaveUserKeys can create the file where
    // there was none; an empty dir turns saving off.
    configDir_ = configDir;
    if (configDir.empty()) return true;
    const std::filesystem::path file = configDir / kFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    JsonReader r(file.string());
    const Json* doc = r.Load(file);
    if (!doc) {
        error = r.error();
        return false;
    }
    // Every action named is read first; the keys are checked against each other after.
    std::vector<std::string> named;
    JsonReader::Members(*doc, [&](const std::string& action, const Json&) {
        std::vector<KeyCode>* keys = KeysOf(action);
        if (!keys) {
            std::string known = kPause;
            for (const Control& c : controls)
                known += ", " + c.action;
            return r.Fail(JsonReader::Place("", action),
                          "no action named '" + action + "' (" + known + ")");
        }
        named.push_back(action);
        // Goes straight into the action's own list and replaces it, so actions the file leaves out
        // keep the keys they had.
        return KeyBindings::ReadKeys(r, *doc, "", action, *keys);
    });
    // Checking after the reading lets a file swap keys: with horn on H and brake on S, a file that
    // gives horn S and brake H passes, where a check during reading would find S still held by
    // brake.
    for (const std::string& action : named) {
        const std::vector<KeyCode>& keys = *KeysOf(action);
        for (size_t i = 0; i < keys.size() && r.ok(); ++i) {
            const std::string place = JsonReader::Place(JsonReader::Place("", action), i);
            const std::string name(engine::KeyCodeName(keys[i]));
            if (const auto kept = reserved.find(keys[i]); kept != reserved.end())
                r.Fail(place, name + " is kept for " + kept->second);
            else if (const std::string other = Owner(keys[i], action); !other.empty())
                r.Fail(place, name + " is also bound to " + other);
        }
    }
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    // Counted only after a file was accepted; a missing file leaves the revision alone.
    ++revision;
    return true;
}

bool KeyBindings::SaveUserKeys() const {
    if (configDir_.empty()) return true;
    // Action and key names are plain words, so the file is written as it reads.
    std::string text = "{\n";
    // `last` drops the comma, since JSON allows none after the final entry; pause is last only
    // when there are no controls.
    const auto line = [&text](const std::string& action, const std::vector<KeyCode>& keys,
                              bool last) {
        text += "  \"" + action + "\": [";
        for (size_t i = 0; i < keys.size(); ++i)
            text += (i ? ", \"" : "\"") + std::string(engine::KeyCodeName(keys[i])) + "\"";
        text += last ? "]\n" : "],\n";
    };
    line(kPause, pause, controls.empty());
    for (size_t i = 0; i < controls.size(); ++i)
        line(controls[i].action, controls[i].keys, i + 1 == controls.size());
    text += "}\n";
    return engine::AtomicFile::Write(configDir_ / kFile, text);
}

// Relies on the enum listing the pad's keys in one run from GamepadA to GamepadRightStick.
bool KeyBindings::IsGamepadKey(KeyCode key) {
    return key >= KeyCode::GamepadA && key <= KeyCode::GamepadRightStick;
}

bool KeyBindings::Bind(std::string_view action, KeyCode key, std::string& refusal) {
    std::vector<KeyCode>* keys = KeysOf(action);
    if (!keys || key == KeyCode::None || key >= KeyCode::Count) {
        refusal = "THAT KEY CANNOT BE BOUND";
        return false;
    }
    if (const auto kept = reserved.find(key); kept != reserved.end()) {
        refusal = Label(key) + " IS KEPT FOR " + Upper(kept->second);
        return false;
    }
    if (const std::string other = Owner(key, action); !other.empty()) {
        refusal = Label(key) + " IS ALREADY BOUND TO " + Upper(other);
        return false;
    }
    const bool pad = IsGamepadKey(key);
    const auto same = std::find_if(keys->begin(), keys->end(),
                                   [pad](KeyCode k) { return IsGamepadKey(k) == pad; });
    if (same == keys->end()) {
        keys->push_back(key);
    } else if (*same != key) {
        // Takes the key out from further back before it gets the first place, so it does not stand
        // twice: binding D to the keys A, D, GamepadX first leaves A, GamepadX and then gives D,
        // GamepadX. The pad key is untouched.
        keys->erase(std::remove(keys->begin(), keys->end(), key), keys->end());
        *std::find_if(keys->begin(), keys->end(),
                      [pad](KeyCode k) { return IsGamepadKey(k) == pad; }) = key;
    }
    ++revision;
    return true;
}

std::string KeyBindings::Label(KeyCode key) {
    switch (key) {
        case KeyCode::UpArrow:
            return "UP";
        case KeyCode::DownArrow:
            return "DOWN";
        case KeyCode::LeftArrow:
            return "LEFT";
        case KeyCode::RightArrow:
            return "RIGHT";
        case KeyCode::GamepadLeftShoulder:
            return "PAD LB";
        case KeyCode::GamepadRightShoulder:
            return "PAD RB";
        case KeyCode::GamepadLeftStick:
            return "PAD LS";
        case KeyCode::GamepadRightStick:
            return "PAD RS";
        default:
            break;
    }
    const std::string_view name = engine::KeyCodeName(key);
    if (IsGamepadKey(key)) return "PAD " + Upper(name.substr(7));  // "GamepadX" → "PAD X"
    if (name.size() == 6 && name.substr(0, 5) == "Alpha") return std::string(name.substr(5));
    return Upper(name);
}

}  // namespace game
