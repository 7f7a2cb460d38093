// VX_DynamicScore_Handler: the floating near-miss score of the gameplay HUD.
// Only the side of a near miss, which the player's near-miss event carries, is
// here yet; the pool of floating texts and their sound come with the results
// work.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class VX_DynamicScore_Handler : public engine::Behaviour {
public:
    enum class Side { Left = 0, Right = 1, Center = 2 };
};

}  // namespace game
