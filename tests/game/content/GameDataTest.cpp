// The game's asset files: the shipped set loads, and a malformed file names
// itself, the place in it and what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "game/content/GameData.h"

namespace game {
namespace {

/// An empty folder for one case, apart from other checkouts testing on this machine.
std::filesystem::path CaseDir() {
    // The process id keeps two test programs running side by side in separate folders. Within one
    // process each call returns the same path, so a case must be finished with its folder before
    // the next one asks for it.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("lanesplit-content-case-" + std::to_string(getpid()));
    // Nothing recreates the folder here: the path doesn't exist on return, and the recursive copy
    // in each test creates it. Leftovers from an earlier case would make that copy throw, since it
    // isn't told to overwrite existing files.
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(GameData, TheShippedAssetsLoad) {
    auto loaded = GameData::Load(std::get<std::filesystem::path>(GameData::DefaultAssetsDir()));
    // Load returns either the data or an error text. Stopping here prints that text, and keeps the
    // std::get below from throwing on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameData>>(loaded))
        << std::get<std::string>(loaded);
    // The reference points into the object that `loaded` owns, so it is valid only as long as
    // `loaded` lives.
    const GameData& d = *std::get<std::unique_ptr<GameData>>(loaded);
    const auto& cars = d.playerCars.cars;
    ASSERT_GE(cars.size(), 4u);
    EXPECT_EQ(cars[0].price, 0);
    EXPECT_EQ(cars[0].priceInGems, 0);
    // A set drops duplicates, so its size equals the number of cars only if no two cars share the
    // value. Four cars of which two have the same top speed would give 3 against 4.
    std::set<float> speeds, handling, braking;
    std::set<int> prices, gems;
    for (const Cars& c : cars) {
        speeds.insert(c.maxSpeed);
        handling.insert(c.maxHandling);
        braking.insert(c.maxBraking);
        prices.insert(c.price);
        gems.insert(c.priceInGems);
    }
    EXPECT_EQ(speeds.size(), cars.size());
    EXPECT_EQ(handling.size(), cars.size());
    EXPECT_EQ(braking.size(), cars.size());
    // As the first car costs 0 in both currencies, distinct prices also mean that no other car is
    // free in either.
    EXPECT_EQ(prices.size(), cars.size());
    EXPECT_EQ(gems.size(), cars.size());
    EXPECT_NE(d.settings.trafficCarsLayer, 0u);
    EXPECT_EQ(d.levels.Level(0).timeAttack, d.levels.Level(1).timeAttack);  // 0 reads level 1
    // A number past the last level reads the last one, level 10.
    EXPECT_EQ(d.levels.Level(99).timeAttack, d.levels.Level(10).timeAttack);
}

TEST(GameData, AMalformedFileNamesThePlaceAndTheProblem) {
    // `text` replaces the whole of `file`, and `error` is the complete message expected, not a
    // part of it.
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    // Syntax and number-size errors give a line and column counted from 1; the others give a path
    // whose list indexes count from 0. The unfinished bikes text is 10 characters long, so the
    // fault is at column 11, just past its end. In the 1e400 case 12 characters come before the
    // number, hence column 13. Both oversized exponents are beyond what a double can hold.
    const Case cases[] = {
        {"bikes.json", "{\"cars\": [", "bikes.json: line 1, column 11: not valid JSON"},
        {"bikes.json", "{\"cars\": []}", "bikes.json: /cars: expected at least 1 entries, found 0"},
        {"bikes.json",
         "{\"cars\": [{\"vehicleName\": \"A\", \"displayName\": \"A\", \"maxSpeed\": "
         "\"fast\"}]}",
         "bikes.json: /cars/0/maxSpeed: expected a number, found a text"},
        {"levels.json", "{\"levels\": [1]}", "levels.json: /levels: expected 10 entries, found 1"},
        {"settings.json", "{\"_minimumSpeedForGainScore\": -3}",
         "settings.json: /_minimumSpeedForGainScore: -3 is outside 0 .. 1000"},
        {"keys.json", "{\"pause\": [\"Escape\", \"Esc\"]}",
         "keys.json: /pause/1: no key named 'Esc'"},
        {"levels.json", "{\"levels\": [1e400]}",
         "levels.json: line 1, column 13: the number 1e400 is too large"},
        {"traffic.json", "{\n  \"density\": -1e999\n}",
         "traffic.json: line 2, column 14: the number -1e999 is too large"},
    };
    const auto source = std::get<std::filesystem::path>(GameData::DefaultAssetsDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto dir = CaseDir();
        // The rest of the shipped set comes along unchanged, so the one overwritten file is the
        // only difference from a set that loads.
        std::filesystem::copy(source, dir, std::filesystem::copy_options::recursive);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir / c.file) << c.text;
        auto loaded = GameData::Load(dir);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_EQ(std::get<std::string>(loaded), c.error);
    }
}

TEST(GameData, TheWheelListHasOneStockEntryAndItHasNoPartsOfItsOwn) {
    const auto source = std::get<std::filesystem::path>(GameData::DefaultAssetsDir());
    std::ifstream in(source / "shop.json");
    const std::string shipped{std::istreambuf_iterator<char>(in), {}};
    // Both strings are searched for as raw text, so they must match the spacing and key order of
    // shop.json exactly. Reformatting that file stops the test at the assertions below.
    const std::string stock = R"({"name": "STOCK", "stock": true, "price": 0})";
    const std::string spoked = R"({"name": "SPOKED", "price": 1500, "parts": [)";
    // The paint list's stock entry reads the same; the wheel list's is the last.
    ASSERT_NE(shipped.rfind(stock), shipped.find(stock));
    // A string that isn't found would make the replace further down throw std::out_of_range.
    ASSERT_NE(shipped.find(spoked), std::string::npos);
    // One text replacement: `from` is what shop.json has now, `to` is what takes its place.
    struct Case {
        std::string from, to;
        const char* error;
    };
    // The first three cases break the rule that an entry has either parts or \"stock\": true:
    // neither, both, and a false that counts as neither. The last puts a second stock entry in
    // front of SPOKED, which moves SPOKED from index 1 to 2 and leaves the extra entry at 1, where
    // the error points.
    const Case cases[] = {
        {stock, R"({"name": "STOCK", "price": 0})",
         "shop.json: /wheels/0: give \"parts\", or \"stock\": true for the bike's own wheels"},
        {stock,
         R"({"name": "STOCK", "stock": true, "price": 0, "parts": [{"shape": "box", "size": [1, 1, 1], "at": [0, 0, 0], "color": [0, 0, 0]}]})",
         "shop.json: /wheels/0: give \"parts\", or \"stock\": true for the bike's own wheels"},
        {stock, R"({"name": "STOCK", "stock": false, "price": 0})",
         "shop.json: /wheels/0: give \"parts\", or \"stock\": true for the bike's own wheels"},
        {spoked, stock + ", " + spoked,
         "shop.json: /wheels/1/stock: only one wheel is the bike's own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const auto dir = CaseDir();
        std::filesystem::copy(source, dir, std::filesystem::copy_options::recursive);
        std::string text = shipped;
        text.replace(text.rfind(c.from), c.from.size(), c.to);  // the wheels come last
        std::ofstream(dir / "shop.json") << text;
        auto loaded = GameData::Load(dir);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_EQ(std::get<std::string>(loaded), c.error);
    }
}

TEST(GameData, PayoutMultipliersAreBoundedToWhatThePayoutCanHold) {
    const auto dir = CaseDir();
    std::filesystem::copy(std::get<std::filesystem::path>(GameData::DefaultAssetsDir()), dir,
                          std::filesystem::copy_options::recursive);
    std::ifstream in(dir / "settings.json");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string shipped = "\"_totalNearMissMoneyMP\": 50";
    const size_t at = text.find(shipped);
    // If the shipped multiplier is no longer 50, the test stops here and the search text needs
    // updating.
    ASSERT_NE(at, std::string::npos);
    // The largest 32-bit signed int: it still reads as a number, so it is the range check that has
    // to turn it down.
    text.replace(at, shipped.size(), "\"_totalNearMissMoneyMP\": 2147483647");
    std::ofstream(dir / "settings.json") << text;
    auto loaded = GameData::Load(dir);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    // Numbers in the message have six significant digits, so 2147483647 reads 2.14748e+09 and the
    // limit of 1000000 reads 1e+06.
    EXPECT_EQ(std::get<std::string>(loaded),
              "settings.json: /_totalNearMissMoneyMP: 2.14748e+09 is outside 0 .. 1e+06");
}

}  // namespace
}  // namespace game
