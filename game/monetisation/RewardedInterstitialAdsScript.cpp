/*
 * Runs one rewarded interstitial per request, from load to reward or fallback. showAds stores the
 * action and popup text, then LoadRewardedAd takes AdsManager's current request number, arms a
 * watchdog and loads. The load callback shows the advert only while that request is live, and the
 * advert's own callbacks end in GetReward, NoAds or EndWithoutAdvert. request_, earned_ and
 * showing_ are what these callbacks share. Each callback holds an engine::Ref and tests it,
 * because it may run after the script has gone.
 */
#include "game/monetisation/RewardedInterstitialAdsScript.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/BannersHandling.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/FullScreenAd.h"

namespace game {
namespace {

constexpr float kWatchdogSeconds = 20.0f;
// Next to nothing until the loading panel, 0.1 s later, stops the game altogether.
constexpr float kLoadingTimeScale = 1.0e-6f;

}  // namespace

void RewardedInterstitialAdsScript::Start() {
    StartCoroutine(StartSequence());
}

engine::Sequence RewardedInterstitialAdsScript::StartSequence() {
    // The unit id is copied only once this wait has ended; with no AdsManager, _adUnitId stays as
    // it was.
    co_await AdsManager::PlacementReady(nullptr, false);
    if (const AdsManager* ads = AdsManager::Instance()) _adUnitId = ads->Nuvra_RewardedInterstital;
}

void RewardedInterstitialAdsScript::showAds(std::function<void()> action,
                                            const std::string& RewardText) {
    RewardedAction = std::move(action);
    textHolder = RewardText;
    LoadRewardedAd();
}

void RewardedInterstitialAdsScript::LoadRewardedAd() {
    AdsManager* ads = AdsManager::Instance();
    request_ = ads ? ads->currentRequest() : 0;
    // The offline exit comes before the watchdog is armed and time is slowed, so neither has to be
    // undone.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("Error. Check internet connection!");
        // Lost after the facade's own check: end the request rather than leave its panel up.
        if (ads && ads->RequestLive(request_))
            ads->rewardedFailedCanvasPopup("Please Check Internet Connection !");
        return;
    }
    // An advert still held, for instance one that finished loading after its request had ended, is
    // destroyed here and not reused: each request that gets this far loads its own.
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->Destroy();
        rewardedInterstitialAd.reset();
    }
    engine::Log::Info("Loading the rewarded ad.");
    sdk::AdRequest request = AdsManager::BuildRequest();
    // Armed before the load starts, so a load that never answers is covered too, as is the case
    // below where there is no ad network and no callback will come.
    StartWatchdog(request_);
    engine::Log::Info("Loading the rewarded interstitial ad.");
    if (sdk::AdNetwork* network = sdk::AdNetwork::Current()) {
        engine::Ref<RewardedInterstitialAdsScript> self = this;
        network->Load(sdk::AdFormat::RewardedInterstitial, _adUnitId, request,
                      [self](std::shared_ptr<sdk::FullScreenAd> ad, const sdk::AdError* error) {
                          RewardedInterstitialAdsScript* me = self.get();
                          AdsManager* facade = AdsManager::Instance();
                          if (!me) return;
                          // A missing advert and a reported error both count as failure, and error
                          // may be null here, hence the guarded Describe.
                          if (!ad || error) {
                              engine::Log::Error(
                                  "rewarded interstitial ad failed to load an ad with error : " +
                                  (error ? error->Describe() : std::string()));
                              // A failure that finds the request no longer live is logged but
                              // touches no panel.
                              if (!facade || !facade->RequestLive(me->request_)) return;
                              facade->handleLoadingCanvas(false);
                              facade->rewardedFailedCanvasPopup("Ads Not Available");
                              return;
                          }
                          engine::Log::Info("Rewarded interstitial ad loaded with response : " +
                                            ad->responseDescription());
                          me->rewardedInterstitialAd = ad;
                          // Closed before its end, or failing to start: the request must still end.
                          ad->onClosed = [self] {
                              RewardedInterstitialAdsScript* m = self.get();
                              if (!m) return;
                              m->showing_ = false;
                              AdsManager* f = AdsManager::Instance();
                              // earned_ tells the two kinds of closing apart: after GetReward the
                              // success popup is already up and nothing more is done, otherwise
                              // the request is ended without a reward.
                              if (f && !m->earned_) f->EndWithoutAdvert(m->request_);
                          };
                          ad->onFailedToOpen = [self](const sdk::AdError&) {
                              if (RewardedInterstitialAdsScript* m = self.get()) {
                                  m->showing_ = false;
                                  m->NoAds();
                              }
                          };
                          // Held for the next request when this one has ended meanwhile.
                          if (!facade || !facade->RequestLive(me->request_)) return;
                          // Lifts the near-zero scale set at the end of LoadRewardedAd before
                          // going on, so time is restored whether ShowRewardedAds shows the advert
                          // or falls back.
                          facade->RestoreTimeScale();
                          me->ShowRewardedAds();
                      });
    }
    engine::Time::SetTimeScale(kLoadingTimeScale);
}

bool RewardedInterstitialAdsScript::CanShowRewardedInterstitialAd() const {
    return rewardedInterstitialAd && rewardedInterstitialAd->CanShow();
}

void RewardedInterstitialAdsScript::ShowRewardedAds() {
    if (!CanShowRewardedInterstitialAd()) {
        NoAds();
        return;
    }
    // Both flags are set before Show, because the advert's callbacks and the watchdog read them.
    // An earned_ left true by an earlier advert would make an early closing of this one look
    // rewarded.
    earned_ = false;
    showing_ = true;
    engine::Ref<RewardedInterstitialAdsScript> self = this;
    rewardedInterstitialAd->Show([self](const sdk::AdReward&) {
        if (RewardedInterstitialAdsScript* me = self.get()) me->GetReward();
    });
}

// Does not run RewardedAction: the fallback pays nothing from here. Without an AdsManager it does
// nothing at all.
void RewardedInterstitialAdsScript::NoAds() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->DoubleRewardHandler(false, {});
    ads->FallBackToInterstitial_1(static_cast<int>(BannersHandling::BothBannerShowAfterAd));
}

void RewardedInterstitialAdsScript::GetReward() {
    // Set first, so that a closing reported from here on is not taken for an advert abandoned
    // early. showing_ stays true until the advert closes.
    earned_ = true;
    if (AdsManager* ads = AdsManager::Instance()) ads->rewardedCanvasPopup(textHolder);
    // An empty std::function throws when called, hence the test. The action is kept after it runs,
    // until the next showAds replaces it.
    if (RewardedAction) RewardedAction();
    // Dropped, not destroyed: the next load destroys what it replaces.
    rewardedInterstitialAd.reset();
}

void RewardedInterstitialAdsScript::RewardedInterstitial_Coins() {
    const int level = PrefKeys::SelectedLevel.Get();
    int coins = 750;
    // Level 9 is odd and divisible by 3, so it gives 1000; 7 gives 500; 6 keeps 750 although 3
    // divides it. Testing against 0 rather than 1 also counts negative odd levels as odd.
    if (level % 2 != 0) coins = level % 3 == 0 ? 1000 : 500;
    PrefKeys::Coins.Credit(coins);
}

void RewardedInterstitialAdsScript::StartWatchdog(uint32_t request) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<RewardedInterstitialAdsScript> self = this;
    ads->StartWatchdog(
        request, kWatchdogSeconds,
        // Never under a player watching the advert: that would take the reward they are earning.
        [self] { return self && !self->showing_; },
        [self] {
            // The pointer is empty while a load has not answered, since LoadRewardedAd cleared it,
            // so there may be nothing to destroy.
            if (RewardedInterstitialAdsScript* me = self.get(); me && me->rewardedInterstitialAd)
                me->rewardedInterstitialAd->Destroy();
        });
}

}  // namespace game
