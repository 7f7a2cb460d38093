/*
 * Creates adverts and banners and keeps weak references to them, so the shared pointers handed out
 * decide how long they live. Both kinds take their id from one counter, and the Find methods turn
 * an id back into an owning pointer. Adverts and banners point back at the network with a raw
 * pointer, which the destructor clears.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Screen.h"

namespace sdk {
namespace {

// Runs just before an insertion, so entries of released objects stay no longer than until the next
// creation of that kind.
template <class T>
void Prune(std::vector<std::weak_ptr<T>>& list) {
    std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
}

}  // namespace

AdNetwork::AdNetwork() : ModuleSystem(this) {}

AdNetwork::~AdNetwork() {
    // Adverts and banners the game still holds outlive the network: they go quiet.
    for (const auto& weak : ads_)
        if (auto ad = weak.lock()) ad->network_ = nullptr;
    for (const auto& weak : banners_)
        if (auto banner = weak.lock()) banner->network_ = nullptr;
}

const char* AdNetwork::TestAdUnitId(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "lanesplit-test/banner";
        case AdFormat::Interstitial:
            return "lanesplit-test/interstitial";
        case AdFormat::Rewarded:
            return "lanesplit-test/rewarded";
        case AdFormat::RewardedInterstitial:
            return "lanesplit-test/rewarded-interstitial";
        case AdFormat::AppOpen:
            return "lanesplit-test/app-open";
    }
    return "";
}

// A banner that merely touches the edge of the span does not count. On a screen 1080 pixels high,
// a strip from y 1000 to 1080 has its centre at 1040, above 540, so top becomes 1080 - 1000 = 80.
// Several strips on one edge give the deepest reach, not a sum.
AdNetwork::EdgeInsets AdNetwork::StripInsets(float xMin, float xMax) const {
    EdgeInsets insets;
    const float height = static_cast<float>(engine::Screen::height());
    for (const auto& weak : banners_) {
        const std::shared_ptr<BannerView> banner = weak.lock();
        if (!banner || banner->size() == BannerSize::MediumRectangle()) continue;
        const engine::UIRect r = BannerScreenRect(*banner);
        if (r.width <= 0.0f || r.height <= 0.0f || r.xMax() <= xMin || r.xMin() >= xMax) continue;
        // A strip belongs to the edge its centre is nearer to.
        if (r.center().y >= height * 0.5f)
            insets.top = std::max(insets.top, height - r.yMin());
        else
            insets.bottom = std::max(insets.bottom, r.yMax());
    }
    return insets;
}

std::shared_ptr<FullScreenAd> AdNetwork::MakeAd(AdFormat format, const std::string& adUnitId,
                                                std::string response) {
    Prune(ads_);
    auto ad =
        std::make_shared<FullScreenAd>(*this, nextId_++, format, adUnitId, std::move(response));
    ads_.push_back(ad);
    return ad;
}

// A destroyed advert is still found while someone holds it: the result tells that the object
// exists, not that it is usable.
std::shared_ptr<FullScreenAd> AdNetwork::FindAd(uint32_t id) const {
    for (const auto& weak : ads_)
        if (auto ad = weak.lock(); ad && ad->id() == id) return ad;
    return nullptr;
}

std::shared_ptr<BannerView> AdNetwork::FindBanner(uint32_t id) const {
    for (const auto& weak : banners_)
        if (auto banner = weak.lock(); banner && banner->id() == id) return banner;
    return nullptr;
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(const std::string& adUnitId, BannerSize size,
                                                    BannerPosition position) {
    Prune(banners_);
    auto banner = std::make_shared<BannerView>(*this, nextId_++, adUnitId, size, position);
    banners_.push_back(banner);
    // The banner is listed before this hook runs, so an override can already reach it through
    // FindBanner.
    BannerCreated(*banner);
    return banner;
}

}  // namespace sdk
