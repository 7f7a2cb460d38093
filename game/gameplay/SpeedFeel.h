// SpeedFeel: optional cues of speed on the gameplay camera, each off unless the
// ride settings switch it on: the field of view widens a little with speed, and
// above a speed the view shakes slightly, and the picture streaks towards its edges. It touches
// only what the camera draws (its extra field, eye offset and edge blur), never the field of view
// or the placement the camera handler sets. The gameplay scene's camera area puts it there.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/RideSettings.h"

namespace game {

class SpeedFeel : public engine::Behaviour {
public:
    RideSettings::SpeedFeel settings;

    void LateUpdate() override;

private:
    float time_ = 0.0f;
};

}  // namespace game
