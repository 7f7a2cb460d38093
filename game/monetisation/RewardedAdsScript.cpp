/*
 * Takes a rewarded advert from request to reward. LoadAds stores the action, the text and the
 * request number, then schedules the held advert or loads a new one; Loaded sets the callbacks,
 * ShowAfter checks that the request is still live and ShowRewardedAds shows the advert. The reward
 * callback leads to GetReward, and earned_ tells the close callback whether that has happened. The
 * steps share these members, so a new request replaces the action and text of an unfinished one.
 */
#include "game/monetisation/RewardedAdsScript.h"

#include <utility>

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

void RewardedAdsScript::Start() {
    StartCoroutine(StartSequence());
}

engine::Sequence RewardedAdsScript::StartSequence() {
    co_await AdsManager::PlacementReady(nullptr, false);
    if (const AdsManager* ads = AdsManager::Instance()) _adUnitId = ads->Nuvra_RewardedAds;
}

void RewardedAdsScript::LoadAds(std::function<void()> action, const std::string& RewardText) {
    RewardedAction = std::move(action);
    textHolder = RewardText;
    const AdsManager* ads = AdsManager::Instance();
    request_ = ads ? ads->currentRequest() : 0;
    // The flag can still be set from an earlier advert that loaded but was not shown in time.
    if (_isAdAvailable) {
        StartCoroutine(ShowAfter(kHeldShowDelay, request_));
    } else {
        LoadRewardedAd();
    }
}

void RewardedAdsScript::showAds(std::function<void()> action, const std::string& RewardText) {
    RewardedAction = std::move(action);
    textHolder = RewardText;
    const AdsManager* ads = AdsManager::Instance();
    request_ = ads ? ads->currentRequest() : 0;
    LoadRewardedAd();
}

void RewardedAdsScript::LoadRewardedAd() {
    // The old advert goes before the load starts, so a failed load leaves nothing to show.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    engine::Log::Info("Loading the rewarded ad.");
    // The delayed show checks the request that started this load, not whatever request_ holds when
    // the network answers.
    const uint32_t request = request_;
    sdk::AdNetwork* network = sdk::AdNetwork::Current();
    if (!network) {
        StartWatchdog(request);
        return;
    }
    engine::Ref<RewardedAdsScript> self = this;
    network->Load(
        sdk::AdFormat::Rewarded, _adUnitId, AdsManager::BuildRequest(),
        [self, request](std::shared_ptr<sdk::FullScreenAd> ad, const sdk::AdError* error) {
            RewardedAdsScript* me = self.get();
            if (!me) return;
            if (ad && !error) {
                me->Loaded(std::move(ad));
                me->StartCoroutine(me->ShowAfter(kLoadedShowDelay, request));
                return;
            }
            engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                               (error ? error->Describe() : std::string()));
            engine::Log::Error(
                "AD FAILED TO LOAD OR FILL. TRY THIS AD ON VPN. IF STILL NOT WORKING "
                "CHECK IMPLEMENTAIONS");
            me->StartWatchdog(request);
            me->_isAdAvailable = false;
        });
}

// The caller has checked that the advert is not null. The callbacks capture a Ref because the
// advert is shared and can outlive this component.
void RewardedAdsScript::Loaded(std::shared_ptr<sdk::FullScreenAd> ad) {
    engine::Log::Info("Rewarded ad loaded with response : " + ad->responseDescription());
    rewardedAd = ad;
    _isAdAvailable = true;
    AdsManager::LogAdvertEvents(*ad, "Rewarded ad");
    engine::Ref<RewardedAdsScript> self = this;
    ad->onClosed = [self] {
        engine::Log::Info("Rewarded ad full screen content closed.");
        RewardedAdsScript* me = self.get();
        if (!me) return;
        me->_isAdAvailable = false;
        // GetReward has already dealt with the panel and the request, so a second ending is
        // skipped.
        if (me->earned_) return;
        // Closed before its end: nothing was earned, and nothing else would close the
        // loading panel. The offer that asked goes on as it was.
        engine::Log::Info("The rewarded ad was closed before its end: no reward.");
        if (AdsManager* ads = AdsManager::Instance()) ads->EndWithoutAdvert(me->request_);
    };
    ad->onFailedToOpen = [self](const sdk::AdError& error) {
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " +
                           error.Describe());
        if (RewardedAdsScript* me = self.get()) {
            me->_isAdAvailable = false;
            me->NoAds();
        }
    };
}

// Waits, then drops the show if its request has ended: when request 4 ends during the 0.5 s,
// RequestLive(4) is false and the advert stays held. A request of 0 means there was no facade to
// ask, and skips the check.
engine::Sequence RewardedAdsScript::ShowAfter(float seconds, uint32_t request) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // An advert loaded for a request that has since ended stays held for the next one.
    const AdsManager* ads = AdsManager::Instance();
    if (request != 0 && !(ads && ads->RequestLive(request))) co_return;
    ShowRewardedAds();
}

void RewardedAdsScript::ShowRewardedAds() {
    if (!rewardedAd || !_isAdAvailable) {
        NoAds();
        return;
    }
    // Cleared for each show; a value left from the last advert would make an early close pass for
    // a reward.
    earned_ = false;
    engine::Ref<RewardedAdsScript> self = this;
    rewardedAd->Show([self](const sdk::AdReward&) {
        if (RewardedAdsScript* me = self.get()) me->GetReward();
    });
}

void RewardedAdsScript::GetReward() {
    // Set before anything else, so a close that arrives during the steps below already sees the
    // reward as earned.
    earned_ = true;
    AdsManager* ads = AdsManager::Instance();
    if (ads && !textHolder.empty()) {
        ads->rewardedCanvasPopup(textHolder);
        // The popup gives the time scale and the sound back when it closes.
        if (ads->ShowLoadingAdsPanel) ads->ShowLoadingAdsPanel->SetActive(false);
    } else if (ads) {
        // Without a popup nothing else would give them back.
        ads->EndWithoutAdvert(request_);
    }
    // Runs last, after the popup or the end of the request, and also without a facade. The test
    // matters because calling an empty std::function throws.
    if (RewardedAction) RewardedAction();
}

void RewardedAdsScript::NoAds() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->rewardedFailedCanvasPopup("Ads Not Available");
}

void RewardedAdsScript::StartWatchdog(uint32_t request) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<RewardedAdsScript> self = this;
    ads->StartWatchdog(request, kWatchdogSeconds, nullptr, [self] {
        if (RewardedAdsScript* me = self.get(); me && me->rewardedAd) me->rewardedAd->Destroy();
    });
}

}  // namespace game
