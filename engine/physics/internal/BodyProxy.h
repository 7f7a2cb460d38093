// BodyProxy: the physics world's record of one Rigidbody component — its
// Bullet body and the compound shape made of the solid colliders attached to
// it. Owned by PhysicsWorld.
#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/internal/ReceiverList.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    size_t slot = 0;
    bool enabled = false;
    bool parked = true;
    bool compoundDirty = true;
    bool kinematic = false;  // as applied to the Bullet body

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    /// Solid colliders, in compound child order.
    std::vector<ColliderProxy*> children;
    uint32_t layerMask = 0;     // layers of the children
    uint32_t collidesWith = 0;  // layers the children may touch

    /// Centre of mass in the object's local space (unscaled by the body frame).
    Vector3 centerOfMass{0.0f};
    Vector3 syncedPosition{0.0f};
    Quaternion syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition{0.0f};
    Quaternion moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Velocity as the step began (kinematic bodies: from their motion).
    Vector3 stepVelocity{0.0f};

    physics_detail::ReceiverList receivers;
};

}  // namespace engine
