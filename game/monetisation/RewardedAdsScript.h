// RewardedAdsScript: the rewarded placement behind revive, level skip, double
// payout and the daily reward. The facade hands it the caller's reward action
// and confirmation text; it shows a held advert after 2 s or loads one and
// shows it half a second after it has loaded. When the advert has been watched
// to its end it starts the success popup and runs the action; an advert closed
// before its end ends the request with nothing earned; a failed load keeps the
// loading panel up 10 s more (its watchdog) before "Ads Not Available".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace sdk {
class FullScreenAd;
}

namespace game {

class RewardedAdsScript : public engine::Behaviour {
public:
    std::string _adUnitId;
    std::shared_ptr<sdk::FullScreenAd> rewardedAd;
    std::function<void()> RewardedAction;
    std::string textHolder;
    bool _isAdAvailable = false;

    void LoadAds(std::function<void()> action, const std::string& RewardText);
    /// Always a fresh load; no caller in code.
    void showAds(std::function<void()> action, const std::string& RewardText);
    void LoadRewardedAd();
    void ShowRewardedAds();
    void NoAds();

    void Start() override;

private:
    void GetReward();
    void Loaded(std::shared_ptr<sdk::FullScreenAd> ad);
    engine::Sequence StartSequence();
    engine::Sequence ShowAfter(float seconds, uint32_t request);
    void StartWatchdog(uint32_t request);

    uint32_t request_ = 0;
    // Whether the advert now showing has been watched to its end.
    bool earned_ = false;
};

}  // namespace game
