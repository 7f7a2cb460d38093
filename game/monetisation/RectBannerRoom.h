// RectBannerRoom: makes room on the results screen for the medium-rectangle
// advert, so it never covers the results card or its buttons. While the
// rectangle shows, the card moves away from the rectangle's corner just far
// enough, and the rectangle is drawn at most at its full size in the larger of
// the spaces left beside and below (or above) the card, whatever the window's
// shape; when it hides the card goes back to its place. The results panel
// carries one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UIRect.h"

namespace engine {
class RectTransform;
}

namespace sdk {
class BannerView;
}

namespace game {

class RectBannerRoom : public engine::Component {
public:
    /// The card that keeps clear of the rectangle.
    engine::Ref<engine::RectTransform> card;
    /// The space kept between the rectangle, the card and the screen's edges, in
    /// the card's canvas units.
    float gap = 0.0f;

    /// Where the card and the rectangle go: the rectangle's scale and the card's
    /// move in pixels, for a screen, the card's own rectangle there, the
    /// rectangle's full-size one at its corner, the strips' bands and the gap (all
    /// in pixels).
    struct Room {
        float scale = 1.0f;
        engine::Vector2 cardShift{0.0f, 0.0f};
    };
    static Room Fit(engine::Vector2 screen, engine::UIRect cardRect, engine::UIRect bannerRect,
                    float topBand, float bottomBand, float gap);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    sdk::BannerView* Banner() const;
    void MoveCard(engine::Vector2 shiftPixels);

    engine::Vector2 home_{0.0f, 0.0f};
    bool homeKnown_ = false;
    engine::Vector2 shift_{0.0f, 0.0f};  // pixels, as applied
    // What the last fit was made for: the screen, and the rectangle at full size.
    engine::Vector2 fitScreen_{0.0f, 0.0f};
    engine::UIRect fitBanner_;
};

}  // namespace game
