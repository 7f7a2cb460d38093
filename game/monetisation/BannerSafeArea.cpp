#include "game/monetisation/BannerSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BannerSafeArea::Awake() {
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    rect_ = rect;
    if (!rect) return;
    stretched_ = rect->anchorMin().y != rect->anchorMax().y;
    home_ = rect->anchoredPosition();
}

void BannerSafeArea::OnEnable() {
    // A panel opening under a banner is laid out clear of it from its first frame.
    Update();
}

void BannerSafeArea::Update() {
    engine::RectTransform* rect = rect_.get();
    if (!rect) return;
    const engine::Canvas* canvas = rect->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const sdk::AdNetwork* network = sdk::AdNetwork::Current();
    sdk::AdNetwork::EdgeInsets insets;
    if (network && stretched_) {
        insets = network->StripInsets();
    } else if (network) {
        // The strips over the element where it stands without them.
        const engine::UIRect r = rect->screenRect();
        insets = network->StripInsets(r.xMin(), r.xMax());
    }
    Apply(insets, scale);
}

void BannerSafeArea::Apply(sdk::AdNetwork::EdgeInsets insets, float scale) {
    if ((insets == applied_ && scale == appliedScale_) || scale <= 0.0f) return;
    applied_ = insets;
    appliedScale_ = scale;
    engine::RectTransform& rect = *rect_;
    // In canvas units.
    const float top = insets.top / scale;
    const float bottom = insets.bottom / scale;
    if (!stretched_) {
        const bool atTop = rect.anchorMin().y >= 0.5f;
        rect.SetAnchoredPosition({home_.x, home_.y + (atTop ? -top : bottom)});
        return;
    }
    // With the pivot at bottom / (top + bottom) of the height and no anchored
    // offset, the rectangle's bottom sits `bottom` above the parent's and its top
    // `top` below: the group's own slide animations keep working on the anchored
    // position.
    const float both = top + bottom;
    rect.SetPivot({rect.pivot().x, both > 0.0f ? bottom / both : 0.5f});
    rect.SetSizeDelta({rect.sizeDelta().x, -both});
}

}  // namespace game
