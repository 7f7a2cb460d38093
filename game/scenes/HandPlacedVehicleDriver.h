// HandPlacedVehicleDriver: drives one of the few traffic vehicles the gameplay
// scene places by hand while the scene has no traffic pool: a kinematic box on
// the traffic layer moving straight along its lane at a steady speed. It hides
// itself in the tutorial run, which has no traffic, and lists itself with the
// run controller's traffic so the results screen can silence it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class HandPlacedVehicleDriver : public engine::Behaviour {
public:
    /// Units per second along +z.
    float speed = 0.0f;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> rigid_;
};

}  // namespace game
