#include "engine/physics/GroundCollider.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Far enough for any ride; bounds are for queries, the plane itself has no edge.
constexpr float kReach = 1.0e6f;
}  // namespace

Bounds GroundCollider::bounds() const {
    const Transform& t = transform();
    Bounds b;
    b.center = t.position() - t.up() * 0.5f;
    b.extents = Vector3(kReach, 0.5f, kReach);
    return b;
}

}  // namespace engine
