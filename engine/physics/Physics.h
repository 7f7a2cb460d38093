// Physics: the static facade the game queries physics through. It acts on the
// current PhysicsWorld; without one, rays hit nothing and settings are kept
// nowhere.
#pragma once

#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    /// The nearest solid collider on a layer of `layerMask` along the ray within
    /// `maxDistance`. Trigger colliders are never hit. `direction` need not be unit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = 1.0e6f, uint32_t layerMask = Layers::kAll);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1.0e6f,
                        uint32_t layerMask = Layers::kAll);

    /// Colliders on layers a and b stop touching (and stop overlapping triggers).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace engine
