// ColliderProxy: the physics world's record of one Collider component — its
// Bullet shape, and its own collision object when it stands alone (a trigger,
// a static collider, the ground) rather than being a child of its body's
// compound shape. Owned by PhysicsWorld.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/physics/internal/ReceiverList.h"

namespace engine {

class Collider;
struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t serial = 0;   // stable id for contact pair keys
    size_t slot = 0;       // index in the world's list
    bool enabled = false;  // the component is enabled on an active object
    bool attachDirty = true;
    bool shapeDirty = true;
    bool isPlane = false;
    bool trigger = false;       // as last attached
    int layer = 0;              // as last seen
    uint32_t collidesWith = 0;  // layers this collider may touch

    std::unique_ptr<btCollisionShape> shape;
    /// Own collision object, in the Bullet world while the proxy stands alone.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    bool parked = true;

    BodyProxy* body = nullptr;  // the body it moves with
    int childIndex = -1;        // place in the body's compound, -1 when standing alone

    Vector3 syncedPosition{0.0f};
    Quaternion syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 syncedScale{1.0f};

    physics_detail::ReceiverList receivers;
};

}  // namespace engine
