/*
 * Drives three interstitial slots through one set of index-based methods, with Fields mapping an
 * index to that slot's members. A request enters at LoadInterstitial, which records the facade's
 * request number and either schedules the held advert or calls LoadAd. A successful load goes
 * through Loaded, then ShowAfter, then ShowInter; a failed one starts the watchdog. The request
 * number travels with the load and the delay, so a show that comes too late for its request is
 * dropped.
 */
#include "game/monetisation/InterstitalScript.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "game/monetisation/AdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/FullScreenAd.h"

namespace game {
namespace {

constexpr float kHeldShowDelay = 2.0f;
constexpr float kLoadedShowDelay = 0.5f;
constexpr float kWatchdogSeconds = 10.0f;

}  // namespace

// Returns pointers into this component, so writes through them change the slot's own members; use
// them only while the component lives. Indexes run from 0 to 2, one less than the number in the
// member names: index 0 is interstitialAd_1.
InterstitalScript::SlotFields InterstitalScript::Fields(int slot) {
    switch (slot) {
        case 0:
            return {&_adUnitId_1, &interstitialAd_1, &Is_Inter_1_Loaded, "load interstitial ads"};
        case 1:
            return {&_adUnitId_2, &interstitialAd_2, &Is_Inter_2_Loaded, "load interstitial 2 ads"};
        default:
            // Slot 3 logs the same line as slot 2.
            return {&_adUnitId_3, &interstitialAd_3, &Is_Inter_3_Loaded, "load interstitial 2 ads"};
    }
}

void InterstitalScript::Start() {
    StartCoroutine(StartSequence());
}

engine::Sequence InterstitalScript::StartSequence() {
    co_await AdsManager::PlacementReady(&AdsManager::show_Interstital, true);
    if (const AdsManager* ads = AdsManager::Instance()) {
        _adUnitId_1 = ads->Nuvra_Interstital_1;
        _adUnitId_2 = ads->Nuvra_Interstital_2;
        _adUnitId_3 = ads->Nuvra_Interstital_3;
    }
    co_await engine::WaitForEndOfFrame{};
}

void InterstitalScript::LoadInterstitial(int slot) {
    AdsManager* ads = AdsManager::Instance();
    // 0 stands for no facade, and ShowAfter lets such a request through unchecked.
    requests_[slot] = ads ? ads->currentRequest() : 0;
    if (*Fields(slot).loaded) {
        StartCoroutine(ShowAfter(slot, kHeldShowDelay, requests_[slot]));
    } else {
        LoadAd(slot);
    }
}

void InterstitalScript::LoadAd(int slot) {
    SlotFields f = Fields(slot);
    if (*f.ad) DestroyInterstitial(slot);
    engine::Log::Info(f.loadMessage);
    sdk::AdNetwork* network = sdk::AdNetwork::Current();
    // Copied now because requests_[slot] may hold a newer number by the time the load answers.
    const uint32_t request = requests_[slot];
    if (!network) {
        // Without a network there is no load and so no callback; the watchdog is left to end the
        // request.
        StartWatchdog(slot, request);
        return;
    }
    engine::Ref<InterstitalScript> self = this;
    network->Load(
        sdk::AdFormat::Interstitial, *f.adUnitId, AdsManager::BuildRequest(),
        [self, slot, request](std::shared_ptr<sdk::FullScreenAd> ad, const sdk::AdError* error) {
            InterstitalScript* me = self.get();
            if (!me) return;
            if (ad && !error) {
                me->Loaded(slot, request, std::move(ad));
                return;
            }
            me->StartWatchdog(slot, request);
            engine::Log::Error("interstitial ad failed to load an ad with error : " +
                               (error ? error->Describe() : std::string()));
        });
}

// Takes an advert the caller has found to be non-null, stores it and sets its callbacks before the
// delayed show starts, so a close or a failed opening finds its handler. The flag stays set until
// a close or a failed opening clears it, which is how the next request finds an advert left
// unshown.
void InterstitalScript::Loaded(int slot, uint32_t request, std::shared_ptr<sdk::FullScreenAd> ad) {
    SlotFields f = Fields(slot);
    engine::Log::Info("Interstitial ad loaded with response : " + ad->responseDescription());
    *f.ad = ad;
    AdsManager::LogAdvertEvents(*ad, "Interstitial ad");
    engine::Ref<InterstitalScript> self = this;
    ad->onClosed = [self] {
        engine::Log::Info("Interstitial ad full screen content closed.");
        if (AdsManager* ads = AdsManager::Instance()) ads->handleLoadingwithDelay(false);
        if (InterstitalScript* me = self.get()) me->ClearLoadedFlags();
    };
    ad->onFailedToOpen = [self](const sdk::AdError& error) {
        InterstitalScript* me = self.get();
        if (!me) return;
        me->ClearLoadedFlags();
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                           error.Describe());
        me->NoAds();
    };
    *f.loaded = true;
    StartCoroutine(ShowAfter(slot, kLoadedShowDelay, request));
}

// Waits, then drops the show if its request has ended. For example, request 7 loads, 0.5 s pass
// and RequestLive(7) is false: the advert and its flag stay, and the next request on the slot
// takes the 2 s path.
engine::Sequence InterstitalScript::ShowAfter(int slot, float seconds, uint32_t request) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // An advert loaded for a request that has since ended stays held for the next one.
    const AdsManager* ads = AdsManager::Instance();
    if (request != 0 && !(ads && ads->RequestLive(request))) co_return;
    ShowInter(slot);
}

void InterstitalScript::ShowInter(int slot) {
    AdsManager* ads = AdsManager::Instance();
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        // The connection went between the request and the show: say so, which also
        // closes the loading panel, rather than leave the game under it.
        if (ads) ads->rewardedFailedCanvasPopup("Please Check Internet Connection !");
        return;
    }
    const std::shared_ptr<sdk::FullScreenAd>& ad = *Fields(slot).ad;
    if (ad && ad->CanShow()) {
        if (ads) ads->handleLoadingwithDelay(false);
        ad->Show();
    } else {
        NoAds();
    }
}

void InterstitalScript::DestroyInterstitial(int slot) {
    std::shared_ptr<sdk::FullScreenAd>& ad = *Fields(slot).ad;
    if (!ad) return;
    ad->Destroy();
    ad.reset();
}

// Sends a slot's next request back to LoadAd, which destroys a leftover advert before loading
// another.
void InterstitalScript::ClearLoadedFlags() {
    Is_Inter_1_Loaded = false;
    Is_Inter_2_Loaded = false;
    Is_Inter_3_Loaded = false;
}

void InterstitalScript::NoAds() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->rewardedFailedCanvasPopup("Ads Not Available");
}

void InterstitalScript::StartWatchdog(int slot, uint32_t request) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<InterstitalScript> self = this;
    ads->StartWatchdog(request, kWatchdogSeconds, nullptr, [self, slot] {
        // Destroyed, but the slot keeps its reference: the next load replaces it.
        InterstitalScript* me = self.get();
        if (!me) return;
        if (const std::shared_ptr<sdk::FullScreenAd>& ad = *me->Fields(slot).ad) ad->Destroy();
    });
}

}  // namespace game
