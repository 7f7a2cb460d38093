// KeyBindings: the game's own keys beside the driving ones (assets/keys.json):
// the keys that pause and resume a run, the keys that operate the HUD's
// on-screen controls, the key of the frame-time overlay, and how the keyboard's focus on a panel is
// drawn. GameData loads it with the other files; the gameplay scene's keyboard area hands it to the
// pause key handler and to the UI.
#pragma once

#include <filesystem>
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
    /// A HUD control (its path under the HUD canvas) and the keys that hold it.
    struct Control {
        std::string button;
        std::vector<engine::KeyCode> keys;
    };

    std::vector<engine::KeyCode> pause{engine::KeyCode::Escape};
    /// Show or hide the frame-time overlay, in any scene.
    std::vector<engine::KeyCode> fpsOverlay{engine::KeyCode::F3};
    std::vector<Control> controls;
    engine::Color focusColor = engine::Color::FromBytes(255, 214, 64);
    /// Canvas units.
    float focusWidth = 4.0f;
    float focusMargin = 6.0f;
    /// The developer's keys (C completes the level being ridden). Off unless the
    /// command line asks for them (`--dev-keys`); the file does not set it.
    bool devKeys = false;

    /// Reads keys.json from `assetsDir`; false with "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
    /// A list of key names at `key` of `obj` (at least one), as key codes.
    static bool ReadKeys(engine::JsonReader& r, const nlohmann::json& obj, const std::string& at,
                         std::string_view key, std::vector<engine::KeyCode>& out);
};

}  // namespace game
