// PointerEventData: what the UISystem tells a pointer receiver about the
// pointer (which one, where it is now and where it went down), in screen pixels.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    /// Movement since the last frame.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    bool dragging = false;
};

}  // namespace engine
