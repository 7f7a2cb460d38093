// PhysicsWorld: the physics module's system object, on Bullet. Whoever builds
// the engine (the app, a test fixture) makes one after the Runtime; while it
// lives it is PhysicsWorld::Current() and the Physics facade, the Rigidbody
// and the Collider components act on it.
//
// Each fixed step (0.02 s of scaled time, so nothing moves while the time
// scale is 0) it takes the transforms game code moved since the last step
// (teleports), steps the bodies, writes the dynamic bodies' placement back to
// their transforms and then reports contacts to the ContactReceivers.
//
// A pair of colliders touches or overlaps only when their layers collide (the
// collision matrix), they belong to different bodies and at least one side
// has a body; two solid colliders also need a dynamic (non-kinematic) body on
// one side.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ModuleSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public ModuleSystem<PhysicsWorld> {
public:
    /// Registers with the current Runtime, becomes Current() and takes in the
    /// colliders and bodies already enabled in the loaded scenes.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, uint32_t layerMask);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);

    /// Solver iterations per step (default 6).
    void SetSolverIterations(int iterations);

    struct Stats {
        int bodies = 0;         // enabled rigid bodies
        int colliders = 0;      // enabled colliders
        int touchingPairs = 0;  // pairs reported in the last step
    };
    Stats stats() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void ColliderEnabled(Collider& c);
    void ColliderDisabled(Collider& c);
    void ColliderDestroyed(Collider& c);
    void ColliderChanged(Collider& c);
    void BodyEnabled(Rigidbody& rb);
    void BodyDisabled(Rigidbody& rb);
    void BodyDestroyed(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);
    void BodyCentreChanged(Rigidbody& rb);
    void BodyKinematicChanged(Rigidbody& rb);

    std::unique_ptr<Impl> impl_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
