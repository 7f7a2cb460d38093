/*
 * Keeps a clamped, optionally snapped value and mirrors it into the handle's anchors along one
 * axis. Setters, drags and arrow keys that change the value go through Set, which stores it, moves
 * the handle and then raises the event. A press has to come before a drag, because it fixes the
 * grab offset that ValueAt subtracts on later moves.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Scrollbar::handleRect() const {
    return handle_.get();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

float Scrollbar::Snapped(float v) const {
    v = Mathf::Clamp01(v);
    // Five steps leave four gaps: 0.6 becomes 2.4, rounds to 2 and gives 0.5. With 0 or 1 steps
    // the value stays continuous.
    if (steps_ > 1)
        v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    const float nv = Snapped(v);
    // The comparison uses the snapped value, so a drag that stays within one stop raises nothing.
    const bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(nv);
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
}

void Scrollbar::SetDirection(SlideDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handle_.get();
    if (!handle) return;
    const int axis = SlideAxis(direction_);
    // The handle slides over what its length leaves free: value 0.25 and size 0.2 give 0.2 to 0.4,
    // or 0.6 to 0.8 when reversed.
    float lo = value_ * (1.0f - size_);
    float hi = lo + size_;
    if (SlideReversed(direction_)) {
        const float l = 1.0f - hi;
        hi = 1.0f - lo;
        lo = l;
    }
    Vector2 min(0.0f), max(1.0f);
    min[axis] = lo;
    max[axis] = hi;
    handle->SetAnchors(min, max);
}

namespace {
/// The pointer's place along the sliding area, as a fraction of it (or -1 without one).
float FractionAlong(const RectTransform* handle, Vector2 p, int axis, bool reversed) {
    if (!handle || !handle->transform().parent()) return -1.0f;
    const auto* area = handle->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!area) return -1.0f;
    const UIRect r = area->screenRect();
    const float length = r.size()[axis];
    if (length <= 0.0f) return -1.0f;
    const float f = (p[axis] - r.min()[axis]) / length;
    return reversed ? 1.0f - f : f;
}
}  // namespace

float Scrollbar::ValueAt(Vector2 screenPoint) const {
    const float f =
        FractionAlong(handle_.get(), screenPoint, SlideAxis(direction_), SlideReversed(direction_));
    // A full-length handle has no travel, so the value is kept instead of dividing by zero.
    if (f < -0.5f || size_ >= 1.0f) return value_;
    // Inverts the placement in UpdateVisuals: fraction 0.5 with offset 0.1 and size 0.2 gives 0.4
    // / 0.8 = 0.5.
    return Mathf::Clamp01((f - grabOffset_) / (1.0f - size_));
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    const float f = FractionAlong(handle_.get(), data.position, SlideAxis(direction_),
                                  SlideReversed(direction_));
    if (f < -0.5f) return;
    const float start = value_ * (1.0f - size_);
    if (f >= start && f <= start + size_) {
        grabOffset_ = f - start;  // grabbed the handle: it keeps its place under the pointer
    } else {
        grabOffset_ = size_ * 0.5f;  // pressed beside it: the handle centres under the pointer
        SetValue(ValueAt(data.position));
    }
}

bool Scrollbar::StepByKey(Vector2 direction) {
    const int sign = SlideStepSign(direction_, direction);
    if (sign == 0) return false;
    // A bar that cannot be operated still takes the arrow, so the focus stays on it.
    if (!IsInteractable()) return true;
    constexpr int kStopsWithoutSteps = 10;
    SetValue(NextSlideStop(value_, sign, steps_ > 1 ? steps_ - 1 : kStopsWithoutSteps));
    return true;
}

void Scrollbar::OnBeginDrag(const PointerEventData&) {}

void Scrollbar::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetValue(ValueAt(data.position));
}

}  // namespace engine
