/*
 * Turns pointer events and the interactable checks into two flags and one tint. The handlers
 * update the flags and call RefreshTint, which works out the colour afresh from the current state.
 * Pressed and inside are kept apart, so a held widget loses its pressed look when the pointer
 * leaves and regains it on return.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Switching the widget off and on again during a press must not bring the pressed look back.
    if (!v) pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Tested first because IsInteractable is false here too and would pick the disabled colour.
    if (!isActiveAndEnabled()) {
        g->SetTint(colors_.normal);
    } else if (!IsInteractable()) {
        g->SetTint(colors_.disabled);
    } else {
        g->SetTint(isPressed() ? colors_.pressed : colors_.normal);
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = inside_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    inside_ = false;
    RefreshTint();
}

bool Selectable::StepByKey(Vector2) {
    return false;
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = inside_ = false;
    RefreshTint();
}

}  // namespace engine
