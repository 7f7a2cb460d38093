// ScrollRect: a view whose content the pointer drags, horizontally and/or
// vertically, kept within the view (no inertia, no elastic overshoot). A linked
// scroll bar follows the content and drives it: setting the bar's value moves
// the content, which is how the level pages' pager snaps to a page.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect final : public Component, public DragHandler {
public:
    /// The dragged content, a child of the view; the view is this object's rectangle.
    RectTransform* content() const;
    void SetContent(RectTransform* content);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }

    /// The bar that follows the horizontal position (0 content's left edge in view,
    /// 1 its right edge).
    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* bar);

    /// Where the content stands, per axis in [0, 1] (0 left or bottom).
    float normalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float t);

    void OnDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// Moves the content by a screen-pixel delta along `axis`, kept within the view.
    void MoveContent(int axis, float pixels);
    void SyncBar();

    Ref<RectTransform> content_;
    Ref<Scrollbar> bar_;
    EventToken barToken_ = 0;
    bool horizontal_ = true;
    bool vertical_ = false;
    bool syncing_ = false;
};

}  // namespace engine
