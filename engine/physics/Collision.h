// Collision: what a ContactReceiver is told about a touch between two solid
// colliders, as seen from its own side. The crash routine of the player bike
// reads the relative velocity and the first and last contact normals; the
// traffic reads only that a collision happened.
#pragma once

#include <array>

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    /// Unit normal pointing from the other collider towards this side.
    Vector3 normal{0.0f};
    /// Negative while the two overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int kMaxContacts = 8;

    /// The other side: its collider, the collider's object, its body (null for a
    /// static collider) and the body's transform (else the collider's).
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    /// Velocity of the other body relative to this one, as they met (before the
    /// step resolved the contact), in units per second.
    Vector3 relativeVelocity{0.0f};
    /// Total impulse the step applied to this side to resolve the contact.
    Vector3 impulse{0.0f};
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    /// Contact `i` (0 = first, contactCount - 1 = last). Exit records have none.
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
