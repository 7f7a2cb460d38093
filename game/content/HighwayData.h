// HighwayData: the editor values of the highway (assets/traffic.json,
// assets/road.json and assets/scenery.json): the lane markers of both lane sets, the traffic
// vehicle templates with their looks, lights, wheels and engine clips, the three vehicle mixes, the
// pool's distances, the road segment templates of both road sets, the scenery sections and the look
// of the barriers, coins and bomb. GameData loads it; the scene builders make the traffic and road
// templates from it.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {
class AudioClipLibrary;
class JsonReader;
}  // namespace engine

namespace game {

/// One box of a vehicle's look, in the vehicle's own space (y up from the road).
struct VehiclePart {
    engine::Vector3 size{1.0f};
    engine::Vector3 at{0.0f};
    engine::Color color = engine::Color::White();
    /// Takes the vehicle's paint (its body panels) instead of its own colour.
    bool painted = false;
};

/// One shape of a scenery section, in the section's own space.
struct SceneryPart {
    enum class Shape { Box, Cylinder, Sphere };
    /// The optional "shape" of a part's entry at `at`: "box" (also when absent),
    /// "cylinder" or "sphere". False, with the reader's error, for any other name.
    /// The scenery and the bike's cockpit read their parts' shapes with it.
    static bool ReadShape(engine::JsonReader& r, const nlohmann::json& entry, const std::string& at,
                          Shape& out);

    Shape shape = Shape::Box;
    engine::Vector3 size{1.0f};
    engine::Vector3 at{0.0f};
    engine::Color color = engine::Color::White();
};
using ScenerySection = std::vector<SceneryPart>;

struct TrafficVehicleTemplate {
    std::string name;
    /// Kilograms; the bike weighs about 220.
    float mass = 1200.0f;
    /// Top speed in units per second; each placement draws from 1 to 1.5 times it.
    float maximumSpeed = 10.0f;
    std::string engineSoundName;
    engine::AudioClipPtr engineSound;
    /// The body box, standing on the road and centred on x = 0, z = 0.
    engine::Vector3 size{2.0f, 1.5f, 4.5f};
    std::vector<VehiclePart> parts;
    /// Paints its painted parts take, one drawn at each placement; none keeps their
    /// colour (a taxi stays yellow).
    std::vector<engine::Color> paints;
    float wheelRadius = 0.35f;
    float wheelWidth = 0.25f;
    std::vector<engine::Vector3> wheels;
    /// Lamp places; an indicator's x decides its side (below 0 left, above 0 right).
    std::vector<engine::Vector3> headLights;
    std::vector<engine::Vector3> brakeLights;
    std::vector<engine::Vector3> signalLights;
};

struct TrafficMixRow {
    /// Index into HighwayData::vehicles.
    int vehicle = 0;
    int frequence = 1;
};

struct RoadSegmentTemplate {
    std::string name;
    float length = 60.0f;
    int lanes = 4;
    float laneWidth = 3.5f;
    engine::Color asphalt{0.24f, 0.24f, 0.26f, 1.0f};
    /// Width of the verge strip beyond each barrier.
    float verge = 4.0f;
    engine::Color vergeColor{0.3f, 0.42f, 0.22f, 1.0f};
    float barrierHeight = 0.9f;
    engine::Color barrierColor{0.72f, 0.74f, 0.76f, 1.0f};
    /// Spacing of the guard-rail posts; 0 for none.
    float postsEvery = 4.0f;
    /// Spacing of the lamp posts; 0 for none.
    float lampEvery = 0.0f;
    float width() const { return static_cast<float>(lanes) * laneWidth; }
};

class HighwayData {
public:
    // The traffic pool.
    int maxTrafficRange = 250;
    int minRangeForFirstTwoLevels = 20;
    int minRangeForThirdForthLevels = 40;
    int minRangeForOtherLevels = 60;
    /// Lane markers (x, y), left to right: levels 1 to 4 and levels 5 and up.
    std::vector<engine::Vector2> linesForFisrtTwoLevels;
    std::vector<engine::Vector2> linesForOtherLevels;
    std::vector<TrafficVehicleTemplate> vehicles;
    std::vector<TrafficMixRow> carsForFisrtTwoLevels;
    std::vector<TrafficMixRow> carsForThrirdForthLevels;
    std::vector<TrafficMixRow> carsForOtherLevels;

    // The road pool.
    int roadAmountInPool = 10;
    bool automaticRoadLength = true;
    float manualRoadLength = 60.0f;
    /// Where the first segment of the chain starts.
    float firstSegmentZ = -60.0f;
    std::vector<RoadSegmentTemplate> roadsForFirstFourLevels;
    std::vector<RoadSegmentTemplate> roadsForOtherLevels;
    /// The invisible barrier triggers beside the road edges.
    engine::Vector3 barrierTrigger{2.0f, 4.0f, 0.3f};  // width, height, gap to the road edge

    // Scenery (assets/scenery.json): the start sections across the road (the plain one
    // and the bridge of levels 5 and 7), one landmark per level and the section that
    // repeats beside the road.
    ScenerySection simpleStart;
    ScenerySection bridgeStart;
    std::vector<ScenerySection> landmarks;
    ScenerySection repeating;
    /// What stands along the verges every few tens of metres (trees, signs,
    /// buildings, gantries over the road), a pool of pieces recycled ahead.
    struct Roadside {
        float minGap = 20.0f, maxGap = 40.0f;  // between pieces, metres
        int pool = 24;
        float offset = 4.0f;  // from the road's edge to a piece's place
        /// The kinds of piece, by name; a piece's x is mirrored on the left side.
        std::vector<std::pair<std::string, ScenerySection>> kinds;
        /// Indices into kinds that each level shows, level 1 first.
        std::vector<std::vector<int>> levels;
    } roadside;

    // Pickups and the bomb.
    float coinSpin = 180.0f;
    VehiclePart bomb;
    engine::Color bombLightColor = engine::Color::Red();

    /// Reads traffic.json, road.json and scenery.json from `assetsDir`; false with the first
    /// problem as "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
    /// Looks up every vehicle's engine clip; the first missing one as an error text.
    std::string ResolveClips(const engine::AudioClipLibrary& library, const std::string& fileName);
};

}  // namespace game
