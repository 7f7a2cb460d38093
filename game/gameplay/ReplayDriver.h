// ReplayDriver: the replay's hand in the frame's updates. The app makes it, for
// `--replay`, where it would make the autopilot (an object kept across scene
// loads, made right after the launch starts), so that it updates at the
// autopilot's place in the order and makes the clicks the autopilot made when
// the autopilot made them. Everything else of the replay is ReplayPlayback's.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ReplayDriver : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace game
