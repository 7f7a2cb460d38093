/*
 * Turns calls on a body component into Bullet calls or into notices to the current PhysicsWorld.
 * Setters store their value first and then tell the world, which can read the new state through
 * the reference it is handed. While proxy_ is set, Bullet's body holds the live velocities;
 * without it the component's own fields stand in, and forces are dropped. With no current world
 * the setters still keep their values.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Each flag passed in is tested by itself, so one frozen axis zeroes one component: (3, 4, 5) with
// only y frozen gives (3, 0, 5).
Vector3 Masked(const Vector3& v, RigidbodyConstraints c, RigidbodyConstraints x,
               RigidbodyConstraints y, RigidbodyConstraints z) {
    return Vector3(HasConstraint(c, x) ? 0.0f : v.x, HasConstraint(c, y) ? 0.0f : v.y,
                   HasConstraint(c, z) ? 0.0f : v.z);
}

Vector3 MaskLinear(const Vector3& v, RigidbodyConstraints c) {
    return Masked(v, c, RigidbodyConstraints::FreezePositionX,
                  RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
}

Vector3 MaskAngular(const Vector3& v, RigidbodyConstraints c) {
    return Masked(v, c, RigidbodyConstraints::FreezeRotationX,
                  RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    // Bullet treats zero mass as a static body, so the mass stays above zero; zero, negative and
    // NaN input all end up as 1e-7.
    mass_ = mass > 1e-7f ? mass : 1e-7f;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = radiansPerSecond < 0.0f ? 0.0f : radiansPerSecond;
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? ToGlm(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = MaskLinear(v, constraints_);
    // On a kinematic body the value is only stored, and velocity() goes on reading Bullet's.
    if (proxy_ && !isKinematic_) proxy_->body->setLinearVelocity(ToBt(velocity_));
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? ToGlm(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    // Masking comes before the length is taken, so spin about a frozen axis doesn't use up the
    // limit. With the default limit of 7, (0, 14, 0) is scaled by 7 / 14 to (0, 7, 0), which keeps
    // its direction.
    Vector3 clamped = MaskAngular(w, constraints_);
    const float len = glm::length(clamped);
    if (len > maxAngularVelocity_ && len > 0.0f) clamped *= maxAngularVelocity_ / len;
    angularVelocity_ = clamped;
    if (proxy_ && !isKinematic_) proxy_->body->setAngularVelocity(ToBt(clamped));
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyKinematicChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    velocity_ = MaskLinear(velocity_, c);
    angularVelocity_ = MaskAngular(angularVelocity_, c);
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
}

Vector3 Rigidbody::centerOfMass() const {
    // A centre set by the caller wins, then the one held in the proxy, then the object's origin.
    if (centerOfMassSet_) return centerOfMass_;
    return proxy_ ? proxy_->centerOfMass : Vector3(0.0f);
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyCentreChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyCentreChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().TransformPoint(centerOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Without a proxy or on a kinematic body the push is lost, not kept for later.
    if (!proxy_ || isKinematic_) return;
    btRigidBody& b = *proxy_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: mass 2 and
            // acceleration 3 give force 6, which again yields 3.
            b.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity doesn't apply the linear factor, as the force and impulse calls
            // do, so it is applied to the added part here.
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(force) * b.getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!proxy_ || isKinematic_) return;
    btRigidBody& b = *proxy_->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia tensor gives the world inertia, and inertia times
            // angular acceleration is the torque needed.
            b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!isKinematic_ || !proxy_) {
        transform().SetPosition(position);
        return;
    }
    // Only the target is recorded here; a second call before it is consumed replaces the first.
    proxy_->movePosition = position;
    proxy_->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!isKinematic_ || !proxy_) {
        transform().SetRotation(rotation);
        return;
    }
    proxy_->moveRotation = glm::normalize(rotation);
    proxy_->hasMoveRotation = true;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
    if (proxy_) {
        // Bullet's velocities are copied back before the world is told, so the readers can fall
        // back on them once proxy_ is null.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyDisabled(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyDestroyed(*this);
}

}  // namespace engine
