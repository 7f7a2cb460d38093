// BikeInputSource: where the bike controller reads the player's devices from.
// The package's own source reads engine/input; tests and the autopilot may
// put in their own.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/MathTypes.h"

namespace sdk {

class BikeInputSource {
public:
    struct Reading {
        bool throttleKey = false;  // the keys of VehicleSettings::keys
        bool brakeKey = false;
        bool leftKey = false;
        bool rightKey = false;
        float tiltX = 0.0f;              // accelerometer, g to the right
        engine::Vector2 stick{0.0f};     // game pad, x right, y forward, as read
        engine::Vector2 triggers{0.0f};  // game pad, left (brake) and right (throttle), 0..1
    };

    virtual ~BikeInputSource() = default;
    virtual Reading Read() const = 0;
    /// The key went down this frame.
    virtual bool KeyDown(engine::KeyCode key) const = 0;
};

}  // namespace sdk
