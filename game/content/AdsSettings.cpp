/*
 * Turns an adverts JSON document into an AdsSettings and builds the advert network's configuration
 * from it. Load and Parse differ only in where the text comes from; both end in Read, which runs
 * one reader per section and stops at the first that returns false. The readers write straight
 * into the target object, so a failed read leaves it partly changed. NetworkConfig is for later,
 * once the bikes are known: it merges their house adverts with the stored mode adverts and leaves
 * the settings as they were.
 */
#include "game/content/AdsSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/JsonReader.h"
#include "game/content/SceneLayout.h"
#include "game/content/VX_PlayerCars.h"
#include "sdk/ads/AdFormat.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
constexpr const char* kFile = "ads.json";

// Reads the name into a local first, so `out` keeps its earlier value when the key can't be read
// or the name matches no position.
bool Position(JsonReader& r, const Json& obj, const std::string& at, const char* key,
              sdk::BannerPosition& out) {
    std::string name;
    if (!r.String(obj, at, key, name)) return false;
    std::optional<sdk::BannerPosition> p = sdk::BannerPositionNamed(name);
    if (!p) {
        return r.Fail(JsonReader::Place(at, key),
                      "is not one of Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, "
                      "Center");
    }
    out = *p;
    return true;
}

// The two tables pair each JSON key with a pointer to the Facade member it fills, and the loops
// both read the value and note the key for the final Keys check. A new flag or identifier
// therefore needs just a member and a table row.
bool ReadFacade(JsonReader& r, const Json& doc, AdsSettings::Facade& f) {
    const Json* o = nullptr;
    if (!r.Object(doc, "", "facade", o)) return false;
    const std::string at = "/facade";
    struct Flag {
        const char* key;
        bool AdsSettings::Facade::*field;
    };
    static constexpr Flag kFlags[] = {
        {"Test_ads", &AdsSettings::Facade::Test_ads},
        {"show_AppOpen", &AdsSettings::Facade::show_AppOpen},
        {"show_Banner", &AdsSettings::Facade::show_Banner},
        {"Banner1", &AdsSettings::Facade::Banner1},
        {"Banner2", &AdsSettings::Facade::Banner2},
        {"show_RectBanner", &AdsSettings::Facade::show_RectBanner},
        {"show_AdaptiveBanner", &AdsSettings::Facade::show_AdaptiveBanner},
        {"show_Interstital", &AdsSettings::Facade::show_Interstital},
        {"show_RewardedAds", &AdsSettings::Facade::show_RewardedAds},
        {"show_RewardedInterstital", &AdsSettings::Facade::show_RewardedInterstital},
        {"showTimeScale", &AdsSettings::Facade::showTimeScale},
        {"showAppOpenAtStart", &AdsSettings::Facade::showAppOpenAtStart},
    };
    struct Id {
        const char* key;
        std::string AdsSettings::Facade::*field;
    };
    static constexpr Id kIds[] = {
        {"Nuvra_AppOpen", &AdsSettings::Facade::Nuvra_AppOpen},
        {"Nuvra_Banner_1", &AdsSettings::Facade::Nuvra_Banner_1},
        {"Nuvra_Banner_2", &AdsSettings::Facade::Nuvra_Banner_2},
        {"Nuvra_RectBanner", &AdsSettings::Facade::Nuvra_RectBanner},
        {"Nuvra_AdaptiveBanner", &AdsSettings::Facade::Nuvra_AdaptiveBanner},
        {"Nuvra_Interstital_1", &AdsSettings::Facade::Nuvra_Interstital_1},
        {"Nuvra_Interstital_2", &AdsSettings::Facade::Nuvra_Interstital_2},
        {"Nuvra_Interstital_3", &AdsSettings::Facade::Nuvra_Interstital_3},
        {"Nuvra_RewardedAds", &AdsSettings::Facade::Nuvra_RewardedAds},
        {"Nuvra_RewardedInterstital", &AdsSettings::Facade::Nuvra_RewardedInterstital},
    };
    // The banner positions have no table, so their keys are listed by hand. Another position has
    // to be added here and in the return expression below.
    std::vector<std::string_view> keys = {"bannerAdPosition_1", "bannerAdPosition_2",
                                          "adaptiveBannerAdPosition", "rectBannerAdPosition"};
    for (const Flag& flag : kFlags) {
        keys.push_back(flag.key);
        if (!r.Bool(*o, at, flag.key, f.*flag.field)) return false;
    }
    for (const Id& id : kIds) {
        keys.push_back(id.key);
        if (!r.String(*o, at, id.key, f.*id.field)) return false;
    }
    // Keys comes last because `keys` is complete only after both loops have run. The key views
    // point at string literals, so they stay valid.
    return Position(r, *o, at, "bannerAdPosition_1", f.bannerAdPosition_1) &&
           Position(r, *o, at, "bannerAdPosition_2", f.bannerAdPosition_2) &&
           Position(r, *o, at, "adaptiveBannerAdPosition", f.adaptiveBannerAdPosition) &&
           Position(r, *o, at, "rectBannerAdPosition", f.rectBannerAdPosition) &&
           r.Keys(*o, at, keys);
}

// Accepts exactly 32 characters from 0-9 and A-F. A 31-character string fails on its length, and a
// lower-case "a" fails in the character test. The text is already in `out` when the test runs, so
// a rejected value stays there.
bool HashedId(JsonReader& r, const Json& obj, const std::string& at, const char* key,
              std::string& out) {
    if (!r.String(obj, at, key, out)) return false;
    const bool ok =
        out.size() == 32 && std::all_of(out.begin(), out.end(), [](char ch) {
            // isdigit is undefined for negative values other than EOF, and a plain char above 127
            // may be negative, hence the cast.
            return std::isdigit(static_cast<unsigned char>(ch)) || (ch >= 'A' && ch <= 'F');
        });
    return ok || r.Fail(JsonReader::Place(at, key), "is not 32 upper-case hexadecimal digits");
}

// Fills both the request settings and the consent service's settings. The two names are held as
// text and turned into enum values only after every other entry has been read, so a wrong name is
// reported only when nothing before it failed.
bool ReadConsent(JsonReader& r, const Json& doc, AdsSettings& s) {
    const Json* q = nullptr;
    const Json* c = nullptr;
    std::string geography, region;
    // The order inside this condition matters: `q` and `c` are null until the two Object calls
    // succeed, and || keeps the later calls from dereferencing them otherwise.
    if (!r.Object(doc, "", "consentRequest", q) || !r.Object(doc, "", "consent", c) ||
        !r.Bool(*q, "/consentRequest", "sendDebugSettings", s.consentRequest.sendDebugSettings) ||
        !r.String(*q, "/consentRequest", "debugGeography", geography) ||
        !HashedId(r, *q, "/consentRequest", "testDeviceHashedId",
                  s.consentRequest.testDeviceHashedId) ||
        !r.String(*c, "/consent", "region", region) ||
        !HashedId(r, *c, "/consent", "deviceHashedId", s.consent.deviceHashedId) ||
        !r.Bool(*c, "/consent", "formConfigured", s.consent.formConfigured) ||
        !r.Float(*c, "/consent", "refreshSeconds", s.consent.refreshSeconds, 0.0f, 60.0f) ||
        !r.Float(*c, "/consent", "loadSeconds", s.consent.loadSeconds, 0.0f, 60.0f)) {
        return false;
    }
    using Geo = sdk::ConsentRequest::Geography;
    // Case matters and differs between the two sections: the request's geography is written "EEA",
    // while the consent region below goes through RegionNamed, which knows only "eea".
    if (geography == "EEA") {
        s.consentRequest.debugGeography = Geo::EuropeanEconomicArea;
    } else if (geography == "other") {
        s.consentRequest.debugGeography = Geo::Elsewhere;
    } else {
        return r.Fail("/consentRequest/debugGeography", "is not EEA or other");
    }
    if (!AdsSettings::RegionNamed(region, s.consent.region))
        return r.Fail("/consent/region", "is not eea or other");
    return true;
}

// Reads the network's timing, adapters and per-format figures. The creatives and the look belong
// to the same config object but are filled by ReadCreatives and ReadLook.
bool ReadNetwork(JsonReader& r, const Json& doc, sdk::LocalAdNetworkConfig& n) {
    const Json* o = nullptr;
    const Json* adapters = nullptr;
    const Json* play = nullptr;
    const Json* micros = nullptr;
    const std::string at = "/network";
    int seed = 0;
    if (!r.Object(doc, "", "network", o) || !r.Float(*o, at, "fillRate", n.fillRate, 0.0f, 1.0f) ||
        !r.Float(*o, at, "loadLatency", n.loadLatency, 0.0f, 600.0f) ||
        !r.Float(*o, at, "loadTimeout", n.loadTimeout, 0.1f, 600.0f) ||
        !r.Float(*o, at, "initSeconds", n.initSeconds, 0.0f, 600.0f) ||
        !r.Array(*o, at, "adapters", adapters) || !r.Object(*o, at, "playSeconds", play) ||
        !r.Object(*o, at, "impressionMicros", micros) ||
        !r.String(*o, at, "currency", n.currency) || !r.Int(*o, at, "seed", seed, 0, 1 << 30)) {
        return false;
    }
    // The seed is read as an int with bounds 0 to 1 << 30 (1073741824). The lower bound matters
    // here, since a negative int would become a huge unsigned number in this cast.
    n.seed = static_cast<uint64_t>(seed);
    // Emptied first because the loop appends; reading a second time into the same object would
    // otherwise keep the old adapters as well.
    n.adapters.clear();
    for (size_t i = 0; i < JsonReader::Size(*adapters); ++i) {
        const std::string place = JsonReader::Place(at + "/adapters", i);
        const Json& entry = JsonReader::At(*adapters, i);
        sdk::InitializationStatus::Adapter a;
        if (!r.String(entry, place, "name", a.name) || !r.Bool(entry, place, "ready", a.ready)) {
            return false;
        }
        n.adapters.push_back(std::move(a));
    }
    struct Format {
        const char* key;
        sdk::AdFormat format;
    };
    // The formats that have a play time. They serve both loops below, and the second adds the
    // banner, which has an impression value but no play time.
    static constexpr Format kFull[] = {
        {"interstitial", sdk::AdFormat::Interstitial},
        {"rewarded", sdk::AdFormat::Rewarded},
        {"rewardedInterstitial", sdk::AdFormat::RewardedInterstitial},
        {"appOpen", sdk::AdFormat::AppOpen},
    };
    for (const Format& f : kFull) {
        // The enum value is the array index, so playSeconds must have a slot for every format
        // listed in kFull, whatever the order of the rows.
        if (!r.Float(*play, at + "/playSeconds", f.key,
                     n.playSeconds[static_cast<size_t>(f.format)], 0.5f, 120.0f)) {
            return false;
        }
    }
    for (const Format& f :
         {Format{"banner", sdk::AdFormat::Banner}, kFull[0], kFull[1], kFull[2], kFull[3]}) {
        // Read through a local int and then assigned, so the array element is changed only when
        // the read succeeds.
        int value = 0;
        if (!r.Int(*micros, at + "/impressionMicros", f.key, value, 0, 100000000)) return false;
        n.impressionMicros[static_cast<size_t>(f.format)] = value;
    }
    return true;
}

// The bike texts are stored once, as templates for NetworkConfig to fill in for each bike. The
// modes are finished adverts and go straight into the network's creatives.
bool ReadCreatives(JsonReader& r, const Json& doc, AdsSettings& s) {
    const Json* o = nullptr;
    const Json* modes = nullptr;
    const std::string at = "/creatives";
    if (!r.Object(doc, "", "creatives", o) ||
        !r.String(*o, at, "bikeBadge", s.bikeCreative.badge) ||
        !r.String(*o, at, "bikeHeadline", s.bikeCreative.headline) ||
        !r.String(*o, at, "bikeTagline", s.bikeCreative.tagline) ||
        !r.String(*o, at, "bikeAction", s.bikeCreative.action) ||
        !r.Array(*o, at, "modes", modes)) {
        return false;
    }
    s.network.creatives.clear();
    for (size_t i = 0; i < JsonReader::Size(*modes); ++i) {
        const std::string place = JsonReader::Place(at + "/modes", i);
        const Json& m = JsonReader::At(*modes, i);
        sdk::HouseCreative c;
        // The kind is set here and not read from the file: whatever stands under "modes" becomes a
        // Mode advert.
        c.kind = sdk::HouseCreative::Kind::Mode;
        if (!r.String(m, place, "badge", c.badge) || !r.String(m, place, "headline", c.headline) ||
            !r.String(m, place, "tagline", c.tagline) || !r.String(m, place, "action", c.action) ||
            !r.String(m, place, "icon", c.icon) || !r.Colour(m, place, "color", c.accent)) {
            return false;
        }
        s.network.creatives.push_back(std::move(c));
    }
    return true;
}

// The values are matched by position, so their order here must follow the order HouseAdPlace
// expects. Whatever else a WidgetLayout holds is dropped.
sdk::HouseAdPlace PlaceOf(const WidgetLayout& w) {
    return {w.anchorMin, w.anchorMax, w.pivot, w.position,
            w.size,      w.fontSize,  w.color, w.occludesScene};
}

// Replaces `out` with one place per member of the object under `key`, using the member's name as
// the map key. Clearing first is needed because emplace never overwrites: an old entry of the same
// name would win over the new one.
bool ReadPlaces(JsonReader& r, const Json& look, const char* key,
                std::map<std::string, sdk::HouseAdPlace, std::less<>>& out) {
    const Json* places = nullptr;
    if (!r.Object(look, "/look", key, places)) return false;
    out.clear();
    return JsonReader::Members(*places, [&](const std::string& name, const Json& w) {
        WidgetLayout layout;
        if (!SceneLayout::ReadWidget(r, w, JsonReader::Place(std::string("/look/") + key, name),
                                     layout))
            return false;
        out.emplace(name, PlaceOf(layout));
        return true;
    });
}

// The two sets of places have the same form and share ReadPlaces, so a widget entry that is valid
// in one is valid in the other.
bool ReadLook(JsonReader& r, const Json& doc, sdk::HouseAdLook& l) {
    const Json* o = nullptr;
    return r.Object(doc, "", "look", o) &&
           r.Vec2(*o, "/look", "referenceResolution", l.referenceResolution) &&
           r.Float(*o, "/look", "dpPerShortSide", l.dpPerShortSide, 100.0f, 2000.0f) &&
           r.Int(*o, "/look", "adaptiveHeightLandscape", l.adaptiveHeightLandscape, 20, 200) &&
           r.Int(*o, "/look", "adaptiveHeightPortrait", l.adaptiveHeightPortrait, 20, 200) &&
           ReadPlaces(r, *o, "places", l.places) &&
           ReadPlaces(r, *o, "portraitPlaces", l.portraitPlaces);
}

// ReadLook has to come before the copy of the look into the consent settings, or the consent form
// would get the look from before this read. `widgets` and `texts` are likewise usable only after
// their Object calls have succeeded.
bool Read(JsonReader& r, const Json& doc, AdsSettings& s) {
    const Json* widgets = nullptr;
    const Json* texts = nullptr;
    if (!ReadFacade(r, doc, s.facade) || !ReadConsent(r, doc, s) ||
        !ReadNetwork(r, doc, s.network) || !ReadCreatives(r, doc, s) ||
        !ReadLook(r, doc, s.network.look) ||
        !r.Vec2(doc, "", "referenceResolution", s.referenceResolution) ||
        !r.Object(doc, "", "widgets", widgets) || !r.Object(doc, "", "texts", texts) ||
        !r.String(*texts, "/texts", "loading", s.loadingText) ||
        !r.String(*texts, "/texts", "loadingHint", s.loadingHint, true)) {
        return false;
    }
    // The consent form is drawn the way the house adverts are.
    s.consent.look = s.network.look;
    // As with the places, emplace would keep an old layout of the same name, so a repeated load
    // depends on this clear.
    s.widgets.clear();
    return JsonReader::Members(*widgets, [&](const std::string& name, const Json& w) {
        WidgetLayout layout;
        if (!SceneLayout::ReadWidget(r, w, JsonReader::Place("/widgets", name), layout))
            return false;
        s.widgets.emplace(name, layout);
        return true;
    });
}

/// `text` with every {key} replaced by `value`.
std::string Fill(std::string text, std::string_view key, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the key is not
    // expanded again and the loop ends. With key "{speed}" and value "180", "Up to {speed}"
    // becomes "Up to 180". The key must not be empty: find would then match at every step and the
    // loop would never finish.
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

/// "Bike_Roadster" -> "ROADSTER": the name the garage shows, in capitals.
std::string ShownName(const std::string& vehicleName) {
    // rfind with position 0 can match only at the start, so it tests for a prefix.
    // "Bike_Road_King" loses five characters and ends as "ROAD KING", while "My_Bike_X" keeps
    // everything and ends as "MY BIKE X".
    std::string name = vehicleName.rfind("Bike_", 0) == 0 ? vehicleName.substr(5) : vehicleName;
    std::replace(name.begin(), name.end(), '_', ' ');
    for (char& ch : name)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

}  // namespace

// The match is exact and lower-case. For an unknown name `out` is left alone and the caller
// decides how to report it, as ReadConsent does with its own message.
bool AdsSettings::RegionNamed(std::string_view name, sdk::LocalConsentConfig::Region& out) {
    if (name == "eea") {
        out = sdk::LocalConsentConfig::Region::EuropeanEconomicArea;
    } else if (name == "other") {
        out = sdk::LocalConsentConfig::Region::Elsewhere;
    } else {
        return false;
    }
    return true;
}

// An unknown name is no error: the caller gets one shared default layout. The reference to a found
// entry points into `widgets`, so it must not be kept across another Load or Parse, which clear
// the map.
const WidgetLayout& AdsSettings::Widget(std::string_view name) const {
    static const WidgetLayout kDefault{};
    auto it = widgets.find(name);
    return it == widgets.end() ? kDefault : it->second;
}

// Works on a copy of `network`, so it can be called repeatedly without bike adverts piling up in
// the settings.
sdk::LocalAdNetworkConfig AdsSettings::NetworkConfig(const VX_PlayerCars& bikes) const {
    sdk::LocalAdNetworkConfig config = network;
    std::vector<sdk::HouseCreative> all;
    for (const Cars& bike : bikes.cars) {
        sdk::HouseCreative c;
        c.kind = sdk::HouseCreative::Kind::Bike;
        const std::string name = ShownName(bike.vehicleName);
        // lround goes to the nearest whole number, halves away from zero: 179.6 gives "180" and
        // 120.5 gives "121".
        const std::string speed = std::to_string(static_cast<int>(std::lround(bike.maxSpeed)));
        c.badge = bikeCreative.badge;
        // The headline has only {name} replaced; a {speed} written there would be shown as it
        // stands. The tagline takes both.
        c.headline = Fill(bikeCreative.headline, "{name}", name);
        c.tagline = Fill(Fill(bikeCreative.tagline, "{name}", name), "{speed}", speed);
        c.action = bikeCreative.action;
        // substr(0, 1) gives an empty icon for an empty name, where indexing the first character
        // would give a null character.
        c.icon = name.substr(0, 1);
        c.accent = bike.look.bodyColor;
        all.push_back(std::move(c));
    }
    // `config.creatives` still holds the copied modes, but the next line overwrites it, so they
    // must be added to `all` here to survive.
    all.insert(all.end(), network.creatives.begin(), network.creatives.end());
    config.creatives = std::move(all);
    return config;
}

// On false the object may hold a mix of new and earlier values, so it shouldn't be used as if it
// were still the old settings.
bool AdsSettings::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(assetsDir, kFile, error, [this](JsonReader& r, const Json& doc) {
        return Read(r, doc, *this);
    });
}

bool AdsSettings::Parse(std::string_view json, const std::string& fileName, std::string& error) {
    return JsonReader::ReadText(json, fileName, error, [this](JsonReader& r, const Json& doc) {
        return Read(r, doc, *this);
    });
}

}  // namespace game
