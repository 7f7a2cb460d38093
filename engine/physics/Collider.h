// Collider: the base of the shapes physics knows (BoxCollider, GroundCollider).
// A collider belongs to the nearest Rigidbody on its object or above it and
// moves with it; without one it is static and follows its transform when game
// code moves it. A trigger collider is solid to nothing and reports overlaps
// instead (ContactReceiver::OnTrigger...). Colliders take part while enabled
// on an active object and a PhysicsWorld exists.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderProxy;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Sliding friction against other colliders (the two are multiplied); 0.5 by
    /// default. A body takes the lowest of its solid colliders'.
    float friction() const { return friction_; }
    void SetFriction(float friction);

    /// World-space box around the collider.
    virtual Bounds bounds() const = 0;
    /// The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    /// Size, centre or kind changed: the physics shape is rebuilt before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    float friction_ = 0.5f;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
