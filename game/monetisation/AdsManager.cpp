/*
 * Fronts the game's adverts: it starts the network, shows and hides banners through placement
 * scripts and takes full-screen requests one at a time. A request passes the remove-ads, busy,
 * connection and start-up checks, hides the banners if asked, schedules the loading panel and
 * hands the load to a placement. Each accepted request gets a new serial_, which delayed
 * coroutines pass to RequestLive so that they leave later requests alone.
 * handleLoadingCanvas(false) gives back time and volume, schedules the banner restore and frees
 * busy_ once no popup is up.
 */
#include "game/monetisation/AdsManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AnchoredBanner.h"
#include "game/monetisation/AppOpen.h"
#include "game/monetisation/BannerScript.h"
#include "game/monetisation/BannersHandling.h"
#include "game/monetisation/InterstitalScript.h"
#include "game/monetisation/RectBannerScript.h"
#include "game/monetisation/RewardedAdsScript.h"
#include "game/monetisation/RewardedInterstitialAdsScript.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"

namespace game {
namespace {

constexpr const char* kNoInternet = "Please Check Internet Connection !";
// This and the two delays below are waited in real seconds, because the game's clock may stand at
// 0 while a panel is up.
constexpr float kPopupSeconds = 3.0f;
constexpr float kLoadingDelay = 0.1f;
constexpr float kBannerRestoreDelay = 0.05f;
// Full value of the level-complete countdown, counted in scaled seconds.
constexpr int kLevelCompleteSeconds = 6;

// The one thing that holds the game still, and who told the facade about it.
const engine::Object* holdOwner = nullptr;
// Asked afresh at each restore, so the answer reflects the game's state when the advert ends, not
// when it began.
engine::SmallFunction<AdsManager::Hold()> holdQuery;

bool Offline() {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// --- the game's hold ------------------------------------------------------------------

void AdsManager::SetGameHold(const engine::Object* owner, engine::SmallFunction<Hold()> hold) {
    holdOwner = owner;
    holdQuery = std::move(hold);
}

void AdsManager::ClearGameHold(const engine::Object* owner) {
    // Ignores anyone but the current owner: if a new owner registers before the old one clears,
    // the new query stays.
    if (holdOwner != owner) return;
    holdOwner = nullptr;
    holdQuery = nullptr;
}

AdsManager::Hold AdsManager::GameHold() {
    return holdQuery ? holdQuery() : Hold::None;
}

// Derives time and sound from the current hold instead of saving the values from before the
// advert. With Hold::None time runs at 1; any other hold keeps it at 0, and Paused also mutes the
// sound.
void AdsManager::RestoreTimeScale() {
    const Hold hold = GameHold();
    engine::Time::SetTimeScale(hold == Hold::None ? 1.0f : 0.0f);
    // The player's own volume, not full volume; the pause menu keeps its silence.
    const float volume = PrefKeys::soundVolume.Exists() ? PrefKeys::soundVolume.Get() : 1.0f;
    engine::AudioListener::SetVolume(hold == Hold::Paused ? 0.0f : volume);
}

// --- life ----------------------------------------------------------------------------------

void AdsManager::Awake() {
    // A second manager, such as one from a reloaded scene, destroys itself and leaves the
    // surviving one registered.
    if (AdsManager* live = instance_.get(); live && live != this) {
        engine::World::Destroy(*this);
        return;
    }
    instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The ids are replaced in Awake, ahead of the delayed network start that Start schedules.
    if (Test_ads) UseTestAdUnits();
}

void AdsManager::OnDestroy() {
    // A duplicate being destroyed must not clear the live manager's registration.
    if (instance_.get() == this) instance_.reset();
}

void AdsManager::UseTestAdUnits() {
    const std::string banner = sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::Banner);
    for (std::string* id :
         {&Nuvra_Banner_1, &Nuvra_Banner_2, &Nuvra_RectBanner, &Nuvra_AdaptiveBanner})
        *id = banner;
    Nuvra_AppOpen = sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::AppOpen);
    const std::string interstitial = sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::Interstitial);
    for (std::string* id : {&Nuvra_Interstital_1, &Nuvra_Interstital_2, &Nuvra_Interstital_3})
        *id = interstitial;
    Nuvra_RewardedAds = sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::Rewarded);
}

void AdsManager::Start() {
    // Keeps a duplicate from starting the network a second time.
    if (instance_.get() != this) return;
    StartCoroutine(InitializeAfterDelay());
}

engine::Sequence AdsManager::InitializeAfterDelay() {
    co_await engine::WaitForSecondsRealtime{0.3f};
    Initizalization();
}

void AdsManager::Initizalization() {
    sdk::AdNetwork* network = sdk::AdNetwork::Current();
    if (!network) {
        engine::Log::Error("There is no advert network to start.");
        return;
    }
    // The callback holds a Ref and tests it, because the manager may be gone by the time the
    // network answers.
    engine::Ref<AdsManager> self = this;
    network->Initialize([self](const sdk::InitializationStatus& status) {
        for (const sdk::InitializationStatus::Adapter& adapter : status.adapters) {
            engine::Log::Info("Adapter: " + adapter.name +
                              (adapter.ready ? " is initialized." : " not ready."));
        }
        engine::Log::Info("Mobile Ads Initilized");
        if (AdsManager* ads = self.get()) ads->IsAdsIntitialized = true;
    });
}

void AdsManager::Update() {
    engine::Text* text = timescale.get();
    // Skips the formatting while the label is absent or hidden.
    if (!text || !text->gameObject().activeInHierarchy()) return;
    engine::NumberFormat::Shortest(engine::Time::timeScale(), timeScaleShown_);
    text->SetText(timeScaleShown_);
}

bool AdsManager::isRemoveAds() const {
    return engine::Prefs::HasKey(PrefKeys::RemoveAds);
}

sdk::AdRequest AdsManager::BuildRequest() {
    sdk::AdRequest request;
    request.AddExtra("IABUSPrivacy_String", "IAB_STRING");
    return request;
}

// Lets a placement wait in order for its own flag, if it names one, for the network and, with
// unlessRemoved, for the remove-ads key to be absent. Each check fetches the instance anew, so no
// pointer is kept across frames. The first two waits continue while there is no manager, whereas
// the last one ends.
engine::Sequence AdsManager::PlacementReady(bool AdsManager::*flag, bool unlessRemoved) {
    if (flag) {
        co_await engine::WaitUntil{[flag] {
            const AdsManager* ads = Instance();
            return ads && ads->*flag;
        }};
    }
    co_await engine::WaitUntil{[] {
        const AdsManager* ads = Instance();
        return ads && ads->IsAdsIntitialized;
    }};
    if (!unlessRemoved) co_return;
    co_await engine::WaitUntil{[] {
        const AdsManager* ads = Instance();
        return !ads || !ads->isRemoveAds();
    }};
}

// Each callback captures its own copy of the label, since the callbacks can run long after this
// call has returned.
void AdsManager::LogAdvertEvents(sdk::FullScreenAd& ad, const char* kind) {
    const std::string k = kind;
    ad.onPaid = [k](const sdk::AdValue& value) {
        engine::Log::Info(k + " paid " + std::to_string(value.valueMicros) + " " +
                          value.currencyCode + ".");
    };
    ad.onImpression = [k] { engine::Log::Info(k + " recorded an impression."); };
    ad.onClicked = [k] { engine::Log::Info(k + " was clicked."); };
    ad.onOpened = [k] { engine::Log::Info(k + " full screen content opened."); };
}

// --- banners ---------------------------------------------------------------------------------

void AdsManager::ShowAppOpen() {
    if (isRemoveAds()) return;
    if (AppOpen* a = _AppOpenScript.get()) a->ShowAppOpenAd();
}

void AdsManager::LoadAppOpen() {
    if (isRemoveAds()) return;
    if (AppOpen* a = _AppOpenScript.get()) a->LoadAppOpenAd();
}

void AdsManager::ShowSimpleBannerAds() {
    // A positive handleBanner means that a full-screen request has taken the banners down and a
    // restore is due; showing one now would put it back too early.
    if (isRemoveAds() || handleBanner > 0) return;
    if (BannerScript* b = _bannerScript.get()) b->ShowSimpleBanner();
}

void AdsManager::HideSimpleBannerAds() {
    if (isRemoveAds()) return;
    if (BannerScript* b = _bannerScript.get()) b->HideSimpleBanner();
}

void AdsManager::ShowRectBannerAds() {
    if (isRemoveAds() || handleBanner > 0) return;
    if (RectBannerScript* r = _rectbannerScript.get()) r->ShowRectBanner();
}

void AdsManager::HideRectBanner() {
    if (isRemoveAds()) return;
    if (RectBannerScript* r = _rectbannerScript.get()) r->HideRectBanner();
}

void AdsManager::ShowAdaptiveBanner() {
    if (isRemoveAds() || handleBanner > 0) return;
    SetActive(AdaptiveBannerBlackBar, true);
    if (AnchoredBanner* a = _adaptivebannerScript.get()) a->ShowAnchoredBanner();
}

void AdsManager::HideAdaptiveBanner() {
    if (isRemoveAds()) return;
    if (AnchoredBanner* a = _adaptivebannerScript.get()) a->HideAnchoredBanner();
    // The bar goes with the banner; ShowAdaptiveBanner turns it on under the same conditions.
    SetActive(AdaptiveBannerBlackBar, false);
}

void AdsManager::HideAllBanners() {
    if (isRemoveAds()) return;
    HideSimpleBannerAds();
    HideRectBanner();
    HideAdaptiveBanner();
}

// Calls the placements directly and does not ask about the remove-ads key. The Hide methods do
// nothing once that key is set, so they could not do this work after it has been stored.
void AdsManager::RemoveAllLoadedAds() {
    SetActive(AdaptiveBannerBlackBar, false);
    if (InterstitalScript* i = _interstitalScript.get()) i->DestroyInterstitial_1();
    if (AnchoredBanner* a = _adaptivebannerScript.get()) a->DestroyAnchoredAd();
    if (RectBannerScript* r = _rectbannerScript.get()) r->DestroyRectBannerAd();
    if (BannerScript* b = _bannerScript.get()) b->DestroyBannerAd();
}

// --- full-screen requests -----------------------------------------------------------------

void AdsManager::ShowInterstital_1_Ads(int bannerAvailable) {
    FullScreenRequest(Slot::Interstitial1, nullptr, {}, bannerAvailable);
}

void AdsManager::ShowInterstital_2_Ads(int bannerAvailable) {
    FullScreenRequest(Slot::Interstitial2, nullptr, {}, bannerAvailable);
}

void AdsManager::ShowInterstital_3_Ads(int bannerAvailable) {
    FullScreenRequest(Slot::Interstitial3, nullptr, {}, bannerAvailable);
}

void AdsManager::ShowRewardedAds(RewardAction action, const std::string& rewardText,
                                 int bannerAvailable) {
    FullScreenRequest(Slot::Rewarded, std::move(action), rewardText, bannerAvailable);
}

void AdsManager::ShowRewaredInterstitaldAds(RewardAction action, const std::string& rewardText,
                                            int bannerAvailable) {
    FullScreenRequest(Slot::RewardedInterstitial, std::move(action), rewardText, bannerAvailable);
}

// Claims the single request place. serial_ grows only on success, so a refused request leaves the
// running one's number valid.
bool AdsManager::BeginRequest() {
    if (busy_) {
        engine::Log::Info("An advert is already on its way; the request waits for none.");
        return false;
    }
    busy_ = true;
    ++serial_;
    return true;
}

// Every exit after BeginRequest must lead to busy_ being freed, or later requests are refused. The
// failure popup does so when it closes, the start-up branch does it at once, and a placement that
// took over the load ends the request later.
void AdsManager::FullScreenRequest(Slot slot, RewardAction action, const std::string& rewardText,
                                   int bannerAvailable) {
    const bool interstitial =
        slot == Slot::Interstitial1 || slot == Slot::Interstitial2 || slot == Slot::Interstitial3;
    // Tested before BeginRequest, so returning here leaves nothing to release. Rewarded requests
    // go on even with adverts removed.
    if (interstitial && isRemoveAds()) return;
    // A second tap while the first request is on its way makes no second request (and
    // leaves the first request's revive flag alone).
    if (!BeginRequest()) return;
    if (Offline()) {
        rewardedFailedCanvasPopup(kNoInternet);
        return;
    }
    if (!IsAdsIntitialized) {
        // Starts the network so that a later request can succeed; this one is dropped without a
        // popup.
        Initizalization();
        // No advert comes of this request: nothing may wait for one.
        busy_ = false;
        doRevive = false;
        return;
    }
    if (bannerAvailable >= 1) {
        // Set before the banners are hidden, so ShowSimpleBannerAds and its siblings refuse until
        // BannerRestore resets it to 0. The value also says which banners to restore.
        handleBanner = bannerAvailable;
        HideAllBanners();
    }
    // Only scheduled here: the panel opens after kLoadingDelay, and only if this request is still
    // live.
    OpenLoadingFor(serial_);
    switch (slot) {
        case Slot::Interstitial1:
        case Slot::Interstitial2:
        case Slot::Interstitial3:
            if (InterstitalScript* i = _interstitalScript.get()) {
                if (slot == Slot::Interstitial1) i->LoadInterstitial_1_AD();
                if (slot == Slot::Interstitial2) i->LoadInterstitial_2_AD();
                if (slot == Slot::Interstitial3) i->LoadInterstitial_3_AD();
                return;
            }
            break;
        case Slot::Rewarded:
            if (RewardedAdsScript* r = _RewardedScript.get()) {
                r->LoadAds(std::move(action), rewardText);
                return;
            }
            break;
        case Slot::RewardedInterstitial:
            if (RewardedInterstitialAdsScript* r = _RewardedInterstitialScript.get()) {
                r->showAds(std::move(action), rewardText);
                return;
            }
            break;
    }
    // A scene without the placement still ends the request the player sees.
    engine::Log::Error("No placement serves this advert request.");
    // The popup's end also closes the loading panel, returns the banners and frees the request.
    rewardedFailedCanvasPopup("Ads Not Available");
}

// Called when another slot has no advert to give. While the request is live it continues under the
// same serial_, because going through BeginRequest would be refused as busy. If it has already
// ended, a fresh request is made instead.
void AdsManager::FallBackToInterstitial_1(int bannerAvailable) {
    if (!RequestLive(serial_)) {
        ShowInterstital_1_Ads(bannerAvailable);
        return;
    }
    // The same request goes on, on interstitial slot 1.
    if (isRemoveAds()) {
        // Closing the panel ends the request and gives back time and sound, which a plain return
        // would leave held.
        handleLoadingCanvas(false);
        return;
    }
    if (Offline()) {
        rewardedFailedCanvasPopup(kNoInternet);
        return;
    }
    if (bannerAvailable >= 1) {
        handleBanner = bannerAvailable;
        HideAllBanners();
    }
    OpenLoadingFor(serial_);
    if (InterstitalScript* i = _interstitalScript.get()) {
        i->LoadInterstitial_1_AD();
    } else {
        rewardedFailedCanvasPopup("Ads Not Available");
    }
}

void AdsManager::LoadRewardedIntersttitial() {
    if (RewardedInterstitialAdsScript* r = _RewardedInterstitialScript.get()) r->LoadRewardedAd();
}

void AdsManager::EndWithoutAdvert(uint32_t request) {
    // A popup on screen finishes the request itself when its time is up, so nothing is closed
    // under it.
    if (!RequestLive(request) || popups_ > 0) return;
    handleLoadingCanvas(false);
    doRevive = false;
}

// --- the loading panel and the popups -------------------------------------------------

void AdsManager::OpenLoadingFor(uint32_t request) {
    StartCoroutine(LoadingAfterDelay(true, request));
}

// Lets a placement limit how long its load may take. giveUp runs only if the request is still
// live, the panel is still showing and mayGiveUp, when given, agrees.
void AdsManager::StartWatchdog(uint32_t request, float seconds, std::function<bool()> mayGiveUp,
                               std::function<void()> giveUp) {
    StartCoroutine(Watchdog(request, seconds, std::move(mayGiveUp), std::move(giveUp)));
}

// With seconds at 5 the panel opens after 0.1 s and the check falls at about 5.1 s, in real time.
// The callbacks are taken by value because they must outlive the caller's frame while the
// coroutine waits.
engine::Sequence AdsManager::Watchdog(uint32_t request, float seconds,
                                      std::function<bool()> mayGiveUp,
                                      std::function<void()> giveUp) {
    co_await engine::WaitForSecondsRealtime{kLoadingDelay};
    if (!RequestLive(request)) co_return;
    handleLoadingCanvas(true);
    co_await engine::WaitForSecondsRealtime{seconds};
    // Only this request's panel: an old watchdog leaves a later request alone.
    if (!RequestLive(request) || !ShowLoadingAdsPanel ||
        !ShowLoadingAdsPanel->activeInHierarchy() || (mayGiveUp && !mayGiveUp())) {
        co_return;
    }
    // The panel closes before giveUp and the popup, so time and sound are already restored when
    // giveUp runs.
    handleLoadingCanvas(false);
    if (giveUp) giveUp();
    rewardedFailedCanvasPopup("Ads Not Available");
}

void AdsManager::handleLoadingwithDelay(bool value) {
    // The request is read now and not after the delay, so the step stays tied to the request that
    // was current at the call.
    StartCoroutine(LoadingAfterDelay(value, currentRequest()));
}

engine::Sequence AdsManager::LoadingAfterDelay(bool value, uint32_t request) {
    co_await engine::WaitForSecondsRealtime{kLoadingDelay};
    // A delayed step of a request that has ended must not touch a later one's panel.
    if (request != 0 && !RequestLive(request)) co_return;
    // Request 0 stands for no request. Hiding is still allowed then, but showing is not, since the
    // panel would stop the game with no request to end it.
    if (value && request == 0) co_return;
    handleLoadingCanvas(value);
}

// Opening stops time and mutes the sound; closing undoes both through RestoreTimeScale. Repeated
// closing is harmless to time and volume, as they are computed anew each time.
void AdsManager::handleLoadingCanvas(bool status) {
    DoubleRewardHandler(false, {});
    SetActive(ShowLoadingAdsPanel, status);
    if (status) {
        engine::Time::SetTimeScale(0.0f);
        engine::AudioListener::SetVolume(0.0f);
        return;
    }
    RestoreTimeScale();
    // The value is passed along because handleBanner is reset to 0 by the coroutine after it has
    // done the restore.
    if (handleBanner > 0) StartCoroutine(BannerRestore(handleBanner));
    // With two popups overlapping, the first to end leaves popups_ at 1 and busy_ set; the second
    // brings it to 0 and frees the request place.
    if (popups_ == 0) busy_ = false;
}

engine::Sequence AdsManager::BannerRestore(int action) {
    co_await engine::WaitForSecondsRealtime{kBannerRestoreDelay};
    RestoreBanners(action);
    // Cleared last: from here on the facade's own Show methods work again.
    handleBanner = 0;
}

// Going through the facade would fail here in any case, because handleBanner is still positive and
// its Show methods would return early.
void AdsManager::RestoreBanners(int action) {
    // Straight to the placements: the restore does not ask about the remove-ads key.
    BannerScript* simple = _bannerScript.get();
    RectBannerScript* rect = _rectbannerScript.get();
    switch (static_cast<BannersHandling>(action)) {
        case BannersHandling::SimpleBannerShowAfterAd:
            if (simple) simple->ShowSimpleBanner();
            break;
        case BannersHandling::RectBannerShowAfterAd:
            if (rect) rect->ShowRectBanner();
            break;
        case BannersHandling::BothBannerShowAfterAd:
            if (simple) simple->ShowSimpleBanner();
            if (rect) rect->ShowRectBanner();
            break;
        case BannersHandling::SimpleBannerHideAfterAd:
            if (simple) simple->HideSimpleBanner();
            break;
        case BannersHandling::RectBannerHideAfterAd:
            if (rect) rect->HideRectBanner();
            break;
        case BannersHandling::BothBannerHideAfterAd:
            if (simple) simple->HideSimpleBanner();
            if (rect) rect->HideRectBanner();
            break;
        case BannersHandling::None:
            break;
    }
}

void AdsManager::rewardedCanvasPopup(const std::string& rewardText) {
    StartCoroutine(Popup(rewardText, true));
}

void AdsManager::rewardedFailedCanvasPopup(const std::string& rewardFailText) {
    StartCoroutine(Popup(rewardFailText, false));
}

// Shows one message for kPopupSeconds and then ends the request. It sets busy_ itself, so no new
// advert can start while the message is up, even if no request was running. The text is a copy,
// since the caller's string may be gone after the wait.
engine::Sequence AdsManager::Popup(std::string text, bool success) {
    ++popups_;
    busy_ = true;
    const engine::Ref<engine::GameObject> canvas = success ? RewardCanvas : RewardFailedCanvas;
    if (engine::Text* line = (success ? _rewardText : _rewardFailText).get()) line->SetText(text);
    if (success) DoubleRewardHandler(false, {});
    SetActive(canvas, true);
    if (!success) engine::Log::Error("rewardedFailedCanvasPopup");
    co_await engine::WaitForSecondsRealtime{kPopupSeconds};
    SetActive(canvas, false);
    // Must drop before handleLoadingCanvas is called, which frees busy_ only when the count is 0.
    --popups_;
    handleLoadingCanvas(false);
    // Cleared with the request, so the flag does not carry over to the next one.
    doRevive = false;
}

void AdsManager::DoubleRewardHandler(bool action, const std::string& txt) {
    StartCoroutine(DoubleRewardPanal(action, txt));
}

// Takes the text by value because it is used only after the wait, when a caller's temporary would
// no longer exist.
engine::Sequence AdsManager::DoubleRewardPanal(bool action, std::string txt) {
    // Scaled time: while the game stands at 0 the change waits until it runs again.
    co_await engine::WaitForSeconds{0.01f};
    if (engine::Text* text = tryingToDoubleText.get()) text->SetText(txt);
    SetActive(tryingToDoublePanal, action);
}

void AdsManager::LevelCompleteAdController(RewardAction action, const std::string& rewardText,
                                           int bannerAvailable) {
    StartCoroutine(LevelCompleteCountdown(std::move(action), rewardText, bannerAvailable));
}

// Counts rewInterTimer down once per scaled second and then requests a rewarded interstitial. From
// 6 the label changes after three seconds, at 3, and the request goes out after six, at 0. The
// waits use scaled time, so the countdown stands still while the game is held.
engine::Sequence AdsManager::LevelCompleteCountdown(RewardAction action, std::string rewardText,
                                                    int bannerAvailable) {
    engine::Log::Info("----------------");
    DoubleRewardHandler(true, "Trying to Double Your Reward...");
    for (;;) {
        // A counter found already at 0 or below is refilled and the run ends without an advert.
        if (rewInterTimer <= 0) {
            rewInterTimer = kLevelCompleteSeconds;
            co_return;
        }
        // Repeated every second, so the panel comes back if something hid it during the countdown.
        SetActive(tryingToDoublePanal, true);
        --rewInterTimer;
        co_await engine::WaitForSeconds{1.0f};
        engine::Log::Info(std::to_string(rewInterTimer));
        if (rewInterTimer == 3) DoubleRewardHandler(true, "IN PROGRESS...");
        if (rewInterTimer == 0) {
            ShowRewaredInterstitaldAds(action, rewardText, bannerAvailable);
            // Refilled here because the counter is a member and the next countdown starts from
            // whatever it holds.
            rewInterTimer = kLevelCompleteSeconds;
            co_return;
        }
    }
}

}  // namespace game
