// BannersHandling: what the advert facade does with the banners once a
// full-screen advert is over. Callers pass it as an integer (bannerAvailable).
#pragma once

namespace game {

enum class BannersHandling {
    None = 0,
    SimpleBannerShowAfterAd = 1,
    RectBannerShowAfterAd = 2,
    BothBannerShowAfterAd = 3,
    SimpleBannerHideAfterAd = 4,
    RectBannerHideAfterAd = 5,
    BothBannerHideAfterAd = 6,
};

}  // namespace game
