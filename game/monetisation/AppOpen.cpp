/*
 * Holds at most one app-open advert, from its load to its showing. The start coroutine waits for
 * the placement, copies the ad-unit identifier and requests the advert; the load callback stores
 * it, attaches its event handlers and may ask the facade to show it at once. Showing uses only the
 * stored advert and never starts a load.
 */
#include "game/monetisation/AppOpen.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/FullScreenAd.h"

namespace game {

void AppOpen::Start() {
    StartCoroutine(StartSequence());
}

engine::Sequence AppOpen::StartSequence() {
    co_await AdsManager::PlacementReady(&AdsManager::show_AppOpen, true);
    if (const AdsManager* ads = AdsManager::Instance()) _adUnitId = ads->Nuvra_AppOpen;
    co_await engine::WaitForEndOfFrame{};
    // The coroutine resumes at the end of a frame, by which time the facade may be gone, so it is
    // looked up again.
    if (AdsManager::Instance()) LoadAppOpenAd();
}

void AppOpen::LoadAppOpenAd() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("Error. Check internet connection!");
        return;
    }
    // The stored advert goes before the new request, so a failed load leaves none. The offline
    // return above comes first and keeps it.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    engine::Log::Info("Loading the app open ad.");
    sdk::AdNetwork* network = sdk::AdNetwork::Current();
    if (!network) return;
    // The callback can run after this component is destroyed; it holds a Ref, not a bare `this`,
    // and stops when that reads null.
    engine::Ref<AppOpen> self = this;
    network->Load(
        sdk::AdFormat::AppOpen, _adUnitId, AdsManager::BuildRequest(),
        [self](std::shared_ptr<sdk::FullScreenAd> ad, const sdk::AdError* error) {
            AppOpen* me = self.get();
            if (!me) return;
            if (!ad || error) {
                engine::Log::Error("app open ad failed to load an ad with error : " +
                                   (error ? error->Describe() : std::string()));
                return;
            }
            engine::Log::Info("App open ad loaded with response : " + ad->responseDescription());
            // Stored before the facade is asked to show, since ShowAppOpenAd reads this field.
            me->appOpenAd = ad;
            AdsManager::LogAdvertEvents(*ad, "App open ad");
            ad->onClosed = [] { engine::Log::Info("App open ad full screen content closed."); };
            ad->onFailedToOpen = [](const sdk::AdError& e) {
                engine::Log::Error("App open ad failed to open full screen content with error : " +
                                   e.Describe());
            };
            // Once a launch: the start scene clears the key every launch.
            if (me->showOnceAtStart && PrefKeys::ShowAppOpen.Get() == 0) {
                // Set before the show request: a later load finds 1 here and just keeps its advert
                // for an explicit show.
                PrefKeys::ShowAppOpen.Set(1);
                if (AdsManager* ads = AdsManager::Instance()) ads->ShowAppOpen();
            }
        },
        sdk::AdOrientation::LandscapeLeft);
}

void AppOpen::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->CanShow()) {
        engine::Log::Error("App open ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing app open ad.");
    appOpenAd->Show();
}

}  // namespace game
