/*
 * Works out how the rectangle and the card share the screen and applies the result to both. Update
 * reads the drawn rectangle, rebuilds its full-size form and passes it, with the card's resting
 * rectangle, to Fit, which touches no state; SetScale and MoveCard then carry out the answer.
 * home_ is read in Start and moves are measured from it, so repeated moves do not add up. The fit
 * is skipped while the screen and the full-size rectangle stay as they were.
 */
#include "game/monetisation/RectBannerRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/RectBannerScript.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"

namespace game {
namespace {

// -1 at the low edge (left, bottom), 1 at the high edge, 0 in the middle.
int Side(float low, float high, float extent) {
    // Half a pixel of tolerance absorbs rounding; a rectangle that touches both edges counts as
    // low.
    if (low <= 0.5f) return -1;
    if (high >= extent - 0.5f) return 1;
    return 0;
}

bool Overlap(const engine::UIRect& a, const engine::UIRect& b, float gap) {
    return a.xMin() < b.xMax() + gap && b.xMin() < a.xMax() + gap && a.yMin() < b.yMax() + gap &&
           b.yMin() < a.yMax() + gap;
}

// The move along one axis that takes the card [lo, hi] clear of a rectangle of
// `size` at the `side` edge of [0, extent], keeping the card inside [minEdge, maxEdge].
float Shift(int side, float lo, float hi, float size, float gap, float extent, float minEdge,
            float maxEdge) {
    // The first term is the move needed, the second the most the edge allows, and the smaller
    // wins. Neither goes below 0, so the card is not pulled towards the rectangle.
    if (side < 0) return std::min(std::max(0.0f, size + gap - lo), std::max(0.0f, maxEdge - hi));
    return std::max(std::min(0.0f, extent - size - gap - hi), std::min(0.0f, minEdge - lo));
}

}  // namespace

RectBannerRoom::Room RectBannerRoom::Fit(engine::Vector2 screen, engine::UIRect cardRect,
                                         engine::UIRect bannerRect, float topBand, float bottomBand,
                                         float gap) {
    Room room;
    // Being closer than the gap counts as overlapping. The size tests also guard the divisions by
    // rw and rh below.
    if (!Overlap(cardRect, bannerRect, gap) || bannerRect.width <= 0.0f ||
        bannerRect.height <= 0.0f)
        return room;
    // Example: screen 1920 x 1080, a card at x 560 to 1360 and y 240 to 840, a 600 x 500 rectangle
    // at the bottom right, gap 20, no strips. beside is min(1, 1080 / 600, 1080 / 500) = 1 and
    // under is min(1, 440 / 500, 1920 / 600) = 0.88, so beside wins at full size. The card moves
    // by 1920 - 600 - 20 - 1360 = -60, so its right edge ends at 1300, 20 short of the rectangle.
    const int hx = Side(bannerRect.xMin(), bannerRect.xMax(), screen.x);
    const int vy = Side(bannerRect.yMin(), bannerRect.yMax(), screen.y);
    const float rw = bannerRect.width;
    const float rh = bannerRect.height;
    const float usableH = screen.y - topBand - bottomBand;
    // Beside the card: the rectangle gets what the card leaves of the width.
    float beside = -1.0f;
    if (hx != 0)
        beside = std::min({1.0f, (screen.x - cardRect.width - 2.0f * gap) / rw, screen.y / rh});
    // Below or above the card: what it leaves of the height between the strips.
    float under = -1.0f;
    if (vy != 0)
        under = std::min({1.0f, (usableH - cardRect.height - 2.0f * gap) / rh, screen.x / rw});
    if (beside < 0.0f && under < 0.0f) {
        // A rectangle in the middle of the screen: drawn as small as it goes.
        room.scale = 0.0f;
        return room;
    }
    if (beside >= under) {
        room.scale = std::max(0.0f, beside);
        room.cardShift.x = Shift(hx, cardRect.xMin(), cardRect.xMax(), rw * room.scale, gap,
                                 screen.x, gap, screen.x - gap);
    } else {
        room.scale = std::max(0.0f, under);
        room.cardShift.y = Shift(vy, cardRect.yMin(), cardRect.yMax(), rh * room.scale, gap,
                                 screen.y, bottomBand + gap, screen.y - topBand - gap);
    }
    return room;
}

sdk::BannerView* RectBannerRoom::Banner() const {
    AdsManager* ads = AdsManager::Instance();
    RectBannerScript* script = ads ? ads->_rectbannerScript.get() : nullptr;
    return script ? script->_bannerView.get() : nullptr;
}

void RectBannerRoom::Start() {
    if (engine::RectTransform* c = card.get()) {
        home_ = c->anchoredPosition();
        homeKnown_ = true;
    }
    Update();
}

void RectBannerRoom::OnDisable() {
    MoveCard({0.0f, 0.0f});
    fitScreen_ = {0.0f, 0.0f};
    fitBanner_ = {};
}

void RectBannerRoom::MoveCard(engine::Vector2 shiftPixels) {
    engine::RectTransform* c = card.get();
    if (!c || !homeKnown_ || shiftPixels == shift_) return;
    const engine::Canvas* canvas = c->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (scale <= 0.0f) return;
    shift_ = shiftPixels;
    // Anchored positions are in canvas units: -60 pixels at a scale factor of 1.5 is -40 units.
    c->SetAnchoredPosition(home_ + shiftPixels / scale);
}

void RectBannerRoom::Update() {
    engine::RectTransform* c = card.get();
    const sdk::AdNetwork* network = sdk::AdNetwork::Current();
    sdk::BannerView* banner = Banner();
    const engine::UIRect shown =
        network && banner ? network->BannerScreenRect(*banner) : engine::UIRect{};
    if (!c || !homeKnown_ || shown.width <= 0.0f || shown.height <= 0.0f) {
        MoveCard({0.0f, 0.0f});
        // A zero screen matches no real one, so the next visible rectangle is fitted anew even at
        // the old place.
        fitScreen_ = {0.0f, 0.0f};
        return;
    }
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    // The rectangle as it would be at full size, from its corner as it is drawn.
    const float s = banner->scale();
    // Undoing the scale keeps the fit's own SetScale from counting as a change. At scale 0.5 on
    // the right edge, 300 pixels ending at 1920 become 600 wide, starting at 1320.
    engine::UIRect full = shown;
    full.width = shown.width / s;
    full.height = shown.height / s;
    const int hx = Side(shown.xMin(), shown.xMax(), screen.x);
    const int vy = Side(shown.yMin(), shown.yMax(), screen.y);
    full.x = hx < 0   ? shown.x
             : hx > 0 ? shown.xMax() - full.width
                      : shown.center().x - full.width * 0.5f;
    full.y = vy < 0   ? shown.y
             : vy > 0 ? shown.yMax() - full.height
                      : shown.center().y - full.height * 0.5f;
    auto near = [](const engine::UIRect& a, const engine::UIRect& b) {
        return std::abs(a.x - b.x) < 1.0f && std::abs(a.y - b.y) < 1.0f &&
               std::abs(a.width - b.width) < 1.0f && std::abs(a.height - b.height) < 1.0f;
    };
    if (screen == fitScreen_ && near(full, fitBanner_)) return;
    fitScreen_ = screen;
    fitBanner_ = full;

    // The card's rectangle includes the shift already applied; taking it off gives the resting
    // place that Fit expects.
    engine::UIRect home = c->screenRect();
    home.x -= shift_.x;
    home.y -= shift_.y;
    const engine::Canvas* canvas = c->canvas();
    const float gapPixels = gap * (canvas ? canvas->scaleFactor() : 1.0f);
    const sdk::AdNetwork::EdgeInsets bands = network->StripInsets();
    const Room room = Fit(screen, home, full, bands.top, bands.bottom, gapPixels);
    banner->SetScale(room.scale);
    MoveCard(room.cardShift);
}

}  // namespace game
