// RideAreas: the gameplay scene's areas for sound, the rider's controls and
// gauges, the revive countdown, the results screen, the floating scores and
// the tutorial. Each is a GameplayArea the scene's list of areas calls; they
// read their values from the ride settings and their widgets' places from the
// gameplay layout.
#pragma once

#include "game/scenes/GameplaySceneContext.h"

namespace engine {
class GameObject;
}

namespace game {

class RideAreas {
public:
    /// The persistent sound manager with its three sources.
    static void Sound(GameplaySceneContext& c);
    /// Steering, throttle, brake and horn buttons, the speed bar, the needle dial,
    /// the distance bar and the floating near-miss scores on the HUD.
    static void RiderControls(GameplaySceneContext& c);
    /// The NITRO and TURBO buttons with their charge rings, shown on a bike that has them.
    static void BoostControls(GameplaySceneContext& c);
    /// The sound-volume slider and the graphics buttons of the pause menu's options.
    static void PauseSettings(GameplaySceneContext& c);
    /// The revive offer's countdown.
    static void ReviveCountdown(GameplaySceneContext& c);
    /// The victory splash and the results panel on their own canvas.
    static void Results(GameplaySceneContext& c);
    /// The tutorial's text bar, pointers and highlights, and its road volumes.
    static void Tutorial(GameplaySceneContext& c);

    /// The rider's pose on a bike template: its handlebar turns and its riding model
    /// leans with the steering.
    static void AddRiderPose(const GameData& data, engine::GameObject& bike);
};

}  // namespace game
