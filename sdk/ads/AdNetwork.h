// AdNetwork: the advertising service the game's advert placements talk to —
// start-up with a status per mediation adapter, loads of full-screen adverts
// for an ad-unit identifier, banner views, and the anchored adaptive banner
// size. Whoever builds the engine makes one (after the Runtime and the
// UISystem); while it lives it is AdNetwork::Current(). LocalAdNetwork serves
// the game's own house adverts on this machine, FakeAdNetwork answers as a
// test tells it to.
//
// Every callback and event reaches the game on the main thread, in a later
// step than the call that asked for it, so a handler never runs inside the
// game's own call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ModuleSystem.h"
#include "engine/ui/UIRect.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/InitializationStatus.h"

namespace sdk {

class AdNetwork : public engine::ModuleSystem<AdNetwork> {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    /// A loaded advert and no error, or no advert and the error.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;

    ~AdNetwork() override;

    /// Starts the network (once; later calls only add their callback), then
    /// calls `done` with the adapters' states.
    virtual void Initialize(InitCallback done) = 0;
    /// Loads a full-screen advert of `format` (not Banner) for `adUnitId`; the
    /// orientation counts for app-open adverts only.
    virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                      LoadCallback done,
                      AdOrientation orientation = AdOrientation::LandscapeLeft) = 0;
    /// A banner view, visible but empty until it has loaded.
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                             BannerPosition position);
    /// The anchored adaptive size at the full width of the screen in its current orientation.
    virtual BannerSize AnchoredAdaptiveSize() const = 0;

    /// Where the banner is on the screen (pixels, as RectTransform::screenRect
    /// reports them), while it is shown; an empty rectangle while it is not.
    virtual engine::UIRect BannerScreenRect(const BannerView& banner) const = 0;

    /// How far the shown strip banners (not the medium rectangles, which the
    /// game places beside its own panels) reach in from the top and the bottom
    /// of the screen, in pixels: the game keeps its controls out of those bands.
    /// With a span, only the strips over that stretch of the width count.
    struct EdgeInsets {
        float top = 0.0f;
        float bottom = 0.0f;
        bool operator==(const EdgeInsets&) const = default;
    };
    EdgeInsets StripInsets(float xMin = -1e9f, float xMax = 1e9f) const;

    /// The network's test ad-unit identifier of a format: it always answers as a
    /// live unit would, and only for its own format.
    static const char* TestAdUnitId(AdFormat format);

protected:
    AdNetwork();

    /// A new advert of this network for a completed load.
    std::shared_ptr<FullScreenAd> MakeAd(AdFormat format, const std::string& adUnitId,
                                         std::string response);
    static void MarkLoaded(BannerView& banner) { banner.loaded_ = true; }
    /// A live advert or banner of this network by its id; null when it is gone.
    std::shared_ptr<FullScreenAd> FindAd(uint32_t id) const;
    std::shared_ptr<BannerView> FindBanner(uint32_t id) const;

    // What the adverts and banners ask of the network that made them.
    virtual bool CanShow(const FullScreenAd& ad) const = 0;
    virtual void Show(FullScreenAd& ad, FullScreenAd::RewardCallback onReward) = 0;
    virtual void AdDestroyed(FullScreenAd& ad) = 0;
    virtual void BannerCreated(BannerView& banner) = 0;
    virtual void LoadBanner(BannerView& banner, const AdRequest& request) = 0;
    /// Its visibility or position changed.
    virtual void BannerChanged(BannerView& banner) = 0;
    virtual void BannerDestroyed(BannerView& banner) = 0;

private:
    friend class FullScreenAd;
    friend class BannerView;

    uint32_t nextId_ = 1;
    std::vector<std::weak_ptr<FullScreenAd>> ads_;
    std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace sdk
