// AdsManager: the game's one advert facade. It lives for the whole launch
// (kept across scene loads; a later copy removes itself) and is reached through
// Instance(). It starts the advert network, holds each placement's flag and
// ad-unit identifiers (which the placements copy when they start), owns the
// loading panel, the success and failure popups and the double-reward panel,
// checks the remove-ads key, the network and the start-up before every
// full-screen request, hides the banners for the advert and restores the ones
// its caller names, and runs the level-complete countdown. The run controller,
// the results screen, the revive countdown, the menus and the daily reward
// call it; the placements call back into its panels.
//
// Every request ends with the panel closed and the game playable: a request
// made while one is on its way is dropped (one tap, one advert); each panel,
// watchdog and delayed step belongs to its request, so a late one never closes
// a later request's panel; and closing restores the stored sound volume and
// the time scale the game is in (0 under the pause menu or an unearned revive
// offer, else 1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallFunction.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/BannerPosition.h"

namespace engine {
class GameObject;
class Object;
class Text;
}  // namespace engine

namespace sdk {
class FullScreenAd;
}

namespace game {

class AnchoredBanner;
class AppOpen;
class BannerScript;
class InterstitalScript;
class RectBannerScript;
class RewardedAdsScript;
class RewardedInterstitialAdsScript;
enum class BannersHandling;

class AdsManager : public engine::Behaviour {
public:
    using RewardAction = std::function<void()>;
    /// What holds the game still while an advert's panel closes: nothing (time runs
    /// again), a frozen moment such as an unearned revive offer (time stays at 0), or
    /// the pause menu (time and sound stay off).
    enum class Hold { None, Frozen, Paused };

    /// The process-wide facade, or null when there is none.
    static AdsManager* Instance() { return instance_.get(); }

    bool IsAdsIntitialized = false;
    bool Test_ads = false;
    bool show_AppOpen = false;
    std::string Nuvra_AppOpen;
    bool show_Banner = false;
    std::string Nuvra_Banner_1;
    std::string Nuvra_Banner_2;
    bool show_RectBanner = false;
    std::string Nuvra_RectBanner;
    bool show_AdaptiveBanner = false;
    std::string Nuvra_AdaptiveBanner;
    bool show_Interstital = false;
    std::string Nuvra_Interstital_1;
    std::string Nuvra_Interstital_2;
    std::string Nuvra_Interstital_3;
    bool show_RewardedAds = false;
    std::string Nuvra_RewardedAds;
    bool show_RewardedInterstital = false;
    std::string Nuvra_RewardedInterstital;
    engine::Ref<BannerScript> _bannerScript;
    int bannersHandling = 0;
    engine::Ref<RectBannerScript> _rectbannerScript;
    engine::Ref<AnchoredBanner> _adaptivebannerScript;
    engine::Ref<InterstitalScript> _interstitalScript;
    engine::Ref<RewardedAdsScript> _RewardedScript;
    engine::Ref<RewardedInterstitialAdsScript> _RewardedInterstitialScript;
    engine::Ref<AppOpen> _AppOpenScript;
    sdk::BannerPosition bannerAdPosition_1 = sdk::BannerPosition::Top;
    sdk::BannerPosition bannerAdPosition_2 = sdk::BannerPosition::Bottom;
    sdk::BannerPosition adaptiveBannerAdPosition = sdk::BannerPosition::Bottom;
    sdk::BannerPosition rectBannerAdPosition = sdk::BannerPosition::BottomLeft;
    engine::Ref<engine::GameObject> RewardCanvas;
    engine::Ref<engine::GameObject> RewardFailedCanvas;
    engine::Ref<engine::GameObject> ShowLoadingAdsPanel;
    engine::Ref<engine::GameObject> AdaptiveBannerBlackBar;
    engine::Ref<engine::GameObject> ShowInializationFailPanel;
    engine::Ref<engine::GameObject> tryingToDoublePanal;
    engine::Ref<engine::GameObject> debugWindow;
    engine::Ref<engine::Text> tryingToDoubleText;
    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::Text> _rewardFailText;
    engine::Ref<engine::Text> timescale;
    /// The banner action to apply when the loading panel next closes; 0 none.
    int handleBanner = 0;
    /// Set while a revive advert is on its way; the revive countdown stands still meanwhile.
    static inline bool doRevive = false;
    /// Seconds left in the level-complete countdown.
    int rewInterTimer = 6;

    // --- requests and banners ---------------------------------------------------
    void Initizalization();
    bool isRemoveAds() const;
    void ShowAppOpen();
    void LoadAppOpen();
    void ShowSimpleBannerAds();
    void HideSimpleBannerAds();
    void ShowRectBannerAds();
    void HideRectBanner();
    void ShowAdaptiveBanner();
    void HideAdaptiveBanner();
    void HideAllBanners();
    void ShowInterstital_1_Ads(int bannerAvailable);
    void ShowInterstital_2_Ads(int bannerAvailable);
    void ShowInterstital_3_Ads(int bannerAvailable);
    /// A rewarded advert; `action` runs only when it has been watched to its end, and
    /// `rewardText` is the success popup's line. `bannerAvailable` is what happens to the
    /// banners afterwards (a BannersHandling value).
    void ShowRewardedAds(RewardAction action, const std::string& rewardText, int bannerAvailable);
    void ShowRewaredInterstitaldAds(RewardAction action, const std::string& rewardText,
                                    int bannerAvailable);
    void LoadRewardedIntersttitial();
    void RemoveAllLoadedAds();
    /// Counts 6 seconds of game time down on the double-reward panel, then asks for a
    /// rewarded interstitial.
    void LevelCompleteAdController(RewardAction action, const std::string& rewardText,
                                   int bannerAvailable);

    // --- the shared advert UI -----------------------------------------------------
    /// The success popup for 3 s of real time.
    void rewardedCanvasPopup(const std::string& rewardText);
    /// The failure popup for 3 s of real time.
    void rewardedFailedCanvasPopup(const std::string& rewardFailText);
    /// Opens or closes the loading panel 0.1 s of real time later.
    void handleLoadingwithDelay(bool value);
    void handleLoadingCanvas(bool status);
    void DoubleRewardHandler(bool action, const std::string& txt);

    // --- what the placements use --------------------------------------------------
    /// Every request carries the privacy string.
    static sdk::AdRequest BuildRequest();
    /// Awaited by a placement when it starts: until the facade has `flag` set (when
    /// given), until the network has started and, when `unlessRemoved`, until adverts
    /// are not removed.
    static engine::Sequence PlacementReady(bool AdsManager::*flag, bool unlessRemoved);
    /// Logs an advert's paid, impression, click and opened events as "<kind> ...".
    static void LogAdvertEvents(sdk::FullScreenAd& ad, const char* kind);
    /// The full-screen request on its way (0 when none).
    uint32_t currentRequest() const { return busy_ ? serial_ : 0; }
    /// Whether `request` is still the one on its way.
    bool RequestLive(uint32_t request) const { return request != 0 && currentRequest() == request; }
    /// The loading panel opens 0.1 s of real time later, if `request` is still on its way.
    void OpenLoadingFor(uint32_t request);
    /// A request that ends with no advert and no popup (a rewarded advert closed before
    /// its end): the panel closes and the revive flag clears.
    void EndWithoutAdvert(uint32_t request);
    /// The loading-panel watchdog of a load: 0.1 s of real time later the panel opens
    /// again; `seconds` after that, if `request` is still on its way with the panel up
    /// and `mayGiveUp` agrees, the panel closes, `giveUp` runs (the placement destroys
    /// its advert) and "Ads Not Available" shows.
    void StartWatchdog(uint32_t request, float seconds, std::function<bool()> mayGiveUp,
                       std::function<void()> giveUp);
    /// The rewarded interstitial could not show: interstitial slot 1 serves the same request.
    void FallBackToInterstitial_1(int bannerAvailable);
    /// The time scale and listener volume the game takes back after an advert.
    void RestoreTimeScale();

    // --- what the game tells the facade ---------------------------------------------
    /// What holds the game still right now (the run controller answers while it lives).
    static void SetGameHold(const engine::Object* owner, engine::SmallFunction<Hold()> hold);
    static void ClearGameHold(const engine::Object* owner);
    static Hold GameHold();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Slot { Interstitial1, Interstitial2, Interstitial3, Rewarded, RewardedInterstitial };

    void FullScreenRequest(Slot slot, RewardAction action, const std::string& rewardText,
                           int bannerAvailable);
    /// Starts a request; false (and nothing happens) while another is on its way.
    bool BeginRequest();
    void UseTestAdUnits();
    void RestoreBanners(int action);
    engine::Sequence InitializeAfterDelay();
    engine::Sequence Popup(std::string text, bool success);
    engine::Sequence LoadingAfterDelay(bool value, uint32_t request);
    engine::Sequence Watchdog(uint32_t request, float seconds, std::function<bool()> mayGiveUp,
                              std::function<void()> giveUp);
    engine::Sequence BannerRestore(int action);
    engine::Sequence DoubleRewardPanal(bool action, std::string txt);
    engine::Sequence LevelCompleteCountdown(RewardAction action, std::string rewardText,
                                            int bannerAvailable);

    static inline engine::Ref<AdsManager> instance_;
    bool busy_ = false;
    uint32_t serial_ = 0;
    int popups_ = 0;
    std::string timeScaleShown_;
};

}  // namespace game
