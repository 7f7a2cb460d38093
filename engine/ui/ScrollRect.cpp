/*
 * Moves a content rectangle within a view and keeps an optional horizontal bar in step. Drags and
 * bar changes both end in MoveContent, which limits the move, writes the content's anchored
 * position and calls SyncBar. The syncing_ flag stops the bar's own change event from moving the
 * content again.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

struct Span {
    float viewMin, viewLength, contentMin, contentLength, pixelsPerUnit;
};

/// The view and the content along one axis, in screen pixels.
bool Measure(const RectTransform* view, const RectTransform* content, int axis, Span& s) {
    if (!view || !content) return false;
    const UIRect v = view->screenRect();
    const UIRect c = content->screenRect();
    const float units = content->rect().size()[axis];
    if (units <= 0.0f) return false;
    // The last value converts pixels to canvas units: content 300 units long that covers 600
    // pixels gives 2.
    s = {v.min()[axis], v.size()[axis], c.min()[axis], c.size()[axis], c.size()[axis] / units};
    return s.pixelsPerUnit > 0.0f;
}

}  // namespace

RectTransform* ScrollRect::content() const {
    return content_.get();
}
void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    SyncBar();
}

Scrollbar* ScrollRect::horizontalScrollbar() const {
    return bar_.get();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    // The old bar's handler has to go before the token is overwritten, or it could no longer be
    // removed.
    if (Scrollbar* old = bar_.get()) old->onValueChanged.Remove(barToken_);
    bar_ = bar;
    barToken_ = 0;
    if (bar) {
        barToken_ = bar->onValueChanged.Add([this](float v) {
            if (!syncing_) SetNormalizedPosition(0, v);
        });
    }
    SyncBar();
}

float ScrollRect::normalizedPosition(int axis) const {
    Span s;
    if (!Measure(GetComponent<RectTransform>(), content_.get(), axis, s)) return 0.0f;
    const float travel = s.contentLength - s.viewLength;
    if (travel <= 0.0f) return 0.0f;
    // A view starting at 0 and 100 long, over content starting at -50 and 300 long, has a travel
    // of 200 and gives 0.25.
    return Mathf::Clamp01((s.viewMin - s.contentMin) / travel);
}

void ScrollRect::SetNormalizedPosition(int axis, float t) {
    Span s;
    if (!Measure(GetComponent<RectTransform>(), content_.get(), axis, s)) return;
    const float travel = std::max(0.0f, s.contentLength - s.viewLength);
    const float wantedMin = s.viewMin - Mathf::Clamp01(t) * travel;
    MoveContent(axis, wantedMin - s.contentMin);
}

void ScrollRect::MoveContent(int axis, float pixels) {
    RectTransform* content = content_.get();
    Span s;
    if (!Measure(GetComponent<RectTransform>(), content, axis, s)) return;
    // Content wider than the view stays over it; narrower content stays at its start.
    const float travel = std::max(0.0f, s.contentLength - s.viewLength);
    // travel is never negative, so the lower bound cannot pass the upper one, as std::clamp
    // requires. In the example above the content's start stays between -200 and 0.
    const float newMin = std::clamp(s.contentMin + pixels, s.viewMin - travel, s.viewMin);
    Vector2 p = content->anchoredPosition();
    p[axis] += (newMin - s.contentMin) / s.pixelsPerUnit;
    content->SetAnchoredPosition(p);
    SyncBar();
}

void ScrollRect::SyncBar() {
    Scrollbar* bar = bar_.get();
    if (!bar || !content_) return;
    Span s;
    if (!Measure(GetComponent<RectTransform>(), content_.get(), 0, s)) return;
    // Set before the bar is touched, because its change handler checks this flag.
    syncing_ = true;
    bar->SetSize(s.contentLength > 0.0f ? Mathf::Clamp01(s.viewLength / s.contentLength) : 1.0f);
    // Round trips through pixels wobble in the last bits; leave the bar alone for those.
    const float t = normalizedPosition(0);
    if (std::abs(bar->value() - t) > 1e-5f) bar->SetValue(t);
    syncing_ = false;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (horizontal_) MoveContent(0, data.delta.x);
    if (vertical_) MoveContent(1, data.delta.y);
}

void ScrollRect::LateUpdate() {
    // Catches content or view changes that did not pass through MoveContent, such as a new layout.
    SyncBar();
}

void ScrollRect::OnDestroy() {
    // The handler captures this object, so it must not outlive it on the bar.
    if (Scrollbar* bar = bar_.get()) bar->onValueChanged.Remove(barToken_);
}

}  // namespace engine
