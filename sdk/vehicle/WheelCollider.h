// WheelCollider: one of the bike's wheels as the vehicle package knows it — the
// point it turns about and its radius, from which its model rolls with the
// bike's speed (a larger wheel turns slower). The bike controller is the tyre
// model and keeps the body on the road itself, so the wheel takes no part in
// the physics step. The garage's wheel swap puts a new model under it and sets
// the radius from that model's size.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace sdk {

class BikeController;

class WheelCollider final : public engine::Behaviour {
public:
    /// Metres.
    float radius = 0.3f;
    /// What rolls: turned about the wheel's own x axis. The first child when not set.
    engine::Ref<engine::Transform> model;

    /// Degrees rolled so far, 0..360.
    float rolled() const { return rolled_; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<BikeController> bike_;
    float rolled_ = 0.0f;
};

}  // namespace sdk
