// MenuBackKeys: the back key of the menus (Escape, the game pad's back): it
// presses the way back of the top-most panel that is up — a popup's close, a
// panel's BACK, and on the main panel the exit button. The main menu's
// keyboard area makes it with the panels in order, top-most first.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class MenuBackKeys : public engine::Component {
public:
    struct Back {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Button> button;
    };
    std::vector<engine::KeyCode> keys;
    /// Top-most first.
    std::vector<Back> backs;

    void Update() override;
};

}  // namespace game
