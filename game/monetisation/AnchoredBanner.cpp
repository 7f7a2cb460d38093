/*
 * Builds one adaptive banner once its placement is ready and passes later show, hide and destroy
 * calls on to it. The start coroutine copies the ad-unit identifier before it creates the view,
 * because creation reads that copy. Show, hide and destroy do nothing while no view exists.
 */
#include "game/monetisation/AnchoredBanner.h"

#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "game/monetisation/AdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"

namespace game {

void AnchoredBanner::Start() {
    StartCoroutine(StartSequence());
}

engine::Sequence AnchoredBanner::StartSequence() {
    co_await AdsManager::PlacementReady(&AdsManager::show_AdaptiveBanner, true);
    if (const AdsManager* ads = AdsManager::Instance()) _adUnitId = ads->Nuvra_AdaptiveBanner;
    CreateBannerView();
}

void AnchoredBanner::CreateBannerView() {
    engine::Log::Error("Time To Show Adaptive Banner");
    sdk::AdNetwork* network = sdk::AdNetwork::Current();
    if (!network) return;
    // A second call destroys the old view before its pointer is overwritten, so two banners do not
    // stack. Without a network the method has already returned and the old view stays.
    if (_bannerView) _bannerView->Destroy();
    const AdsManager* ads = AdsManager::Instance();
    _bannerView =
        network->CreateBanner(_adUnitId, network->AnchoredAdaptiveSize(),
                              ads ? ads->adaptiveBannerAdPosition : sdk::BannerPosition::Bottom);
    _bannerView->onLoadFailed = [](const sdk::AdError& error) {
        engine::Log::Error("Banner view failed to load an ad with error : " + error.Describe());
    };
    // Left visible: it appears as soon as it has loaded.
    _bannerView->Load(AdsManager::BuildRequest());
}

void AnchoredBanner::ShowAnchoredBanner() {
    if (_bannerView) _bannerView->Show();
}

void AnchoredBanner::HideAnchoredBanner() {
    if (_bannerView) _bannerView->Hide();
}

void AnchoredBanner::DestroyAnchoredAd() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    // Emptying the pointer turns later show and hide calls into no-ops until CreateBannerView runs
    // again.
    _bannerView.reset();
}

}  // namespace game
