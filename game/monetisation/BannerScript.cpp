/*
 * Manages two standard-size banners, each switched by its own flag. The start coroutine waits for
 * the placement, copies both identifiers and creates the enabled views, which begin loading but
 * are hidden straight away. They become visible through ShowSimpleBanner, and the pointers double
 * as the record of which views exist.
 */
#include "game/monetisation/BannerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "game/monetisation/AdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"

namespace game {
namespace {

std::shared_ptr<sdk::BannerView> Create(const std::string& adUnitId, sdk::BannerSize size,
                                        sdk::BannerPosition position) {
    sdk::AdNetwork* network = sdk::AdNetwork::Current();
    // With no network the caller stores null, which the show, hide and destroy methods test for
    // before touching a view.
    if (!network) return nullptr;
    std::shared_ptr<sdk::BannerView> view = network->CreateBanner(adUnitId, size, position);
    // A banner that fails to load is neither reported nor tried again.
    view->Load(AdsManager::BuildRequest());
    return view;
}

}  // namespace

void BannerScript::Start() {
    StartCoroutine(StartSequence());
}

engine::Sequence BannerScript::StartSequence() {
    co_await AdsManager::PlacementReady(&AdsManager::show_Banner, true);
    const AdsManager* ads = AdsManager::Instance();
    // Identifiers and positions both come from the facade, so no banner is made if it has gone
    // during the wait.
    if (!ads) co_return;
    _adUnitId_1 = ads->Nuvra_Banner_1;
    _adUnitId_2 = ads->Nuvra_Banner_2;
    if (Banner1) CreateBanner_1_View(sdk::BannerSize::Standard(), ads->bannerAdPosition_1);
    if (Banner2) CreateBanner_2_View(sdk::BannerSize::Standard(), ads->bannerAdPosition_2);
}

void BannerScript::CreateBanner_1_View(sdk::BannerSize size, sdk::BannerPosition position) {
    engine::Log::Info("Creating banner 1 view");
    if (_bannerView_1) DestroyBannerAd();
    _bannerView_1 = Create(_adUnitId_1, size, position);
    // Hides whichever views exist so far. With both flags on at start-up, this call finds only
    // banner 1, and the one in CreateBanner_2_View then covers both.
    HideSimpleBanner();
}

void BannerScript::CreateBanner_2_View(sdk::BannerSize size, sdk::BannerPosition position) {
    engine::Log::Info("Creating banner 2 view");
    if (_bannerView_2) DestroyBannerAd();
    _bannerView_2 = Create(_adUnitId_2, size, position);
    HideSimpleBanner();
}

void BannerScript::ShowSimpleBanner() {
    const AdsManager* ads = AdsManager::Instance();
    if (_bannerView_1 && Banner1) {
        _bannerView_1->Show();
        // The position is applied again on each show, so a change to the facade's setting after
        // creation takes effect the next time the banner appears.
        if (ads) _bannerView_1->SetPosition(ads->bannerAdPosition_1);
    }
    if (_bannerView_2 && Banner2) {
        _bannerView_2->Show();
        if (ads) _bannerView_2->SetPosition(ads->bannerAdPosition_2);
    }
}

void BannerScript::HideSimpleBanner() {
    if (_bannerView_1 && Banner1) _bannerView_1->Hide();
    if (_bannerView_2 && Banner2) _bannerView_2->Hide();
}

void BannerScript::DestroyBannerAd() {
    if (_bannerView_1 && Banner1) {
        engine::Log::Info("Destroying banner 1  ad.");
        _bannerView_1->Destroy();
        // The pointer is cleared along with the view, so a later show or hide skips this banner
        // instead of using a destroyed view.
        _bannerView_1.reset();
    }
    if (_bannerView_2 && Banner2) {
        engine::Log::Info("Destroying banner 2 ad.");
        _bannerView_2->Destroy();
        _bannerView_2.reset();
    }
}

}  // namespace game
