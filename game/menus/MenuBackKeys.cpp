/*
 * Answers a back key by clicking the button of the first listed panel that is active.
 */
#include "game/menus/MenuBackKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace game {

void MenuBackKeys::Update() {
    bool pressed = false;
    for (engine::KeyCode key : keys)
        pressed = pressed || engine::Input::GetKeyDown(key);
    if (!pressed) return;
    engine::UISystem* ui = engine::UISystem::Current();
    if (!ui) return;
    for (const Back& back : backs) {
        const engine::GameObject* panel = back.panel.get();
        engine::Button* button = back.button.get();
        if (!panel || !button || !panel->activeInHierarchy()) continue;
        ui->Click(button->gameObject());
        // One press takes one step back; going on could also click the button of the panel
        // beneath.
        return;
    }
}

}  // namespace game
