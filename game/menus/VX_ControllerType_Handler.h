// VX_ControllerType_Handler: one button of the settings panel's control choice
// (on-screen keys or tilt). Clicking it sets the vehicle package's control mode;
// its third child marks the button whose mode is in use. The choice is stored
// only when the settings are saved.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class VX_ControllerType_Handler : public engine::Behaviour {
public:
    enum class controllerType { keypad = 0, accelerometer = 1 };

    controllerType _controllerType = controllerType::keypad;

    void OnClick();
    /// Shows the in-use mark when the package's mode is this button's.
    void Refresh();

    void OnEnable() override;
};

}  // namespace game
