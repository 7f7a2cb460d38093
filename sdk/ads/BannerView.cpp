/*
 * Holds a banner's requested state and tells the network when it changes, leaving loading and
 * drawing to the network. Setters stay silent when nothing changes, and destruction is final:
 * later calls do nothing.
 */
#include "sdk/ads/BannerView.h"

#include <algorithm>
#include <utility>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

BannerView::BannerView(AdNetwork& network, uint32_t id, std::string adUnitId, BannerSize size,
                       BannerPosition position)
    : network_(&network),
      id_(id),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position) {}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::Load(const AdRequest& request) {
    if (network_ && !destroyed_) network_->LoadBanner(*this, request);
}

void BannerView::Show() {
    if (destroyed_ || visible_) return;
    visible_ = true;
    if (network_) network_->BannerChanged(*this);
}

void BannerView::Hide() {
    if (destroyed_ || !visible_) return;
    visible_ = false;
    if (network_) network_->BannerChanged(*this);
}

void BannerView::SetPosition(BannerPosition position) {
    if (destroyed_ || position_ == position) return;
    position_ = position;
    if (network_) network_->BannerChanged(*this);
}

// Clamping comes before the comparison, so asking for 2 at full scale counts as no change, and 0
// becomes 0.05.
void BannerView::SetScale(float scale) {
    // Never larger than its size, and never gone: a banner drawn at no size would
    // still count as shown.
    scale = std::clamp(scale, 0.05f, 1.0f);
    if (destroyed_ || scale_ == scale) return;
    scale_ = scale;
    if (network_) network_->BannerChanged(*this);
}

// The flag is set before the network is told, so a nested or repeated call, including the
// destructor's, reports the destruction just once.
void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    if (network_) network_->BannerDestroyed(*this);
}

}  // namespace sdk
