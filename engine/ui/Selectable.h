// Selectable: the base of the widgets a pointer operates (Button, Slider,
// Scrollbar). It knows whether it is interactable (its own flag, and every
// canvas group above it) and tints its target graphic by state: normal,
// pressed (held down with the pointer over it) or disabled. The keyboard
// navigation focuses any of them and hands the arrows to the focused one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

class Graphic;

struct SelectableColors {
    Color normal = Color::White();
    Color pressed = Color::FromBytes(200, 200, 200);
    Color disabled = Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    /// Own flag, enabled on an active object, and every canvas group above allows it.
    bool IsInteractable() const;
    /// Held down by a pointer that is over the widget.
    bool isPressed() const { return pressed_ && inside_; }

    /// The graphic tinted by state; by default the Graphic on this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const SelectableColors& colors() const { return colors_; }
    void SetColors(const SelectableColors& c) { colors_ = c; }

    /// Tints the target graphic for the current state. The UISystem calls it each
    /// frame so a canvas group's change shows without the widget hearing of it.
    void RefreshTint();

    /// An arrow key (or the d-pad) while the widget has the keyboard focus;
    /// `direction` is on the screen, y up. A widget with a value steps it when
    /// the arrow lies along the way it slides and returns true; otherwise the
    /// arrow is left to move the focus (a button never takes it).
    virtual bool StepByKey(Vector2 direction);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Selectable() = default;

private:
    SelectableColors colors_;
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace engine
