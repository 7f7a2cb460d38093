/*
 * Builds the advert facade and the consent object that the scenes share. Startup makes both, while
 * MainMenu and Gameplay make just the facade, and only when none exists, so a run entered at
 * either scene still has one. MakeFacade puts the manager and the advert components on a single
 * canvas object, copies the settings across, then builds the panels and hands the manager
 * references to them. Whichever caller comes first decides the app-open flag, since later calls
 * return at once.
 */
#include "game/scenes/AdsArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnchoredBanner.h"
#include "game/monetisation/AppOpen.h"
#include "game/monetisation/BannerScript.h"
#include "game/monetisation/GDPRConsent.h"
#include "game/monetisation/InterstitalScript.h"
#include "game/monetisation/RectBannerScript.h"
#include "game/monetisation/RewardedAdsScript.h"
#include "game/monetisation/RewardedInterstitialAdsScript.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

// Over the game's panels and the banners, under a full-screen advert.
constexpr int kSortingOrder = 950;

// A field-by-field copy: a setting added to both types reaches the manager only through a new line
// here. Banner1, Banner2, showAppOpenAtStart and showTimeScale are not copied, since MakeFacade
// applies them itself.
void CopySettings(const AdsSettings::Facade& f, AdsManager& a) {
    a.Test_ads = f.Test_ads;
    a.show_AppOpen = f.show_AppOpen;
    a.Nuvra_AppOpen = f.Nuvra_AppOpen;
    a.show_Banner = f.show_Banner;
    a.Nuvra_Banner_1 = f.Nuvra_Banner_1;
    a.Nuvra_Banner_2 = f.Nuvra_Banner_2;
    a.show_RectBanner = f.show_RectBanner;
    a.Nuvra_RectBanner = f.Nuvra_RectBanner;
    a.show_AdaptiveBanner = f.show_AdaptiveBanner;
    a.Nuvra_AdaptiveBanner = f.Nuvra_AdaptiveBanner;
    a.show_Interstital = f.show_Interstital;
    a.Nuvra_Interstital_1 = f.Nuvra_Interstital_1;
    a.Nuvra_Interstital_2 = f.Nuvra_Interstital_2;
    a.Nuvra_Interstital_3 = f.Nuvra_Interstital_3;
    a.show_RewardedAds = f.show_RewardedAds;
    a.Nuvra_RewardedAds = f.Nuvra_RewardedAds;
    a.show_RewardedInterstital = f.show_RewardedInterstital;
    a.Nuvra_RewardedInterstital = f.Nuvra_RewardedInterstital;
    a.bannerAdPosition_1 = f.bannerAdPosition_1;
    a.bannerAdPosition_2 = f.bannerAdPosition_2;
    a.adaptiveBannerAdPosition = f.adaptiveBannerAdPosition;
    a.rectBannerAdPosition = f.rectBannerAdPosition;
}

/// A hidden popup: a backdrop that takes every touch, a card and its line.
engine::GameObject& Popup(const AdsSettings& s, engine::Transform& root, const char* name,
                          const char* card, const char* line, engine::Ref<engine::Text>& text) {
    engine::Image& backdrop =
        UiBuilder::MakeImage(name, root, s.Widget("PopupBackdrop"), /*active=*/false);
    engine::Image& c = UiBuilder::MakeImage("Card", backdrop.transform(), s.Widget(card));
    c.SetSprite("rounded");
    // The label starts empty and goes out through the reference parameter, so the manager can fill
    // in the message for each showing.
    text = UiBuilder::MakeText("Text", c.transform(), s.Widget(line), "");
    // Keys reach nothing under it, as a finger would not.
    backdrop.gameObject().AddComponent<engine::FocusPanel>();
    return backdrop.gameObject();
}

}  // namespace

void AdsArea::MakeFacade(const GameData& data, bool showAppOpenAtStart) {
    if (AdsManager::Instance()) return;  // the one an earlier scene made goes on
    const AdsSettings& s = data.ads;
    engine::Canvas& canvas =
        UiBuilder::MakeCanvas("AdsManager", s.referenceResolution, kSortingOrder);
    engine::GameObject& go = canvas.gameObject();
    engine::Transform& root = canvas.transform();
    AdsManager& ads = go.AddComponent<AdsManager>();
    CopySettings(s.facade, ads);

    ads._interstitalScript = go.AddComponent<InterstitalScript>();
    ads._RewardedScript = go.AddComponent<RewardedAdsScript>();
    ads._RewardedInterstitialScript = go.AddComponent<RewardedInterstitialAdsScript>();
    BannerScript& banners = go.AddComponent<BannerScript>();
    banners.Banner1 = s.facade.Banner1;
    banners.Banner2 = s.facade.Banner2;
    ads._bannerScript = banners;
    ads._rectbannerScript = go.AddComponent<RectBannerScript>();
    ads._adaptivebannerScript = go.AddComponent<AnchoredBanner>();
    AppOpen& appOpen = go.AddComponent<AppOpen>();
    // The caller and the settings must both agree: from MainMenu or Gameplay the argument is
    // false, so the result is false even with the setting on; from Startup the setting alone
    // decides.
    appOpen.showOnceAtStart = showAppOpenAtStart && s.facade.showAppOpenAtStart;
    ads._AppOpenScript = appOpen;

    ads.AdaptiveBannerBlackBar =
        UiBuilder::MakeImage("BlackBar", root, s.Widget("BlackBar"), false).gameObject();
    engine::Image& loading =
        UiBuilder::MakeImage("LoadingPanel", root, s.Widget("LoadingPanel"), false);
    // These two lines take their wording from the settings and the manager gets no reference to
    // them, unlike the label of DoublePanel below.
    UiBuilder::MakeText("Text", loading.transform(), s.Widget("LoadingText"), s.loadingText);
    UiBuilder::MakeText("Hint", loading.transform(), s.Widget("LoadingHint"), s.loadingHint);
    loading.gameObject().AddComponent<engine::FocusPanel>();
    ads.ShowLoadingAdsPanel = loading.gameObject();

    engine::Image& twice =
        UiBuilder::MakeImage("DoublePanel", root, s.Widget("DoublePanel"), false);
    twice.SetSprite("rounded");
    ads.tryingToDoublePanal = twice.gameObject();
    ads.tryingToDoubleText =
        UiBuilder::MakeText("Text", twice.transform(), s.Widget("DoubleText"), "");

    // Each call fills two members: the returned backdrop goes to RewardCanvas, and the label lands
    // in _rewardText through the last argument.
    ads.RewardCanvas = Popup(s, root, "RewardPopup", "RewardCard", "RewardText", ads._rewardText);
    ads.RewardFailedCanvas =
        Popup(s, root, "FailPopup", "FailCard", "FailText", ads._rewardFailText);

    engine::Text& timeScale = UiBuilder::MakeText("TimeScale", root, s.Widget("TimeScale"), "1");
    // The label is built even when the setting hides it, so the manager's timescale reference is
    // set either way.
    timeScale.gameObject().SetActive(s.facade.showTimeScale);
    ads.timescale = timeScale;
}

void AdsArea::MakeConsent(const GameData& data) {
    // A consent object already in the world is kept with its request untouched, so a second
    // Startup adds no duplicate.
    if (engine::World::FindObjectOfType<GDPRConsent>(true)) return;
    engine::GameObject& go = engine::GameObject::Create("GDPRConsent");
    // Keeps the object alive across scene changes, as MainMenu and Gameplay never make one.
    engine::SceneManager::DontDestroyOnLoad(go);
    GDPRConsent& consent = go.AddComponent<GDPRConsent>();
    const AdsSettings::ConsentRequestSettings& r = data.ads.consentRequest;
    // With the flag off, the geography and the device list stay at the request's own defaults.
    if (r.sendDebugSettings) {
        consent.request.debugGeography = r.debugGeography;
        consent.request.testDeviceHashedIds = {r.testDeviceHashedId};
    }
    consent.request.underAgeOfConsent = false;
}

void AdsArea::Startup(const GameData& data) {
    MakeFacade(data, /*showAppOpenAtStart=*/true);
    MakeConsent(data);
}

void AdsArea::MainMenu(MainMenuSceneContext& c) {
    MakeFacade(c.data, /*showAppOpenAtStart=*/false);
}

void AdsArea::Gameplay(GameplaySceneContext& c) {
    MakeFacade(c.data, /*showAppOpenAtStart=*/false);
}

}  // namespace game
