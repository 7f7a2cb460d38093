// KeyboardControlsHandler: the game's keys beside the driving ones. A pause key
// (Escape, and the game pad's back and start, which come as Escape) presses the
// HUD's pause button during a run, the pause menu's resume button while it is
// the panel on top, and the options' back button while they are open, each
// through the same click a pointer would make and only where a finger could
// reach. While no panel is up, the keys bound to the HUD's on-screen controls
// hold those controls as a finger would (the horn, and the tutorial's steps
// that ask for a control). A game pad unplugged during a run presses the pause
// button as the pause key would. The keys follow the player's rebindings (the
// game data's key bindings, read again when they change). The gameplay scene's
// keyboard area makes it from assets/keys.json.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/KeyPress.h"

namespace engine {
class Button;
class FocusPanel;
}  // namespace engine

namespace game {

class KeyboardControlsHandler final : public engine::Component {
public:
    struct BoundControl {
        engine::Ref<engine::Button> button;
        std::vector<engine::KeyCode> keys;
        std::string action;  // the binding these keys come from
    };

    std::vector<engine::KeyCode> pauseKeys;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> optionsBackButton;
    /// BACK of the pages opened from the options (display, accessibility, controls).
    std::vector<engine::Ref<engine::Button>> pageBackButtons;
    std::vector<BoundControl> controls;

    void Update() override;
    void OnDisable() override;

private:
    struct Held {
        engine::KeyPress press;
        engine::KeyCode key = engine::KeyCode::None;
    };
    void FollowBindings();
    void Pause(const engine::FocusPanel* top);
    void HoldControls(bool panelUp);

    std::vector<Held> held_;  // one per control
    int bindingsRevision_ = -1;
};

}  // namespace game
