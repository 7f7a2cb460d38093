// KeyBindings: the game's own keys beside the driving ones (assets/keys.json):
// the keys that pause and resume a run, the keys that operate the HUD's
// on-screen controls (each control an action a player may rebind: horn, left,
// right, throttle, brake), the key of the frame-time overlay, the keys kept for
// the game itself, and how the keyboard's focus on a panel is drawn. GameData
// loads it with the other
// files; GameHost lays the player's own keys.json from the config dir over
// it; the options rebind a key and save that file; the gameplay scene's
// keyboard area hands the keys to the pause key handler and to the UI, and
// the bike drives with the actions' keys.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"

namespace engine {
class JsonReader;
}

namespace game {

class KeyBindings {
public:
    /// A HUD control (its path under the HUD canvas), its action and the keys that hold it.
    struct Control {
        std::string action;
        std::string button;
        std::vector<engine::KeyCode> keys;
    };

    static constexpr const char* kFile = "keys.json";
    static constexpr const char* kPause = "pause";

    std::vector<engine::KeyCode> pause{engine::KeyCode::Escape};
    /// Show or hide the frame-time overlay, in any scene.
    std::vector<engine::KeyCode> fpsOverlay{engine::KeyCode::F3};
    std::vector<Control> controls;
    /// Keys the game keeps for itself, with what they do ("full screen").
    std::map<engine::KeyCode, std::string> reserved;
    engine::Color focusColor = engine::Color::FromBytes(255, 214, 64);
    /// Canvas units.
    float focusWidth = 4.0f;
    float focusMargin = 6.0f;
    /// The developer's keys (C completes the level being ridden). Off unless the
    /// command line asks for them (`--dev-keys`); the file does not set it.
    bool devKeys = false;
    /// Counts the changes since loading, so the holders of copies see a rebinding.
    int revision = 0;

    /// Reads keys.json from `assetsDir`; false with "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
    /// Lays the player's keys.json of `configDir` over the keys (each action it names
    /// gets the keys it lists) and remembers the dir for SaveUserKeys. A missing file
    /// changes nothing; a malformed one, or one that binds a key to two actions or a
    /// key the game keeps, is an error with the file and the place.
    bool LoadUserKeys(const std::filesystem::path& configDir, std::string& error);
    /// A list of key names at `key` of `obj` (at least one), as key codes.
    static bool ReadKeys(engine::JsonReader& r, const nlohmann::json& obj, const std::string& at,
                         std::string_view key, std::vector<engine::KeyCode>& out);
    /// Writes every action's keys to keys.json in the config dir; nothing without one.
    bool SaveUserKeys() const;

    /// The keys of an action ("pause" or a control's); null for an unknown action.
    std::vector<engine::KeyCode>* KeysOf(std::string_view action);
    const std::vector<engine::KeyCode>* KeysOf(std::string_view action) const;
    /// Binds `key` to `action`: it takes the place of the action's first key of the
    /// same kind (keyboard or game pad), or joins them when there is none. Refused,
    /// with the reason in `refusal` ("S IS ALREADY BOUND TO BRAKE"), when another
    /// action has the key or the game keeps it.
    bool Bind(std::string_view action, engine::KeyCode key, std::string& refusal);
    /// What a player reads for a key: "W", "LEFT", "PAD X".
    static std::string Label(engine::KeyCode key);
    static bool IsGamepadKey(engine::KeyCode key);

private:
    /// The action other than `except` that has `key`; empty when none.
    std::string Owner(engine::KeyCode key, std::string_view except) const;
    std::filesystem::path configDir_;
};

}  // namespace game
