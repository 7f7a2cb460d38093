// RectTransform: lays a UI element out inside its parent's rectangle with
// anchors, a pivot, an anchored position and a size delta, in canvas units.
// Every UI object carries one (add it before the widgets). Widgets, the
// UISystem's hit testing and the UI renderer read the computed rectangles.
//
// Layout (all in the parent's rectangle, canvas units):
//   anchor box  = parent rect between anchorMin and anchorMax (fractions)
//   size        = anchor box size + sizeDelta
//   anchor point= the point of the anchor box at `pivot`
//   the element's pivot sits at anchor point + anchoredPosition.
// The object's Transform carries the result: its local position is the pivot
// relative to the parent's pivot, so world positions of UI objects are screen
// pixels (a root canvas sits at the screen centre, scaled by its scale factor).
// A new RectTransform puts its element at its anchor point (anchored position
// 0, 0). Moving the Transform directly afterwards moves the element: the
// anchored position is read back from it.
#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;
class GameObject;
class Transform;

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// The common set-up in one call: anchors, pivot, position and size delta.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);
    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    /// The element's rectangle relative to its pivot, in canvas units (unscaled). Its
    /// size follows the parent from the last layout (every setter lays out what it
    /// changes; the UISystem lays everything out at each frame start).
    UIRect rect() const;
    /// The four corners on the screen in pixels, with the hierarchy's scale and
    /// rotation: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 (&corners)[4]) const;
    /// The smallest screen rectangle around the corners, in pixels.
    UIRect screenRect() const;
    /// True when the screen point lies inside the (possibly rotated) rectangle;
    /// a rectangle scaled to nothing contains no point.
    bool ContainsScreenPoint(Vector2 point) const;
    /// The root canvas above (or on) this object, or null.
    Canvas* canvas() const;

    void Awake() override;

    /// Re-applies the layout of this element and everything below it (after the
    /// screen or a parent changed). The UISystem runs it for every canvas each frame.
    void LayoutSubtree();

    // The UI components on this object (the first of each kind), kept so that the
    // UI's per-frame walks need no type lookups; refreshed when the object's
    // components change.
    Graphic* graphicHere() const;
    Selectable* selectableHere() const;
    CanvasGroup* canvasGroupHere() const;
    Canvas* canvasHere() const;
    /// The RectTransform on this object's parent, or null.
    RectTransform* parentRect() const;
    /// The RectTransform on `object`, or null; quicker than GetComponent for the walks.
    static RectTransform* Of(const GameObject& object);

private:
    friend class Canvas;
    /// The parent's rectangle size and pivot, or zero for a parent without one.
    void ParentFrame(Vector2& size, Vector2& pivot) const;
    Vector2 AnchorPoint() const;
    /// The size from the parent's current rectangle.
    Vector2 ComputeSize() const;
    /// Reads a direct move of the Transform back into the anchored position.
    void Pull() const;
    /// Writes the anchored position into the Transform.
    void Push();
    void LayoutChildren();
    bool isRootCanvas() const;
    void RefreshNode() const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f};
    mutable Vector2 anchoredPosition_{0.0f};
    mutable Vector3 written_{0.0f};
    mutable bool pushed_ = false;

    // The size as of the last layout, and the parent it was laid out under.
    mutable Vector2 size_{0.0f};
    mutable const Transform* sizeParent_ = nullptr;
    mutable bool sizeValid_ = false;
    mutable Ref<RectTransform> parentRect_;
    mutable const Transform* parentRectFor_ = nullptr;

    mutable size_t nodeCount_ = static_cast<size_t>(-1);
    mutable Ref<Graphic> graphic_;
    mutable Ref<Selectable> selectable_;
    mutable Ref<CanvasGroup> group_;
    mutable Ref<Canvas> canvas_;
    mutable bool hasGraphic_ = false;
    mutable bool hasSelectable_ = false;
    mutable bool hasGroup_ = false;
    mutable bool hasCanvas_ = false;
};

}  // namespace engine
