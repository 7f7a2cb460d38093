// The gameplay scene's road-side areas: the level scenery and the triggers along
// the road — checkpoints, spinning coins, gems and scenery generators.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/GameData.h"
#include "game/gameplay/CoinsTriggerHandler.h"
#include "game/gameplay/Level_Generator.h"
#include "game/gameplay/Patch_Generator.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SceneLooks.h"

namespace game {
namespace {

// Scenery of the placeholder road: the start arch, the landmark of each level and
// the repeating roadside section. Colours only tell them apart.
const engine::Color kLandmarkColour{0.55f, 0.5f, 0.45f, 1.0f};
const engine::Color kSectionColour{0.25f, 0.45f, 0.25f, 1.0f};
const engine::Color kCoinColour{1.0f, 0.8f, 0.1f, 1.0f};

engine::GameObject& Block(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                          engine::Vector3 size, engine::Color colour, bool active = true) {
    engine::GameObject& go =
        engine::GameObject::Create({.name = name, .parent = parent, .active = active});
    go.transform().SetPosition(at);
    SceneLooks::Model(go, SceneLooks::Shape::Box, size, colour);
    return go;
}

int RoadsideLayer(const GameplaySceneContext& c) {
    const int layer = c.data.layers.Find("Roadside");
    return layer < 0 ? 0 : layer;
}

template <class Each>
void AlongRoad(const RoadsideSeries& s, Each&& each) {
    int i = 0;
    for (float z = s.firstZ; z <= s.lastZ; z += s.every)
        each(i++, z);
}

engine::GameObject& Trigger(const GameplaySceneContext& c, const std::string& name, const char* tag,
                            engine::Transform& parent, engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject& go = engine::GameObject::Create(
        {.name = name, .parent = &parent, .tag = tag, .layer = RoadsideLayer(c), .position = at});
    go.AddComponent<engine::BoxCollider>(size, engine::Vector3(0.0f), /*trigger=*/true);
    return go;
}

}  // namespace

void GameplayScene::Scenery(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    auto level = [&](const char* name, float height) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(name);
        engine::GameObject& start =
            Block("StartSection", &root.transform(), {0, 0, 0}, {l.roadWidth + 4.0f, height, 2.0f},
                  kLandmarkColour, false);
        engine::GameObject& generator =
            engine::GameObject::Create({.name = "LevelGenerator",
                                        .parent = &root.transform(),
                                        .position = {0.0f, height * 0.5f, l.roadStartZ + 60.0f}});
        generator.AddComponent<Level_Generator>().startSection = start;
        return root;
    };
    c.controller->simpleLevel = level("SimpleLevel", 6.0f);
    c.controller->bridgeLevel = level("BridgeLevel", 12.0f);
}

void GameplayScene::RoadsideTriggers(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::GameObject& root = engine::GameObject::Create("Roadside");
    engine::Transform& r = root.transform();
    const float side = l.roadWidth * 0.5f + l.sceneryOffset;

    AlongRoad(l.checkpoints, [&](int i, float z) {
        Trigger(c, "CheckPoint_" + std::to_string(i + 1), "CheckPoint", r,
                {0.0f, l.checkpoints.size.y * 0.5f, z}, l.checkpoints.size);
    });
    // Coins and gems lie in the lanes of the level's road.
    const std::vector<engine::Vector2>& lanes =
        c.level <= 4 ? c.data.highway.linesForFisrtTwoLevels : c.data.highway.linesForOtherLevels;
    AlongRoad(l.coins, [&](int i, float z) {
        const float x = lanes[static_cast<size_t>(i) % lanes.size()].x;
        engine::GameObject& coin =
            Trigger(c, "Coin_" + std::to_string(i + 1), "Coin", r, {x, 1.0f, z}, l.coins.size);
        // An upright disc facing the rider that spins about its own centre; the
        // trigger around it stays still.
        engine::GameObject& face = engine::GameObject::Create(
            {.name = "Face", .parent = &coin.transform(), .layer = coin.layer()});
        engine::GameObject& disc =
            SceneLooks::Model(face, SceneLooks::Shape::Cylinder, {0.9f, 0.12f, 0.9f}, kCoinColour);
        disc.transform().SetLocalRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
        auto& spin = face.AddComponent<CoinsTriggerHandler>();
        spin.centerPoint = face.transform();
        spin.rotationSpeed = c.data.highway.coinSpin;
    });
    AlongRoad(l.gems, [&](int i, float z) {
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
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        const float height = 8.0f + 2.0f * static_cast<float>(level);
        landmarks.emplace_back(Block("Landmark_" + std::to_string(level), &scenery.transform(),
                                     {side, height * 0.5f, 0}, {6.0f, height, 6.0f},
                                     kLandmarkColour, false));
    }
    engine::GameObject& continuous = Block("ContinuousPatch", &scenery.transform(), {side, 3.0f, 0},
                                           {4.0f, 6.0f, 40.0f}, kSectionColour, false);
    AlongRoad(l.generators, [&](int i, float z) {
        engine::GameObject& g = Trigger(c, "Generator_" + std::to_string(i + 1), "Generator", r,
                                        {0.0f, l.generators.size.y * 0.5f, z}, l.generators.size);
        auto& patch = g.AddComponent<Patch_Generator>();
        patch.iconicPatch = landmarks;
        patch.continousPatch = continuous;
        engine::GameObject& at =
            engine::GameObject::Create({.name = "PatchPoint",
                                        .parent = &g.transform(),
                                        .position = {side, 0.0f, l.patchAhead}});
        patch.iconicPos = at.transform();
        patch.continousSpaenPoint = at.transform();
    });
}

}  // namespace game
