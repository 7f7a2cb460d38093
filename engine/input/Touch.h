// Touch: one pointer on the screen (a finger, or the mouse fed as pointer 0)
// as the game reads it through Input::GetTouch. Positions are in screen
// pixels with (0, 0) at the bottom-left corner, like the UI.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // moved since the last frame
    Stationary,  // held without moving since the last frame
    Ended,       // lifted this frame; gone next frame
    Canceled,    // taken away by the system (focus lost); gone next frame
};

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    /// Movement since the last frame.
    Vector2 deltaPosition{0.0f};
    /// Where the pointer went down.
    Vector2 pressPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
