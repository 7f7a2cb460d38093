// Bounds: an axis-aligned box given by its centre and extents (half sizes).
// Colliders report their world bounds as one; the traffic pool's clipping test
// and the road-pool measurements work on them.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    /// A box of the given full size around `centre`.
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi);

    /// True for points inside or on the surface.
    bool Contains(const Vector3& point) const;
    /// The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Grows the box to take in a point or another box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
