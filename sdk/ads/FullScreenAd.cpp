/*
 * Passes the game's requests on to the network until the advert is destroyed or the network is
 * gone. No record of a show is kept here, so refusing a second one rests with the network's
 * CanShow.
 */
#include "sdk/ads/FullScreenAd.h"

#include <utility>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

FullScreenAd::FullScreenAd(AdNetwork& network, uint32_t id, AdFormat format, std::string adUnitId,
                           std::string response)
    : network_(&network),
      id_(id),
      format_(format),
      adUnitId_(std::move(adUnitId)),
      response_(std::move(response)) {}

FullScreenAd::~FullScreenAd() {
    Destroy();
}

bool FullScreenAd::CanShow() const {
    return network_ && !destroyed_ && network_->CanShow(*this);
}

void FullScreenAd::Show(RewardCallback onReward) {
    if (!network_ || destroyed_) return;
    network_->Show(*this, std::move(onReward));
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    // Set before the network is told, so a nested call returns at once.
    destroyed_ = true;
    if (network_) network_->AdDestroyed(*this);
}

}  // namespace sdk
