// FullScreenAd: one loaded interstitial, rewarded, rewarded-interstitial or
// app-open advert, as the network hands it to the game. The game asks whether
// it can be shown, shows it (a rewarded one with a reward callback), listens
// to its events and destroys it. Every event arrives on the main thread, never
// from inside the call that caused it. After Destroy (or once the network is
// gone) nothing is shown and no event arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdReward.h"
#include "sdk/ads/AdValue.h"

namespace sdk {

class AdNetwork;

class FullScreenAd {
public:
    using RewardCallback = std::function<void(const AdReward&)>;

    FullScreenAd(AdNetwork& network, uint32_t id, AdFormat format, std::string adUnitId,
                 std::string response);
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    uint32_t id() const { return id_; }
    /// What the network answered the load with, for the game's log.
    const std::string& responseDescription() const { return response_; }

    /// False once shown, destroyed, or when the network would refuse it now.
    bool CanShow() const;
    /// Shows the advert over the game. `onReward` runs when a rewarded advert was
    /// watched to its end (it is never called for an advert closed early).
    void Show(RewardCallback onReward = {});
    void Destroy();
    bool destroyed() const { return destroyed_; }

    // Events, set by the game.
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToOpen;

private:
    friend class AdNetwork;

    AdNetwork* network_;
    uint32_t id_;
    AdFormat format_;
    std::string adUnitId_;
    std::string response_;
    bool destroyed_ = false;
};

}  // namespace sdk
