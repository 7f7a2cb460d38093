// ShowroomStand: turns the garage's stand slowly about its upright axis on real
// time, so the bike on it shows every side. The showroom copies stand on it as
// its children. The main menu's showroom area makes it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ShowroomStand : public engine::Component {
public:
    /// Degrees per second.
    float turnSpeed = 20.0f;

    void Update() override;
};

}  // namespace game
