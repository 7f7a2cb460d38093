// The highway's asset files (traffic, road, scenery): the shipped set holds
// what the game needs, and a malformed file names the place and the problem.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/content/GameData.h"

namespace game {
namespace {

// The sum of the rows' `frequence`: rows of 3 and 2 give 5, and an empty mix gives 0.
int PoolSize(const std::vector<TrafficMixRow>& mix) {
    int n = 0;
    for (const TrafficMixRow& row : mix)
        n += row.frequence;
    return n;
}

TEST(HighwayData, TheShippedHighwayHasEverythingTheGameNeeds) {
    auto loaded = GameData::Load(std::get<std::filesystem::path>(GameData::DefaultAssetsDir()));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GameData>>(loaded))
        << std::get<std::string>(loaded);
    // This refers into the object owned by `loaded`, which has to stay alive for the whole test.
    const HighwayData& h = std::get<std::unique_ptr<GameData>>(loaded)->highway;
    EXPECT_GE(h.vehicles.size(), 5u);
    for (const TrafficVehicleTemplate& v : h.vehicles) {
        SCOPED_TRACE(v.name);
        EXPECT_GE(v.wheels.size(), 4u);
        EXPECT_FALSE(v.headLights.empty());
        EXPECT_FALSE(v.brakeLights.empty());
        // The sign of a lamp's x tells its side. A lamp at exactly x 0 counts for neither, so a
        // single central indicator fails the check.
        bool left = false, right = false;  // indicators on both sides
        for (const auto& lamp : v.signalLights) {
            left = left || lamp.x < 0.0f;
            right = right || lamp.x > 0.0f;
        }
        EXPECT_TRUE(left && right);
    }
    // More traffic as the levels go up.
    EXPECT_LT(PoolSize(h.carsForFisrtTwoLevels), PoolSize(h.carsForThrirdForthLevels));
    // Both comparisons are strict, so two level groups with pools of the same size fail too.
    EXPECT_LT(PoolSize(h.carsForThrirdForthLevels), PoolSize(h.carsForOtherLevels));
    // Every lane lies on a road of its levels, which fits the stuck check's |x| <= 10.
    for (const auto* set : {&h.roadsForFirstFourLevels, &h.roadsForOtherLevels}) {
        // The lane list is chosen by comparing addresses: the roads of the first four levels go
        // with linesForFisrtTwoLevels, the other roads with linesForOtherLevels.
        const auto& lanes =
            set == &h.roadsForFirstFourLevels ? h.linesForFisrtTwoLevels : h.linesForOtherLevels;
        for (const RoadSegmentTemplate& road : *set) {
            // Half the road plus the barrier trigger's z must stay within 10: a road 16 wide
            // leaves at most 2 for the trigger.
            EXPECT_LE(road.width() * 0.5f + h.barrierTrigger.z, 10.0f) << road.name;
            for (const auto& lane : lanes)
                EXPECT_LT(std::fabs(lane.x), road.width() * 0.5f) << road.name;
        }
    }
    EXPECT_EQ(h.landmarks.size(), 10u);
    EXPECT_FALSE(h.repeating.empty());
    EXPECT_FALSE(h.bridgeStart.empty());
}

TEST(HighwayData, AMalformedFileNamesThePlaceAndTheProblem) {
    using Json = nlohmann::json;
    // `change` edits the parsed shipped file in place, so everything but the one edited value
    // stays as shipped.
    struct Case {
        const char* file;
        std::function<void(Json&)> change;
        const char* error;
    };
    // Indexes in the expected paths count from 0. The lane case moves the second lane to x -20,
    // left of the first, and the error names the lane that is out of order, not its neighbour. A
    // range of 0 fails because the lower limit is 1.
    const Case cases[] = {
        {"traffic.json", [](Json& d) { d["carsForOtherLevels"][0]["trafficCar"] = "Tank"; },
         "traffic.json: /carsForOtherLevels/0/trafficCar: no vehicle named 'Tank'"},
        {"traffic.json", [](Json& d) { d["linesForOtherLevels"][1][0] = -20; },
         "traffic.json: /linesForOtherLevels/1: lanes must go from left to right"},
        {"road.json", [](Json& d) { d["roadsForOtherLevels"][0]["lanes"] = 6; },
         "road.json: /roadsForOtherLevels/0/lanes: the road is wider than 20 units"},
        {"scenery.json", [](Json& d) { d["repeating"][0]["shape"] = "cone"; },
         "scenery.json: /repeating/0/shape: 'cone' is not box, cylinder or sphere"},
        // The bike's cockpit names its parts' shapes as the scenery does.
        {"vehicle/bike_cockpit.json", [](Json& d) { d["handlebar"]["hands"][1]["shape"] = "cone"; },
         "vehicle/bike_cockpit.json: /handlebar/hands/1/shape: 'cone' is not box, cylinder or "
         "sphere"},
        {"vehicle/bike_cockpit.json", [](Json& d) { d["headlight"]["night"]["range"] = 0; },
         "vehicle/bike_cockpit.json: /headlight/night/range: 0 is outside 1 .. 1000"},
    };
    const auto source = std::get<std::filesystem::path>(GameData::DefaultAssetsDir());
    for (const Case& c : cases) {
        // Several cases edit the same file, so the expected error is what tells them apart in a
        // failure.
        SCOPED_TRACE(c.error);
        const auto dir = std::filesystem::temp_directory_path() / "lanesplit-highway-case";
        // Each case uses the same folder, and the copy below would throw on files left by the one
        // before.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(source, dir, std::filesystem::copy_options::recursive);
        // The unnamed input stream is closed by the end of this statement, before the same file is
        // opened for writing.
        Json doc = Json::parse(std::ifstream(dir / c.file));
        // On a mutable document, operator[] adds a missing key instead of failing. If a key used
        // in a case is renamed in the assets, the edit adds a stray member and leaves the real
        // value untouched, so the expected error no longer appears.
        c.change(doc);
        // The file is written back on a single line. That doesn't disturb the expected messages,
        // which give paths and no line or column.
        std::ofstream(dir / c.file) << doc.dump();
        auto loaded = GameData::Load(dir);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_EQ(std::get<std::string>(loaded), c.error);
    }
}

}  // namespace
}  // namespace game
