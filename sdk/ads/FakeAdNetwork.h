// FakeAdNetwork: an advert network that answers only when a test tells it to.
// It records every start-up, load, show and banner; the test then completes
// the start-up, fills or fails a load, opens, rewards, closes or fails a shown
// advert and fills or fails a banner, each answer delivered during that call
// (the test's step, never inside the game's own call).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

class FakeAdNetwork final : public AdNetwork {
public:
    struct LoadCall {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        AdRequest request;
        LoadCallback done;
        bool answered = false;
    };
    struct ShowCall {
        std::weak_ptr<FullScreenAd> ad;
        FullScreenAd::RewardCallback onReward;
    };

    FakeAdNetwork() = default;

    void Initialize(InitCallback done) override;
    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              LoadCallback done, AdOrientation orientation = AdOrientation::LandscapeLeft) override;
    BannerSize AnchoredAdaptiveSize() const override { return adaptiveSize; }
    /// The fake draws no banner.
    engine::UIRect BannerScreenRect(const BannerView&) const override { return {}; }

    // --- what the test does --------------------------------------------------
    /// Answers every start-up call so far with `status`.
    void CompleteInit(const InitializationStatus& status = {});
    /// Fills the oldest unanswered load (of `format` when given); null when there is none.
    std::shared_ptr<FullScreenAd> Fill();
    std::shared_ptr<FullScreenAd> Fill(AdFormat format);
    /// Fails the oldest unanswered load.
    bool Fail(const AdError& error = {AdError::Code::NoFill, "no fill"});
    int pendingLoads() const;
    /// The advert shown last: its events, as the viewer causes them.
    void Open();
    void EarnReward();
    void Close();
    void FailToOpen(const AdError& error = {AdError::Code::Internal, "could not open"});
    /// Fills or fails every banner load so far.
    void FillBanners();
    void FailBanners(const AdError& error = {AdError::Code::NoFill, "no fill"});

    // --- what the test reads -------------------------------------------------
    int initCalls = 0;
    std::vector<LoadCall> loads;
    std::vector<ShowCall> shows;
    std::vector<std::weak_ptr<BannerView>> banners;
    std::vector<uint32_t> bannerLoads;
    /// What CanShow answers.
    bool canShow = true;
    BannerSize adaptiveSize{640, 40, true};

protected:
    bool CanShow(const FullScreenAd& ad) const override;
    void Show(FullScreenAd& ad, FullScreenAd::RewardCallback onReward) override;
    void AdDestroyed(FullScreenAd&) override {}
    void BannerCreated(BannerView& banner) override;
    void LoadBanner(BannerView& banner, const AdRequest& request) override;
    void BannerChanged(BannerView&) override {}
    void BannerDestroyed(BannerView&) override {}

private:
    LoadCall* Oldest(const AdFormat* format);
    std::shared_ptr<FullScreenAd> Answer(LoadCall* call);
    std::shared_ptr<FullScreenAd> Live() const;

    std::vector<InitCallback> initCallbacks_;
};

}  // namespace sdk
