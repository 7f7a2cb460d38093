/*
 * Works out a UI element's size and pivot position from its parent's rectangle and keeps the
 * object's Transform in step with them. Apart from Set and Stretch, a setter first runs Pull to
 * take in any direct move of the Transform, then changes its field, then runs Push to recompute
 * the size and write the position. Parents have to be laid out before their children, because
 * children read the parent's cached size through rect(). The screen queries carry that rectangle
 * through the Transform's world matrix into pixels.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

/// Lays out every RectTransform below `t`, looking through objects that have none.
void LayoutBelow(Transform& t) {
    for (Transform* child : t.children()) {
        if (auto* rt = RectTransform::Of(child->gameObject())) {
            // This call goes on to the element's own children, so the walk must not descend here
            // as well.
            rt->LayoutSubtree();
        } else {
            LayoutBelow(*child);
        }
    }
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    // The class is final: comparing the exact type is enough, and much cheaper than a
    // dynamic_cast that fails on every other component of the object.
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

// Rescans the component list only when its length differs from the last scan or a cached component
// is gone. The stored count starts at the largest size_t, so the first call scans.
void RectTransform::RefreshNode() const {
    const auto& list = gameObject().components();
    // A set flag beside an empty reference means the component existed and has died, while a clear
    // flag means none was found. Without the flags, an object with no Canvas would be rescanned on
    // every call.
    const bool died = (hasGraphic_ && !graphic_) || (hasSelectable_ && !selectable_) ||
                      (hasGroup_ && !group_) || (hasCanvas_ && !canvas_);
    if (list.size() == nodeCount_ && !died) return;
    nodeCount_ = list.size();
    hasGraphic_ = hasSelectable_ = hasGroup_ = hasCanvas_ = false;
    graphic_.reset();
    selectable_.reset();
    group_.reset();
    canvas_.reset();
    for (const auto& c : list) {
        Component* p = c.get();
        if (p == this) continue;
        // The first match of each kind wins, and a component that fills one slot is not tried for
        // the others.
        if (!hasGraphic_) {
            if (auto* g = dynamic_cast<Graphic*>(p)) {
                graphic_ = g;
                hasGraphic_ = true;
                continue;
            }
        }
        if (!hasSelectable_) {
            if (auto* s = dynamic_cast<Selectable*>(p)) {
                selectable_ = s;
                hasSelectable_ = true;
                continue;
            }
        }
        if (!hasGroup_) {
            if (auto* g = dynamic_cast<CanvasGroup*>(p)) {
                group_ = g;
                hasGroup_ = true;
                continue;
            }
        }
        if (!hasCanvas_) {
            if (auto* cv = dynamic_cast<Canvas*>(p)) {
                canvas_ = cv;
                hasCanvas_ = true;
            }
        }
    }
}

Graphic* RectTransform::graphicHere() const {
    RefreshNode();
    return graphic_.get();
}
Selectable* RectTransform::selectableHere() const {
    RefreshNode();
    return selectable_.get();
}
CanvasGroup* RectTransform::canvasGroupHere() const {
    RefreshNode();
    return group_.get();
}
Canvas* RectTransform::canvasHere() const {
    RefreshNode();
    return canvas_.get();
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // The cached pointer holds only for the parent it was looked up under. An empty result is
    // looked up again each time, so a RectTransform added to the parent later is still found.
    if (parent == parentRectFor_) {
        if (RectTransform* p = parentRect_.get()) return p;
    }
    RectTransform* p = Of(parent->gameObject());
    parentRect_ = p;
    parentRectFor_ = parent;
    return p;
}

bool RectTransform::isRootCanvas() const {
    const Canvas* c = canvasHere();
    return c && c->isRootCanvas();
}

void RectTransform::ParentFrame(Vector2& size, Vector2& pivot) const {
    const RectTransform* p = parentRect();
    if (!p) {
        // With a zero size the anchors contribute nothing: the element's size is its sizeDelta and
        // its anchor point is the parent's origin.
        size = Vector2(0.0f);
        pivot = Vector2(0.5f);
        return;
    }
    size = p->rect().size();
    pivot = p->pivot_;
}

Vector2 RectTransform::ComputeSize() const {
    if (isRootCanvas()) return canvasHere()->size();
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    // Anchors 0 to 1 across an 800-wide parent with a sizeDelta of -20 give 780; equal anchors
    // leave just the sizeDelta.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

UIRect RectTransform::rect() const {
    // Only a first use or a new parent recomputes the size here. A parent that was merely resized
    // shows up after the next Push.
    if (!sizeValid_ || sizeParent_ != transform().parent()) {
        size_ = ComputeSize();
        sizeParent_ = transform().parent();
        sizeValid_ = true;
    }
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

// Example along x: a parent 200 wide with pivot 0.5 starts at -100. Anchors 0.25 to 0.75 give a
// box from -50 that is 100 wide, so pivot 1 yields 50.
Vector2 RectTransform::AnchorPoint() const {
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    const Vector2 parentMin = -parentPivot * parentSize;
    const Vector2 boxMin = parentMin + anchorMin_ * parentSize;
    const Vector2 boxSize = (anchorMax_ - anchorMin_) * parentSize;
    return boxMin + boxSize * pivot_;
}

void RectTransform::Pull() const {
    if (!pushed_) return;
    const Vector3& local = transform().localPosition();
    // Exact comparison is right here, since written_ holds the very floats Push stored. With an
    // anchor point at 50, a Transform moved from 60 to 75 turns the anchored position from 10 into
    // 25.
    if (local.x == written_.x && local.y == written_.y) return;
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorPoint();
    written_ = local;
}

// The size is refreshed even for a root canvas, as its children measure against it.
void RectTransform::Push() {
    size_ = ComputeSize();
    sizeParent_ = transform().parent();
    sizeValid_ = true;
    if (isRootCanvas()) return;  // the canvas places itself over the screen
    Vector3 local = transform().localPosition();
    const Vector2 p = AnchorPoint() + anchoredPosition_;
    local.x = p.x;
    local.y = p.y;
    // z is carried over from the Transform, and an unchanged position is not written again.
    if (local != transform().localPosition()) transform().SetLocalPosition(local);
    written_ = local;
    pushed_ = true;
}

void RectTransform::LayoutChildren() {
    LayoutBelow(transform());
}

void RectTransform::LayoutSubtree() {
    Pull();
    Push();
    LayoutChildren();
}

void RectTransform::Awake() {
    LayoutSubtree();
}

Vector2 RectTransform::anchoredPosition() const {
    Pull();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Pull();
    anchoredPosition_ = v;
    // Children are placed relative to this pivot and the size stays the same, so they need no new
    // layout.
    Push();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Must precede the new anchors: Pull subtracts the anchor point they define, and a moved
    // Transform would otherwise be measured from the wrong point.
    Pull();
    anchorMin_ = min;
    anchorMax_ = max;
    Push();
    LayoutChildren();
}

void RectTransform::SetPivot(Vector2 v) {
    Pull();
    pivot_ = v;
    Push();
    LayoutChildren();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Pull();
    sizeDelta_ = v;
    Push();
    LayoutChildren();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
    // No Pull is needed, as the anchored position is replaced anyway; a direct move made before
    // this call is dropped.
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Push();
    LayoutChildren();
}

void RectTransform::Stretch() {
    Set(Vector2(0.0f), Vector2(1.0f), pivot_, Vector2(0.0f), Vector2(0.0f));
}

void RectTransform::GetScreenCorners(Vector2 (&corners)[4]) const {
    const UIRect r = rect();
    const Vector2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Matrix4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        // The w of 1 makes the matrix apply its translation as well as rotation and scale.
        const Vector4 w = m * Vector4(local[i], 0.0f, 1.0f);
        corners[i] = Vector2(w.x, w.y);
    }
}

UIRect RectTransform::screenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    Vector2 c[4];
    GetScreenCorners(c);
    // Inside a convex quad: on the same side of all four edges.
    const float area = Cross(c[2] - c[0], c[3] - c[1]);
    // The cross product of the diagonals is zero for a collapsed quad. Its edge tests could all
    // give zero too, which would count as inside.
    if (area == 0.0f) return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        // The sign depends on the winding, so mirrored rectangles work too, and a point on an edge
        // gives zero and counts as inside. For a square from 0 to 10, the point (15, 5) gives -150
        // on the left edge and 50 on the right, so it is outside.
        const float s = Cross(c[(i + 1) % 4] - c[i], point - c[i]);
        anyPositive |= s > 0.0f;
        anyNegative |= s < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const RectTransform* r = t == &transform() ? this : Of(t->gameObject());
        // The walk does not stop at the first hit, so the topmost canvas wins over nested ones.
        if (Canvas* c = r ? r->canvasHere() : t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace engine
