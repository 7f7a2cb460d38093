// HouseBannerLayer: the banners of the local advert network on the screen —
// one canvas kept across scene loads, in dp (one dp is the screen's shorter
// side over the look's dpPerShortSide), with a strip per standard or adaptive
// banner and a card per medium rectangle, each at its anchored position. A
// banner shows only once filled and while visible; showing and hiding only
// switch its object, so they allocate nothing. LocalAdNetwork owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/BannerSize.h"
#include "sdk/ads/HouseAdLook.h"
#include "sdk/ads/HouseCreative.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdk {

class HouseBannerLayer {
public:
    static constexpr const char* kCanvasName = "AdBanners";

    explicit HouseBannerLayer(const HouseAdLook& look);
    ~HouseBannerLayer();
    HouseBannerLayer(const HouseBannerLayer&) = delete;
    HouseBannerLayer& operator=(const HouseBannerLayer&) = delete;

    void Add(uint32_t id, BannerSize size, BannerPosition position);
    /// The banner was filled with `creative`.
    void Fill(uint32_t id, const HouseCreative& creative);
    void SetVisible(uint32_t id, bool visible);
    void SetPosition(uint32_t id, BannerPosition position);
    /// Draws the banner smaller (at most its full size), kept at its anchored corner.
    void SetScale(uint32_t id, float scale);
    void Remove(uint32_t id);
    /// Keeps one dp the same share of the screen when its shape turns.
    void FitScreen();
    /// The screen's width in dp.
    static int ScreenWidthDp(const HouseAdLook& look);
    /// Whether the banner is on the screen (filled, visible, not removed).
    bool Shown(uint32_t id) const;
    /// The banner's rectangle on the screen in pixels while shown, else empty.
    engine::UIRect ScreenRect(uint32_t id) const;

private:
    struct Banner {
        uint32_t id = 0;
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> background, icon, action;
        engine::Ref<engine::Text> headline, tagline, letter;
        bool filled = false;
        bool visible = true;
    };
    Banner* Find(uint32_t id);
    const Banner* Find(uint32_t id) const;
    void Refresh(Banner& b);
    void EnsureCanvas();

    const HouseAdLook& look_;
    engine::Ref<engine::Canvas> canvas_;
    bool landscape_ = true;
    std::vector<Banner> banners_;
};

}  // namespace sdk
