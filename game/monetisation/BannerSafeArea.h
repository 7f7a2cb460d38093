// BannerSafeArea: keeps a UI element out of the bands the advert strips cover
// at the top and the bottom of the screen while they show, and gives the room
// back when they hide or go. A group stretched over its parent's height
// shrinks: its top edge comes down by the top strip's height and its bottom edge
// up by the bottom one's, so the buttons and titles anchored to those edges
// stay clear. An element of its own height anchored to an edge moves off that
// edge by the band, and only while a strip lies over its stretch of the width.
// The main menu's panels carry one on their header and footer rows, and the
// balances at the top of the menu one each.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "sdk/ads/AdNetwork.h"

namespace engine {
class RectTransform;
}

namespace game {

class BannerSafeArea : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply(sdk::AdNetwork::EdgeInsets insets, float scale);

    engine::Ref<engine::RectTransform> rect_;
    bool stretched_ = true;
    engine::Vector2 home_{0.0f, 0.0f};
    sdk::AdNetwork::EdgeInsets applied_;
    float appliedScale_ = 0.0f;
};

}  // namespace game
