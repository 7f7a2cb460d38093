// HighwayAreas: the gameplay scene's areas for the endless highway — the road
// segment pool on the ground, the traffic pool with the level's lane markers
// and vehicle mixes, and the first-person camera with its listener, mirrors,
// snow and crash animation. Each is a GameplayArea the scene's list of areas
// calls; they read their values from the highway data and the gameplay layout.
#pragma once

#include "game/scenes/GameplaySceneContext.h"

namespace game {

class HighwayAreas {
public:
    /// The ground, the level's road segment templates, the light-map copier and the pool.
    static void Road(GameplaySceneContext& c);
    /// Both lane sets, the three vehicle mixes and the pool that picks among them.
    static void Traffic(GameplaySceneContext& c);
    /// The main camera: first-person handler, crash animation, mirrors and snow.
    static void Camera(GameplaySceneContext& c);
};

}  // namespace game
