// VX_BoundsExtensionScript: box geometry for the traffic pool's clipping
// test — does one box hold the point of another box nearest to a transform.
#pragma once

#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"

namespace game {

class VX_BoundsExtensionScript {
public:
    /// Takes the point of `target` closest to `t`'s position (the position
    /// itself when it lies inside `target`) and returns whether `bounds` holds it.
    static bool ContainBounds(const engine::Transform& t, const engine::Bounds& bounds,
                              const engine::Bounds& target);
};

}  // namespace game
