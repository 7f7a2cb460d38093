/*
 * Stores a box's size and centre, reports changes made by the setters through ShapeChanged, and
 * works out world-aligned bounds from the transform.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center, bool trigger)
    : size_(size), center_(center) {
    if (trigger) SetIsTrigger(true);
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    const Vector3 half = size_ * 0.5f * t.lossyScale();
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Each rotated axis adds its reach along the world axes: half sizes 1 and 1 turned by 45
        // degrees about y reach about 1.41.
        extents += glm::abs(r[axis]) * std::fabs(half[axis]);
    }
    Bounds b;
    b.center = t.TransformPoint(center_);
    b.extents = extents;
    return b;
}

}  // namespace engine
