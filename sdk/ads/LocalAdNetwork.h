// LocalAdNetwork: the advert network on this machine. It serves the game's own
// house adverts: a load fills at the configured rate after the configured
// latency (failing with a network error while the internet is unreachable and
// with a timeout when it would take too long), a full-screen advert plays as a
// HouseAdCard and banners appear as strips and cards of a HouseBannerLayer.
// Every wait runs on the Runtime's unscaled clock (the virtual clock when
// headless), so loads complete while the game stands at time scale 0, and
// every answer is delivered at the start of a frame, on the main thread.
//
// A full-screen advert reports "opened", its impression and what it earned
// when it appears. The viewer may close it at any time; the reward of a
// rewarded advert is earned only when it has played to its end, and it is
// handed over as the viewer leaves the advert, just before "closed" — the
// moment the game gets its screen back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DeferredCalls.h"
#include "sdk/ads/LocalAdNetworkConfig.h"

namespace sdk {

class HouseAdCard;
class HouseBannerLayer;

class LocalAdNetwork final : public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdNetworkConfig config = {});
    ~LocalAdNetwork() override;

    /// The settings in use; changes apply to the next load or show.
    LocalAdNetworkConfig& config() { return config_; }

    void Initialize(InitCallback done) override;
    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              LoadCallback done, AdOrientation orientation = AdOrientation::LandscapeLeft) override;
    BannerSize AnchoredAdaptiveSize() const override;

    /// The full-screen advert on the screen, or null.
    const FullScreenAd* showing() const;
    /// Whether it has played to its end.
    bool showingFinished() const;
    /// Leaves the advert on the screen, as its close button does.
    void CloseShowing();
    /// Whether a banner is on the screen.
    bool BannerShown(const BannerView& banner) const;
    /// The last request a load was made with (the tests read its extras).
    const AdRequest& lastRequest() const { return lastRequest_; }
    int loadsStarted() const { return loadsStarted_; }
    /// Whether an answer is still owed (the start, a load, a show's end): until
    /// then a frame may carry a reply, and the benchmarks' steady frames wait.
    bool answersOwed() const { return !calls_.empty(); }

    void BeginFrame() override;

protected:
    bool CanShow(const FullScreenAd& ad) const override;
    void Show(FullScreenAd& ad, FullScreenAd::RewardCallback onReward) override;
    void AdDestroyed(FullScreenAd& ad) override;
    void BannerCreated(BannerView& banner) override;
    void LoadBanner(BannerView& banner, const AdRequest& request) override;
    void BannerChanged(BannerView& banner) override;
    void BannerDestroyed(BannerView& banner) override;

private:
    struct Showing {
        std::weak_ptr<FullScreenAd> ad;
        const FullScreenAd* raw = nullptr;
        FullScreenAd::RewardCallback onReward;
        bool earned = false;
    };

    void After(double seconds, std::function<void()> call) {
        calls_.After(seconds, std::move(call));
    }
    /// Null when the load may go ahead, else why it is refused.
    const char* RefusalOf(AdFormat format, const std::string& adUnitId) const;
    /// The outcome of a load that took `latency`: no error, or the error.
    bool Fills();
    const HouseCreative& NextCreative();
    void Leave();
    HouseAdCard& Card();
    HouseBannerLayer& Banners();

    LocalAdNetworkConfig config_;
    engine::Pcg32 random_;
    DeferredCalls calls_;
    enum class Init { NotStarted, Running, Done } init_ = Init::NotStarted;
    std::vector<InitCallback> initCallbacks_;
    InitializationStatus status_;
    Showing showing_;
    std::vector<uint32_t> usedAds_;
    size_t nextCreative_ = 0;
    AdRequest lastRequest_;
    int loadsStarted_ = 0;
    std::unique_ptr<HouseAdCard> card_;
    std::unique_ptr<HouseBannerLayer> banners_;
};

}  // namespace sdk
