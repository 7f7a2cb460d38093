/*
 * Keeps a list of banners by id, each a small tree of images and texts under one shared canvas
 * that the first Add creates. Add builds a banner hidden, Fill writes a creative into it, and
 * Refresh decides from the filled and visible flags whether its object is active. Calls with an
 * unknown id change nothing, so a Fill that arrives after Remove has no effect. FitScreen has to
 * be called again when the screen may have turned, or the dp scale goes stale.
 */
#include "sdk/ads/HouseBannerLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HouseUi.h"

namespace sdk {
namespace {

// Over the game's canvases, under a full-screen advert.
constexpr int kSortingOrder = 900;

// Gives the point as a share of the screen, with y running from 0 at the bottom to 1 at the top.
// Center leaves the switch for the final return.
engine::Vector2 Anchor(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return {0.5f, 1.0f};
        case BannerPosition::Bottom:
            return {0.5f, 0.0f};
        case BannerPosition::TopLeft:
            return {0.0f, 1.0f};
        case BannerPosition::TopRight:
            return {1.0f, 1.0f};
        case BannerPosition::BottomLeft:
            return {0.0f, 0.0f};
        case BannerPosition::BottomRight:
            return {1.0f, 0.0f};
        case BannerPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}

void Anchor(engine::GameObject& go, BannerPosition position) {
    if (auto* rect = go.GetComponent<engine::RectTransform>()) {
        const engine::Vector2 a = Anchor(position);
        // One point serves as both anchors and the pivot, so with a zero offset the banner touches
        // its edge or corner exactly, and SetScale shrinks it towards that point. The size is
        // passed back unchanged.
        rect->Set(a, a, a, {0.0f, 0.0f}, rect->sizeDelta());
    }
}

}  // namespace

HouseBannerLayer::HouseBannerLayer(const HouseAdLook& look) : look_(look) {}

HouseBannerLayer::~HouseBannerLayer() {
    if (canvas_) engine::World::Destroy(canvas_->gameObject());
}

void HouseBannerLayer::EnsureCanvas() {
    if (canvas_) return;
    const float d = look_.dpPerShortSide;
    // A square reference of dpPerShortSide units makes one canvas unit one dp once FitScreen has
    // matched the shorter side: 1080 pixels over 360 units gives 3 pixels per dp.
    engine::Canvas& canvas = HouseUi::KeptCanvas(kCanvasName, {d, d}, kSortingOrder);
    canvas_ = canvas;
    // The opposite of the screen as it is, so that FitScreen sets the match for it.
    landscape_ = engine::Screen::width() < engine::Screen::height();
    FitScreen();
    canvas.gameObject().SetActive(true);
}

void HouseBannerLayer::FitScreen() {
    engine::Canvas* canvas = canvas_.get();
    if (!canvas) return;
    const bool landscape = engine::Screen::width() >= engine::Screen::height();
    if (landscape == landscape_) return;
    landscape_ = landscape;
    // Fitting the shorter side makes a dp that side's share whichever way the screen turns.
    canvas->SetMatchWidthOrHeight(landscape ? 1.0f : 0.0f);
}

// The shorter side is held to at least 1, so a screen of size zero does not divide by zero, and
// the result is rounded down. With 360 dp per short side, 1920 by 1080 gives 640 and 1080 by 1920
// gives 360.
int HouseBannerLayer::ScreenWidthDp(const HouseAdLook& look) {
    const float shortSide = static_cast<float>(
        std::max(1, std::min(engine::Screen::width(), engine::Screen::height())));
    return static_cast<int>(
        std::floor(static_cast<float>(engine::Screen::width()) * look.dpPerShortSide / shortSide));
}

// The pointer goes into the vector, so it must not be kept across an Add or Remove.
HouseBannerLayer::Banner* HouseBannerLayer::Find(uint32_t id) {
    for (Banner& b : banners_)
        if (b.id == id) return &b;
    return nullptr;
}

const HouseBannerLayer::Banner* HouseBannerLayer::Find(uint32_t id) const {
    for (const Banner& b : banners_)
        if (b.id == id) return &b;
    return nullptr;
}

void HouseBannerLayer::Add(uint32_t id, BannerSize size, BannerPosition position) {
    EnsureCanvas();
    const bool rect = size == BannerSize::MediumRectangle();
    // The prefix picks the set of places in the look, such as "Rect.Icon" or "Banner.Icon".
    const std::string kind = rect ? "Rect." : "Banner.";
    auto place = [&](const char* part) -> const HouseAdPlace& { return look_.Place(kind + part); };

    Banner b;
    b.id = id;
    // A copy, because the size comes from the banner itself rather than from the look.
    HouseAdPlace outer = place("Background");
    outer.size = {static_cast<float>(size.width), static_cast<float>(size.height)};
    engine::Image& background = HouseUi::Image((rect ? "Rectangle" : "Banner") + std::to_string(id),
                                               canvas_->transform(), outer, "rounded");
    // A banner takes no touches: the game's own buttons under it stay usable.
    background.SetRaycastTarget(false);
    b.root = background.gameObject();
    b.background = background;
    engine::Transform& t = background.transform();
    // The images first, then every text: the texts share one font texture, so the
    // banner draws in three batches rather than one per element.
    engine::Image& action = HouseUi::Image("Action", t, place("Action"), "rounded");
    action.SetRaycastTarget(false);
    b.action = action;
    engine::Image& icon = HouseUi::Image("Icon", t, place("Icon"), "disc");
    icon.SetRaycastTarget(false);
    b.icon = icon;
    HouseUi::Text("Tag", t, place("Tag"), "Ad");
    b.letter = HouseUi::Text("Letter", t, place("Letter"), "");
    b.headline = HouseUi::Text("Headline", t, place("Headline"), "");
    b.tagline = HouseUi::Text("Tagline", t, place("Tagline"), "");
    HouseUi::Text("Label", t, place("ActionLabel"), "PLAY");
    Anchor(background.gameObject(), position);
    banners_.push_back(b);
    // The banner is not filled yet, so this switches the new object off until Fill.
    Refresh(banners_.back());
}

void HouseBannerLayer::Fill(uint32_t id, const HouseCreative& creative) {
    Banner* b = Find(id);
    if (!b || !b->root) return;
    b->filled = true;
    b->headline->SetText(creative.headline);
    b->tagline->SetText(creative.tagline);
    b->icon->SetColor(creative.accent);
    // Without a mark, the headline's first char stands in; an empty headline gives an empty
    // letter, since substr at 0 is valid there.
    b->letter->SetText(creative.icon.empty() ? creative.headline.substr(0, 1) : creative.icon);
    b->action->SetColor(creative.accent);
    Refresh(*b);
}

void HouseBannerLayer::SetVisible(uint32_t id, bool visible) {
    if (Banner* b = Find(id)) {
        // Remembered even before the banner is filled, so one hidden early stays off the screen
        // when Fill comes.
        b->visible = visible;
        Refresh(*b);
    }
}

void HouseBannerLayer::SetPosition(uint32_t id, BannerPosition position) {
    if (Banner* b = Find(id); b && b->root) Anchor(*b->root, position);
}

void HouseBannerLayer::SetScale(uint32_t id, float scale) {
    if (Banner* b = Find(id); b && b->root) {
        const engine::Vector3 s(scale, scale, 1.0f);
        if (b->root->transform().localScale() != s) b->root->transform().SetLocalScale(s);
    }
}

void HouseBannerLayer::Remove(uint32_t id) {
    for (auto it = banners_.begin(); it != banners_.end(); ++it) {
        if (it->id != id) continue;
        if (it->root) engine::World::Destroy(*it->root);
        banners_.erase(it);
        // The erase has invalidated the iterator, so the loop must end here.
        return;
    }
}

bool HouseBannerLayer::Shown(uint32_t id) const {
    const Banner* b = Find(id);
    return b && b->root && b->root->activeSelf();
}

engine::UIRect HouseBannerLayer::ScreenRect(uint32_t id) const {
    if (!Shown(id)) return {};
    // Shown has already established that the id is known and its root is set, so the result of
    // Find is not null.
    const engine::RectTransform* rect = Find(id)->root->GetComponent<engine::RectTransform>();
    return rect ? rect->screenRect() : engine::UIRect{};
}

void HouseBannerLayer::Refresh(Banner& b) {
    if (b.root) b.root->SetActive(b.filled && b.visible);
}

}  // namespace sdk
