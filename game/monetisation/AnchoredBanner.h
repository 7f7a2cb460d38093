// AnchoredBanner: the adaptive banner, as wide as the screen and anchored to an
// edge. Created once the facade has it enabled and the network has started
// (unless adverts are removed) and shown as soon as it has loaded; the facade
// shows and hides it together with its black bar.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace sdk {
class BannerView;
}

namespace game {

class AnchoredBanner : public engine::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<sdk::BannerView> _bannerView;

    void CreateBannerView();
    void ShowAnchoredBanner();
    void HideAnchoredBanner();
    void DestroyAnchoredAd();

    void Start() override;

private:
    engine::Sequence StartSequence();
};

}  // namespace game
