// VehicleSettings: the vehicle package's settings — which mobile control
// scheme and which kind of controller the bike is driven with, and the key
// that switches the camera. The settings panel changes the scheme and stores
// it; the horn button and the pose components read the controller type.
#pragma once

#include "engine/input/KeyCode.h"

namespace sdk {

struct VehicleSettings {
    enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };
    enum class ControllerType { Keyboard = 0, Mobile = 1, Gamepad = 2 };

    /// 0 on-screen keys, 1 tilt, 2 steering wheel, 3 joystick.
    MobileController mobileController = MobileController::TouchScreen;
    ControllerType controllerType = ControllerType::Keyboard;
    engine::KeyCode cameraSwitchKey = engine::KeyCode::V;
};

}  // namespace sdk
