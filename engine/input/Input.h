// Input: the static facade the game reads input through (keys, mouse buttons,
// pointers and touches, the accelerometer, the game pad and the two steering
// axes). It reads the current InputSystem; without one every query reads as
// nothing pressed, no touches and no tilt.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/MathTypes.h"

namespace engine {

enum class InputAxis {
    Horizontal,  // left/right arrows, A/D and the game pad's x, in [-1, 1]
    Vertical,    // up/down arrows, W/S and the game pad's y, in [-1, 1]
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static const Touch& GetTouch(int index);
    static Vector3 acceleration();
    static Vector2 gamepadAxes();
    /// The game pad's left and right triggers, each 0..1.
    static Vector2 gamepadTriggers();
    /// True in the frame a device (a game pad) went away.
    static bool deviceLost();
    /// A rumble on the game pads that have one; nothing without an input system.
    static void Rumble(float strength, float seconds);
    /// Keyboard and game pad together, clamped to [-1, 1].
    static float GetAxis(InputAxis axis);
};

}  // namespace engine
