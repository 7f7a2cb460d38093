// The gameplay scene's road-side areas: the level scenery and the triggers along
// the road — checkpoints, spinning coins, gems and scenery generators.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/GameData.h"
#include "game/content/HighwayData.h"
#include "game/gameplay/CoinsTriggerHandler.h"
#include "game/gameplay/Level_Generator.h"
#include "game/gameplay/Patch_Generator.h"
#include "game/gameplay/RoadsidePool.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SceneLooks.h"

namespace game {
namespace {

const engine::Color kCoinColour{1.0f, 0.8f, 0.1f, 1.0f};
const engine::Color kCheckpointPost{0.85f, 0.1f, 0.1f, 1.0f};

// A scenery section from its shapes, hidden until a generator puts it in place.
engine::GameObject& Section(const std::string& name, engine::Transform* parent,
                            const ScenerySection& parts) {
    // The root alone is created inactive and the parts hang under it, so activating the root
    // brings up the whole section.
    engine::GameObject& root =
        engine::GameObject::Create({.name = name, .parent = parent, .active = false});
    for (size_t i = 0; i < parts.size(); ++i) {
        const SceneryPart& p = parts[i];
        engine::GameObject& part =
            engine::GameObject::Create({.name = "Part_" + std::to_string(i + 1),
                                        .parent = &root.transform(),
                                        .position = p.at,
                                        .scale = p.size});
        SceneLooks::Show(part, SceneLooks::ShapeOf(p.shape), p.color);
    }
    return root;
}

// Find gives a negative number for a name it doesn't know; such a result falls back to layer 0, so
// the objects still get a valid layer.
int RoadsideLayer(const GameplaySceneContext& c) {
    const int layer = c.data.layers.Find("Roadside");
    return layer < 0 ? 0 : layer;
}

// Calls `each` with a running index from 0 and the distance, both ends included: firstZ 100, lastZ
// 200 and every 50 give (0, 100), (1, 150) and (2, 200). `every` must be above zero or the loop
// would not advance; a lastZ below firstZ gives no calls.
template <class Each>
void AlongRoad(const RoadsideSeries& s, Each&& each) {
    int i = 0;
    for (float z = s.firstZ; z <= s.lastZ; z += s.every)
        each(i++, z);
}

// The box is centred on the object, so `at` is the middle of the trigger and not its foot. Callers
// that want it standing on the road pass half its height as y.
engine::GameObject& Trigger(const GameplaySceneContext& c, const std::string& name, const char* tag,
                            engine::Transform& parent, engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject& go = engine::GameObject::Create(
        {.name = name, .parent = &parent, .tag = tag, .layer = RoadsideLayer(c), .position = at});
    go.AddComponent<engine::BoxCollider>(size, engine::Vector3(0.0f), /*trigger=*/true);
    return go;
}

}  // namespace

// Builds the roots of both level kinds whatever the level is and hands them to the controller.
// Roadside is not in the scene's list of areas; it is run from here.
void GameplayScene::Scenery(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    auto level = [&](const char* name, const ScenerySection& startParts) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(name);
        engine::GameObject& start = Section("StartSection", &root.transform(), startParts);
        engine::GameObject& generator =
            engine::GameObject::Create({.name = "LevelGenerator",
                                        .parent = &root.transform(),
                                        .position = {0.0f, 0.0f, l.roadStartZ + 60.0f}});
        generator.AddComponent<Level_Generator>().startSection = start;
        return root;
    };
    c.controller->simpleLevel = level("SimpleLevel", c.data.highway.simpleStart);
    c.controller->bridgeLevel = level("BridgeLevel", c.data.highway.bridgeStart);
    Roadside(c);
}

// Lines up a fixed number of pieces along the road and gives them to the pool. Without kinds or
// level rows nothing is made, not even the pool.
void GameplayScene::Roadside(GameplaySceneContext& c) {
    const HighwayData::Roadside& r = c.data.highway.roadside;
    if (r.kinds.empty() || r.levels.empty()) return;
    // Levels count from 1 and rows from 0. Levels past the last row reuse it: with 3 rows, level 2
    // takes row 1 and level 7 takes row 2.
    const std::vector<int>& kinds = r.levels[static_cast<size_t>(
        std::clamp(c.level, 1, static_cast<int>(r.levels.size())) - 1)];
    const std::vector<RoadSegmentTemplate>& roads =
        c.level <= 4 ? c.data.highway.roadsForFirstFourLevels : c.data.highway.roadsForOtherLevels;
    // Distance of a piece from the road's centre line, taken from the first road template, or from
    // the layout when there is none. A width of 20, a barrier z of 1 and an offset of 3 give 10 +
    // 1 + 3 = 14.
    const float edge = (roads.empty() ? c.layout.roadWidth : roads.front().width()) * 0.5f +
                       c.data.highway.barrierTrigger.z + r.offset;
    const float snow = c.data.lighting.For(static_cast<int>(c.controller->dayOrNight)).snowOnTops;
    engine::GameObject& root = engine::GameObject::Create("RoadsideScenery");
    auto& pool = root.AddComponent<RoadsidePool>();
    // Gaps between minGap and maxGap in a fixed sequence of the level's own, so the
    // game's seeded random stream is untouched; sides alternate.
    float z = c.layout.roadStartZ + 40.0f;
    // Starting from the level number gives each level the same gaps on every build.
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(c.level);
    for (int i = 0; i < r.pool; ++i) {
        // The hash carries over from piece to piece, so changing the order or the mixing moves all
        // pieces that follow. Sixteen of its bits are scaled to 0 to 1: 32768 gives about 0.5,
        // which with gaps of 10 to 20 means about 15 units.
        h = (h ^ static_cast<uint32_t>(i)) * 16777619u;
        const float t = static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f;
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // The level's row holds indices into `r.kinds` and is repeated along the pool: a row of
        // {2, 0} gives kinds 2, 0, 2, 0. The row must not be empty, and its indices must exist.
        const auto& [name, parts] =
            r.kinds[static_cast<size_t>(kinds[static_cast<size_t>(i) % kinds.size()])];
        engine::GameObject& piece = engine::GameObject::Create(
            {.name = name, .parent = &root.transform(), .position = {side * edge, 0.0f, z}});
        // Snow lies on the piece's top part (a crown, a roof, a sign's edge).
        size_t top = 0;
        // Compares upper edges, not centres: a trunk at y 1 and 2 high ends at 2, a crown at y 3
        // and 2 high ends at 4, so the crown wins. On a tie the earlier part stays.
        for (size_t k = 1; k < parts.size(); ++k) {
            if (parts[k].at.y + parts[k].size.y * 0.5f > parts[top].at.y + parts[top].size.y * 0.5f)
                top = k;
        }
        for (size_t k = 0; k < parts.size(); ++k) {
            const SceneryPart& p = parts[k];
            const engine::Color colour =
                k == top ? engine::Color::Lerp(p.color, engine::Color::White(), snow) : p.color;
            // The sideways offset is mirrored on the left side, so a part that reaches over the
            // road does so from both verges.
            engine::GameObject& part =
                engine::GameObject::Create({.name = "Part_" + std::to_string(k + 1),
                                            .parent = &piece.transform(),
                                            .position = {p.at.x * side, p.at.y, p.at.z},
                                            .scale = p.size});
            SceneLooks::Show(part, SceneLooks::ShapeOf(p.shape), colour);
        }
        pool.pieces.emplace_back(piece.transform());
        z += r.minGap + (r.maxGap - r.minGap) * t;
    }
    // The gap after the last piece is counted too: gaps of 10, 12 and 14 give 36. Repeating the
    // row at that distance therefore leaves a regular gap where it joins. The start subtracted
    // here must match the one `z` began with.
    pool.span = z - (c.layout.roadStartZ + 40.0f);
}

void GameplayScene::RoadsideTriggers(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::GameObject& root = engine::GameObject::Create("Roadside");
    engine::Transform& r = root.transform();
    // Positive, so the patch points below all lie on the same side of the road.
    const float side = l.roadWidth * 0.5f + l.sceneryOffset;

    // Each checkpoint is a chequered banner on two posts across the level's road.
    const std::vector<RoadSegmentTemplate>& roads =
        c.level <= 4 ? c.data.highway.roadsForFirstFourLevels : c.data.highway.roadsForOtherLevels;
    // Two units wider than the road, so each post stands one unit outside its edge: a width of 10
    // gives 12, with posts at -6 and 6.
    const float span = (roads.empty() ? l.roadWidth : roads.front().width()) + 2.0f;
    AlongRoad(l.checkpoints, [&](int i, float z) {
        engine::GameObject& gate =
            Trigger(c, "CheckPoint_" + std::to_string(i + 1), "CheckPoint", r,
                    {0.0f, l.checkpoints.size.y * 0.5f, z}, l.checkpoints.size);
        // The gate's centre is half its height above the road, so this is road level in the gate's
        // own space. The posts, 6 high, are centred 3 above it to stand on the ground.
        const float ground = -l.checkpoints.size.y * 0.5f;
        for (float post : {-0.5f, 0.5f}) {
            SceneLooks::Model(gate, SceneLooks::Shape::Box, {0.3f, 6.0f, 0.3f}, kCheckpointPost)
                .transform()
                .SetLocalPosition({post * span, ground + 3.0f, 0.0f});
        }
        engine::GameObject& banner = SceneLooks::Model(gate, SceneLooks::Shape::Box,
                                                       {span, 1.0f, 0.15f}, engine::Color::White());
        banner.transform().SetLocalPosition({0.0f, ground + 5.6f, 0.0f});
        engine::Material& look = banner.GetComponent<engine::MeshRenderer>()->material();
        look.texture = "checker";
        // The scale follows the banner's width and height, so the chequers keep their proportions
        // on wider roads.
        look.textureScale = {span, 1.0f};
    });
    // Coins and gems lie in the lanes of the level's road.
    const std::vector<engine::Vector2>& lanes =
        c.level <= 4 ? c.data.highway.linesForFisrtTwoLevels : c.data.highway.linesForOtherLevels;
    AlongRoad(l.coins, [&](int i, float z) {
        // Coins go through the lanes in turn and start over: with 3 lanes, coin 3 is back in lane
        // 0. The list must not be empty.
        const float x = lanes[static_cast<size_t>(i) % lanes.size()].x;
        engine::GameObject& coin =
            Trigger(c, "Coin_" + std::to_string(i + 1), "Coin", r, {x, 1.0f, z}, l.coins.size);
        // An upright disc facing the rider that spins about its own centre; the
        // trigger around it stays still.
        engine::GameObject& face = engine::GameObject::Create(
            {.name = "Face", .parent = &coin.transform(), .layer = coin.layer()});
        engine::GameObject& disc =
            SceneLooks::Model(face, SceneLooks::Shape::Cylinder, {0.9f, 0.12f, 0.9f}, kCoinColour);
        // The tilt sits on the disc and not on the face, which leaves the face's rotation free for
        // the spin.
        disc.transform().SetLocalRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
        auto& spin = face.AddComponent<CoinsTriggerHandler>();
        spin.centerPoint = face.transform();
        spin.rotationSpeed = c.data.highway.coinSpin;
    });
    AlongRoad(l.gems, [&](int i, float z) {
        // One lane further than the coin of the same index, so the two series do not run through
        // the lanes in step.
        const float x = lanes[static_cast<size_t>(i + 1) % lanes.size()].x;
        engine::GameObject& gem =
            Trigger(c, "Gem_" + std::to_string(i + 1), "Gems", r, {x, 1.0f, z}, l.gems.size);
        SceneLooks::Model(gem, SceneLooks::Shape::Sphere, l.gems.size,
                          engine::Color{0.3f, 0.9f, 1.0f, 1.0f});
    });

    // Scenery brought in by the generator triggers: one landmark per level, then the
    // repeating section, each placed patchAhead units beyond its trigger.
    engine::GameObject& scenery = engine::GameObject::Create("Patches");
    std::vector<engine::Ref<engine::GameObject>> landmarks;
    const std::vector<ScenerySection>& landmarkParts = c.data.highway.landmarks;
    for (size_t level = 0; level < landmarkParts.size(); ++level) {
        landmarks.emplace_back(Section("Landmark_" + std::to_string(level + 1),
                                       &scenery.transform(), landmarkParts[level]));
    }
    engine::GameObject& continuous =
        Section("ContinuousPatch", &scenery.transform(), c.data.highway.repeating);
    AlongRoad(l.generators, [&](int i, float z) {
        engine::GameObject& g = Trigger(c, "Generator_" + std::to_string(i + 1), "Generator", r,
                                        {0.0f, l.generators.size.y * 0.5f, z}, l.generators.size);
        auto& patch = g.AddComponent<Patch_Generator>();
        // Each generator refers to the same landmark and section objects; no copies of the scenery
        // are made per trigger.
        patch.iconicPatch = landmarks;
        patch.continousPatch = continuous;
        // As a child of the trigger, the point undoes the trigger's lift: with a height of 4 the
        // trigger is at y 2 and the point at -2 within it, which is road level. Landmark and
        // repeating section share this point.
        engine::GameObject& at = engine::GameObject::Create(
            {.name = "PatchPoint",
             .parent = &g.transform(),
             // on the ground beside the road
             .position = {side, -l.generators.size.y * 0.5f, l.patchAhead}});
        patch.iconicPos = at.transform();
        patch.continousSpaenPoint = at.transform();
    });
}

}  // namespace game
