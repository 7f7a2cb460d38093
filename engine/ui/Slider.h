// Slider: a value between minValue and maxValue (optionally whole numbers)
// shown by a fill rectangle and a handle rectangle, and set by pressing and
// dragging the pointer along it. The game sets the value for gauges (speed,
// distance, bomb health) and reads it for settings (music and sound volume).
// Setting a value clamps it to the range; onValueChanged is raised only
// when the value really changes. With the keyboard focus, the arrows along the
// slider step it by a tenth of the range (1 for whole numbers), notifying as a
// drag would.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public DragHandler {
public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Changing the range re-clamps the value (and notifies when it moves).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Whole numbers round the value (halves to even).
    void SetWholeNumbers(bool v);
    /// The value as a fraction of the range, in [0, 1].
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    SlideDirection direction() const { return direction_; }
    void SetDirection(SlideDirection d);

    /// The fill is anchored from the start to the value; the handle sits at the value.
    /// Both are children laid out in their parents' rectangles.
    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    bool StepByKey(Vector2 direction) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SlideDirection direction_ = SlideDirection::LeftToRight;
};

}  // namespace engine
