/*
 * Compares the headings of the two forward vectors on the ground plane, so roll plays no part.
 */
#include "game/gameplay/VX_CalculateAngleScript.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

float Yaw(const engine::Quaternion& q) {
    const engine::Vector3 f = q * engine::Vector3(0.0f, 0.0f, 1.0f);
    return std::atan2(f.x, f.z) * kDegreesPerRadian;
}
}  // namespace

float VX_CalculateAngleScript::CalculateAngle(const engine::Quaternion& a,
                                              const engine::Quaternion& b) {
    float d = Yaw(b) - Yaw(a);
    // From yaw 170 to -170 the difference is -340; the floor term adds 360, giving 20, a right
    // turn.
    d = engine::Mathf::Clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace game
