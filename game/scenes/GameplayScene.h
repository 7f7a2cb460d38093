// GameplayScene: builds the gameplay scene (build index 3) from the game's data,
// area by area. Each area is one function in its own file; the list in
// GameplayScene.cpp is the one place that says which areas make the scene and
// in which order, so new areas (the traffic and road pools, the camera, the
// sound manager, rider controls, results and tutorial) join by adding a line.
#pragma once

#include "game/scenes/GameplaySceneContext.h"

namespace engine {
class Scene;
}

namespace game {

using GameplayArea = void (*)(GameplaySceneContext& context);

class GameplayScene {
public:
    static constexpr int kBuildIndex = 3;

    /// Registers the scene's builder; `data` and `prefabs` must outlive the runtime.
    static void Register(const GameData& data, const ScenePrefabs& prefabs);
    /// Builds the scene's objects into the scene being loaded.
    static void Build(const GameData& data, const ScenePrefabs& prefabs);

    // The areas, in the order they are built.
    static void Systems(GameplaySceneContext& c);
    /// Sky, fog, ambient light, sun or moon, street lamps and rain for the level's time of day.
    static void Lighting(GameplaySceneContext& c);
    static void Scenery(GameplaySceneContext& c);
    /// Trees, signs, buildings and gantries along the verges, recycled ahead.
    static void Roadside(GameplaySceneContext& c);
    static void RoadsideTriggers(GameplaySceneContext& c);
    static void Hud(GameplaySceneContext& c);
    static void Panels(GameplaySceneContext& c);
    static void BikeAndSpawn(GameplaySceneContext& c);
};

}  // namespace game
