// Mathf: scalar, vector and rotation helpers with the engine's conventions
// (see MathTypes.h). Gameplay code uses these instead of raw GLM calls so the
// semantics (clamped lerps, degrees, Euler order) are the same everywhere.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/MathTypes.h"

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    /// a + b, held at the ends of the 32-bit range instead of wrapping: every
    /// balance, counter and credit goes through this.
    static constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
        constexpr int64_t lo = std::numeric_limits<int32_t>::min();
        constexpr int64_t hi = std::numeric_limits<int32_t>::max();
        if (b > hi - a) return static_cast<int32_t>(hi);
        if (b < lo - a) return static_cast<int32_t>(lo);
        return static_cast<int32_t>(a + b);
    }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    /// Interpolates with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    /// A stick's reading with a radial dead zone: zero within `deadZone` of the
    /// centre, the rest of the travel stretched so the edge still reads 1, the
    /// direction kept (so a diagonal push is not squared off axis by axis).
    static Vector2 RadialDeadZone(Vector2 v, float deadZone);
    /// A one-way axis (a trigger, 0..1) with its dead zone from rest.
    static float DeadZone(float v, float deadZone);
    /// Moves `current` towards `target` by at most `maxDelta`.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Shortest difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b);
    static float SmoothStep(float from, float to, float t);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = INFINITY);
    /// Rounds halves to the even neighbour (banker's rounding).
    static float Round(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

struct Vec3 {
    static float Magnitude(const Vector3& v) { return glm::length(v); }
    static float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
    static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
    /// The unit vector along v, or zero for a (nearly) zero vector.
    static Vector3 Normalized(const Vector3& v);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// Unsigned angle in degrees.
    static float Angle(const Vector3& from, const Vector3& to);
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
};

struct Quat {
    /// Rotation from Euler angles in degrees, applied Z, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    /// Euler angles in degrees, each in [0, 360), such that Euler(result) == q.
    static Vector3 ToEuler(const Quaternion& q);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::up);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
    static Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
};

}  // namespace engine
