// Graphic: the base of every drawn UI element (Image, Text). It carries the
// colour the game sets, a tint that buttons and sliders set for their pressed
// and disabled states, and whether the pointer can hit it. The UI renderer
// draws drawColor() over the element's RectTransform; the UISystem hit-tests
// graphics whose raycastTarget is set. An object carries one Graphic, beside
// its RectTransform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    /// The state colour of the selectable that targets this graphic (white when none).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    /// color × tint, with the alpha also multiplied by the canvas groups above.
    Color drawColor() const;
    /// The RectTransform on this object, or null.
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

protected:
    Graphic() = default;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
