/*
 * Scalar, vector and rotation arithmetic as stateless functions; only SmoothDamp carries something
 * from call to call, through the caller's velocity. The angle helpers rest on Repeat, and the
 * rotation helpers on AngleAxis, Angle and Slerp. Several functions return early on equal ends,
 * zero vectors or parallel directions, which keeps the divisions after them defined.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <limits>

namespace engine {

// Works for descending ranges too: from 20 to 10, the value 15 gives -5 / -10 = 0.5.
float Mathf::InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

Vector2 Mathf::RadialDeadZone(Vector2 v, float deadZone) {
    const float length = glm::length(v);
    if (length <= deadZone || deadZone >= 1.0f) return Vector2(0.0f);
    // At length 0.6 with a dead zone of 0.2 this is 0.4 / 0.8 = 0.5. The cap holds a corner
    // reading such as (1, 1) at length 1.
    const float stretched = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return v * (stretched / length);
}

float Mathf::DeadZone(float v, float deadZone) {
    if (v <= deadZone || deadZone >= 1.0f) return 0.0f;
    return std::min((v - deadZone) / (1.0f - deadZone), 1.0f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// -30 with length 360 floors to -1 turn and gives 330. The clamp catches rounding, so the result
// may equal length itself.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, folded to -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // current + delta is the target on the nearest turn, so the result can leave 0..360: 358
    // towards 10 by 5 gives 363.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

// The tolerance is relative, about 0.001 at 1000. The tiny floor lets two zeros pass the strict
// comparison.
bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Close to e^-x without calling exp: x = 0.08 gives about 0.923.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the real target, so the value stops there instead of swinging
    // back.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Vector3 Vec3::Normalized(const Vector3& v) {
    const float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}

Vector3 Vec3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float m = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails and d / m would
    // divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float m = glm::length(v);
    return m > maxLength && m > 0.0f ? v / m * maxLength : v;
}

Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = glm::dot(planeNormal, planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    // Dividing by the squared length lets the normal have other lengths than 1: (1, 2, 3) against
    // (0, 2, 0) gives (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

float Vec3::Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos has no value.
    const float dot = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    const Vector3 c = glm::cross(from, to);
    return glm::dot(axis, c) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalized(axis));
}

Quaternion Quat::Euler(float x, float y, float z) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(y, Vectors::up) * AngleAxis(x, Vectors::right) *
           AngleAxis(z, Vectors::forward);
}

Vector3 Quat::ToEuler(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM is column-major: m[col][row]. For R = Ry Rx Rz, R(1,2) = -sin(x).
    const float r12 = m[2][1];
    float x, y, z;
    if (std::fabs(r12) < 0.99999f) {
        // x comes out of asin in -90..90 degrees, so wrap turns -10 into 350.
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: roll folded into yaw.
        x = r12 < 0.0f ? Mathf::PI / 2.0f : -Mathf::PI / 2.0f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = radians * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
        if (d >= 360.0f - 1e-4f) d = 0.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vec3::Normalized(forward);
    if (glm::dot(f, f) < 1e-12f) return IdentityRotation();
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: pick any right vector perpendicular to forward.
        r = glm::cross(std::fabs(f.y) < 0.9f ? Vectors::up : Vectors::right, f);
    }
    r = glm::normalize(r);
    // Up is rebuilt from the other two, so the basis is orthonormal even when the given up leans.
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis;
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; the flip makes the blend take the shorter way.
    const Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                     a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The cut-off reads rotations closer than about 0.16 degrees as equal, so RotateTowards then
    // returns its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
