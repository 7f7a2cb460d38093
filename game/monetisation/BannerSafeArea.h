// BannerSafeArea: keeps a UI element out of the bands the advert strips cover
// at the top and the bottom of the screen while they show, and gives the room
// back when they hide or go. A group stretched over its parent's height
// shrinks: its top edge comes down by the top strip's height and its bottom edge
// up by the bottom one's, so the buttons and titles anchored to those edges
// stay clear. An element of its own height moves off the edge it is anchored
// to just far enough to clear the band, and only while a strip lies over its
// stretch of the width (or its row's, when it names the row's other elements,
// so that the row moves as one; or the other safe areas of its column, so that
// the column keeps its spacing). The main menu's titled panels carry one on
// their header and footer rows; the logo and the tagline (one column) and the
// balances one each.
#pragma once

#include <vector>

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

    /// The other elements of this one's row: with them, the row moves as one.
    std::vector<engine::Ref<engine::RectTransform>> row;
    /// The elements stacked over or under this one, each with its own safe area:
    /// all of them move as far as the one the band reaches furthest over must.
    std::vector<engine::Ref<BannerSafeArea>> column;

private:
    void Apply(sdk::AdNetwork::EdgeInsets insets, float scale);
    /// The element's rectangle on the screen where it stands without a band.
    engine::UIRect HomeRect(const engine::RectTransform& rect) const;

    engine::Ref<engine::RectTransform> rect_;
    bool stretched_ = true;
    engine::Vector2 home_{0.0f, 0.0f};
    engine::Vector2 written_{0.0f, 0.0f};  // the anchored position it last set
    float shift_ = 0.0f;                   // canvas units, as applied
    sdk::AdNetwork::EdgeInsets applied_;
    float appliedScale_ = 0.0f;
};

}  // namespace game
