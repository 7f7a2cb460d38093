/*
 * Holds one value within a range and shows it through the anchors of an optional fill and handle.
 * A pointer position becomes a fraction of the sliding area and then a value, while the plain
 * setters start from a value; both end in Set, which clamps, redraws and then notifies. The limits
 * may run either way, so a maximum below the minimum gives a descending scale.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Slider::fillRect() const {
    return fill_.get();
}
RectTransform* Slider::handleRect() const {
    return handle_.get();
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // std::clamp needs its bounds in order, so the limits of a descending range are sorted first.
    // Rounding follows the clamp: 2.5 becomes 2 and 3.5 becomes 4.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = static_cast<float>(NumberFormat::RoundHalfToEven(v));
    return v;
}

void Slider::Set(float v, bool notify) {
    const float nv = Clamped(v);
    const bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(nv);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::SetDirection(SlideDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. On a range from 10 down to 0, value 7 gives -3 / -10 =
    // 0.3.
    if (min_ == max_) return 0.0f;
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
    Set(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t)), true);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = SlideAxis(direction_);
    if (RectTransform* fill = fill_.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        if (SlideReversed(direction_))
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        // Equal anchors on this axis pin the handle to a point, while the fill above stretches
        // from its starting edge.
        lo[axis] = hi[axis] = SlideReversed(direction_) ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The area the handle (or else the fill) moves in; without either, the slider itself.
    const RectTransform* area = nullptr;
    for (const RectTransform* part : {handle_.get(), fill_.get()}) {
        if (part && part->transform().parent()) {
            area = part->transform().parent()->gameObject().GetComponent<RectTransform>();
            // A handle whose parent has no rectangle does not end the search; the fill is tried
            // next.
            if (area) break;
        }
    }
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const UIRect r = area->screenRect();
    const int axis = SlideAxis(direction_);
    const float length = r.size()[axis];
    if (length <= 0.0f) return;
    float t = Mathf::Clamp01((screenPoint[axis] - r.min()[axis]) / length);
    if (SlideReversed(direction_)) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

bool Slider::StepByKey(Vector2 direction) {
    const int sign = SlideStepSign(direction_, direction);
    if (sign == 0) return false;
    if (!IsInteractable()) return true;
    if (wholeNumbers_) {
        // On a descending range the sign flips, so the arrow still moves the handle the way it
        // points.
        SetValue(value_ + static_cast<float>(max_ >= min_ ? sign : -sign));
    } else {
        constexpr int kStops = 10;
        // From 0.25 a step up the range lands on 0.3, not on 0.35.
        SetNormalizedValue(NextSlideStop(normalizedValue(), sign, kStops));
    }
    return true;
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
