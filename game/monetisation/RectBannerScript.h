// RectBannerScript: the medium-rectangle banner (300 x 250). Created once the
// facade has it enabled and the network has started (unless adverts are
// removed), loaded and hidden; the results screen's interstitial brings it
// back after the advert and the main menu hides it.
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

class RectBannerScript : public engine::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<sdk::BannerView> _bannerView;

    void CreateBannerView(sdk::BannerSize size, sdk::BannerPosition position);
    void ShowRectBanner();
    void HideRectBanner();
    void DestroyRectBannerAd();

    void Start() override;

private:
    engine::Sequence StartSequence();
};

}  // namespace game
