// GhostArea: the gameplay scene's areas for the run's recording (first, before
// anything draws from the random source) and the ghost of the best run (after
// the HUD). Each is a GameplayArea in the scene's list.
#pragma once

#include "game/scenes/GameplaySceneContext.h"

namespace game {

class GhostArea {
public:
    /// Reseeds the game's random source for the run and makes its recorder.
    static void Recording(GameplaySceneContext& c);
    /// The ghost with its gap on the HUD.
    static void Ghost(GameplaySceneContext& c);
};

}  // namespace game
