#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Canvas* RootCanvasOn(const GameObject& go) {
    Canvas* c = go.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

/// Lays out every RectTransform below `t`, looking through objects that have none.
void LayoutBelow(Transform& t) {
    for (Transform* child : t.children()) {
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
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

void RectTransform::ParentFrame(Vector2& size, Vector2& pivot) const {
    const Transform* parent = transform().parent();
    const RectTransform* p = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!p) {
        size = Vector2(0.0f);
        pivot = Vector2(0.5f);
        return;
    }
    size = p->rect().size();
    pivot = p->pivot_;
}

UIRect RectTransform::rect() const {
    Vector2 size;
    if (const Canvas* c = RootCanvasOn(gameObject())) {
        size = c->size();
    } else {
        Vector2 parentSize, parentPivot;
        ParentFrame(parentSize, parentPivot);
        size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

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
    if (local.x == written_.x && local.y == written_.y) return;
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorPoint();
    written_ = local;
}

void RectTransform::Push() {
    if (RootCanvasOn(gameObject())) return;  // the canvas places itself over the screen
    Vector3 local = transform().localPosition();
    const Vector2 p = AnchorPoint() + anchoredPosition_;
    local.x = p.x;
    local.y = p.y;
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
    Push();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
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
    if (area == 0.0f) return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float s = Cross(c[(i + 1) % 4] - c[i], point - c[i]);
        anyPositive |= s > 0.0f;
        anyNegative |= s < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace engine
