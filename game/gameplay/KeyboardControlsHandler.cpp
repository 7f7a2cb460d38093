#include "game/gameplay/KeyboardControlsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"

namespace game {
namespace {

engine::Button* Operable(const engine::Ref<engine::Button>& ref) {
    engine::Button* b = ref.get();
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return nullptr;
    // A button on a canvas that is not drawn (the HUD once the run has ended) is out of a
    // finger's reach, and so out of the keys'.
    const engine::RectTransform* rt = engine::RectTransform::Of(b->gameObject());
    const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas && canvas->isActiveAndEnabled() ? b : nullptr;
}

/// A button of the panel on top: while panels are up that is all a finger can reach (a
/// pause menu the revive offer came up over is out of reach under it).
engine::Button* OnTopPanel(const engine::Ref<engine::Button>& ref, const engine::FocusPanel* top) {
    engine::Button* b = Operable(ref);
    if (!b || !top) return nullptr;
    for (const engine::Transform* t = &b->transform(); t; t = t->parent())
        if (t == &top->transform()) return b;
    return nullptr;
}

}  // namespace

void KeyboardControlsHandler::Update() {
    engine::UISystem* ui = engine::UISystem::Current();
    if (!ui) return;
    // A panel over the HUD keeps the HUD's buttons from the keys, as it would from a finger.
    const engine::FocusPanel* top = ui->navigation().topPanel();
    FollowBindings();
    Pause(top);
    HoldControls(top != nullptr);
}

void KeyboardControlsHandler::FollowBindings() {
    const GameData* data = GameData::Current();
    if (!data || data->keys.revision == bindingsRevision_) return;
    bindingsRevision_ = data->keys.revision;
    pauseKeys = data->keys.pause;
    for (BoundControl& control : controls)
        if (const auto* keys = data->keys.KeysOf(control.action)) control.keys = *keys;
}

void KeyboardControlsHandler::Pause(const engine::FocusPanel* top) {
    // A pad pulled out mid-ride pauses the run, as its rider can no longer steer.
    if (engine::Input::deviceLost() && !top) {
        if (engine::Button* pause = Operable(pauseButton))
            engine::UISystem::Current()->Click(pause->gameObject());
        return;
    }
    bool pressed = false;
    for (engine::KeyCode key : pauseKeys)
        pressed = pressed || engine::Input::GetKeyDown(key);
    if (!pressed) return;
    engine::Button* target = OnTopPanel(resumeButton, top);
    if (!target) target = OnTopPanel(optionsBackButton, top);
    for (size_t i = 0; !target && i < pageBackButtons.size(); ++i)
        target = OnTopPanel(pageBackButtons[i], top);
    if (!target && !top) target = Operable(pauseButton);
    if (target) engine::UISystem::Current()->Click(target->gameObject());
}

void KeyboardControlsHandler::HoldControls(bool panelUp) {
    held_.resize(controls.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        Held& h = held_[i];
        engine::Button* button = Operable(controls[i].button);
        if (h.press.held()) {
            const bool released = engine::Input::GetKeyUp(h.key);
            if (released || panelUp || !button || !engine::Input::GetKey(h.key)) {
                h.press.Up(released && !panelUp);
                h.key = engine::KeyCode::None;
            }
            continue;
        }
        if (panelUp || !button) continue;
        for (engine::KeyCode key : controls[i].keys) {
            if (!engine::Input::GetKeyDown(key)) continue;
            h.press.Down(*button);
            h.key = key;
            break;
        }
    }
}

void KeyboardControlsHandler::OnDisable() {
    for (Held& h : held_)
        h.press.Up(false);
}

}  // namespace game
