// Scrollbar: a position in [0, 1] shown by a handle whose length is `size`
// (a fraction of the bar), dragged by the pointer. The level pages' pager
// reads and writes its value; numberOfSteps above 1 snaps the value to that
// many evenly spaced stops. With the keyboard focus, the arrows along the bar
// step it to the next stop (a tenth of the bar without stops).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace engine {

class RectTransform;

class Scrollbar final : public Selectable, public DragHandler {
public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps to [0, 1] (and snaps to the steps); notifies only on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);
    SlideDirection direction() const { return direction_; }
    void SetDirection(SlideDirection d);

    /// A child laid out in its parent's rectangle (the sliding area).
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    bool StepByKey(Vector2 direction) override;

private:
    float Snapped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    /// The value that puts the handle's grab point under `screenPoint`.
    float ValueAt(Vector2 screenPoint) const;

    Ref<RectTransform> handle_;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
    float grabOffset_ = 0.0f;  // where on the handle it was grabbed, as a fraction of the bar
    SlideDirection direction_ = SlideDirection::LeftToRight;
};

}  // namespace engine
