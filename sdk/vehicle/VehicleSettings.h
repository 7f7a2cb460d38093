// VehicleSettings: the vehicle package's settings — which mobile control
// scheme and which kind of controller the bike is driven with, the key
// that switches the camera and the keys that drive. The settings panel changes the scheme and
// stores it; the horn button and the pose components read the controller type.
#pragma once

#include <vector>

#include "engine/input/KeyCode.h"

namespace sdk {

struct VehicleSettings {
    enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };
    enum class ControllerType { Keyboard = 0, Mobile = 1, Gamepad = 2 };

    /// 0 on-screen keys, 1 tilt, 2 steering wheel, 3 joystick.
    MobileController mobileController = MobileController::TouchScreen;
    ControllerType controllerType = ControllerType::Keyboard;
    engine::KeyCode cameraSwitchKey = engine::KeyCode::V;

    /// The keys that drive the bike; the game sets them from the player's bindings.
    struct DriveKeys {
        std::vector<engine::KeyCode> throttle{engine::KeyCode::W, engine::KeyCode::UpArrow};
        std::vector<engine::KeyCode> brake{engine::KeyCode::S, engine::KeyCode::DownArrow,
                                           engine::KeyCode::Space};
        std::vector<engine::KeyCode> left{engine::KeyCode::A, engine::KeyCode::LeftArrow};
        std::vector<engine::KeyCode> right{engine::KeyCode::D, engine::KeyCode::RightArrow};
    };
    DriveKeys keys;
};

}  // namespace sdk
