// RewardedInterstitialAdsScript: the rewarded-interstitial placement at the end
// of the level-complete countdown. Each request loads a fresh advert and shows
// it as soon as it has loaded; watched to its end it starts the success popup
// and runs the caller's action. An advert that cannot be shown falls back to
// interstitial slot 1 for the same request; a failed load ends in "Ads Not
// Available" at once. Its watchdog gives up on a panel still open 20 s after
// the load began. RewardedInterstitial_Coins is a reward action of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace sdk {
class FullScreenAd;
}

namespace game {

class RewardedInterstitialAdsScript : public engine::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<sdk::FullScreenAd> rewardedInterstitialAd;
    std::function<void()> RewardedAction;
    std::string textHolder;

    void showAds(std::function<void()> action, const std::string& RewardText);
    void LoadRewardedAd();
    void ShowRewardedAds();
    /// Falls back to interstitial slot 1, both banners shown after it.
    void NoAds();
    bool CanShowRewardedInterstitialAd() const;
    /// Adds coins by the stored SelectedLevel: 1000 when odd and divisible by 3, 500
    /// when odd otherwise, 750 when even.
    static void RewardedInterstitial_Coins();

    void Start() override;

private:
    void GetReward();
    engine::Sequence StartSequence();
    void StartWatchdog(uint32_t request);

    uint32_t request_ = 0;
    bool earned_ = false;
    bool showing_ = false;
};

}  // namespace game
