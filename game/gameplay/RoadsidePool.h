// RoadsidePool: the pieces that stand along the verges (trees, signs, buildings,
// gantries over the road), a fixed pool that leapfrogs ahead as the camera
// passes them, so the roadside is never bare and nothing is made during a run.
// The gameplay scene's scenery area builds the pieces and hands them over.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class RoadsidePool : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> pieces;
    /// The pool's whole length along the road: a piece left behind moves on by it.
    float span = 0.0f;
    /// How far behind the camera a piece goes before it moves on.
    float behind = 30.0f;
    /// What the pieces keep ahead of: the main camera, found on first use.
    engine::Ref<engine::Transform> reference;

    void LateUpdate() override;
};

}  // namespace game
