// KeyRebinder: the controls section of the options — one row per action the
// player may rebind (throttle, brake, left, right, horn), each a button showing
// its keys. Pressing a row's button waits for the next key or game-pad button
// ("PRESS A KEY", Escape cancels) and binds it in place of the action's first
// key of that kind; a key another action has, or one the game keeps, is
// refused with a message and nothing changes. A binding takes effect at once
// (the bike's driving keys and the HUD's key handler follow it) and is saved
// in the player's keys.json. OptionsSections builds it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Text;
}

namespace game {

class KeyRebinder : public engine::Behaviour {
public:
    struct Row {
        std::string action;
        engine::Ref<engine::Text> keysLabel;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Text> status;

    /// Starts waiting for a key for row `index`.
    void Listen(size_t index);
    /// The row waiting for a key; -1 when none.
    int listening() const { return listening_; }
    /// Shows every row's keys.
    void Refresh();
    /// What a row shows: its keys by their labels ("W / UP").
    static std::string KeysText(const std::vector<engine::KeyCode>& keys);
    /// Puts the key bindings of the game data on the bike's driving keys.
    static void ApplyDriveKeys();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Stop();
    int listening_ = -1;
};

}  // namespace game
