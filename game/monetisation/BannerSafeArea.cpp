#include "game/monetisation/BannerSafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BannerSafeArea::Awake() {
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    rect_ = rect;
    if (!rect) return;
    stretched_ = rect->anchorMin().y != rect->anchorMax().y;
    home_ = rect->anchoredPosition();
    written_ = home_;
}

void BannerSafeArea::OnEnable() {
    // A panel opening under a banner is laid out clear of it from its first frame.
    Update();
}

engine::UIRect BannerSafeArea::HomeRect(const engine::RectTransform& rect) const {
    engine::UIRect r = rect.screenRect();
    const engine::Canvas* canvas = rect.canvas();
    r.y -= shift_ * (canvas ? canvas->scaleFactor() : 1.0f);
    return r;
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
        // Moved by someone else (the portrait layout): that is its place now.
        if (rect->anchoredPosition() != written_) {
            home_ = rect->anchoredPosition();
            written_ = home_;
            shift_ = 0.0f;
            appliedScale_ = 0.0f;
        }
        // The strips over the element's (or its row's) stretch of the width; of
        // the band, what reaches over the element where it stands without it.
        const engine::UIRect span = HomeRect(*rect);
        float xMin = span.xMin(), xMax = span.xMax();
        float yMin = span.yMin(), yMax = span.yMax();
        for (const engine::Ref<engine::RectTransform>& mate : row) {
            if (const engine::RectTransform* m = mate.get()) {
                xMin = std::min(xMin, m->screenRect().xMin());
                xMax = std::max(xMax, m->screenRect().xMax());
            }
        }
        for (const engine::Ref<BannerSafeArea>& mate : column) {
            const BannerSafeArea* m = mate.get();
            if (!m || !m->rect_) continue;
            const engine::UIRect home = m->HomeRect(*m->rect_);
            xMin = std::min(xMin, home.xMin());
            xMax = std::max(xMax, home.xMax());
            yMin = std::min(yMin, home.yMin());
            yMax = std::max(yMax, home.yMax());
        }
        insets = network->StripInsets(xMin, xMax);
        const float height = static_cast<float>(engine::Screen::height());
        insets.top = std::max(0.0f, insets.top - (height - yMax));
        insets.bottom = std::max(0.0f, insets.bottom - yMin);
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
        shift_ = top > 0.0f ? -top : bottom;
        written_ = {home_.x, home_.y + shift_};
        rect.SetAnchoredPosition(written_);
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
