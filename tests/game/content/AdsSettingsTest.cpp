// The advert settings: the shipped file gives every placement an identifier
// and a position and a house advert for every bike and mode; a malformed
// value names its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/content/AdsSettings.h"
#include "game/content/GameData.h"

namespace game {
namespace {

// The generated bike adverts come first, in the order of the cars, and the adverts listed in the
// file follow. So creative 1 belongs to car 1, and the last one is a mode advert from the file.
TEST(AdsSettings, TheShippedFileMakesAHouseAdvertForEveryBikeAndMode) {
    auto loaded = GameData::Load(std::get<std::filesystem::path>(GameData::DefaultAssetsDir()));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameData>>(loaded))
        << std::get<std::string>(loaded);
    // Only a reference: loaded owns the data and must outlive d and a.
    const GameData& d = *std::get<std::unique_ptr<GameData>>(loaded);
    const AdsSettings& a = d.ads;
    for (const std::string* id :
         {&a.facade.Nuvra_AppOpen, &a.facade.Nuvra_Banner_1, &a.facade.Nuvra_RectBanner,
          &a.facade.Nuvra_Interstital_3, &a.facade.Nuvra_RewardedAds})
        EXPECT_FALSE(id->empty());
    const sdk::LocalAdNetworkConfig network = a.NetworkConfig(d.playerCars);
    ASSERT_EQ(network.creatives.size(), d.playerCars.cars.size() + a.network.creatives.size());
    EXPECT_EQ(network.creatives[1].headline, "RIDE THE ROADSTER");
    EXPECT_EQ(network.creatives[1].tagline,
              std::to_string(static_cast<int>(d.playerCars.cars[1].maxSpeed)) +
                  " km/h flat out. Unlock it in the garage.");
    EXPECT_EQ(network.creatives.back().kind, sdk::HouseCreative::Kind::Mode);
    EXPECT_EQ(a.consent.look.places.size(), a.network.look.places.size());
}

TEST(AdsSettings, AMalformedValueNamesItsPlace) {
    std::ifstream in(std::get<std::filesystem::path>(GameData::DefaultAssetsDir()) / "ads.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json shipped = nlohmann::json::parse(text.str());
    struct Case {
        const char* pointer;
        // Held as JSON so that one table can carry strings, a boolean and a number.
        nlohmann::json value;
        const char* error;
    };
    const Case cases[] = {
        {"/facade/rectBannerAdPosition", "Middle",
         "ads.json: /facade/rectBannerAdPosition: is not one of Top, Bottom, TopLeft, TopRight, "
         "BottomLeft, BottomRight, Center"},
        {"/facade/show_Bannr", true, "ads.json: /facade/show_Bannr: unknown key \"show_Bannr\""},
        {"/consent/region", "mars", "ads.json: /consent/region: is not eea or other"},
        {"/consentRequest/testDeviceHashedId", "abc",
         "ads.json: /consentRequest/testDeviceHashedId: is not 32 upper-case hexadecimal digits"},
        {"/network/fillRate", 2, "ads.json: /network/fillRate: 2 is outside 0 .. 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh copy for each row, so exactly one value is wrong and the error can only be about
        // that one.
        nlohmann::json doc = shipped;
        // Indexing by pointer adds the key if it is absent, which is how the unknown show_Bannr
        // gets into the document.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        AdsSettings s;
        std::string error;
        EXPECT_FALSE(s.Parse(doc.dump(), "ads.json", error));
        // The whole message is compared: the source name passed to Parse, the place and the
        // reason.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace game
