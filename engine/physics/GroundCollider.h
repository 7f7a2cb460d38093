// GroundCollider: an endless flat floor through its object's position, facing
// the object's up axis. The road scene puts one at y = 0 on the ground layer;
// being a true plane it has no far edge for a bike to ride off.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class GroundCollider final : public Collider {
public:
    GroundCollider() = default;

    /// A box reaching far out along the plane, 1 unit deep below it.
    Bounds bounds() const override;
};

}  // namespace engine
