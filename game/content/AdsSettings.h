// AdsSettings: the editor values of the game's adverts and consent
// (assets/ads.json): the advert facade's placement flags, ad-unit identifiers
// and banner positions, what the consent request sends, how the local advert
// network and consent service behave (fill, latency, start-up, region), how
// the house adverts look and what they say, and the places of the facade's
// own panels. GameData loads it; GameHost makes the services from it and the
// advert area of the scenes builds the facade from it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "game/content/WidgetLayout.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/LocalAdNetworkConfig.h"
#include "sdk/consent/ConsentRequest.h"
#include "sdk/consent/LocalConsentConfig.h"

namespace game {

class VX_PlayerCars;

class AdsSettings {
public:
    /// The facade's editor fields, named as the facade names them.
    struct Facade {
        bool Test_ads = false;
        bool show_AppOpen = false;
        std::string Nuvra_AppOpen;
        bool show_Banner = false;
        std::string Nuvra_Banner_1, Nuvra_Banner_2;
        bool Banner1 = true;
        bool Banner2 = true;
        bool show_RectBanner = false;
        std::string Nuvra_RectBanner;
        bool show_AdaptiveBanner = false;
        std::string Nuvra_AdaptiveBanner;
        bool show_Interstital = false;
        std::string Nuvra_Interstital_1, Nuvra_Interstital_2, Nuvra_Interstital_3;
        bool show_RewardedAds = false;
        std::string Nuvra_RewardedAds;
        bool show_RewardedInterstital = false;
        std::string Nuvra_RewardedInterstital;
        sdk::BannerPosition bannerAdPosition_1 = sdk::BannerPosition::Top;
        sdk::BannerPosition bannerAdPosition_2 = sdk::BannerPosition::Bottom;
        sdk::BannerPosition adaptiveBannerAdPosition = sdk::BannerPosition::Bottom;
        sdk::BannerPosition rectBannerAdPosition = sdk::BannerPosition::BottomLeft;
        /// The time-scale readout is a debugging aid; it stays hidden unless asked for.
        bool showTimeScale = false;
        /// Show the app-open advert once a launch, when it has loaded at start-up.
        bool showAppOpenAtStart = false;
    };
    /// What the consent flow sends with its refresh.
    struct ConsentRequestSettings {
        /// Debug geography and the test device go out only when this is set.
        bool sendDebugSettings = false;
        sdk::ConsentRequest::Geography debugGeography =
            sdk::ConsentRequest::Geography::EuropeanEconomicArea;
        std::string testDeviceHashedId;
    };
    /// The texts of a bike's house advert; {name} and {speed} are the bike's.
    struct BikeCreative {
        std::string badge, headline, tagline, action;
    };

    Facade facade;
    ConsentRequestSettings consentRequest;
    /// The network's settings; its creatives are the modes (bikes join in NetworkConfig).
    sdk::LocalAdNetworkConfig network;
    BikeCreative bikeCreative;
    sdk::LocalConsentConfig consent;
    engine::Vector2 referenceResolution{1920.0f, 1080.0f};
    std::map<std::string, WidgetLayout, std::less<>> widgets;
    std::string loadingText;
    std::string loadingHint;

    const WidgetLayout& Widget(std::string_view name) const;
    /// "eea" or "other", as the settings and the command line name a region.
    static bool RegionNamed(std::string_view name, sdk::LocalConsentConfig::Region& out);
    /// The network's settings with a house advert for every bike of `bikes`, then the modes.
    sdk::LocalAdNetworkConfig NetworkConfig(const VX_PlayerCars& bikes) const;

    bool Load(const std::filesystem::path& assetsDir, std::string& error);
    bool Parse(std::string_view json, const std::string& fileName, std::string& error);
};

}  // namespace game
