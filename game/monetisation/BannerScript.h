// BannerScript: the two standard banners (320 x 50). Once the facade has
// banners enabled and the network has started, it copies their ad-unit
// identifiers and, unless adverts are removed, creates the banners it uses
// (Banner1, Banner2), loaded and hidden until the facade shows them at their
// positions. The main menu shows them; full-screen requests hide and restore
// them through the facade.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/BannerSize.h"

namespace sdk {
class BannerView;
}

namespace game {

class BannerScript : public engine::Behaviour {
public:
    std::string _adUnitId_1;
    std::string _adUnitId_2;
    std::shared_ptr<sdk::BannerView> _bannerView_1;
    std::shared_ptr<sdk::BannerView> _bannerView_2;
    bool Banner1 = true;
    bool Banner2 = true;

    void CreateBanner_1_View(sdk::BannerSize size, sdk::BannerPosition position);
    void CreateBanner_2_View(sdk::BannerSize size, sdk::BannerPosition position);
    /// Shows each used banner and moves it to its position from the facade.
    void ShowSimpleBanner();
    void HideSimpleBanner();
    void DestroyBannerAd();

    void Start() override;

private:
    engine::Sequence StartSequence();
};

}  // namespace game
