/*
 * Connects a collider component to the current PhysicsWorld: enable, disable, destroy and shape
 * changes are passed on when a world exists and dropped otherwise. The properties are stored here
 * either way.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    // An unchanged value stops here, so no rebuild is asked for.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = friction < 0.0f ? 0.0f : friction;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest Rigidbody decides: if it is disabled the result is null, without looking further
    // up.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>())
            return rb->isActiveAndEnabled() ? rb : nullptr;
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderChanged(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderDisabled(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderDestroyed(*this);
}

}  // namespace engine
