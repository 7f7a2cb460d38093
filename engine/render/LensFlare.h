// LensFlare: the streaks and rings a bright lamp makes in the camera's lens.
// The headlight flare handler keeps colour and brightness in step with its
// light; the renderer draws the flare on screen when its object is in view.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class LensFlare final : public Component {
public:
    Color color = Color::White();
    /// 1 is a normal flare; 0 draws nothing.
    float brightness = 1.0f;
};

}  // namespace engine
