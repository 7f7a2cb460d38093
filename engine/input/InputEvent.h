// InputEvent: one change fed to the InputSystem (a key, a button, a pointer, the
// accelerometer, the stick). The InputSystem queues them; a recorder hears the
// ones each frame applied, and a replay feeds them back in the same frames.
#pragma once

#include <cstdint>

#include "engine/math/MathTypes.h"

namespace engine {

struct InputEvent {
    enum class Kind : uint8_t {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        MouseMove,
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        Acceleration,
        Gamepad,
        GamepadTriggers,
        DeviceLost,
        ReleaseAll,
    };
    static constexpr int kKinds = static_cast<int>(Kind::ReleaseAll) + 1;

    Kind kind = Kind::KeyDown;
    int code = 0;  // key, button or pointer id
    Vector3 value{0.0f};
};

}  // namespace engine
