/*
 * Turns a key press into pointer down, up and click events on one widget. Down remembers the
 * widget and Up forgets it, so Up with nothing held does nothing. Events go to the active, enabled
 * components on the widget's own object, placed at the centre of its screen rectangle when it has
 * one.
 */
#include "engine/ui/KeyPress.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Pointer events from keys carry this id (the script's clicks carry -1).
constexpr int kKeyPointer = -2;

template <class H, class F>
void DeliverTo(GameObject& go, F&& call) {
    const auto& list = go.components();
    for (size_t i = 0; i < list.size(); ++i) {  // a receiver may add components meanwhile
        Component* c = list[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
    }
}

PointerEventData EventAt(const Selectable& s) {
    PointerEventData data;
    data.pointerId = kKeyPointer;
    if (const RectTransform* rt = RectTransform::Of(s.gameObject()))
        data.position = data.pressPosition = rt->screenRect().center();
    return data;
}

}  // namespace

Selectable* KeyPress::held() const {
    return held_.get();
}

void KeyPress::Down(Selectable& widget) {
    if (held_) Up(false);
    held_ = widget;
    const PointerEventData data = EventAt(widget);
    DeliverTo<PointerDownHandler>(widget.gameObject(),
                                  [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void KeyPress::Up(bool click) {
    Selectable* s = held_.get();
    // Cleared before the receivers run: one that calls Up again finds nothing held, and one that
    // calls Down keeps its new widget.
    held_.reset();
    if (!s) return;
    const PointerEventData data = EventAt(*s);
    GameObject& go = s->gameObject();
    DeliverTo<PointerUpHandler>(go, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Asked only after the up receivers have run, so a widget they made inoperable gets no click.
    if (click && s->IsInteractable())
        DeliverTo<PointerClickHandler>(go, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
