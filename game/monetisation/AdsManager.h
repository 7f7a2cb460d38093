// AdsManager: the advert facade's interface as the gameplay calls it (hide the
// banners, ask for a rewarded advert with its reward action, the results
// screen's interstitial, the revive flag).
// Only the interface is here: the facade itself — the advertising SDK, the
// loading panel, the success and failure popups — comes with the monetisation
// work. Until then no facade object exists, Instance() is null, and every
// caller skips the advert as it does when the facade is missing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    /// The process-wide facade, or null when there is none.
    static AdsManager* Instance() { return instance_.get(); }

    /// Set while a revive advert is asked for; the facade clears it after its popup.
    static inline bool doRevive = false;

    void HideAllBanners() {}
    /// Shows a rewarded advert; `action` runs only when the reward is earned and
    /// `message` is the success popup's text. `bannerAction` is what happens to the
    /// banners afterwards (0: nothing).
    void ShowRewardedAds(std::function<void()> action, const std::string& message,
                         int bannerAction) {
        (void)action;
        (void)message;
        (void)bannerAction;
    }
    /// Shows the interstitial of the results screen; `bannerAvailable` is what happens
    /// to the banners afterwards.
    void ShowInterstital_3_Ads(int bannerAvailable) { (void)bannerAvailable; }

protected:
    static inline engine::Ref<AdsManager> instance_;
};

}  // namespace game
