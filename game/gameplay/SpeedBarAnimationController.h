// SpeedBarAnimationController: the HUD's speed number and speed bar. The
// number is the player's speed to the nearest km/h; the bar (the slider on
// the same object) shows where the speed lies between the bar's two ends.
// SpeedBarAnimationController_Mopix is the same gauge for the slower bikes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class VX_GamePlay_Handler;

class SpeedBarAnimationController : public engine::Behaviour {
public:
    SpeedBarAnimationController() = default;

    float minimumSpeed = 30.0f;
    float maximumSpeed = 150.0f;
    engine::Ref<engine::Text> meter_speed;
    float calculatedSliderValue = 0.0f;

    void Start() override;
    void Update() override;

protected:
    SpeedBarAnimationController(float minimum, float maximum)
        : minimumSpeed(minimum), maximumSpeed(maximum) {}

private:
    engine::Ref<VX_GamePlay_Handler> controller_;
    engine::Ref<engine::Slider> bar_;
};

}  // namespace game
