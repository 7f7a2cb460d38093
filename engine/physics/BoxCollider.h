// BoxCollider: a box of `size` around `center`, both in the object's local
// space (scaled by the object's world scale). Bikes, traffic bodies, their
// look-ahead triggers, barriers and pickups use it.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0.0f),
                         bool trigger = false);

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    Bounds bounds() const override;

private:
    Vector3 size_{1.0f};
    Vector3 center_{0.0f};
};

}  // namespace engine
