// NeedleRotationHandler: turns a speedometer needle of the HUD with the
// player's speed, linearly between two marks of the dial and past them when
// the speed leaves the dial's range.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class VX_GamePlay_Handler;

class NeedleRotationHandler : public engine::Behaviour {
public:
    float minimumSpeed = 30.0f;
    float maximumSpeed = 120.0f;
    float minimuimRotation = 60.0f;
    float maximumRotation = -130.0f;
    float calculatedRotation = 0.0f;

    void Start() override;
    void Update() override;

private:
    engine::Ref<VX_GamePlay_Handler> controller_;
};

}  // namespace game
