// SpeedBarAnimationController_Mopix: the speed number and bar for the slower
// bike class, whose bar spans 30 to 50 km/h.
#pragma once

#include "game/gameplay/SpeedBarAnimationController.h"

namespace game {

class SpeedBarAnimationController_Mopix final : public SpeedBarAnimationController {
public:
    SpeedBarAnimationController_Mopix() : SpeedBarAnimationController(30.0f, 50.0f) {}
};

}  // namespace game
