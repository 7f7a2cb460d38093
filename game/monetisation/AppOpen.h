// AppOpen: the app-open advert. Once the facade has it enabled and the network
// has started (unless adverts are removed), it loads one advert; the facade's
// ShowAppOpen shows it. With `showOnceAtStart` (the start-up scene sets it) the
// advert loaded at start-up is shown once a launch, as soon as it has loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace sdk {
class FullScreenAd;
}

namespace game {

class AppOpen : public engine::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<sdk::FullScreenAd> appOpenAd;
    bool showOnceAtStart = false;

    void LoadAppOpenAd();
    /// LoadAppOpenAd(); no caller in code.
    void OnLoadAds() { LoadAppOpenAd(); }
    void ShowAppOpenAd();

    void Start() override;

private:
    engine::Sequence StartSequence();
};

}  // namespace game
