/*
 * Holds one banner view and rebuilds it on demand. Start waits for the placement, copies the
 * identifier from the facade and calls CreateBannerView, which reads that copy, so it must be set
 * first. Showing, hiding and destroying do nothing while there is no view.
 */
#include "game/monetisation/RectBannerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "game/monetisation/AdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"

namespace game {

void RectBannerScript::Start() {
    StartCoroutine(StartSequence());
}

engine::Sequence RectBannerScript::StartSequence() {
    co_await AdsManager::PlacementReady(&AdsManager::show_RectBanner, true);
    if (const AdsManager* ads = AdsManager::Instance()) {
        _adUnitId = ads->Nuvra_RectBanner;
        CreateBannerView(sdk::BannerSize::MediumRectangle(), ads->rectBannerAdPosition);
    }
}

void RectBannerScript::CreateBannerView(sdk::BannerSize size, sdk::BannerPosition position) {
    engine::Log::Info("Creating banner view");
    // Without this, replacing the pointer would drop the old view with no call to Destroy.
    if (_bannerView) DestroyRectBannerAd();
    sdk::AdNetwork* network = sdk::AdNetwork::Current();
    if (!network) return;
    _bannerView = network->CreateBanner(_adUnitId, size, position);
    _bannerView->Load(AdsManager::BuildRequest());
    // Hidden as soon as the load has been asked for, so it waits for ShowRectBanner.
    HideRectBanner();
}

void RectBannerScript::ShowRectBanner() {
    if (_bannerView) _bannerView->Show();
}

void RectBannerScript::HideRectBanner() {
    if (_bannerView) _bannerView->Hide();
}

void RectBannerScript::DestroyRectBannerAd() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    _bannerView.reset();
}

}  // namespace game
