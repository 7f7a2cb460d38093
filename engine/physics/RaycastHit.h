// RaycastHit: the nearest collider a Physics::Raycast found.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The body the collider belongs to, if any.
    Rigidbody* rigidbody = nullptr;
    /// The body's transform when the collider has one, else the collider's.
    Transform* transform = nullptr;
};

}  // namespace engine
