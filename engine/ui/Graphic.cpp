/*
 * Works out the drawn colour afresh on each call, canvas groups included, and reaches the canvas
 * through a RectTransform that is cached once found.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * CanvasGroup::AlphaAt(gameObject())};
}

RectTransform* Graphic::rectTransform() const {
    if (RectTransform* rt = rect_.get()) return rt;
    RectTransform* rt = GetComponent<RectTransform>();
    // A null result is looked up again next time, so the RectTransform may be added later.
    rect_ = rt;
    return rt;
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

}  // namespace engine
